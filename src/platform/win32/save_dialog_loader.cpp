// SPDX-License-Identifier: MIT
#include "platform/win32/save_dialog_loader.h"

#include "platform/win32/system_module.h"

namespace morrowlin::win32 {

BOOL ShowSaveFileDialog(OPENFILENAMEW& dialog) {
  // Held only for the dialog: the common dialogs cost nothing while unused.
  const SystemModule library(L"comdlg32.dll");
  const auto function = library.Get<BOOL(WINAPI*)(OPENFILENAMEW*)>("GetSaveFileNameW");
  return function ? function(&dialog) : FALSE;
}

}  // namespace morrowlin::win32
