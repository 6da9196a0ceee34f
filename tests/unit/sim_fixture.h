// SPDX-License-Identifier: MIT
// A simulated desktop in a folder of its own, removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "temp_folder.h"

namespace morrowlin::testing {

// Reads the whole file in binary; a file that cannot be opened gives an empty vector.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode keeps CRLF as written, so tests can compare a file byte for byte.
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of the statement, and binary mode writes
  // "\r\n" and "\n" unchanged.
  std::ofstream(path, std::ios::binary) << text;
}

class SimDesktopTest : public ::testing::Test {
 protected:
  // Built in declaration order: the temporary folder, its path, then the desktop rooted there;
  // destroyed in reverse, so the desktop goes before the folder.
  SimDesktopTest() : root_(folder_.Path()), desktop_(root_) {}

  std::filesystem::path AppPath(const std::string& name) const {
    // Maps the simulated program folder to a host path, for the file streams above.
    return sim::SimDesktop::HostPath(desktop_.AppDir()) / name;
  }
  // The simulated Windows path of config.ini, as ReadIni and the program state expect, whereas
  // AppPath gives the host path.
  std::string ConfigFile() const { return desktop_.AppDir() + "\\config.ini"; }
  void WriteConfig(const std::string& text) { WriteText(AppPath("config.ini"), text); }

  TempFolder folder_;
  std::filesystem::path root_;
  sim::SimDesktop desktop_;
};

}  // namespace morrowlin::testing
