// Real files: the profile functions, the program's folder, atomic writes.
#pragma once

#include "platform/files.h"

namespace morrowlin::win32 {

class Win32Files : public virtual Files {
 public:
  std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& defaultValue,
                                       std::uint32_t bufferLength,
                                       const std::string& file) override;
  bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& file) override;
  std::string ApplicationDirectory() override;
  LocalTime Now() override;
  bool MakeDirectory(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  bool RemoveFile(const std::string& path) override;
};

}  // namespace morrowlin::win32
