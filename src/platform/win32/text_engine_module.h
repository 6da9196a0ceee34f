// SPDX-License-Identifier: MIT
// MorrowlinText.dll, loaded by its full path and only when text is first
// asked for, and the engine it makes, kept until the program ends. The
// DLL's own imports come from the system folder alone.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "core/text_engine_abi.h"

namespace morrowlin::win32 {

class TextEngineModule {
 public:
  TextEngineModule() = default;
  // `path`: the DLL's full path. Empty when it cannot be loaded; why is in
  // `error` (the system's words).
  TextEngineModule(const std::wstring& path, std::string& error);
  TextEngineModule(const TextEngineModule&) = delete;
  TextEngineModule& operator=(const TextEngineModule&) = delete;
  TextEngineModule(TextEngineModule&& other) noexcept
      : module_(std::exchange(other.module_, nullptr)) {}
  TextEngineModule& operator=(TextEngineModule&& other) noexcept {
    if (this != &other) {
      Free();
      module_ = std::exchange(other.module_, nullptr);
    }
    return *this;
  }
  ~TextEngineModule() { Free(); }

  explicit operator bool() const { return module_ != nullptr; }
  HMODULE get() const { return module_; }

 private:
  void Free() {
    if (module_) FreeLibrary(std::exchange(module_, nullptr));
  }
  HMODULE module_ = nullptr;
};

// The DLL's calls, looked up by name.
struct TextEngineCalls {
  MorrowlinTextAbiVersionCall abiVersion = nullptr;
  MorrowlinTextCreateEngineCall createEngine = nullptr;
  MorrowlinTextRecogniseCall recognise = nullptr;
  MorrowlinTextFreeResultCall freeResult = nullptr;
  MorrowlinTextDestroyEngineCall destroyEngine = nullptr;

  // All of them, or false when one is missing.
  bool Find(HMODULE module);
};

// An engine the DLL made, destroyed by the DLL.
class TextEngineHandle {
 public:
  TextEngineHandle() = default;
  TextEngineHandle(MorrowlinTextDestroyEngineCall destroy, MorrowlinTextEngine* engine)
      : destroy_(destroy), engine_(engine) {}
  TextEngineHandle(const TextEngineHandle&) = delete;
  TextEngineHandle& operator=(const TextEngineHandle&) = delete;
  TextEngineHandle& operator=(TextEngineHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      destroy_ = other.destroy_;
      engine_ = std::exchange(other.engine_, nullptr);
    }
    return *this;
  }
  ~TextEngineHandle() { Reset(); }

  MorrowlinTextEngine* get() const { return engine_; }
  void Reset() {
    if (engine_ && destroy_) destroy_(std::exchange(engine_, nullptr));
  }

 private:
  MorrowlinTextDestroyEngineCall destroy_ = nullptr;
  MorrowlinTextEngine* engine_ = nullptr;
};

// A result the DLL made, freed by the DLL.
class TextResultHandle {
 public:
  explicit TextResultHandle(MorrowlinTextFreeResultCall free) : free_(free) {}
  TextResultHandle(const TextResultHandle&) = delete;
  TextResultHandle& operator=(const TextResultHandle&) = delete;
  ~TextResultHandle() {
    if (result_) free_(result_);
  }
  MorrowlinTextResult** Receive() { return &result_; }
  const MorrowlinTextResult* get() const { return result_; }

 private:
  MorrowlinTextFreeResultCall free_;
  MorrowlinTextResult* result_ = nullptr;
};

}  // namespace morrowlin::win32
