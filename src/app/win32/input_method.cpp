// SPDX-License-Identifier: MIT
#include "app/win32/input_method.h"

// After windows.h, whose types it uses.
#include <imm.h>

namespace morrowlin::win32 {

// ImmAssociateContextEx with a null context and IACE_DEFAULT gives the window its default input
// context back; with no flags it leaves the window without one, so keys reach it as plain keys. If
// the function is not found, nothing changes.
void InputMethod::Enable(HWND window, bool enabled) {
  const auto associate = imm_.Get<BOOL(WINAPI*)(HWND, HIMC, DWORD)>("ImmAssociateContextEx");
  if (associate) associate(window, nullptr, enabled ? IACE_DEFAULT : 0);
}

void InputMethod::PlaceAt(HWND window, POINT caret, int lineHeight) {
  const auto getContext = imm_.Get<HIMC(WINAPI*)(HWND)>("ImmGetContext");
  const auto releaseContext = imm_.Get<BOOL(WINAPI*)(HWND, HIMC)>("ImmReleaseContext");
  const auto setComposition =
      imm_.Get<BOOL(WINAPI*)(HIMC, LPCOMPOSITIONFORM)>("ImmSetCompositionWindow");
  const auto setCandidate = imm_.Get<BOOL(WINAPI*)(HIMC, LPCANDIDATEFORM)>("ImmSetCandidateWindow");
  // If any of the four functions is missing, nothing is placed.
  if (!getContext || !releaseContext || !setComposition || !setCandidate) return;
  const HIMC context = getContext(window);
  // A window whose context was taken away by Enable(false) has none, and then nothing is placed.
  if (!context) return;
  COMPOSITIONFORM composition{};
  composition.dwStyle = CFS_POINT;
  composition.ptCurrentPos = caret;
  setComposition(context, &composition);
  CANDIDATEFORM candidate{};
  candidate.dwIndex = 0;
  candidate.dwStyle = CFS_EXCLUDE;
  candidate.ptCurrentPos = caret;
  // CFS_EXCLUDE keeps the candidate list out of this area. For a caret at (100, 40) and a line
  // height of 20, the area is {100, 40, 101, 60}, so the list never covers the line being typed.
  candidate.rcArea = RECT{caret.x, caret.y, caret.x + 1, caret.y + lineHeight};
  setCandidate(context, &candidate);
  // Each context got from ImmGetContext is handed back here.
  releaseContext(window, context);
}

std::u16string InputMethod::Result(HWND window) const {
  std::u16string text;
  const auto getContext = imm_.Get<HIMC(WINAPI*)(HWND)>("ImmGetContext");
  const auto getString =
      imm_.Get<LONG(WINAPI*)(HIMC, DWORD, LPVOID, DWORD)>("ImmGetCompositionStringW");
  const auto releaseContext = imm_.Get<BOOL(WINAPI*)(HWND, HIMC)>("ImmReleaseContext");
  if (!getContext || !getString || !releaseContext) return text;
  const HIMC context = getContext(window);
  if (!context) return text;
  // Asking with no buffer returns the result's size in bytes. For example, 3 characters give 6
  // bytes, and 6 / sizeof(wchar_t) makes a buffer of 3.
  const LONG bytes = getString(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes > 0) {
    std::wstring wide(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
    getString(context, GCS_RESULTSTR, wide.data(), static_cast<DWORD>(bytes));
    // On Windows, wchar_t and char16_t are both 16-bit, so each unit is copied over unchanged.
    text.assign(wide.begin(), wide.end());
  }
  releaseContext(window, context);
  return text;
}

}  // namespace morrowlin::win32
