// SPDX-License-Identifier: MIT
// Move-only owners of the Win32 handles the Windows layer opens itself. One
// template holds the ownership rules; each kind of handle says only what
// "none" is and how it is given back. Declared in order of acquisition, they
// release in reverse order on every path.
#pragma once

#include <windows.h>

#include <utility>

namespace morrowlin::win32 {

template <typename Traits>
class OwnedHandle {
 public:
  using Handle = typename Traits::Handle;

  explicit OwnedHandle(Handle handle = Traits::None()) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, Traits::None())) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, Traits::None());
    }
    return *this;
  }
  ~OwnedHandle() { Reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::None(); }
  // Gives the handle back now; false when the system reports a failure (for
  // a file: data not written).
  bool Reset() {
    if (handle_ == Traits::None()) return true;
    return Traits::Release(std::exchange(handle_, Traits::None()));
  }
  // Hands the handle over to a new owner (the clipboard takes memory).
  Handle Release() { return std::exchange(handle_, Traits::None()); }

 private:
  Handle handle_;
};

struct FileTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Release(Handle handle) { return CloseHandle(handle) != FALSE; }
};
// A file from CreateFile.
using FileHandle = OwnedHandle<FileTraits>;

struct KernelObjectTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  static bool Release(Handle handle) { return CloseHandle(handle) != FALSE; }
};
// A kernel object (mutex, event) that is null when missing.
using KernelObject = OwnedHandle<KernelObjectTraits>;

template <typename H>
struct GdiObjectTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  static bool Release(Handle handle) { return DeleteObject(handle) != FALSE; }
};
// A GDI object (bitmap, brush, font) deleted with DeleteObject.
template <typename H>
using GdiObject = OwnedHandle<GdiObjectTraits<H>>;

struct MemoryDCTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static bool Release(Handle dc) { return DeleteDC(dc) != FALSE; }
};
// A memory device context from CreateCompatibleDC.
using MemoryDC = OwnedHandle<MemoryDCTraits>;

struct ScreenDCTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static bool Release(Handle dc) { return ReleaseDC(nullptr, dc) != 0; }
};
// The screen's device context from GetDC(NULL).
using ScreenDC = OwnedHandle<ScreenDCTraits>;

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle None() { return nullptr; }
  static bool Release(Handle memory) { return GlobalFree(memory) == nullptr; }
};
// Global memory, freed unless handed over (to the clipboard).
using GlobalMemory = OwnedHandle<GlobalMemoryTraits>;

struct MenuTraits {
  using Handle = HMENU;
  static Handle None() { return nullptr; }
  static bool Release(Handle menu) { return DestroyMenu(menu) != FALSE; }
};
// A menu from CreatePopupMenu, destroyed with the items in it.
using OwnedMenu = OwnedHandle<MenuTraits>;

// An object selected into a device context; the previous one is selected
// back when this goes out of scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A window's painting, from BeginPaint to EndPaint.
class PaintSession {
 public:
  explicit PaintSession(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintSession(const PaintSession&) = delete;
  PaintSession& operator=(const PaintSession&) = delete;
  ~PaintSession() { EndPaint(window_, &paint_); }
  HDC dc() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// The clipboard, open for this program until this goes out of scope.
class OpenClipboardGuard {
 public:
  explicit OpenClipboardGuard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  OpenClipboardGuard(const OpenClipboardGuard&) = delete;
  OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
  ~OpenClipboardGuard() {
    if (open_) CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

}  // namespace morrowlin::win32
