// SPDX-License-Identifier: MIT
// The end-to-end driver: a console program run in the same Wine prefix as
// Morrowlin that plays the user, one command per invocation. Every command
// that waits polls until its condition holds or the time-out passes; exit
// code 0 means done, 1 means failed (reason on stderr), 2 means misused.
#include "driver_clipboard.h"
#include "driver_common.h"
#include "driver_input.h"
#include "driver_screen.h"
#include "driver_windows.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace driver {
namespace {

using Args = std::vector<std::wstring>;

// The three ids pick out boxes of the standard file dialog by control id: file_name_edit tries the
// Explorer-style combo first and falls back to the old-style edit, and choose_file_type uses the
// type list that both styles share.
constexpr int kFileNameCombo = 0x47C;  // cmb13: file name box of the Explorer-style dialog
constexpr int kFileNameEdit = 0x480;   // edt1: file name box of the old-style dialog
constexpr int kFileTypeCombo = 0x470;  // cmb1: file type list of both styles

// Formats a handle as 0x followed by lowercase hex digits; commands print it as their result and
// failure messages use it to name a window.
std::wstring hex(HWND window) {
    std::wostringstream out;
    out << L"0x" << std::hex << reinterpret_cast<UINT_PTR>(window);
    return out.str();
}

// Reads two consecutive arguments as one point, args[first] as x and the next as y; the argument
// count check in run guarantees both exist. move-window also uses it to read a width and height
// pair.
POINT point(const Args& args, size_t first) {
    return {parse_long(args[first], L"x"), parse_long(args[first + 1], L"y")};
}

// Screen coordinates of the whole window, frame included; if the call fails, the zeroed rectangle
// comes back.
RECT window_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Middle of the screen rectangle with integer halving, e.g. left 100, right 301, top 50, bottom
// 150 gives (200, 100); the clicking commands aim here.
POINT centre(HWND window) {
    const RECT r = window_rect(window);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// TITLE comes from args[first] and CLASS from the next argument, empty when absent; hidden windows
// count, so commands that need a visible window set visible_only afterwards.
WindowQuery query_of(const Args& args, size_t first) {
    return {args[first], args.size() > first + 1 ? args[first + 1] : L"", false};
}

// Round trips that `sync`, `wait-text` and the tray clicks wait for: enough
// for the input events of a drag (about a dozen) to have been handled.
constexpr int kSettleTrips = 20;

// The four button words match exactly and only in lower case; any other text must parse as a
// number, labelled "control id" in parse_long's complaint.
int control_id(const std::wstring& text) {
    struct Named {
        const wchar_t* name;
        int id;
    };
    static constexpr Named kNames[] = {{L"ok", IDOK}, {L"cancel", IDCANCEL}, {L"yes", IDYES}, {L"no", IDNO}};
    for (const auto& named : kNames) {
        if (text == named.name) {
            return named.id;
        }
    }
    return static_cast<int>(parse_long(text, L"control id"));
}

// A visible top-level window with that title (a dialog, a message box or a
// form of the program).
HWND wait_titled(const std::wstring& title) {
    // The class is left empty and only visible windows count, so a hidden window with this title
    // is not found.
    return wait_window({title, L"", true});
}

// A control named by a button name (ok cancel yes no), a number (its id) or
// CLASS#N: the N-th (from 0) child of that window class in creation order.
HWND find_control(HWND parent, const std::wstring& name) {
    // Without '#', the name is a button word or an id. With it, e.g. "Button#1", index starts at
    // 1: the first Button fails `index-- == 0` and leaves 0, and the second matches. Classes
    // compare without regard to case, and because && stops early, only children of the wanted
    // class count down.
    const size_t hash = name.find(L'#');
    if (hash == std::wstring::npos) {
        return control_by_id(parent, control_id(name));
    }
    const std::wstring cls = name.substr(0, hash);
    long index = parse_long(name.substr(hash + 1), L"control index");
    for (HWND child : children(parent)) {
        if (_wcsicmp(class_name(child).c_str(), cls.c_str()) == 0 && index-- == 0) {
            return child;
        }
    }
    // An index past the last child of that class, or a class that never appears, gives null, and
    // wait_control keeps polling on it.
    return nullptr;
}

HWND wait_control(HWND parent, const std::wstring& name, const std::wstring& parent_title) {
    // The description names both the control and the window title, so a time-out says which of
    // them never appeared.
    return wait_until(L"control " + name + L" in \"" + parent_title + L"\"",
                      [&] { return find_control(parent, name); });
}

HWND wait_titled_control(const std::wstring& title, const std::wstring& name) {
    // Waits first for the visible window, then for its control, each under its own time-out.
    return wait_control(wait_titled(title), name, title);
}

void post_command(HWND window, HWND control) {
    // Posted rather than sent, so the driver returns at once. A sent message would not return
    // until the handler did, and a handler that opens a modal loop would keep the driver waiting.
    // BN_CLICKED goes in the high word and the control handle in lParam, the way a real click on
    // that control notifies its parent.
    const int id = GetDlgCtrlID(control);
    if (!PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control))) {
        fail(L"cannot post WM_COMMAND to " + hex(window));
    }
}

void post_command(HWND window, int id) {
    // Resolves the id to a handle so that lParam carries the control, as in the other overload.
    post_command(window, control_by_id(window, id));
}

// "left=L top=T width=W height=H", one line.
std::wstring rect_fields(const RECT& r) {
    // Width and height come from the edges, e.g. left 10 and right 110 give width=100.
    return L"left=" + std::to_wstring(r.left) + L" top=" + std::to_wstring(r.top) + L" width=" +
           std::to_wstring(r.right - r.left) + L" height=" + std::to_wstring(r.bottom - r.top);
}

// The same fields as rect_fields, but one per line for commands whose output is read line by line.
void print_rect(const RECT& r) {
    print_line(L"left=" + std::to_wstring(r.left));
    print_line(L"top=" + std::to_wstring(r.top));
    print_line(L"width=" + std::to_wstring(r.right - r.left));
    print_line(L"height=" + std::to_wstring(r.bottom - r.top));
}

// The index counts from 0 in the order tray_icons returns them; the wait lasts until at least
// index+1 icons exist.
HWND wait_tray_icon(size_t index) {
    return wait_until(L"tray icon " + std::to_wstring(index), [&]() -> HWND {
        const auto icons = tray_icons();
        return index < icons.size() ? icons[index] : nullptr;
    });
}

size_t tray_index(const Args& args) {
    // The optional INDEX is args[1]; without it the first icon is used.
    return args.size() > 1 ? static_cast<size_t>(parse_long(args[1], L"icon index")) : 0;
}

// Clicks the tray icon and returns once the tray has handled the click, so
// that its notification has reached the icon's owner.
void click_tray_icon(const Args& args, void (*press)(HWND icon)) {
    // press is a plain function pointer, so each tray command passes a lambda with no captures
    // that picks a left, right or double click.
    HWND icon = wait_tray_icon(tray_index(args));
    press(icon);
    // Settling the icon's window after the press is what lets the command return only once the
    // tray has handled the click.
    settle(icon, kSettleTrips);
}

// The file dialog's name box: Explorer style ComboBoxEx32 > ComboBox > Edit,
// or the old style's plain Edit.
HWND file_name_edit(HWND dialog) {
    // Explorer style: the first Edit below the combo, or null while the combo has none yet, which
    // makes wait_file_dialog pass over the window for now.
    if (HWND combo = control_by_id(dialog, kFileNameCombo)) {
        const auto edits = descendants(combo, L"Edit");
        return edits.empty() ? nullptr : edits.front();
    }
    // Old style: the plain edit, or null when the dialog has neither box, so the window is not
    // taken for a file dialog.
    return control_by_id(dialog, kFileNameEdit);
}

// Chooses the file type at `index` (from 1) as a user does: the list's
// selection, then the notifications of a choice.
void choose_file_type(HWND dialog, long index) {
    // Both dialog styles use the same type-list id, so one lookup serves both.
    HWND combo = control_by_id(dialog, kFileTypeCombo);
    if (!combo) {
        fail(L"the file dialog has no file type list");
    }
    // The 1-based index must lie within the count, e.g. index 2 of 3 types selects list position
    // 1. An error count from the list makes every index fail this check.
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (index < 1 || index > count) {
        fail(L"the file dialog offers " + std::to_wstring(count) + L" file types, not " + std::to_wstring(index));
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
    // A choice made with the mouse notifies both; dialogs act on either.
    for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
        // Sent rather than posted, so the dialog has acted on both notifications before the
        // selection is checked below.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFileTypeCombo, notification), reinterpret_cast<LPARAM>(combo));
    }
    // The dialog may change the selection while handling the notifications, and reading it back
    // catches that.
    if (SendMessageW(combo, CB_GETCURSEL, 0, 0) != index - 1) {
        fail(L"the file dialog did not keep file type " + std::to_wstring(index));
    }
}

HWND wait_file_dialog(const std::wstring& title) {
    // A candidate must be a visible standard dialog (#32770) with a file name box; an empty title
    // accepts any such dialog.
    return wait_until(L"a file dialog" + (title.empty() ? L"" : L" titled \"" + title + L"\""), [&]() -> HWND {
        for (HWND window : top_level_windows()) {
            if (IsWindowVisible(window) && class_name(window) == L"#32770" &&
                (title.empty() || describe_window(window).title == title) && file_name_edit(window)) {
                return window;
            }
        }
        return nullptr;
    });
}

// A visible dialog owned by `owner`, such as the file dialog's replace prompt.
HWND owned_dialog(HWND owner) {
    // The first match in top_level_windows order wins, and only windows owned directly by `owner`
    // count.
    for (HWND window : top_level_windows()) {
        if (window != owner && IsWindowVisible(window) && class_name(window) == L"#32770" &&
            GetWindow(window, GW_OWNER) == owner) {
            return window;
        }
    }
    return nullptr;
}

void print_window_info(HWND window) {
    // Prints one field per line, name=value, with the rectangle split into left, top, width and
    // height.
    const WindowInfo info = describe_window(window);
    print_line(L"hwnd=" + hex(window));
    print_line(L"class=" + info.cls);
    print_line(L"title=" + info.title);
    print_rect(info.rect);
    print_line(L"visible=" + std::to_wstring(info.visible));
    print_line(L"topmost=" + std::to_wstring(info.topmost));
    print_line(L"pid=" + std::to_wstring(info.pid));
}

// The names of the files (not folders) in `folder`.
std::vector<std::wstring> files_in(const std::wstring& folder) {
    // A search that cannot start, for instance on a missing folder, returns the same empty list as
    // an empty folder.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        // The "." and ".." entries carry the directory attribute, so they are skipped along with
        // real subfolders.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Comma-separated names for failure messages; an empty list reads "nothing".
std::wstring joined(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const auto& name : names) {
        text += (text.empty() ? L"" : L", ") + name;
    }
    return text.empty() ? L"nothing" : text;
}

// The comparison is exact and case-sensitive, so "SHOT.BMP" does not end with ".bmp".
bool ends_with(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Presses COMBO `count` times. Each press must add exactly one file to
// `folder`, a .bmp of `size` bytes, before the next press; nothing is deleted
// meanwhile, so that the program alone touches the folder.
void repeat_captures(const std::wstring& combo, long count, const std::wstring& folder, long long size) {
    // Sorted once because set_difference and upper_bound need sorted input; the insert after each
    // press keeps it sorted, so the folder is never re-listed just to rebuild it.
    std::vector<std::wstring> known = files_in(folder);
    std::sort(known.begin(), known.end());
    for (long press = 1; press <= count; ++press) {
        const std::wstring which = L"capture " + std::to_wstring(press) + L" of " + std::to_wstring(count);
        send_combination(combo);
        std::vector<std::wstring> added;
        // The predicate returns false while no new file has appeared or its name lacks .bmp, and
        // fails at once on any other change. Because `added` is captured by reference, it holds
        // the single new name after the wait.
        wait_until(which + L" in " + folder, [&] {
            std::vector<std::wstring> now = files_in(folder);
            std::sort(now.begin(), now.end());
            added.clear();
            std::set_difference(now.begin(), now.end(), known.begin(), known.end(), std::back_inserter(added));
            // E.g. known {a.bmp} and now {a.bmp, b.bmp}: added is {b.bmp} and 2 == 1 + 1, so the
            // press passes. If a.bmp vanished while b.bmp appeared, now holds 1 file against 1 + 1
            // and the press fails.
            if (added.size() > 1 || now.size() != known.size() + added.size()) {
                fail(which + L": the press did not just add one file; new: " + joined(added) + L"; the folder holds " +
                     std::to_wstring(now.size()) + L" files, " + std::to_wstring(known.size()) + L" before it");
            }
            return added.size() == 1 && ends_with(added.front(), L".bmp");
        });
        // Safe to dereference because the wait only returns after a check that left exactly one
        // name in added.
        const std::wstring& name = added.front();
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW((folder + L"\\" + name).c_str(), GetFileExInfoStandard, &data)) {
            fail(which + L": cannot read the size of " + name + L" (error " + std::to_wstring(GetLastError()) + L")");
        }
        // Joins the two 32-bit halves of the size, e.g. high 1 and low 16 give 4294967312.
        const long long actual = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (actual != size) {
            fail(which + L": " + name + L" has " + std::to_wstring(actual) + L" bytes, not " + std::to_wstring(size));
        }
        // The new file joins the known set at its sorted place, so the next press's difference
        // shows only that press's file.
        known.insert(std::upper_bound(known.begin(), known.end(), name), name);
    }
    print_line(L"captures=" + std::to_wstring(count));
}

// How long a hotkey may take to open its window before the press counts as
// lost.
constexpr DWORD kPressLostMs = 3000;

// Keeps the first window enumerated and returns FALSE so that EnumThreadWindows stops after it.
BOOL CALLBACK keep_first_window(HWND window, LPARAM out) {
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}

// Stays null when the thread owns no windows, and press_for_window then skips the second press.
HWND first_window_of_thread(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, keep_first_window, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Presses COMBO and returns the window of `query` it opens. Wine re-reads the
// modifier keys from the X server whenever one of its windows takes the
// focus, and the X server never saw the Ctrl this driver sent: a re-read that
// falls between the Ctrl and the key takes the Ctrl away, and no hotkey
// reaches the program. So a press that has opened nothing once the program's
// thread (`program`, when known) is idle is pressed once more, and said so on
// stderr; a hotkey still queued there would have opened the window by then.
HWND press_for_window(const std::wstring& combo, const WindowQuery& query, DWORD program) {
    // The first press gets kPressLostMs to open the window, checked every 20 ms.
    send_combination(combo);
    const ULONGLONG deadline = GetTickCount64() + kPressLostMs;
    while (GetTickCount64() < deadline) {
        if (HWND window = find_window(query)) {
            return window;
        }
        Sleep(20);
    }
    // On the first round trip program is 0, so there is no thread to settle, no second press, and
    // only the plain wait below.
    if (HWND idle = program != 0 ? first_window_of_thread(program) : nullptr) {
        // Settling makes the program's thread handle anything still queued, so a hotkey that was
        // merely slow has opened its window by the next check.
        settle(idle, kSettleTrips);
        // This check counts hidden windows as well (visible_only false), so a window that exists
        // but is not yet shown does not draw a second press.
        if (!find_window({query.title, query.cls, false})) {
            fputs(to_utf8(L"driver: " + combo + L" opened nothing; pressing it again\n").c_str(), stderr);
            send_combination(combo);
        }
    }
    // Whether or not a second press went out, the full time-out applies to the window appearing.
    return wait_window(query);
}

// Opens and closes a window `count` times: presses COMBO, waits for a visible
// window of class `cls`, double-clicks at `at`, answers `button` in the
// dialog titled `title` and waits until no window of class `cls` shows.
void repeat_round_trips(long count, const std::wstring& combo, const std::wstring& cls, POINT from, POINT to,
                        const std::wstring& title, const std::wstring& button) {
    DWORD program = 0;  // the thread that ran the window last time
    for (long trip = 1; trip <= count; ++trip) {
        const std::wstring which = L"round trip " + std::to_wstring(trip) + L" of " + std::to_wstring(count);
        try {
            // Any title, but a visible window of class cls.
            HWND window = press_for_window(combo, {L"", cls, true}, program);
            // Records the window's thread so that the next trip's press_for_window can settle it
            // and retry a lost press.
            program = GetWindowThreadProcessId(window, nullptr);
            // Input only once the window's thread runs its loop: a press that
            // comes while the window is still being set up can be lost.
            settle(window, kSettleTrips);
            // The drag and double-click go to desktop coordinates; the double-click lands midway,
            // e.g. from (100,200) to (300,400) gives (200,300).
            drag(from, to);
            double_click({(from.x + to.x) / 2, (from.y + to.y) / 2});
            // The answer dialog must be a visible #32770 with the given title.
            HWND dialog = wait_window({title, L"#32770", true});
            post_command(dialog, wait_control(dialog, button, title));
            // The dialog must be gone first, then every visible window of cls, before the next
            // press can start.
            wait_closed(dialog, L"\"" + title + L"\"");
            wait_no_window({L"", cls, true});
        } catch (const Failure& failure) {
            fail(which + L": " + failure.message);
        }
    }
    print_line(L"round trips=" + std::to_wstring(count));
}

// Holds COMBO as a hotkey of this thread until the file `release` exists,
// counting the presses that reach it; prints "held" once it has the hotkey
// and "presses=N" at the end.
void hold_hotkey(const std::wstring& combo, const std::wstring& release) {
    const Combination combination = parse_combination(combo);
    // 0xBFFE is distinct from hotkey-state's probe id 0xBFFF, and both lie in the range set aside
    // for application hotkeys.
    constexpr int kHeldId = 0xBFFE;
    // With no window given, each press arrives as WM_HOTKEY in this thread's own message queue,
    // which count_presses drains.
    if (!RegisterHotKey(nullptr, kHeldId, combination.hotkey_modifiers(), combination.key)) {
        fail(L"cannot register " + combo + L" (error " + std::to_wstring(GetLastError()) + L")");
    }
    long presses = 0;
    // Only WM_HOTKEY messages are taken from the queue, and only those carrying kHeldId raise the
    // count.
    const auto count_presses = [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
            presses += message.wParam == kHeldId ? 1 : 0;
        }
    };
    // Printed only after the registration succeeded, so a script that reads "held" knows that
    // presses from then on are counted.
    print_line(L"held");
    // Each poll drains the queue and then checks whether the release file exists.
    wait_until(L"the file " + release + L" that ends the hold", [&] {
        count_presses();
        return GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES;
    });
    // A last drain picks up presses that arrived between the final poll and the release.
    count_presses();
    UnregisterHotKey(nullptr, kHeldId);
    print_line(L"presses=" + std::to_wstring(presses));
}

struct Command {
    const wchar_t* name;
    size_t min_args;  // after the command name
    size_t max_args;
    const wchar_t* usage;
    std::function<void(const Args&)> run;  // args[0] is the command name
};

const std::vector<Command>& commands() {
    // A function-local static, built on first use; run looks names up in this order and usage
    // lists them in the same order.
    static const std::vector<Command> table = {
        {L"wait-window", 1, 2, L"TITLE [CLASS]   wait for a top-level window (hidden ones count)",
         [](const Args& a) { print_line(hex(wait_window(query_of(a, 1)))); }},
        {L"wait-no-window", 1, 2, L"TITLE [CLASS]   wait until no such top-level window exists",
         [](const Args& a) { wait_no_window(query_of(a, 1)); }},
        {L"wait-visible", 1, 2, L"TITLE [CLASS]   wait for a visible top-level window",
         [](const Args& a) {
             // Same query as wait-window, but a hidden window no longer counts.
             WindowQuery query = query_of(a, 1);
             query.visible_only = true;
             print_line(hex(wait_window(query)));
         }},
        {L"wait-hidden", 1, 2, L"TITLE [CLASS]   wait until no such top-level window is visible",
         [](const Args& a) {
             // With visible_only set, the wait ends once every matching window is hidden, even if
             // some still exist.
             WindowQuery query = query_of(a, 1);
             query.visible_only = true;
             wait_no_window(query);
         }},
        {L"window-info", 1, 2, L"TITLE [CLASS]   print hwnd, class, title, rect, visible, topmost, pid",
         [](const Args& a) { print_window_info(wait_window(query_of(a, 1))); }},
        {L"window-list", 0, 0, L"   print every top-level window, one a line",
         [](const Args&) {
             // The rectangle is printed as raw edges (left, top, right, bottom), not as width and
             // height.
             for (HWND window : top_level_windows()) {
                 const WindowInfo i = describe_window(window);
                 print_line(hex(window) + L" visible=" + std::to_wstring(i.visible) + L" rect=" +
                            std::to_wstring(i.rect.left) + L"," + std::to_wstring(i.rect.top) + L"," +
                            std::to_wstring(i.rect.right) + L"," + std::to_wstring(i.rect.bottom) + L" class=" + i.cls +
                            L" title=" + i.title);
             }
         }},
        {L"balloon-list", 0, 0,
         L"   print every visible tray balloon (a top-level tooltip window), one a line: rect=L,T,R,B text=TEXT",
         [](const Args&) {
             for (HWND window : top_level_windows()) {
                 const WindowInfo i = describe_window(window);
                 // Only visible windows of the common tooltip class are listed.
                 if (!i.visible || i.cls != L"tooltips_class32") {
                     continue;
                 }
                 // The tooltip answers WM_GETTEXT with the text it shows.
                 print_line(L"rect=" + std::to_wstring(i.rect.left) + L"," + std::to_wstring(i.rect.top) + L"," +
                            std::to_wstring(i.rect.right) + L"," + std::to_wstring(i.rect.bottom) + L" text=" +
                            window_text(window));
             }
         }},
        {L"hotkey-open", 3, 3,
         L"COMBO CLASS PROGRAM_CLASS   press COMBO and wait for a visible window of CLASS; pressed once more "
         L"(said on stderr) if it opened nothing by the time the program with a window of PROGRAM_CLASS is idle",
         [](const Args& a) {
             // The program's window may be hidden; all that is needed is its thread, so that a
             // lost press can be detected and retried.
             const HWND program = wait_window({L"", a[3], false});
             press_for_window(a[1], {L"", a[2], true}, GetWindowThreadProcessId(program, nullptr));
         }},
        {L"hotkey", 1, 64, L"COMBO...   press key combinations in turn, e.g. ctrl+w, shift+ctrl+alt+a, down, enter",
         [](const Args& a) {
             // Combinations go out one after another with no wait between them or after the last.
             for (size_t i = 1; i < a.size(); ++i) {
                 send_combination(a[i]);
             }
         }},
        {L"type-text", 1, 1,
         L"TEXT   type TEXT (any characters) into the window with the focus as Unicode input; return once that "
         L"window's thread has handled it",
         [](const Args& a) {
             // The target is whichever window is in the foreground when the command starts, and
             // its thread is the one settled afterwards.
             HWND target = GetForegroundWindow();
             if (!target) {
                 fail(L"no window has the focus to type into");
             }
             // type_text returns how many input events it sent; e.g. 10 events give 20 + 10 × 2 =
             // 40 round trips.
             const size_t events = type_text(a[1]);
             // A key down becomes WM_KEYDOWN and the WM_CHAR it is translated to, a key up one more.
             settle(target, kSettleTrips + static_cast<int>(events) * 2);
         }},
        {L"hotkey-state", 1, 1, L"COMBO   print taken if some program holds COMBO as a hotkey, else free",
         [](const Args& a) {
             const Combination combination = parse_combination(a[1]);
             constexpr int kProbeId = 0xBFFF;
             // A successful registration means the combination was free; it is released at once,
             // so the probe leaves nothing held.
             if (RegisterHotKey(nullptr, kProbeId, combination.hotkey_modifiers(), combination.key)) {
                 UnregisterHotKey(nullptr, kProbeId);
                 print_line(L"free");
             } else if (GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED) {
                 print_line(L"taken");
             } else {
                 fail(L"RegisterHotKey failed with error " + std::to_wstring(GetLastError()));
             }
         }},
        {L"hotkey-hold", 2, 2,
         L"COMBO RELEASE   hold COMBO as a hotkey, print held, count its presses until RELEASE exists, "
         L"then print presses=N",
         [](const Args& a) { hold_hotkey(a[1], a[2]); }},
        {L"capture-repeat", 4, 4,
         L"COMBO COUNT FOLDER SIZE   press COMBO COUNT times; each press must add one .bmp of SIZE bytes to "
         L"FOLDER and nothing else",
         [](const Args& a) { repeat_captures(a[1], parse_long(a[2], L"count"), a[3], parse_long(a[4], L"size")); }},
        {L"round-trip-repeat", 9, 9,
         L"COUNT COMBO CLASS X1 Y1 X2 Y2 TITLE BUTTON   COUNT times: press COMBO, wait for a visible CLASS window, "
         L"drag from X1,Y1 to X2,Y2, double-click between them, answer BUTTON in dialog TITLE, wait until no "
         L"CLASS window is left",
         [](const Args& a) {
             // a[4..5] and a[6..7] are the two points, a[8] the dialog title and a[9] the button
             // name.
             repeat_round_trips(parse_long(a[1], L"count"), a[2], a[3], point(a, 4), point(a, 6), a[8], a[9]);
         }},
        {L"sync", 1, 2, L"TITLE [CLASS]   return once the window's thread has handled what was queued for it before",
         [](const Args& a) { settle(wait_window(query_of(a, 1)), kSettleTrips); }},
        {L"close-window", 1, 2, L"TITLE [CLASS]   post WM_CLOSE to a visible window and wait until it is gone",
         [](const Args& a) {
             WindowQuery query = query_of(a, 1);
             query.visible_only = true;
             HWND window = wait_window(query);
             // Posted, so the window closes in its own time; destruction is then awaited below.
             if (!PostMessageW(window, WM_CLOSE, 0, 0)) {
                 fail(L"cannot post WM_CLOSE to " + hex(window));
             }
             // The wait polls this handle, so a new window that matches the query does not end it
             // early.
             wait_until(query.describe() + L" to be destroyed", [&] { return !IsWindow(window); });
         }},
        {L"monitors", 0, 0,
         L"   print the monitor count, the virtual screen and each monitor (sorted by left, then top), in "
         L"desktop coordinates: monitors=N, virtual left=L top=T width=W height=H, "
         L"monitor left=L top=T width=W height=H primary=0|1",
         [](const Args&) {
             // The count comes from the system metric, separately from the list that monitors()
             // returns.
             print_line(L"monitors=" + std::to_wstring(GetSystemMetrics(SM_CMONITORS)));
             print_line(L"virtual " + rect_fields(virtual_screen()));
             for (const Monitor& monitor : monitors()) {
                 print_line(L"monitor " + rect_fields(monitor.rect) + L" primary=" +
                            std::to_wstring(monitor.primary ? 1 : 0));
             }
         }},
        {L"mouse-pos", 0, 0, L"   print the pointer's position as X Y (desktop coordinates)",
         [](const Args&) {
             // The pointer position is in desktop coordinates, the same ones the mouse commands
             // take.
             POINT at{};
             if (!GetCursorPos(&at)) {
                 fail(L"GetCursorPos failed with error " + std::to_wstring(GetLastError()));
             }
             print_line(std::to_wstring(at.x) + L" " + std::to_wstring(at.y));
         }},
        {L"mouse-move", 2, 2, L"X Y   (every mouse command takes desktop coordinates, negative ones too)",
         [](const Args& a) { move_mouse(point(a, 1)); }},
        {L"mouse-click", 2, 3, L"X Y [right]",
         [](const Args& a) { click(point(a, 1), a.size() > 3 && a[3] == L"right" ? Button::right : Button::left); }},
        {L"mouse-dblclick", 2, 2, L"X Y", [](const Args& a) { double_click(point(a, 1)); }},
        {L"mouse-wheel", 3, 4, L"X Y NOTCHES [ctrl]   turn the wheel at X,Y (positive away from the user)",
         [](const Args& a) {
             // Only the exact word "ctrl" as the fourth argument holds Ctrl during the turn.
             wheel(point(a, 1), static_cast<int>(parse_long(a[3], L"notches")), a.size() > 4 && a[4] == L"ctrl");
         }},
        {L"move-window", 6, 6, L"TITLE CLASS X Y W H   move a visible top-level window and wait until it is there",
         [](const Args& a) {
             // Both TITLE and CLASS are required here, and the window must be visible.
             HWND window = wait_window({a[1], a[2], true});
             const POINT at = point(a, 3);
             const POINT size = point(a, 5);
             // point reads W and H as its x and y, so size.x is the width and size.y the height.
             if (!MoveWindow(window, at.x, at.y, size.x, size.y, TRUE)) {
                 fail(L"cannot move " + hex(window));
             }
             // Polls until the window reports exactly this rectangle; if it never does, the wait
             // ends in a time-out failure.
             wait_until(L"the window to stand at its rectangle", [&] {
                 RECT r{};
                 return GetWindowRect(window, &r) && r.left == at.x && r.top == at.y && r.right - r.left == size.x &&
                        r.bottom - r.top == size.y;
             });
         }},
        {L"child-rect", 3, 3, L"TITLE CLASS TEXT   print the rectangle of the visible child window whose text is TEXT",
         [](const Args& a) {
             // The parent must be visible, and only a visible child whose text matches is
             // accepted.
             HWND found = wait_visible_child(wait_window({a[1], a[2], true}), a[3]);
             print_rect(window_rect(found));
         }},
        {L"click-child", 3, 3,
         L"TITLE CLASS TEXT   click with the mouse the middle of the visible child window whose text is TEXT",
         [](const Args& a) {
             // The mouse click goes to the middle of the child's screen rectangle.
             HWND found = wait_visible_child(wait_window({a[1], a[2], true}), a[3]);
             click(centre(found), Button::left);
         }},
        {L"mouse-drag", 4, 4, L"X1 Y1 X2 Y2   press at X1,Y1, move, release at X2,Y2",
         [](const Args& a) { drag(point(a, 1), point(a, 3)); }},
        {L"tray-count", 0, 0, L"   print how many tray icons are shown",
         [](const Args&) { print_line(std::to_wstring(tray_icons().size())); }},
        {L"wait-tray-count", 1, 1, L"N   wait until exactly N tray icons are shown",
         [](const Args& a) {
             // The count must match exactly, so the wait also covers icons going away.
             const auto wanted = static_cast<size_t>(parse_long(a[1], L"icon count"));
             wait_until(std::to_wstring(wanted) + L" tray icon(s)", [&] { return tray_icons().size() == wanted; });
         }},
        {L"broadcast", 1, 1,
         L"NAME   send the registered message NAME to every top-level window; return once all have handled it",
         [](const Args& a) {
             // A registered message gets the same number in every process for the same name, which
             // is how receivers recognise it.
             const UINT message = RegisterWindowMessageW(a[1].c_str());
             if (message == 0) {
                 fail(L"cannot register the message " + a[1]);
             }
             DWORD_PTR ignored = 0;
             // SMTO_ABORTIFHUNG skips hung windows, and timeout_ms sets how long each window may
             // take to answer.
             if (!SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, timeout_ms(), &ignored)) {
                 fail(L"broadcasting " + a[1] + L" failed (error " + std::to_wstring(GetLastError()) + L")");
             }
         }},
        {L"tray-icon-rect", 0, 1, L"[INDEX]   print the icon's screen rectangle",
         [](const Args& a) { print_rect(window_rect(wait_tray_icon(tray_index(a)))); }},
        {L"tray-click", 0, 1, L"[INDEX]   click the icon; return once the tray has handled the click",
         [](const Args& a) { click_tray_icon(a, [](HWND icon) { click(centre(icon), Button::left); }); }},
        {L"tray-rightclick", 0, 1, L"[INDEX]",
         [](const Args& a) { click_tray_icon(a, [](HWND icon) { click(centre(icon), Button::right); }); }},
        {L"tray-dblclick", 0, 1, L"[INDEX]",
         [](const Args& a) { click_tray_icon(a, [](HWND icon) { double_click(centre(icon)); }); }},
        {L"wait-dialog", 1, 1, L"TITLE   wait for a visible dialog (#32770)",
         [](const Args& a) {
             // Like wait-visible, but the class is fixed to the standard dialog class.
             print_line(hex(wait_window({a[1], L"#32770", true})));
         }},
        {L"dialog-text", 1, 1, L"TITLE   print the static texts of a visible window, one a line",
         [](const Args& a) {
             // Static controls at any depth are listed, and empty ones are skipped.
             for (HWND label : descendants(wait_titled(a[1]), L"Static")) {
                 const std::wstring text = window_text(label);
                 if (!text.empty()) {
                     print_line(text);
                 }
             }
         }},
        {L"press-button", 2, 2,
         L"TITLE CONTROL   press a button, wait for the window to close (CONTROL: ok cancel yes no, an id, "
         L"or CLASS#N, the N-th child of that class from 0)",
         [](const Args& a) {
             // The window must be visible; the button's WM_COMMAND is posted, and the wait lasts
             // until this handle is gone.
             HWND window = wait_titled(a[1]);
             post_command(window, wait_control(window, a[2], a[1]));
             wait_closed(window, L"\"" + a[1] + L"\"");
         }},
        {L"click-control", 2, 2, L"TITLE CONTROL   press a button and return at once",
         [](const Args& a) {
             // Same as press-button without the wait for the window to close.
             HWND window = wait_titled(a[1]);
             post_command(window, wait_control(window, a[2], a[1]));
         }},
        {L"click-in", 2, 2, L"TITLE CONTROL   click the middle of a control with the mouse",
         [](const Args& a) { click(centre(wait_titled_control(a[1], a[2])), Button::left); }},
        {L"control-list", 1, 1, L"TITLE   print the window's controls in creation order: CLASS#N id=ID text",
         [](const Args& a) {
             // N counts earlier children of the same class, ignoring case, so the printed CLASS#N
             // is exactly what find_control accepts; e.g. Button, Edit, Button print Button#0,
             // Edit#0, Button#1.
             std::vector<std::wstring> earlier;  // classes of the controls listed so far
             for (HWND child : children(wait_titled(a[1]))) {
                 const std::wstring cls = class_name(child);
                 int n = 0;
                 for (const auto& name : earlier) {
                     n += _wcsicmp(name.c_str(), cls.c_str()) == 0 ? 1 : 0;
                 }
                 earlier.push_back(cls);
                 print_line(cls + L"#" + std::to_wstring(n) + L" id=" + std::to_wstring(GetDlgCtrlID(child)) + L" " +
                            window_text(child));
             }
         }},
        {L"control-text", 2, 2, L"TITLE CONTROL   print the text of a control",
         [](const Args& a) { print_line(window_text(wait_titled_control(a[1], a[2]))); }},
        {L"text-height", 2, 2,
         L"TITLE CONTROL   print the height a static control's text takes when wrapped to its width in the "
         L"message font, and the control's height, then the same of their widths (a word wider than the "
         L"control is cut): NEEDED SHOWN NEEDED-WIDTH SHOWN-WIDTH",
         [](const Args& a) {
             // Measures the wrapped text the way the static control draws it, to show whether its
             // height cuts the text off.
             HWND control = wait_titled_control(a[1], a[2]);
             RECT client{};
             GetClientRect(control, &client);
             NONCLIENTMETRICSW metrics{};
             metrics.cbSize = sizeof metrics;
             SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
             // The font is made from the system message font and is deleted again after the
             // measurement.
             HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
             HDC dc = GetDC(control);
             HGDIOBJ previous = SelectObject(dc, font);
             // Starts at the client width with zero height; DT_CALCRECT grows the bottom to fit
             // the wrapped lines and widens the right edge only when a single word does not fit.
             RECT needed{0, 0, client.right, 0};
             const std::wstring text = window_text(control);
             // Unless the control has SS_NOPREFIX, '&' is treated as a prefix marker, as the
             // control itself draws it.
             const UINT prefix = (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) ? DT_NOPREFIX : 0;
             DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | prefix);
             SelectObject(dc, previous);
             ReleaseDC(control, dc);
             DeleteObject(font);
             // E.g. "48 32 120 120" means the text needs 48 pixels of height where the control
             // shows 32.
             print_line(std::to_wstring(needed.bottom) + L" " + std::to_wstring(client.bottom) + L" " +
                        std::to_wstring(needed.right) + L" " + std::to_wstring(client.right));
         }},
        {L"wait-text", 3, 3,
         L"TITLE CONTROL TEXT   wait until the control shows TEXT and still does once its thread has caught up",
         [](const Args& a) {
             // last keeps the text most recently read, so the time-out message can say what the
             // control showed instead.
             HWND control = wait_titled_control(a[1], a[2]);
             std::wstring last;
             try {
                 wait_until(L"the text", [&] {
                     last = window_text(control);
                     return last == a[3];
                 });
             } catch (const Failure&) {
                 fail(L"control " + a[2] + L" shows \"" + last + L"\", not \"" + a[3] + L"\"");
             }
             // After the match, the control's thread is settled and the text read again, catching
             // a later update that overwrites it.
             settle(control, kSettleTrips);
             last = window_text(control);
             if (last != a[3]) {
                 fail(L"control " + a[2] + L" showed \"" + a[3] + L"\", then \"" + last + L"\"");
             }
         }},
        {L"wait-focus", 2, 2, L"TITLE CONTROL   wait until the control has the keyboard focus",
         [](const Args& a) {
             HWND control = wait_titled_control(a[1], a[2]);
             // Compares the focus as reported by focused_window for this control's thread against
             // the control itself.
             wait_until(L"control " + a[2] + L" to have the focus", [&] { return focused_window(control) == control; });
         }},
        {L"set-text", 3, 3, L"TITLE CONTROL TEXT   set the text of a control",
         [](const Args& a) {
             // Fails only when set_window_text reports that the control rejected the text.
             if (!set_window_text(wait_titled_control(a[1], a[2]), a[3])) {
                 fail(L"control " + a[2] + L" refused the text");
             }
         }},
        {L"save-dialog", 1, 3,
         L"FILENAME [TITLE [TYPE]]   fill in a file dialog, choose file type TYPE (from 1) if given, and accept "
         L"it; prints closed or prompt=<title of its question>",
         [](const Args& a) {
             // An empty title makes wait_file_dialog accept any visible file dialog.
             HWND dialog = wait_file_dialog(a.size() > 2 ? a[2] : L"");
             HWND edit = file_name_edit(dialog);
             // The dialog fills the box while it starts; set until the text stays.
             wait_until(L"the file name box to take the name", [&] {
                 // The text is set again on every poll because the dialog may overwrite the box
                 // while it starts.
                 set_window_text(edit, a[1]);
                 return window_text(edit) == a[1];
             });
             // Chosen once the dialog has started, which selects its first type.
             if (a.size() > 3) {
                 // Changing the type may make the dialog rewrite the name box, so the name is
                 // awaited again afterwards.
                 choose_file_type(dialog, parse_long(a[3], L"file type"));
                 wait_until(L"the file name box to keep the name", [&] { return window_text(edit) == a[1]; });
             }
             // IDOK is posted with no control handle; the dialog then closes, or asks a question
             // first.
             if (!PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0)) {
                 fail(L"cannot post IDOK to the file dialog");
             }
             // Engaged once settled: no window when the dialog closed, else its question.
             const std::optional<HWND> prompt =
                 wait_until(L"the file dialog to close or ask", [&]() -> std::optional<HWND> {
                     // A destroyed or hidden dialog counts as closed and gives an engaged but null
                     // handle.
                     if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
                         return HWND{};
                     }
                     // A visible dialog owned by the file dialog is its question, such as a
                     // replace prompt, and is returned as it is.
                     if (HWND question = owned_dialog(dialog)) {
                         return question;
                     }
                     // Nothing has happened yet, so the wait continues.
                     return std::nullopt;
                 });
             // The optional is engaged once the wait returns, so *prompt can be checked for null
             // directly.
             print_line(*prompt ? L"prompt=" + describe_window(*prompt).title : L"closed");
         }},
        {L"cancel-dialog", 0, 1, L"[TITLE]   cancel a visible dialog (any dialog without TITLE), wait for it to close",
         [](const Args& a) {
             // Without a TITLE the title is empty, which the usage text describes as matching any
             // visible dialog.
             HWND dialog = wait_window({a.size() > 1 ? a[1] : L"", L"#32770", true});
             // IDCANCEL is posted to the dialog's cancel control, and the wait below tracks this
             // handle until it is gone.
             post_command(dialog, IDCANCEL);
             wait_closed(dialog, L"the dialog");
         }},
        {L"clipboard-clear", 0, 0, L"", [](const Args&) { clear_clipboard(); }},
        {L"clipboard-text", 0, 0, L"   wait for Unicode text on the clipboard and print it",
         [](const Args&) { print_line(clipboard_text()); }},
        {L"clipboard-set-text", 1, 1, L"TEXT   empty the clipboard and put TEXT there",
         [](const Args& a) { set_clipboard_text(a[1]); }},
        {L"clipboard-set-bmp", 1, 1, L"FILE.bmp   empty the clipboard and put the bitmap of FILE there (CF_DIB)",
         [](const Args& a) { set_clipboard_bitmap(a[1]); }},
        {L"clipboard-set-files", 1, 16,
         L"FILE...   empty the clipboard and put the files there as copied files (CF_HDROP)",
         [](const Args& a) {
             // Skips the command name; the remaining 1 to 16 arguments are the file paths.
             set_clipboard_files({a.begin() + 1, a.end()});
         }},
        {L"clipboard-formats", 0, 0, L"   print the formats on the clipboard, one a line: NUMBER [NAME]",
         [](const Args&) {
             for (const auto& format : clipboard_formats()) {
                 print_line(format);
             }
         }},
        {L"clipboard-hold", 1, 1, L"RELEASE   open the clipboard, print held, keep it open until RELEASE exists",
         [](const Args& a) { hold_clipboard(a[1]); }},
        {L"clipboard-dib", 1, 1, L"OUT.bmp   wait for a bitmap on the clipboard and save it",
         [](const Args& a) {
             const DibSummary dib = save_clipboard_dib(a[1]);
             print_line(L"width=" + std::to_wstring(dib.width));
             print_line(L"height=" + std::to_wstring(dib.height));
             print_line(L"bits=" + std::to_wstring(dib.bits_per_pixel));
         }},
        {L"clipboard-png", 1, 1,
         L"OUT.png   wait for the registered format \"PNG\" on the clipboard and save its bytes",
         [](const Args& a) { print_line(L"bytes=" + std::to_wstring(save_clipboard_png(a[1]))); }},
        {L"file-hold", 2, 2,
         L"FILE RELEASE   open FILE shared with no one, print held, keep it open until RELEASE exists",
         [](const Args& a) {
             // A share mode of 0 makes every other open of FILE fail for as long as this handle
             // stays open; OPEN_EXISTING means FILE must already exist.
             HANDLE file = CreateFileW(a[1].c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
             if (file == INVALID_HANDLE_VALUE) {
                 fail(L"cannot open " + a[1] + L" (error " + std::to_wstring(GetLastError()) + L")");
             }
             // The handle stays open until the release file appears and is closed only then.
             hold_until_file(a[2]);
             CloseHandle(file);
         }},
        {L"menu-select", 1, 1, L"INDEX   choose item INDEX (0 = first, separators not counted) of the open popup menu",
         [](const Args& a) {
             // Index 0 is the first item, which is why Down is pressed index + 1 times: the first
             // press highlights the first item. Keyboard navigation passes over separators, so
             // they are not counted.
             const long index = parse_long(a[1], L"menu index");
             HWND menu = wait_until(L"a popup menu", [] { return open_menu(); });
             for (long i = 0; i <= index; ++i) {
                 send_combination(L"down");
             }
             send_combination(L"enter");
             // Returns only once the menu window is gone, i.e. after Enter has chosen the item.
             wait_closed(menu, L"the popup menu");
         }},
    };
    return table;
}

int usage() {
    // Lists every command with its usage on stderr and returns the misuse code 2.
    std::wstring text = L"usage: driver.exe [--timeout SECONDS] COMMAND ARGS...\n";
    for (const auto& command : commands()) {
        text += L"  " + std::wstring(command.name) + L" " + command.usage + L"\n";
    }
    fputs(to_utf8(text).c_str(), stderr);
    return 2;
}

int run(Args args) {
    // --timeout must come first, before the command; e.g. "--timeout 5" sets 5000 ms for every
    // wait that follows.
    if (args.size() >= 2 && args[0] == L"--timeout") {
        set_timeout_ms(static_cast<DWORD>(parse_long(args[1], L"time-out") * 1000));
        args.erase(args.begin(), args.begin() + 2);
    }
    // Nothing left after the option means no command was given, which is misuse.
    if (args.empty()) {
        return usage();
    }
    for (const auto& command : commands()) {
        if (args[0] == command.name) {
            const size_t given = args.size() - 1;
            // The count excludes the command name; e.g. mouse-click with 2 or 3 arguments passes,
            // and any other count prints only that command's usage and returns 2.
            if (given < command.min_args || given > command.max_args) {
                fputs(to_utf8(L"usage: driver.exe " + args[0] + L" " + command.usage + L"\n").c_str(), stderr);
                return 2;
            }
            // Failures inside run throw up to wmain; a normal return means the command's condition
            // was met.
            command.run(args);
            return 0;
        }
    }
    // An unknown name is reported on its own line before the full usage, and the exit code is 2.
    fputs(to_utf8(L"unknown command " + args[0] + L"\n").c_str(), stderr);
    return usage();
}

}  // namespace
}  // namespace driver

int wmain(int, wchar_t**) {
    int argc = 0;
    // The command line is split here rather than taken from wmain's parameters, and argv + 1 skips
    // the program's own path.
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    driver::Args args(argv + 1, argv + argc);
    // The strings were copied into args, so the array can be freed before run.
    LocalFree(argv);
    try {
        return driver::run(args);
    } catch (const driver::Failure& failure) {
        // Failure messages become UTF-8 with a "driver:" prefix on stderr, and the exit code is 1.
        const std::string text = "driver: " + driver::to_utf8(failure.message) + "\n";
        fputs(text.c_str(), stderr);
        return 1;
    }
}
