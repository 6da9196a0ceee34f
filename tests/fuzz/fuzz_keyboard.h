// SPDX-License-Identifier: MIT
// The simulated desktop's keyboard layout for the fuzz targets: one desktop
// for the whole run, in a folder of its own removed at exit.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/sim/sim_desktop.h"

namespace morrowlin::fuzz {

class FuzzDesktop {
 public:
  FuzzDesktop() : root_(MakeRoot()), desktop_(root_) {}
  ~FuzzDesktop() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzDesktop(const FuzzDesktop&) = delete;
  FuzzDesktop& operator=(const FuzzDesktop&) = delete;

  sim::SimDesktop& Desktop() { return desktop_; }

 private:
  static std::filesystem::path MakeRoot() {
    const auto root = std::filesystem::temp_directory_path() /
                      ("morrowlin-fuzz-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root);
    return root;
  }

  std::filesystem::path root_;
  sim::SimDesktop desktop_;
};

inline Keyboard& SimKeyboard() {
  static FuzzDesktop desktop;
  return desktop.Desktop();
}

}  // namespace morrowlin::fuzz
