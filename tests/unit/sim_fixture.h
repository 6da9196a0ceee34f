// SPDX-License-Identifier: MIT
// A simulated desktop in a folder of its own, removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace morrowlin::testing {

inline std::filesystem::path MakeTempFolder() {
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("morrowlin-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class SimDesktopTest : public ::testing::Test {
 protected:
  SimDesktopTest() : root_(MakeTempFolder()), desktop_(root_) {}
  ~SimDesktopTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path AppPath(const std::string& name) const {
    return sim::SimDesktop::HostPath(desktop_.AppDir()) / name;
  }
  std::string ConfigFile() const { return desktop_.AppDir() + "\\config.ini"; }
  void WriteConfig(const std::string& text) { WriteText(AppPath("config.ini"), text); }

  std::filesystem::path root_;
  sim::SimDesktop desktop_;
};

}  // namespace morrowlin::testing
