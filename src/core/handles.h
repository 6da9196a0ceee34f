// SPDX-License-Identifier: MIT
// The system's handles as the program's logic holds them: opaque numbers it
// only passes back.
#pragma once

#include <cstdint>

namespace morrowlin {

using WindowHandle = std::uintptr_t;
using ProcedureHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;
using GdiHandle = std::uintptr_t;  // device contexts, bitmaps and other GDI objects
using MenuHandle = std::uintptr_t;
using MessageResult = std::intptr_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

}  // namespace morrowlin
