// SPDX-License-Identifier: MIT
// A folder of a test's own under the system's temporary folder, removed with
// everything in it when the test ends, also when it fails.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace morrowlin::testing {

// Makes a fresh, empty folder and returns its path; the caller removes it.
inline std::filesystem::path MakeTempFolder() {
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("morrowlin-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

class TempFolder {
 public:
  TempFolder() : path_(MakeTempFolder()) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  TempFolder(TempFolder&&) = delete;
  TempFolder& operator=(TempFolder&&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace morrowlin::testing
