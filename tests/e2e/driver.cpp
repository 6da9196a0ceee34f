// The end-to-end driver: a console program run in the same Wine prefix as
// Morrowlin that plays the user, one command per invocation. Every command
// that waits polls until its condition holds or the time-out passes; exit
// code 0 means done, 1 means failed (reason on stderr), 2 means misused.
#include "driver_clipboard.h"
#include "driver_common.h"
#include "driver_input.h"
#include "driver_windows.h"

#include <shellapi.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace driver {
namespace {

using Args = std::vector<std::wstring>;

constexpr int kFileNameCombo = 0x47C;  // cmb13: file name box of the Explorer-style dialog
constexpr int kFileNameEdit = 0x480;   // edt1: file name box of the old-style dialog

std::wstring hex(HWND window) {
    std::wostringstream out;
    out << L"0x" << std::hex << reinterpret_cast<UINT_PTR>(window);
    return out.str();
}

POINT point(const Args& args, size_t first) {
    return {parse_long(args[first], L"x"), parse_long(args[first + 1], L"y")};
}

RECT window_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT centre(HWND window) {
    const RECT r = window_rect(window);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

WindowQuery query_of(const Args& args, size_t first) {
    return {args[first], args.size() > first + 1 ? args[first + 1] : L"", false};
}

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
    return wait_window({title, L"", true});
}

HWND wait_control(HWND parent, int id, const std::wstring& parent_title) {
    return wait_until(L"control " + std::to_wstring(id) + L" in \"" + parent_title + L"\"",
                      [&] { return control_by_id(parent, id); });
}

void post_command(HWND window, int id) {
    HWND control = control_by_id(window, id);
    if (!PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control))) {
        fail(L"cannot post WM_COMMAND to " + hex(window));
    }
}

void print_rect(const RECT& r) {
    print_line(L"left=" + std::to_wstring(r.left));
    print_line(L"top=" + std::to_wstring(r.top));
    print_line(L"width=" + std::to_wstring(r.right - r.left));
    print_line(L"height=" + std::to_wstring(r.bottom - r.top));
}

HWND wait_tray_icon(size_t index) {
    return wait_until(L"tray icon " + std::to_wstring(index), [&]() -> HWND {
        const auto icons = tray_icons();
        return index < icons.size() ? icons[index] : nullptr;
    });
}

size_t tray_index(const Args& args) {
    return args.size() > 1 ? static_cast<size_t>(parse_long(args[1], L"icon index")) : 0;
}

// The file dialog's name box: Explorer style ComboBoxEx32 > ComboBox > Edit,
// or the old style's plain Edit.
HWND file_name_edit(HWND dialog) {
    if (HWND combo = control_by_id(dialog, kFileNameCombo)) {
        const auto edits = descendants(combo, L"Edit");
        return edits.empty() ? nullptr : edits.front();
    }
    return control_by_id(dialog, kFileNameEdit);
}

HWND wait_file_dialog(const std::wstring& title) {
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
    for (HWND window : top_level_windows()) {
        if (window != owner && IsWindowVisible(window) && class_name(window) == L"#32770" &&
            GetWindow(window, GW_OWNER) == owner) {
            return window;
        }
    }
    return nullptr;
}

void print_window_info(HWND window) {
    const WindowInfo info = describe_window(window);
    print_line(L"hwnd=" + hex(window));
    print_line(L"class=" + info.cls);
    print_line(L"title=" + info.title);
    print_rect(info.rect);
    print_line(L"visible=" + std::to_wstring(info.visible));
    print_line(L"topmost=" + std::to_wstring(info.topmost));
    print_line(L"pid=" + std::to_wstring(info.pid));
}

struct Command {
    const wchar_t* name;
    size_t min_args;  // after the command name
    size_t max_args;
    const wchar_t* usage;
    std::function<void(const Args&)> run;  // args[0] is the command name
};

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {L"wait-window", 1, 2, L"TITLE [CLASS]   wait for a top-level window (hidden ones count)",
         [](const Args& a) { print_line(hex(wait_window(query_of(a, 1)))); }},
        {L"wait-no-window", 1, 2, L"TITLE [CLASS]   wait until no such top-level window exists",
         [](const Args& a) { wait_no_window(query_of(a, 1)); }},
        {L"wait-visible", 1, 2, L"TITLE [CLASS]   wait for a visible top-level window",
         [](const Args& a) {
             WindowQuery query = query_of(a, 1);
             query.visible_only = true;
             print_line(hex(wait_window(query)));
         }},
        {L"wait-hidden", 1, 2, L"TITLE [CLASS]   wait until no such top-level window is visible",
         [](const Args& a) {
             WindowQuery query = query_of(a, 1);
             query.visible_only = true;
             wait_no_window(query);
         }},
        {L"window-info", 1, 2, L"TITLE [CLASS]   print hwnd, class, title, rect, visible, topmost, pid",
         [](const Args& a) { print_window_info(wait_window(query_of(a, 1))); }},
        {L"window-list", 0, 0, L"   print every top-level window, one a line",
         [](const Args&) {
             for (HWND window : top_level_windows()) {
                 const WindowInfo i = describe_window(window);
                 print_line(hex(window) + L" visible=" + std::to_wstring(i.visible) + L" rect=" +
                            std::to_wstring(i.rect.left) + L"," + std::to_wstring(i.rect.top) + L"," +
                            std::to_wstring(i.rect.right) + L"," + std::to_wstring(i.rect.bottom) + L" class=" +
                            i.cls + L" title=" + i.title);
             }
         }},
        {L"hotkey", 1, 64, L"COMBO...   press key combinations in turn, e.g. ctrl+w, shift+ctrl+alt+a, down, enter",
         [](const Args& a) {
             for (size_t i = 1; i < a.size(); ++i) {
                 send_combination(a[i]);
             }
         }},
        {L"hotkey-state", 1, 1, L"COMBO   print taken if some program holds COMBO as a hotkey, else free",
         [](const Args& a) {
             const Combination combination = parse_combination(a[1]);
             constexpr int kProbeId = 0xBFFF;
             if (RegisterHotKey(nullptr, kProbeId, combination.hotkey_modifiers(), combination.key)) {
                 UnregisterHotKey(nullptr, kProbeId);
                 print_line(L"free");
             } else if (GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED) {
                 print_line(L"taken");
             } else {
                 fail(L"RegisterHotKey failed with error " + std::to_wstring(GetLastError()));
             }
         }},
        {L"sync", 1, 2,
         L"TITLE [CLASS]   return once the window's thread has handled what was queued for it before",
         [](const Args& a) {
             HWND window = wait_window(query_of(a, 1));
             // The first round trip is answered before the messages already
             // queued are handled, the next ones only after them.
             for (int trip = 0; trip < 3; ++trip) {
                 DWORD_PTR ignored = 0;
                 if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout_ms(), &ignored)) {
                     fail(L"the window does not answer within " + std::to_wstring(timeout_ms() / 1000) + L" s");
                 }
             }
         }},
        {L"mouse-move", 2, 2, L"X Y", [](const Args& a) { move_mouse(point(a, 1)); }},
        {L"mouse-click", 2, 3, L"X Y [right]",
         [](const Args& a) {
             click(point(a, 1), a.size() > 3 && a[3] == L"right" ? Button::right : Button::left);
         }},
        {L"mouse-dblclick", 2, 2, L"X Y", [](const Args& a) { double_click(point(a, 1)); }},
        {L"mouse-drag", 4, 4, L"X1 Y1 X2 Y2   press at X1,Y1, move, release at X2,Y2",
         [](const Args& a) { drag(point(a, 1), point(a, 3)); }},
        {L"tray-count", 0, 0, L"   print how many tray icons are shown",
         [](const Args&) { print_line(std::to_wstring(tray_icons().size())); }},
        {L"wait-tray-count", 1, 1, L"N   wait until exactly N tray icons are shown",
         [](const Args& a) {
             const auto wanted = static_cast<size_t>(parse_long(a[1], L"icon count"));
             wait_until(std::to_wstring(wanted) + L" tray icon(s)", [&] { return tray_icons().size() == wanted; });
         }},
        {L"tray-icon-rect", 0, 1, L"[INDEX]   print the icon's screen rectangle",
         [](const Args& a) { print_rect(window_rect(wait_tray_icon(tray_index(a)))); }},
        {L"tray-click", 0, 1, L"[INDEX]", [](const Args& a) { click(centre(wait_tray_icon(tray_index(a))), Button::left); }},
        {L"tray-rightclick", 0, 1, L"[INDEX]",
         [](const Args& a) { click(centre(wait_tray_icon(tray_index(a))), Button::right); }},
        {L"tray-dblclick", 0, 1, L"[INDEX]",
         [](const Args& a) { double_click(centre(wait_tray_icon(tray_index(a)))); }},
        {L"wait-dialog", 1, 1, L"TITLE   wait for a visible dialog (#32770)",
         [](const Args& a) { print_line(hex(wait_window({a[1], L"#32770", true}))); }},
        {L"dialog-text", 1, 1, L"TITLE   print the static texts of a visible window, one a line",
         [](const Args& a) {
             for (HWND label : descendants(wait_titled(a[1]), L"Static")) {
                 const std::wstring text = window_text(label);
                 if (!text.empty()) {
                     print_line(text);
                 }
             }
         }},
        {L"press-button", 2, 2, L"TITLE ID   press a button (ok cancel yes no or a number), wait for the window to close",
         [](const Args& a) {
             HWND window = wait_titled(a[1]);
             const int id = control_id(a[2]);
             wait_control(window, id, a[1]);
             post_command(window, id);
             wait_closed(window, L"\"" + a[1] + L"\"");
         }},
        {L"click-control", 2, 2, L"TITLE ID   press a button and return at once",
         [](const Args& a) {
             HWND window = wait_titled(a[1]);
             const int id = control_id(a[2]);
             wait_control(window, id, a[1]);
             post_command(window, id);
         }},
        {L"control-text", 2, 2, L"TITLE ID   print the text of a control",
         [](const Args& a) { print_line(window_text(wait_control(wait_titled(a[1]), control_id(a[2]), a[1]))); }},
        {L"set-text", 3, 3, L"TITLE ID TEXT   set the text of a control",
         [](const Args& a) {
             if (!set_window_text(wait_control(wait_titled(a[1]), control_id(a[2]), a[1]), a[3])) {
                 fail(L"control " + a[2] + L" refused the text");
             }
         }},
        {L"save-dialog", 1, 2,
         L"FILENAME [TITLE]   fill in a file dialog and accept it; prints closed or prompt=<title of its question>",
         [](const Args& a) {
             HWND dialog = wait_file_dialog(a.size() > 2 ? a[2] : L"");
             HWND edit = file_name_edit(dialog);
             // The dialog fills the box while it starts; set until the text stays.
             wait_until(L"the file name box to take the name", [&] {
                 set_window_text(edit, a[1]);
                 return window_text(edit) == a[1];
             });
             if (!PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0)) {
                 fail(L"cannot post IDOK to the file dialog");
             }
             // Engaged once settled: no window when the dialog closed, else its question.
             const std::optional<HWND> prompt =
                 wait_until(L"the file dialog to close or ask", [&]() -> std::optional<HWND> {
                     if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
                         return HWND{};
                     }
                     if (HWND question = owned_dialog(dialog)) {
                         return question;
                     }
                     return std::nullopt;
                 });
             print_line(*prompt ? L"prompt=" + describe_window(*prompt).title : L"closed");
         }},
        {L"cancel-dialog", 0, 1, L"[TITLE]   cancel a visible dialog (any dialog without TITLE), wait for it to close",
         [](const Args& a) {
             HWND dialog = wait_window({a.size() > 1 ? a[1] : L"", L"#32770", true});
             post_command(dialog, IDCANCEL);
             wait_closed(dialog, L"the dialog");
         }},
        {L"clipboard-clear", 0, 0, L"", [](const Args&) { clear_clipboard(); }},
        {L"clipboard-dib", 1, 1, L"OUT.bmp   wait for a bitmap on the clipboard and save it",
         [](const Args& a) {
             const DibSummary dib = save_clipboard_dib(a[1]);
             print_line(L"width=" + std::to_wstring(dib.width));
             print_line(L"height=" + std::to_wstring(dib.height));
             print_line(L"bits=" + std::to_wstring(dib.bits_per_pixel));
         }},
        {L"menu-select", 1, 1, L"INDEX   choose item INDEX (0 = first, separators not counted) of the open popup menu",
         [](const Args& a) {
             const long index = parse_long(a[1], L"menu index");
             HWND menu = wait_until(L"a popup menu", [] { return open_menu(); });
             for (long i = 0; i <= index; ++i) {
                 send_combination(L"down");
             }
             send_combination(L"enter");
             wait_closed(menu, L"the popup menu");
         }},
    };
    return table;
}

int usage() {
    std::wstring text = L"usage: driver.exe [--timeout SECONDS] COMMAND ARGS...\n";
    for (const auto& command : commands()) {
        text += L"  " + std::wstring(command.name) + L" " + command.usage + L"\n";
    }
    fputs(to_utf8(text).c_str(), stderr);
    return 2;
}

int run(Args args) {
    if (args.size() >= 2 && args[0] == L"--timeout") {
        set_timeout_ms(static_cast<DWORD>(parse_long(args[1], L"time-out") * 1000));
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        return usage();
    }
    for (const auto& command : commands()) {
        if (args[0] == command.name) {
            const size_t given = args.size() - 1;
            if (given < command.min_args || given > command.max_args) {
                fputs(to_utf8(L"usage: driver.exe " + args[0] + L" " + command.usage + L"\n").c_str(), stderr);
                return 2;
            }
            command.run(args);
            return 0;
        }
    }
    fputs(to_utf8(L"unknown command " + args[0] + L"\n").c_str(), stderr);
    return usage();
}

}  // namespace
}  // namespace driver

int wmain(int, wchar_t**) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    driver::Args args(argv + 1, argv + argc);
    LocalFree(argv);
    try {
        return driver::run(args);
    } catch (const driver::Failure& failure) {
        const std::string text = "driver: " + driver::to_utf8(failure.message) + "\n";
        fputs(text.c_str(), stderr);
        return 1;
    }
}
