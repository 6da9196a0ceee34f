#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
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


def pair_ratios(paths, kind, numerator, denominator):
    """Per-pair ratios numerator/denominator of lines '<kind> ...' of one file or several."""
    paths = paths if isinstance(paths, list) else [paths]
    ratios = []
    for row in read_keys(*paths):
        if row["_"] != kind:
            continue
        try:
            top, bottom = float(row[numerator]), float(row[denominator])
        except (KeyError, ValueError):
            continue
        if bottom > 0 and top >= 0:
            ratios.append(top / bottom)
    return sorted(ratios)


def median_or_none(values):
    return statistics.median(values) if values else None


def ratio_text(values):
    if not values:
        return "—"
    return f"**{statistics.median(values):.2f}×** ({values[0]:.2f}–{values[-1]:.2f}), n={len(values)}"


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


# The PNG direct capture's target: at most this many times the bitmap
# direct capture of the same region, on the test pattern and on the
# desktop-like screen, at both sizes.
PNG_LIMIT = 1.5
# The overlay's first dimmed frame: at most this many times the in-process
# grab of the same virtual screen, and the closer aim a window kept ready
# was to make possible.
DIMMED_LIMIT = 1.5
DIMMED_AIM = 1.3
PICTURES = (("", "the test pattern"),
            ("_desktop", "the desktop-like screen (panels, Chinese and English text, a photo)"))


def size_label(name):
    return name.replace("x", "×")


def verdict(ok):
    return "met" if ok else "**missed**"


def png_cell(d, picture, limit):
    """The PNG capture on one picture against the bitmap capture, each as its per-pair ratio to its floor."""
    ratios, bitmap = d[f"png{picture}_ratios"], d["direct_ratios"]
    png, bmp = median_or_none(ratios), median_or_none(bitmap)
    if png is None or bmp is None:
        return "n/a"
    r = png / bmp
    text = (f"PNG {png:.2f}× its floor (pairs {ratios[0]:.2f}–{ratios[-1]:.2f}, n={len(ratios)}) / bitmap "
            f"{bmp:.2f}× its floor (pairs {bitmap[0]:.2f}–{bitmap[-1]:.2f}, n={len(bitmap)}) = "
            f"**{r:.2f}×** (medians {med(d[f'png{picture}']):.1f} / {med(d['direct']):.1f} ms) vs {limit:.1f}× — "
            f"{verdict(r <= limit)}")
    size = d[f"png{picture}_size"]
    if size.get("png_bytes") and size.get("bmp_bytes"):
        text += (f"; {int(size['png_bytes']) / 1024:.0f} KiB, "
                 f"{int(size['png_bytes']) / int(size['bmp_bytes']) * 100:.1f} % of the bitmap")
    return text


def dimmed_cell(d, picture):
    """The overlay's first dimmed frame on one picture against the paired grab, and where its time went."""
    ratios = d[f"overlay_dimmed{picture}_ratios"]
    if not ratios:
        return "n/a"
    r = statistics.median(ratios)
    text = (f"{ratio_text(ratios)} vs {DIMMED_LIMIT}× — {verdict(r <= DIMMED_LIMIT)} "
            f"({DIMMED_AIM}×: {verdict(r <= DIMMED_AIM)}); medians: frame {med(d[f'overlay_dimmed{picture}']):.1f} ms, "
            f"grab {med(d[f'floor_dimmed{picture}']):.1f} ms")
    read, covered = d[f"overlay_dimmed{picture}_grab"], d[f"overlay_dimmed{picture}_covered"]
    if read.ok:
        text += f", screen read at {read.median:.1f} ms"
    if covered.ok:
        text += f", window over the points at {covered.median:.1f} ms"
    return text


def floor_targets(data):
    """The two targets against a floor, every display and picture: lines of Markdown."""
    out = ["## The targets against a floor", "",
           "The PNG direct capture is set against the bitmap direct capture: each capture follows an in-process "
           "bitmap capture of the same region (its floor), and the ratio is the median of the PNG captures' "
           "per-pair ratios over the median of the bitmap captures'. The overlay's first dimmed frame is set "
           "against the in-process grab of the whole virtual screen just before each opening: the median of the "
           "per-pair ratios (min–max). The load average at each display's start is in the Displays line above.",
           "",
           "| Target | " + " | ".join(size_label(n) + (", two monitors" if d["setup"].get("layout") else "")
                              for n, d in data.items()) + " |",
           "|---|" + "---|" * len(data)]
    for picture, label in PICTURES:
        cells = ["—" if d["setup"].get("layout") else png_cell(d, picture, PNG_LIMIT) for d in data.values()]
        out.append(f"| Direct capture to PNG of {label} at most {PNG_LIMIT}× the bitmap direct capture | " +
                   " | ".join(cells) + " |")
    for picture, label in PICTURES:
        cells = [dimmed_cell(d, picture) for d in data.values()]
        out.append(f"| Overlay, hotkey → first dimmed frame on {label}, at most {DIMMED_LIMIT}× the in-process "
                   f"grab ({DIMMED_AIM}× if a window kept ready allows it) | " + " | ".join(cells) + " |")
    out.append("")
    return out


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
        pairs = folder / "pairs.txt"
        d["floor"] = series(pairs, "pair", "floor")
        d["floor_grab"] = series(pairs, "pair", "grab")
        d["floor_write"] = series(pairs, "pair", "write")
        d["direct"] = series(pairs, "pair", "direct")
        d["direct_ratios"] = pair_ratios(pairs, "pair", "direct", "floor")
        png_pairs = folder / "png_pairs.txt"
        d["png_floor"] = series(png_pairs, "pair", "floor")
        d["png"] = series(png_pairs, "pair", "direct")
        d["png_ratios"] = pair_ratios(png_pairs, "pair", "direct", "floor")
        size_row = read_keys(folder / "png_size.txt")
        d["png_size"] = size_row[0] if size_row else {}
        desktop_pairs = folder / "png_desktop_pairs.txt"
        d["png_desktop_floor"] = series(desktop_pairs, "pair", "floor")
        d["png_desktop"] = series(desktop_pairs, "pair", "direct")
        d["png_desktop_ratios"] = pair_ratios(desktop_pairs, "pair", "direct", "floor")
        size_row = read_keys(folder / "png_desktop_size.txt")
        d["png_desktop_size"] = size_row[0] if size_row else {}
        d["band_read"] = [row for row in read_keys(folder / "band_read.txt") if row["_"].startswith("band_height")]
        d["xshm"] = series(folder / "xshm.txt", "xshm", "total")
        d["xshm_grab"] = series(folder / "xshm.txt", "xshm", "grab")
        d["hotkey"] = series(folder / "hotkey.txt", "hotkey")
        merged = sorted(folder.glob("overlay*.txt"))
        loop = sorted(folder.glob("direct_loop*.txt"))
        d["direct_loop"] = series(loop, "direct")
        d["overlay"] = series(merged, "overlay", "painted")
        d["overlay_grab"] = series(merged, "overlay", "grab")
        d["overlay_covered"] = Series([v for v in series(merged, "overlay", "covered").values if v >= 0])
        d["floor_screen"] = series(merged, "overlay", "floor")
        d["overlay_ratios"] = pair_ratios(merged, "overlay", "painted", "floor")
        for picture in ("", "_desktop"):
            dimmed = folder / f"dimmed_overlay{picture}.txt"
            d[f"overlay_dimmed{picture}"] = series(dimmed, "overlay", "dimmed")
            d[f"floor_dimmed{picture}"] = series(dimmed, "overlay", "floor")
            d[f"overlay_dimmed{picture}_covered"] = Series(
                [v for v in series(dimmed, "overlay", "covered").values if v >= 0])
            d[f"overlay_dimmed{picture}_grab"] = series(dimmed, "overlay", "grab")
            d[f"overlay_dimmed{picture}_ratios"] = pair_ratios(dimmed, "overlay", "dimmed", "floor")
        d["overlay_moves"] = {row.get("kind"): row for row in read_keys(folder / "overlay_move.txt")
                              if row["_"] == "move"}
        for tool in ("scrot", "maim", "import", "xwd", "scrot_png", "scrot_png_desktop"):
            d[tool] = peer(folder, tool)
        d["memory"] = memory(folder)
        data[folder.name] = d

    out = []
    w = out.append
    w("# Benchmarks")
    w("")
    program = (f"the program {machine['exe']}" if machine.get("exe")
               else f"program at {machine.get('commit', '?')}")
    w(f"Measured by `bash bench/run.sh` on {machine.get('date', '?')} ({program}): "
      f"{machine.get('nproc', '?')} cores, "
      f"{machine.get('cpu', '?')}, {machine.get('wine', '?')}, Linux {machine.get('kernel', '?')}; "
      f"the whole run took {machine.get('seconds', '?')} s.")
    w("")
    def display(n, d):
        region = d["setup"].get("region", "?,?,?,?").split(",")
        layout = d["setup"].get("layout")
        screen = (f"{size_label(n)} on Xorg's dummy driver, two monitors ({layout.replace('+', ', ')}, "
                  "desktop coordinates)" if layout else f"{size_label(n)}×24 on a private Xvfb")
        return (f"{screen} (region {region[2]}×{region[3]} at {region[0]},{region[1]}; load average at start "
                f"{d['setup'].get('load', '?')})")

    w(f"Displays: {'; '.join(display(n, d) for n, d in data.items())}; the end-to-end test picture on the "
      "screen (the desktop-like screen for the rows that name it), Morrowlin resident under Wine as its users run it (its remembered region set in config.ini).")
    w("")
    w("How: a Win32 console probe (bench/probe.cpp) in the program's Wine prefix presses the hotkeys with "
      "SendInput and times with QueryPerformanceCounter; for direct captures it polls the capture folder for "
      "the finished .bmp, then deletes it. For the overlay, a small native X program (bench/screen_watch.cpp) "
      "keeps repainting three 2-pixel windows near the screen corners with a counter and reads the screen "
      "back every millisecond: the frozen picture shows an old counter at all three points at once, which "
      "also dates the moment the program read the screen. The overlay is closed between openings as a user "
      "does: double-click inside the remembered region, answer 否 (No). The Win32 floors (bench/floor_capture.h, "
      "under the same Wine) run in the probe's own process, one floor capture right before each hotkey "
      "press: a direct capture follows an in-process capture of the same region, an overlay opening follows "
      "an in-process grab of the whole virtual screen into a 32-bit DIB section. Each **ratio** is the "
      "median of these per-pair ratios, so that a busy machine moves both sides of a ratio together. "
      "bench/xshm_floor.cpp is the native floor. The peers run as whole processes under hyperfine.")
    w("")
    if machine.get("floor_only") == "1":
        # BENCH_FLOOR_ONLY=1: the two targets against a floor alone.
        out += floor_targets(data)
        print("\n".join(out))
        return
    w("Each series first runs once unrecorded; figures are **median** (min–max). \"× floor\" is the median "
      "divided by the median of the Win32 floor of the region measured in the same run on the same display; "
      "the paired ratios are in the tables after this one.")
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
    row("**Direct capture to PNG** (format=png): SendInput → final .png complete", "png")
    row("  … its own paired floor (the same in-process bitmap capture, just before each)", "png_floor")
    row("**Direct capture to PNG, desktop-like screen** (panels, Chinese and English text, a photo)", "png_desktop")
    row("  … its own paired floor", "png_desktop_floor")
    row("**Overlay**: SendInput of the hotkey → frozen screen painted at 3 watched points", "overlay")
    row("  … hotkey → the moment the screen was read (dated by the watcher's counter, ±1 ms)", "overlay_grab")
    row("  … hotkey → overlay window over the points, not yet painted", "overlay_covered")
    row("Floor of the overlay: in-process BitBlt of the whole virtual screen into a 32-bit DIB section "
        "(GetDC to the end of BitBlt), just before each opening", "floor_screen")
    row("**Overlay, first dimmed frame**: SendInput of the hotkey → frozen screen painted lightly dimmed at "
        "the watched points (a window of the probe under the pointer is the candidate)", "overlay_dimmed")
    row("  … its own paired floor (the same grab of the whole virtual screen, just before each)", "floor_dimmed")
    row("**Overlay, first dimmed frame, desktop-like screen**", "overlay_dimmed_desktop")
    row("  … its own paired floor", "floor_dimmed_desktop")
    for tool, label in (("scrot", "scrot -a"), ("maim", "maim -g -f bmp"),
                        ("import", "ImageMagick import -window root -crop"),
                        ("xwd", "xwd -root (whole screen; it takes no region)"),
                        ("scrot_png", "scrot -a, to PNG"),
                        ("scrot_png_desktop", "scrot -a, to PNG, desktop-like screen")):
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
      "in as features are first used. Checkpoints: at start, after a tenth and after all of the 300 "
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
        if d["hotkey"].ok and d["direct"].ok:
            pieces.append(
                f"delivering the hotkey takes {d['hotkey'].median:.1f} ms; the direct capture "
                f"({d['direct'].median:.1f} ms) compares with its paired floor ({d['floor'].median:.1f} ms)")
        if d["overlay"].ok and d["overlay_grab"].ok and d["overlay_covered"].ok:
            pieces.append(
                f"the overlay reads the screen {d['overlay_grab'].median:.1f} ms after the hotkey, its window "
                f"covers the screen at {d['overlay_covered'].median:.1f} ms (still showing the old pixels) and "
                f"shows the frozen picture at {d['overlay'].median:.1f} ms: "
                f"{d['overlay_covered'].median - d['overlay_grab'].median:.0f} ms from the read to the window, "
                f"{d['overlay'].median - d['overlay_covered'].median:.0f} ms painting it; the floor's BitBlt of "
                f"the whole screen alone takes {med(d['floor_screen']) or float('nan'):.1f} ms")
        if pieces:
            w(f"- {size_label(n)}: " + "; ".join(pieces) + ".")
    w("")

    # Reading the region in bands (bench/band_read.cpp), which the PNG capture
    # does so as to deflate the bands read while the next is read.
    if any(d["band_read"] for d in data.values()):
        w("## Reading the region in bands")
        w("")
        w("bench/band_read.exe under the same Wine, on the desktop-like screen: GetDC to the end of the last "
          "BitBlt, the region read into one bottom-up 24-bit DIB section in one BitBlt (band height 0) or in "
          "one BitBlt a band of that many rows; the heights in turn, a round at a time. Median (min–max), "
          "and the median against the single read's.")
        w("")
        w("| band height (rows) | " + " | ".join(size_label(n) for n, d in data.items() if d["band_read"]) + " |")
        w("|---|" + "---|" * sum(1 for d in data.values() if d["band_read"]))
        heights = []
        for d in data.values():
            for r in d["band_read"]:
                if r["_"] not in heights:
                    heights.append(r["_"])
        for h in heights:
            cells = []
            for d in data.values():
                if not d["band_read"]:
                    continue
                rows = {r["_"]: r for r in d["band_read"]}
                single = float(rows.get("band_height=0", {}).get("median_ms", "nan"))
                r = rows.get(h)
                if not r:
                    cells.append("—")
                    continue
                m = float(r["median_ms"])
                cells.append(f"{r['bands']} bands: **{m:.1f} ms** ({float(r['min_ms']):.1f}–"
                             f"{float(r['max_ms']):.1f}), {m / single:.2f}×, n={r['n']}")
            label = h.split("=", 1)[1]
            w(f"| {'one read' if label == '0' else label} | " + " | ".join(cells) + " |")
        w("")

    out += floor_targets(data)
    w("## Other targets")
    w("")
    w("| Target | " + " | ".join(size_label(n) for n in data) + " |")
    w("|---|" + "---|" * len(data))

    def ratio_cells(key, limit_for):
        cells = []
        for n, d in data.items():
            limit = limit_for(n)
            values = d[key]
            if limit is None:
                cells.append("—")
            elif not values:
                cells.append("n/a")
            else:
                r = statistics.median(values)
                cells.append(f"{ratio_text(values)} vs {limit:.1f}× — {verdict(r <= limit)}")
        return cells

    w("| Overlay, hotkey → frozen picture painted, at most 1.3× the in-process grab of the same whole "
      "virtual screen (median of per-pair ratios) | " +
      " | ".join(ratio_cells("overlay_ratios", lambda n: 1.3)) + " |")

    def move_cells(limit_for):
        cells = []
        for n, d in data.items():
            limit, moves = limit_for(n), d["overlay_moves"]
            if not moves:
                cells.append("—" if limit is None else "n/a")
                continue
            parts = []
            for kind in ("drag", "corner", "hover"):
                m = moves.get(kind)
                if m:
                    parts.append(f"{kind} {float(m['median']):.1f} / {float(m['p95']):.1f} / "
                                 f"{float(m['max']):.1f} ms")
            worst = max(float(m["p95"]) for m in moves.values())
            verdict_text = "" if limit is None else f" — p95 vs {limit:.0f} ms: {verdict(worst <= limit)}"
            cells.append("; ".join(parts) + verdict_text)
        return cells

    w("| Overlay, one mouse move (a drag, a corner drag, the magnifier) repainted within 16 ms at 3840×2160: "
      "in process, the session, the invalidation and the repaint (median / p95 / max) | " +
      " | ".join(move_cells(lambda n: 16.0 if n == "3840x2160" else None)) + " |")
    w("| Direct capture at most 1.1× its in-process floor (median of per-pair ratios) | " +
      " | ".join(ratio_cells("direct_ratios", lambda n: 1.1 if n in ("1920x1080", "3840x2160") else None)) + " |")
    cells = []
    for n, d in data.items():
        m = d["memory"]
        if n != "3840x2160":
            cells.append("—")
            continue
        idle = m.get("start", {}).get("rssanon")
        labels_over = [label for label in m if label.endswith("_overlays")]
        if idle is None or len(labels_over) < 2:
            cells.append("n/a")
            continue
        first, last = int(m[labels_over[0]]["rssanon"]), int(m[labels_over[-1]]["rssanon"])
        buffer = 3840 * 2160 * 4
        one_time = last - int(idle)
        flat = abs(last - first) <= 1048576
        cells.append(f"idle {mib(idle)}, after {labels_over[0].split('_')[1]} overlays {mib(first)}, after "
                     f"{labels_over[-1].split('_')[1]} {mib(last)}: one-time growth {one_time / 1048576:+.1f} MiB "
                     f"vs one screen buffer {buffer / 1048576:.1f} MiB, then {(last - first) / 1048576:+.1f} MiB — "
                     f"{verdict(one_time <= buffer and flat)}")
    w("| Private memory (anonymous) after 100 overlays at 3840×2160: one-time growth at most one 32-bit "
      "screen buffer over the idle program, flat after that | " + " | ".join(cells) + " |")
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
