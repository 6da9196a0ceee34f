/*
 * Simulates the desktop the program runs on, so that tests drive it without the system. The screen
 * is an array of pixels, and window procedures are handles in maps. Hotkeys, tray icons and menus
 * are kept in maps as well. Profile and other files live under a root folder on the host, reached
 * through HostPath. GDI device contexts and bitmaps are objects looked up by handle. Each GDI call
 * is logged in order and can be made to fail through the chosen fault. Message boxes, save dialogs
 * and menus run the test's whileModal_ callback and then give the next scripted answer.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace morrowlin::sim {

namespace fs = std::filesystem;

namespace {

// The kind tags FindGdi checks, so that a handle of one kind passed where another is expected
// counts as unknown.
enum Kind { kScreenDC = 1, kMemoryDC = 2, kBitmap = 3 };

// What a memory DC holds before the program selects anything into it; a
// stock object, never deleted.
constexpr GdiHandle kStockBitmap = 0x50;
// The procedure address of the hook entry.
constexpr ProcedureHandle kHookProcedure = 0x7000;

// The next of the user's scripted answers, or `fallback` when none is left.
template <typename T>
T TakeNext(std::vector<T>& answers, T fallback) {
  // Answers are taken from the front, in the order the prompts come; once the list is empty, every
  // prompt gets `fallback`.
  if (answers.empty()) return fallback;
  T next = std::move(answers.front());
  answers.erase(answers.begin());
  return next;
}

std::string Lower(std::string text) {
  // Each byte is lowered on its own through unsigned char, so in the default C locale only ASCII
  // letters change and the bytes of multi-byte UTF-8 pass through.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  // Only spaces and tabs are trimmed: " a=b\t" gives "a=b", and a line of nothing else gives "".
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// UTF-16LE text as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::string& bytes) {
  std::string out;
  const auto unit = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
  };
  // Reads pairs of bytes, low byte first; an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::uint32_t code = unit(i);
    // A high surrogate followed by a low one makes one code point, and the loop skips the second
    // unit: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
        unit(i + 2) < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    // UTF-8 by range: one byte below 0x80, two below 0x800, three below 0x10000, four above. For
    // example, 0xE9 becomes C3 A9.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// The lines of an INI file. Like the system's profile functions, a file that
// starts with a UTF-16LE or UTF-8 byte-order mark is read as such.
std::vector<std::string> ReadLines(const fs::path& path) {
  // A missing or unreadable file gives empty text and so no lines, which both profile functions
  // treat as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.rfind("\xFF\xFE", 0) == 0) {
    text = Utf16LeToUtf8(text.substr(2));
  } else if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    text.erase(0, 3);
  }
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  // Splits on LF only, then drops a CR left by CRLF so that keys and values never end in it; a
  // last line without a newline still counts.
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A header is a trimmed line starting with '[' that holds a ']'. The name between them is trimmed,
// and whatever follows ']' is ignored: " [ Main ] x" gives "Main".
std::optional<std::string> SectionName(const std::string& line) {
  const std::string trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const auto close = trimmed.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line, if it is one.
std::optional<std::string> KeyOf(const std::string& line) {
  // Splits at the first '=', so a value may itself hold '='. The key is trimmed, and "=x" gives an
  // empty key.
  const auto equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

}  // namespace

// One simulated GDI object, owned by gdiObjects_ under its handle; which fields matter depends on
// `kind`.
struct SimDesktop::GdiObject {
  int kind = 0;
  // Memory DC: the selected object.
  GdiHandle selected = kStockBitmap;
  // Bitmap: its pixels as the DIB section lays them out.
  int width = 0;
  int height = 0;  // as in the header: positive is bottom-up
  std::vector<std::uint8_t> bits;
  // For a bitmap, the memory DC it is selected into, or 0. SelectObject, DeleteObject and DeleteDC
  // keep this in step with that DC's `selected`.
  GdiHandle selectedInto = 0;
};

// The pixel count is multiplied in size_t so that it does not overflow int. The app folder is
// created so that appDir_ names an existing folder.
SimDesktop::SimDesktop(fs::path root, int screenWidth, int screenHeight)
    : root_(std::move(root)),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      screen_(static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight)) {
  fs::create_directories(root_ / "app");
  appDir_ = (root_ / "app").string();
}

SimDesktop::~SimDesktop() = default;

// Only swaps backslashes for slashes; nothing else in the path changes.
fs::path SimDesktop::HostPath(const std::string& programPath) {
  std::string path = programPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return fs::path(path);
}

// --- Screen ---------------------------------------------------------------------

void SimDesktop::SetPixel(int x, int y, Rgb colour) {
  // Row-major index y * width + x; at() throws std::out_of_range when the index passes the end of
  // the screen.
  screen_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(screenWidth_) +
             static_cast<std::size_t>(x)) = colour;
}

Rgb SimDesktop::Pixel(int x, int y) const {
  return screen_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(screenWidth_) +
                    static_cast<std::size_t>(x));
}

// The red byte is x's low byte, the green byte is y's, and the blue byte is (7x + 13y)'s, so a
// test can tell where a captured pixel came from. For example, (2, 3) gives 0x020335.
Rgb SimDesktop::PatternColour(int x, int y) {
  return (static_cast<Rgb>(x & 0xFF) << 16) | (static_cast<Rgb>(y & 0xFF) << 8) |
         static_cast<Rgb>((x * 7 + y * 13) & 0xFF);
}

void SimDesktop::PaintTestPattern() {
  for (int y = 0; y < screenHeight_; ++y)
    for (int x = 0; x < screenWidth_; ++x) SetPixel(x, y, PatternColour(x, y));
}

// --- Windows and their procedures ---------------------------------------------------

WindowHandle SimDesktop::CreateWindowWithDefaultProcedure(MessageResult defaultResult) {
  // Each new window gets its own default procedure handle, recorded with the result that procedure
  // returns, and starts with that procedure installed.
  const WindowHandle window = nextWindow_;
  nextWindow_ += 0x10;
  const ProcedureHandle procedure = 0x9000 + window;
  defaultProcedures_[procedure] = defaultResult;
  procedures_[window] = procedure;
  return window;
}

ProcedureHandle SimDesktop::CurrentProcedure(WindowHandle window) const {
  const auto found = procedures_.find(window);
  return found == procedures_.end() ? 0 : found->second;
}

// Goes through whatever procedure the window holds now, so once SetWindowLongA has installed the
// hook, messages reach the hook handler.
MessageResult SimDesktop::SendMessageTo(WindowHandle window, std::uint32_t message,
                                        WParam wParam, LParam lParam) {
  return CallWindowProcA(CurrentProcedure(window), window, message, wParam, lParam);
}

// One handler is kept; a later call replaces it, and every call returns the same procedure handle.
ProcedureHandle SimDesktop::HookProcedure(MessageHandler handler) {
  hookHandler_ = std::move(handler);
  return kHookProcedure;
}

ProcedureHandle SimDesktop::SetWindowLongA(WindowHandle window, int index,
                                           ProcedureHandle procedure) {
  const auto found = procedures_.find(window);
  // Only GwlWndProc on a known window is honoured. It returns the procedure it replaced, which the
  // caller can pass to CallWindowProcA to chain.
  if (index != os::GwlWndProc || found == procedures_.end()) return 0;
  return std::exchange(found->second, procedure);
}

MessageResult SimDesktop::CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                          std::uint32_t message, WParam wParam,
                                          LParam lParam) {
  // The hook handler comes first. An unknown procedure returns 0 unrecorded. A default procedure
  // records the call in defaultSeen_, so tests see what was passed on, and then returns its set
  // result.
  if (procedure == kHookProcedure && hookHandler_) {
    return hookHandler_(window, message, wParam, lParam);
  }
  const auto found = defaultProcedures_.find(procedure);
  if (found == defaultProcedures_.end()) return 0;
  defaultSeen_.push_back({window, message, wParam, lParam});
  return found->second;
}

// --- Hotkeys ---------------------------------------------------------------------------

bool SimDesktop::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                std::uint32_t virtualKey) {
  // A combination anyone holds, or an id this window already uses, is refused.
  const auto combination = std::make_pair(modifiers, virtualKey);
  if (hotkeys_.count(combination)) return false;
  for (const auto& [held, registration] : hotkeys_) {
    if (registration.window == window && registration.id == id) return false;
  }
  hotkeys_[combination] = Registration{window, id, modifiers, virtualKey};
  return true;
}

bool SimDesktop::UnregisterHotKey(WindowHandle window, int id) {
  for (auto it = hotkeys_.begin(); it != hotkeys_.end(); ++it) {
    if (it->second.window == window && it->second.id == id) {
      hotkeys_.erase(it);
      return true;
    }
  }
  return false;
}

void SimDesktop::HoldHotkeyElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey) {
  // Window 0 and id -1 mark the combination as taken: RegisterHotKey refuses it, PressHotkey
  // ignores it and Registrations leaves it out. A registration the program already had for that
  // combination is overwritten.
  hotkeys_[{modifiers, virtualKey}] = Registration{0, -1, modifiers, virtualKey};
}

std::vector<SimDesktop::Registration> SimDesktop::Registrations() const {
  std::vector<Registration> mine;
  for (const auto& [combination, registration] : hotkeys_) {
    if (registration.window != 0) mine.push_back(registration);
  }
  return mine;
}

// The message carries the key in the high word of lParam and the modifiers in the low word. For
// example, modifiers 6 with key 0x41 give 0x00410006.
bool SimDesktop::PressHotkey(std::uint32_t modifiers, std::uint32_t virtualKey) {
  const auto found = hotkeys_.find({modifiers, virtualKey});
  if (found == hotkeys_.end() || found->second.window == 0) return false;
  const Registration registration = found->second;
  SendMessageTo(registration.window, os::WmHotkey, static_cast<WParam>(registration.id),
                static_cast<LParam>((virtualKey << 16) | modifiers));
  return true;
}

// --- Notification area ------------------------------------------------------------------

bool SimDesktop::Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) {
  // Icons are keyed by window and uID, and every add attempt is counted. A positive
  // trayAddsToRefuse_ refuses that many adds; a negative one refuses every add.
  const auto key = std::make_pair(record.hWnd, record.uID);
  if (message == os::NimAdd) {
    ++trayAddAttempts_;
    if (trayAddsToRefuse_ != 0) {
      if (trayAddsToRefuse_ > 0) --trayAddsToRefuse_;
      return false;
    }
    // A record whose cbSize is not 88, or an icon already added, is refused. Messages other than
    // add and delete return false.
    if (record.cbSize != 88 || trayIcons_.count(key)) return false;
    trayIcons_[key] = record;
    return true;
  }
  if (message == os::NimDelete) return trayIcons_.erase(key) > 0;
  return false;
}

// --- Profile files ----------------------------------------------------------------------------

std::string SimDesktop::GetPrivateProfileStringA(const std::string& section,
                                                 const std::string& key,
                                                 const std::string& defaultValue,
                                                 std::uint32_t bufferLength,
                                                 const std::string& file) {
  // Section and key match without regard to case, and the first matching key wins. Headers switch
  // inSection on and off, so a second section of the same name is searched as well. The value is
  // trimmed and one pair of matching quotes is removed: `name = "a b" ` gives a b.
  std::string value = defaultValue;
  bool inSection = false;
  for (const std::string& line : ReadLines(HostPath(file))) {
    if (const auto name = SectionName(line)) {
      inSection = Lower(*name) == Lower(section);
      continue;
    }
    const auto lineKey = KeyOf(line);
    if (inSection && lineKey && Lower(*lineKey) == Lower(key)) {
      value = Trim(line.substr(line.find('=') + 1));
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      break;
    }
  }
  // The buffer holds bufferLength - 1 bytes and the terminating NUL; the
  // value ends at its first NUL.
  value = value.substr(0, value.find('\0'));
  // For example, "abcdef" with bufferLength 4 gives "abc"; a bufferLength of 0 gives "", even for
  // the default.
  if (bufferLength == 0) return "";
  if (value.size() > bufferLength - 1) value.resize(bufferLength - 1);
  return value;
}

bool SimDesktop::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                            const std::string& value, const std::string& file) {
  // The first matching key line is replaced in place. Otherwise the entry goes after the last
  // non-blank line of the last section of that name. With no such section, a new one is appended
  // at the end.
  if (!WritableHere(file)) return false;
  const fs::path path = HostPath(file);
  std::vector<std::string> lines = ReadLines(path);
  const std::string entry = key + "=" + value;

  std::optional<std::size_t> sectionEnd;  // index after the section's last line
  bool inSection = false;
  bool written = false;
  for (std::size_t i = 0; i < lines.size() && !written; ++i) {
    if (const auto name = SectionName(lines[i])) {
      inSection = Lower(*name) == Lower(section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (!Trim(lines[i]).empty()) sectionEnd = i + 1;
    const auto lineKey = KeyOf(lines[i]);
    if (lineKey && Lower(*lineKey) == Lower(key)) {
      lines[i] = entry;
      written = true;
    }
  }
  if (!written) {
    if (sectionEnd) {
      // For example, for lines "[A]", "x=1", "", "[B]", writing A's y inserts "y=2" at index 2,
      // before the blank line.
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else {
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    }
  }

  // The whole file is rewritten with CRLF endings; the result is the stream's state after the
  // writes, so a file that would not open gives false.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

// --- GDI ------------------------------------------------------------------------------------------

SimDesktop::GdiObject* SimDesktop::FindGdi(GdiHandle handle, int kind) {
  // Gives nullptr for an unknown handle or one of another kind, so each GDI call below rejects a
  // mismatched handle.
  const auto found = gdiObjects_.find(handle);
  if (found == gdiObjects_.end() || found->second->kind != kind) return nullptr;
  return found->second.get();
}

GdiHandle SimDesktop::GetDC(WindowHandle window) {
  // Every call is logged before any check, failed ones too, so tests can verify the order of
  // acquire and release.
  gdiCalls_.push_back("GetDC");
  // Only the screen, window 0, gets a DC.
  if (gdiFault_ == GdiFault::GetDC || window != 0) return 0;
  const GdiHandle handle = nextGdi_++;
  gdiObjects_[handle] = std::make_unique<GdiObject>();
  gdiObjects_[handle]->kind = kScreenDC;
  return handle;
}

int SimDesktop::ReleaseDC(WindowHandle, GdiHandle dc) {
  gdiCalls_.push_back("ReleaseDC");
  if (!FindGdi(dc, kScreenDC)) return 0;
  gdiObjects_.erase(dc);
  return 1;
}

GdiHandle SimDesktop::CreateCompatibleDC(GdiHandle) {
  gdiCalls_.push_back("CreateCompatibleDC");
  if (gdiFault_ == GdiFault::CreateCompatibleDC) return 0;
  const GdiHandle handle = nextGdi_++;
  gdiObjects_[handle] = std::make_unique<GdiObject>();
  gdiObjects_[handle]->kind = kMemoryDC;
  return handle;
}

GdiHandle SimDesktop::CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                       std::uint32_t usage, void** bits) {
  gdiCalls_.push_back("CreateDIBSection");
  // Cleared first, so that a refusal leaves the caller's pointer null.
  if (bits) *bits = nullptr;
  // The system refuses a zero or negative width and a zero height, but a
  // negative height makes a top-down bitmap.
  if (gdiFault_ == GdiFault::CreateDIBSection || !FindGdi(dc, kMemoryDC) || bits == nullptr ||
      usage != os::DibRgbColors || header.biSize != 40 || header.biBitCount != 24 ||
      header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0) {
    return 0;
  }
  // Rows are padded to four bytes. For example, width 5 takes 15 bytes, padded to 16; height -3
  // gives 3 top-down rows, 48 bytes in all.
  const std::int64_t rows = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
  const std::int64_t stride = (std::int64_t{header.biWidth} * 3 + 3) & ~std::int64_t{3};
  // For example, 20000 × 20000 needs 60000 × 20000 = 1,200,000,000 bytes, more than 2^30, so it is
  // refused.
  if (stride * rows > (std::int64_t{1} << 30)) return 0;  // out of memory
  auto object = std::make_unique<GdiObject>();
  object->kind = kBitmap;
  object->width = header.biWidth;
  object->height = header.biHeight;
  object->bits.assign(static_cast<std::size_t>(stride * rows), 0);
  *bits = object->bits.data();
  const GdiHandle handle = nextGdi_++;
  gdiObjects_[handle] = std::move(object);
  return handle;
}

// The destination must be a memory DC. The object must be the stock bitmap or a bitmap not
// selected into another DC; selecting it again into the same DC is allowed. The bitmap selected
// before is freed and the previous handle returned, so that SelectIntoDC's guard can put it back.
GdiHandle SimDesktop::SelectObject(GdiHandle dc, GdiHandle object) {
  gdiCalls_.push_back("SelectObject");
  GdiObject* memoryDC = FindGdi(dc, kMemoryDC);
  if (gdiFault_ == GdiFault::SelectObject || !memoryDC) return 0;
  GdiObject* bitmap = FindGdi(object, kBitmap);
  if (object != kStockBitmap && (!bitmap || (bitmap->selectedInto && bitmap->selectedInto != dc)))
    return 0;
  if (GdiObject* previous = FindGdi(memoryDC->selected, kBitmap)) previous->selectedInto = 0;
  if (bitmap) bitmap->selectedInto = dc;
  return std::exchange(memoryDC->selected, object);
}

bool SimDesktop::BitBlt(GdiHandle destination, int x, int y, int width, int height,
                        GdiHandle source, int sourceX, int sourceY, std::uint32_t rop) {
  gdiCalls_.push_back("BitBlt");
  GdiObject* memoryDC = FindGdi(destination, kMemoryDC);
  // Only a SrcCopy from the screen DC into a memory DC is accepted.
  if (gdiFault_ == GdiFault::BitBlt || !memoryDC || !FindGdi(source, kScreenDC) ||
      rop != os::SrcCopy) {
    return false;
  }
  GdiObject* bitmap = FindGdi(memoryDC->selected, kBitmap);
  // Writes are clipped to the bitmap.
  if (!bitmap) return true;  // nothing to draw into but the stock bitmap
  const int rows = bitmap->height < 0 ? -bitmap->height : bitmap->height;
  const std::size_t stride = (static_cast<std::size_t>(bitmap->width) * 3 + 3) & ~std::size_t{3};
  for (int row = 0; row < height; ++row) {
    const int by = y + row;
    if (by < 0 || by >= rows) continue;
    // A positive height is stored bottom-up: with 3 rows, picture row 0 lands in stored row 2.
    const std::size_t storedRow =
        static_cast<std::size_t>(bitmap->height > 0 ? rows - 1 - by : by);
    for (int column = 0; column < width; ++column) {
      const int bx = x + column;
      if (bx < 0 || bx >= bitmap->width) continue;
      const int sx = sourceX + column;
      const int sy = sourceY + row;
      // Outside the screen the copy yields black.
      const Rgb colour = (sx >= 0 && sy >= 0 && sx < screenWidth_ && sy < screenHeight_)
                             ? Pixel(sx, sy)
                             : 0;
      std::uint8_t* pixel = &bitmap->bits[storedRow * stride + static_cast<std::size_t>(bx) * 3];
      // Stored blue, green, red: 0x020335 becomes the bytes 35 03 02.
      pixel[0] = static_cast<std::uint8_t>(colour);
      pixel[1] = static_cast<std::uint8_t>(colour >> 8);
      pixel[2] = static_cast<std::uint8_t>(colour >> 16);
    }
  }
  return true;
}

bool SimDesktop::DeleteObject(GdiHandle object) {
  gdiCalls_.push_back("DeleteObject");
  // Only bitmaps are deleted here; DCs go through ReleaseDC or DeleteDC.
  GdiObject* bitmap = FindGdi(object, kBitmap);
  // A bitmap still selected into a DC cannot be deleted.
  if (!bitmap || bitmap->selectedInto) return false;
  gdiObjects_.erase(object);
  return true;
}

bool SimDesktop::DeleteDC(GdiHandle dc) {
  gdiCalls_.push_back("DeleteDC");
  GdiObject* memoryDC = FindGdi(dc, kMemoryDC);
  if (!memoryDC) return false;
  // Deleting the DC frees its bitmap, so DeleteObject can then delete it.
  if (GdiObject* bitmap = FindGdi(memoryDC->selected, kBitmap)) bitmap->selectedInto = 0;
  gdiObjects_.erase(dc);
  return true;
}

// --- Files -----------------------------------------------------------------------------------------

void SimDesktop::MakeReadOnly(const std::string& programPath) {
  readOnly_.push_back(HostPath(programPath).lexically_normal().string());
}

bool SimDesktop::WritableHere(const std::string& programPath) const {
  const std::string path = HostPath(programPath).lexically_normal().string();
  return std::none_of(readOnly_.begin(), readOnly_.end(), [&](const std::string& folder) {
    // Only paths strictly inside a read-only folder are refused: "a/ro" blocks "a/ro/x", but not
    // "a/ro" itself or "a/rox".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
  });
}

bool SimDesktop::MakeDirectory(const std::string& path) {
  std::error_code error;
  const fs::path host = HostPath(path);
  // Makes one level only: the parent must already exist.
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error)) return false;
  return fs::create_directory(host, error);
}

bool SimDesktop::PathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(HostPath(path), error);
}

bool SimDesktop::WriteWholeFile(const std::string& path,
                                const std::vector<std::uint8_t>& bytes) {
  // Counted even when the write is refused.
  ++wholeFileWrites_;
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error) ||
      fs::is_directory(host, error)) {
    return false;
  }
  // Written beside the target and moved over it, so that a failure leaves the
  // old file (or none) and never half of the new one.
  fs::path temporary = host;
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // With diskFull_ set, half of the bytes are written, and then the partial file is removed and
    // false returned.
    const std::size_t written = diskFull_ ? bytes.size() / 2 : bytes.size();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(written));
    if (!out || diskFull_) {
      out.close();
      fs::remove(temporary, error);
      return false;
    }
  }
  // The rename replaces an existing target; if it fails, the temporary file is removed.
  fs::rename(temporary, host, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

bool SimDesktop::RemoveFile(const std::string& path) {
  std::error_code error;
  // A read-only place gives false without touching the file.
  return WritableHere(path) && fs::remove(HostPath(path), error);
}

}  // namespace morrowlin::sim

namespace morrowlin::sim {

// --- Windows and toolkit services ---------------------------------------------------------

bool SimDesktop::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int, int, int, int,
                              std::uint32_t flags) {
  // Only the call that changes z-order without moving or sizing is accepted; topmost_ tracks the
  // windows set topmost.
  if (flags != os::SwpNoMoveNoSize) return false;
  if (insertAfter == os::HwndTopmost) topmost_.insert(window);
  if (insertAfter == os::HwndNoTopmost) topmost_.erase(window);
  return true;
}

int SimDesktop::ShowMessageBox(WindowHandle owner, const std::string& text,
                               const std::string& title, std::uint32_t type) {
  messageBoxes_.push_back({owner, text, title, type});
  // Runs the test's callback while the box is "open", then gives the next scripted answer, or
  // IdCancel when none is left.
  if (whileModal_) whileModal_();
  return TakeNext(messageBoxAnswers_, os::IdCancel);
}

std::string SimDesktop::ShowSaveDialog(WindowHandle, const std::string& filter) {
  saveDialogFilters_.push_back(filter);
  if (whileModal_) whileModal_();
  // No scripted answer gives an empty path.
  return TakeNext(saveDialogAnswers_, std::string());
}

bool SimDesktop::PutBitmapOnClipboard(WindowHandle, const std::vector<std::uint8_t>& bitmapFile) {
  // This clipboard state belongs to SimDesktop, not SimClipboard; a stored bitmap clears only the
  // text.
  if (clipboardHeld_) return false;
  clipboardText_.reset();
  clipboardBitmap_ = bitmapFile;
  return true;
}

MenuHandle SimDesktop::CreatePopupMenu() {
  const MenuHandle menu = nextMenu_++;
  // Creates the menu's empty item list.
  menus_[menu];
  return menu;
}

bool SimDesktop::AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                             const std::string& text) {
  const auto found = menus_.find(menu);
  // Only plain text items, with flags 0, are accepted.
  if (found == menus_.end() || flags != 0) return false;
  found->second.emplace_back(id, text);
  return true;
}

int SimDesktop::TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int,
                               WindowHandle window) {
  const auto found = menus_.find(menu);
  if (found == menus_.end()) return 0;
  menusShown_.push_back({found->second, flags, {x, y}, window});
  if (whileModal_) whileModal_();
  // Records the items, flags, position and window, then gives the next scripted choice, or 0 when
  // none is left.
  return TakeNext(menuChoices_, 0);
}

}  // namespace morrowlin::sim
