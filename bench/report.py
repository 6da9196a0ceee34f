#!/usr/bin/env python3
"""Turns the raw results of bench/run.sh into the Markdown of BENCHMARKS.md.

Usage: report.py RESULTS_DIR   (one folder per screen size, machine.txt)
"""
import json
import statistics
import sys
from pathlib import Path


def read_keys(*paths):
    """'key=value' words of every line of the files, as a list of dicts."""
    rows = []
    lines = [line for path in paths if path.exists() for line in path.read_text(errors="replace").splitlines()]
    for line in lines:
        words = line.split()
        if not words:
            continue
        row = {"_": words[0]}
        for word in words[1:]:
            if "=" in word:
                key, value = word.split("=", 1)
                row[key] = value
            else:
                row.setdefault("_values", []).append(word)
        rows.append(row)
    return rows


class Series:
    """Times in milliseconds, or why there are none."""

    def __init__(self, values, error=None):
        self.values = sorted(values)
        self.error = error if not values else None

    @property
    def ok(self):
        return bool(self.values)

    @property
    def median(self):
        return statistics.median(self.values)

    def quantile(self, q):
        return self.values[min(len(self.values) - 1, int(q * len(self.values)))]

    def text(self, p95=False):
        if not self.ok:
            return f"n/a ({self.error or 'not measured'})"
        extra = f", p95 {self.quantile(0.95):.1f}" if p95 else ""
        return (f"**{self.median:.1f} ms** ({self.values[0]:.1f}–{self.values[-1]:.1f}{extra}), "
                f"n={len(self.values)}")


def series(paths, kind, field=None):
    """A series from lines '<kind> MS' or '<kind> field=MS ...' of one file or several."""
    paths = paths if isinstance(paths, list) else [paths]
    values, error = [], None
    for row in read_keys(*paths):
        if row["_"] == "error":
            error = " ".join(row.get("_values", []))[:80] or "error"
        elif row["_"] == kind:
            raw = row.get(field) if field else (row.get("_values") or [None])[0]
            try:
                values.append(float(raw))
            except (TypeError, ValueError):
                pass
    if not values and error is None:
        error = "no result" if any(p.exists() for p in paths) else "not run"
    return Series(values, error)


def peer(folder, tool):
    data = folder / f"peer_{tool}.json"
    fmt_file = folder / f"peer_{tool}.format"
    fmt_text = fmt_file.read_text().strip().removeprefix("format=") if fmt_file.exists() else ""
    if fmt_text.startswith("failed"):
        return Series([], "the tool failed"), fmt_text
    if not data.exists():
        return Series([], "not run"), fmt_text
    result = json.loads(data.read_text())["results"][0]
    return Series([t * 1000 for t in result["times"]]), fmt_text


def ratio(value, floor):
    if value is None or floor is None or not floor:
        return "—"
    return f"{value / floor:.2f}×"


def med(s):
    return s.median if s.ok else None


def memory(folder):
    rows = {}
    for row in read_keys(folder / "memory.txt"):
        rows[row["_"]] = row
    return rows


def mib(value):
    return f"{int(value) / 1048576:.1f} MiB"


def size_label(name):
    return name.replace("x", "×")


def main():
    results = Path(sys.argv[1])
    machine = {}
    for line in (results / "machine.txt").read_text().splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            machine[key] = value
    sizes = sorted((p for p in results.iterdir() if p.is_dir()), key=lambda p: int(p.name.split("x")[0]))

    data = {}
    for folder in sizes:
        setup = read_keys(folder / "setup.txt")
        setup = setup[0] if setup else {}
        d = {"setup": setup}
        d["floor"] = series(folder / "floor.txt", "floor", "total")
        d["floor_grab"] = series(folder / "floor.txt", "floor", "grab")
        d["floor_write"] = series(folder / "floor.txt", "floor", "write")
        d["floor_program"] = series(folder / "floor_program.txt", "floor", "total")
        d["floor_screen"] = series(folder / "floor_screen.txt", "floor", "grab")
        d["xshm"] = series(folder / "xshm.txt", "xshm", "total")
        d["xshm_grab"] = series(folder / "xshm.txt", "xshm", "grab")
        d["direct"] = series(folder / "direct.txt", "direct")
        d["hotkey"] = series(folder / "hotkey.txt", "hotkey")
        merged = sorted(folder.glob("overlay*.txt"))
        loop = sorted(folder.glob("direct_loop*.txt"))
        d["direct_loop"] = series(loop, "direct")
        d["overlay"] = series(merged, "overlay", "painted")
        d["overlay_grab"] = series(merged, "overlay", "grab")
        d["overlay_covered"] = Series([v for v in series(merged, "overlay", "covered").values if v >= 0])
        for tool in ("scrot", "maim", "import", "xwd"):
            d[tool] = peer(folder, tool)
        d["memory"] = memory(folder)
        data[folder.name] = d

    out = []
    w = out.append
    w("# Benchmarks")
    w("")
    w(f"Measured by `bash bench/run.sh` on {machine.get('date', '?')} (program at {machine.get('commit', '?')}): "
      f"{machine.get('nproc', '?')} cores, "
      f"{machine.get('cpu', '?')}, {machine.get('wine', '?')}, Linux {machine.get('kernel', '?')}; "
      f"the whole run took {machine.get('seconds', '?')} s.")
    w("")
    displays = ", ".join(
        f"{size_label(n)}×24 (region {d['setup'].get('region', '?').split(',')[2]}×"
        f"{d['setup'].get('region', '?').split(',')[3]} at {d['setup'].get('region', '?').split(',')[0]},"
        f"{d['setup'].get('region', '?').split(',')[1]}; load average at start "
        f"{d['setup'].get('load', '?')})" for n, d in data.items())
    w(f"Displays: private Xvfb {displays}, the end-to-end test picture on the screen, Morrowlin resident "
      "under Wine as its users run it (its remembered region set in config.ini).")
    w("")
    w("How: a Win32 console probe (bench/probe.cpp) in the program's Wine prefix presses the hotkeys with "
      "SendInput and times with QueryPerformanceCounter; for direct captures it polls the capture folder for "
      "the finished .bmp, then deletes it. For the overlay, a small native X program (bench/screen_watch.cpp) "
      "keeps repainting three 2-pixel windows near the screen corners with a counter and reads the screen "
      "back every millisecond: the frozen picture shows an old counter at all three points at once, which "
      "also dates the moment the program read the screen. The overlay is closed between openings as a user "
      "does: double-click inside the remembered region, answer 否 (No). The floors (bench/floor.cpp under "
      "the same Wine, bench/xshm_floor.cpp natively) capture the same region in-process; the Win32 floor "
      "and the direct capture run in five alternating rounds. The peers run as whole processes under "
      "hyperfine.")
    w("")
    w("Each series first runs once unrecorded; figures are **median** (min–max). \"× floor\" is the median "
      "divided by the median of the Win32 floor measured in the same run on the same display.")
    w("")
    header = "| | " + " | ".join(f"{size_label(n)} | × floor" for n in data) + " |"
    w(header)
    w("|---|" + "---|---|" * len(data))

    def row(label, key, p95=False, show_ratio=True):
        cells = []
        for d in data.values():
            s = d[key] if not isinstance(d[key], tuple) else d[key][0]
            cells.append(s.text(p95))
            cells.append(ratio(med(s), med(d["floor"])) if show_ratio else "")
        w(f"| {label} | " + " | ".join(cells) + " |")

    row("**Floor, Win32 under Wine**: GetDC, CreateCompatibleDC, 24-bit CreateDIBSection, BitBlt, one "
        "WriteFile (in-process)", "floor")
    row("  … of which GetDC to the end of BitBlt", "floor_grab")
    row("  … of which the WriteFile", "floor_write")
    row("**Floor, native**: XShmGetImage + one write() of the BMP (in-process)", "xshm")
    row("**Direct capture**: SendInput of the hotkey → final .bmp complete (Win32 probe polling the folder "
        "every 0.2 ms)", "direct")
    row("Direct capture, the long run of the memory check (20 ms between captures)", "direct_loop", p95=True)
    row("Hotkey delivery alone: SendInput → WM_HOTKEY in the probe's own thread", "hotkey")
    row("Floor doing the program's steps (pixels copied into a new buffer, DCs released, .partial written "
        "and renamed)", "floor_program")
    row("**Overlay**: SendInput of the hotkey → frozen screen painted at 3 watched points", "overlay")
    row("  … hotkey → the moment the screen was read (dated by the watcher's counter, ±1 ms)", "overlay_grab")
    row("  … hotkey → overlay window over the points, not yet painted", "overlay_covered")
    row("Floor's BitBlt of the whole screen (GetDC to the end of BitBlt)", "floor_screen")
    for tool, label in (("scrot", "scrot -a"), ("maim", "maim -g -f bmp"),
                        ("import", "ImageMagick import -window root -crop"),
                        ("xwd", "xwd -root (whole screen; it takes no region)")):
        fmt = next((d[tool][1] for d in data.values() if d[tool][1]), "?")
        cells = []
        for d in data.values():
            s = d[tool][0]
            cells += [s.text(), ratio(med(s), med(d["floor"]))]
        w(f"| Peer, whole process: {label}, writes {fmt} | " + " | ".join(cells) + " |")

    # Memory.
    labels = []
    for d in data.values():
        for label in d["memory"]:
            if label not in labels:
                labels.append(label)
    for field, name in (("rssanon", "private anonymous memory (RssAnon; judged below)"),
                        ("private_linux", "all private pages (Private_Clean + Private_Dirty, with the DLL pages "
                                          "paged in)")):
        cells = []
        for d in data.values():
            pieces = [f"{label.replace('_', ' ')} {mib(d['memory'][label][field])}"
                     for label in labels if label in d["memory"] and field in d["memory"][label]]
            cells += ["; ".join(pieces) or "n/a", ""]
        w(f"| Program memory, {name} | " + " | ".join(cells) + " |")
    w("")
    w("Memory is read from `/proc/<pid>/status` and `/proc/<pid>/smaps_rollup` of the program's process: "
      "Wine 8 reports `PrivateUsage` 0 and no handle or GDI counts to `GetProcessMemoryInfo` and "
      "`GetGuiResources` from another process. The anonymous memory is what Windows counts as private "
      "bytes (the heap, bitmaps, clipboard data); the private pages also hold the DLL code that is paged "
      "in as features are first used. Checkpoints: at start, after a tenth and after all of the 1,000 "
      "captures, after a tenth and after all of the 100 overlay openings (counts include the warm-up "
      "runs and the earlier series), and after another program took the clipboard.")
    w("")

    # Where the time goes, from the figures above.
    w("## Where the time goes")
    w("")
    for n, d in data.items():
        pieces = []
        if d["floor"].ok and d["floor_grab"].ok and d["xshm_grab"].ok:
            pieces.append(
                f"the floor spends {d['floor_grab'].median:.1f} of its {d['floor'].median:.1f} ms from GetDC to "
                f"the end of BitBlt (Wine reading the screen), where XShmGetImage of the same region takes {d['xshm_grab'].median:.1f} ms "
                f"natively ({d['floor_grab'].median / d['xshm_grab'].median:.0f}×)")
        if d["hotkey"].ok and d["direct"].ok and d["floor_program"].ok:
            pieces.append(
                f"delivering the hotkey takes {d['hotkey'].median:.1f} ms; the direct capture "
                f"({d['direct'].median:.1f} ms) compares with the floor doing the program's own steps "
                f"({d['floor_program'].median:.1f} ms) and the plain floor ({d['floor'].median:.1f} ms)")
        if d["overlay"].ok and d["overlay_grab"].ok and d["overlay_covered"].ok:
            pieces.append(
                f"the overlay reads the screen {d['overlay_grab'].median:.1f} ms after the hotkey, its window "
                f"covers the screen at {d['overlay_covered'].median:.1f} ms (still showing the old pixels) and "
                f"shows the frozen picture at {d['overlay'].median:.1f} ms: "
                f"{d['overlay_covered'].median - d['overlay_grab'].median:.0f} ms from the read to the window, "
                f"{d['overlay'].median - d['overlay_covered'].median:.0f} ms painting it; the floor's BitBlt of "
                f"the whole screen alone takes {med(d['floor_screen']) or float('nan'):.1f} ms")
        w(f"- {size_label(n)}: " + "; ".join(pieces) + ".")
    w("")

    w("## Targets")
    w("")
    w("| Target | " + " | ".join(size_label(n) for n in data) + " |")
    w("|---|" + "---|" * len(data))

    def verdict(ok):
        return "met" if ok else "**missed**"

    cells = []
    for d in data.values():
        r = med(d["direct"]) / med(d["floor"]) if med(d["direct"]) and med(d["floor"]) else None
        cells.append("n/a" if r is None else f"{r:.2f}× — {verdict(r <= 1.2)}")
    w("| Direct capture within 1.2× of the in-process floor | " + " | ".join(cells) + " |")
    cells = []
    for d in data.values():
        s = d["scrot"][0]
        if not med(d["direct"]) or not s.ok:
            cells.append("n/a")
            continue
        r = s.median / med(d["direct"])
        cells.append(f"scrot {s.median:.1f} ms / direct {med(d['direct']):.1f} ms = {r:.2f}× — {verdict(r >= 2)}")
    w("| Direct capture ≥ 2× faster than scrot writing BMP | " + " | ".join(cells) + " |")
    cells = []
    for n, d in data.items():
        limit = 100.0 if int(n.split("x")[0]) <= 1920 else 200.0
        o, g = med(d["overlay"]), med(d["floor_screen"])
        if o is None:
            cells.append("n/a")
            continue
        text = f"{o:.1f} ms vs {limit:.0f} ms"
        ok = o <= limit
        if g is not None and g > limit:
            text += f"; the floor's full-screen BitBlt alone takes {g:.1f} ms, so 1.5× that = {1.5 * g:.1f} ms applies"
            ok = o <= 1.5 * g
        cells.append(f"{text} — {verdict(ok)}")
    w("| Overlay painted within 100 ms (1920×1080) / 200 ms (3840×2160) after the hotkey | " +
      " | ".join(cells) + " |")
    cells = []
    for d in data.values():
        m = d["memory"]
        points = [(label, int(m[label]["rssanon"])) for label in labels if label in m and "rssanon" in m[label]]
        if len(points) < 2:
            cells.append("n/a")
            continue
        # Each run (captures, overlays) has a checkpoint after its first tenth
        # and one at its end: a step into a run's first tenth is a one-time
        # cost, a step between its two checkpoints is growth.
        def kind(label):
            return label.rsplit("_", 1)[-1]

        one_time, growth = [], []
        for a, b in zip(points, points[1:]):
            step = f"{(b[1] - a[1]) / 1048576:+.1f} MiB to {b[0].replace('_', ' ')}"
            (growth if kind(a[0]) == kind(b[0]) else one_time).append((step, b[1] - a[1]))
        grew = any(delta > 1048576 for _, delta in growth)
        cells.append("growth " + ", ".join(t for t, _ in growth) + "; one-time steps " +
                     ", ".join(t for t, _ in one_time) + f" — {verdict(not grew)}")
    w("| No growth of private bytes over the runs (anonymous memory; a change above 1 MiB between a run's "
      "checkpoint after its first tenth and its end counts) | " + " | ".join(cells) + " |")
    w("")
    print("\n".join(out))


if __name__ == "__main__":
    main()
