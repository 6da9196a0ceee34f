#include "platform/sim/sim_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/sim/sim_ini.h"

namespace morrowlin::sim {

namespace fs = std::filesystem;

SimFiles::SimFiles(fs::path root) : root_(std::move(root)) {
  fs::create_directories(root_ / "app");
  appDir_ = (root_ / "app").string();
}

fs::path SimFiles::HostPath(const std::string& programPath) {
  std::string path = programPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return fs::path(path);
}

std::string SimFiles::GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                               const std::string& defaultValue,
                                               std::uint32_t bufferLength,
                                               const std::string& file) {
  std::string value =
      FindIniValue(ReadIniLines(HostPath(file)), section, key).value_or(defaultValue);
  // The buffer holds bufferLength - 1 bytes and the terminating NUL; the
  // value ends at its first NUL.
  value = value.substr(0, value.find('\0'));
  if (bufferLength == 0) return "";
  if (value.size() > bufferLength - 1) value.resize(bufferLength - 1);
  return value;
}

bool SimFiles::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value, const std::string& file) {
  if (!WritableHere(file)) return false;
  const fs::path path = HostPath(file);
  const std::vector<std::string> lines = SetIniValue(ReadIniLines(path), section, key, value);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

void SimFiles::MakeReadOnly(const std::string& programPath) {
  readOnly_.push_back(HostPath(programPath).lexically_normal().string());
}

bool SimFiles::WritableHere(const std::string& programPath) const {
  const std::string path = HostPath(programPath).lexically_normal().string();
  return std::none_of(readOnly_.begin(), readOnly_.end(), [&](const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
  });
}

bool SimFiles::MakeDirectory(const std::string& path) {
  std::error_code error;
  const fs::path host = HostPath(path);
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error)) return false;
  return fs::create_directory(host, error);
}

bool SimFiles::PathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(HostPath(path), error);
}

bool SimFiles::WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  ++wholeFileWrites_;
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!WritableHere(path) || !fs::is_directory(host.parent_path(), error) ||
      fs::is_directory(host, error)) {
    return false;
  }
  // Written beside the target and moved over it, so that a failure leaves the
  // old file (or none) and never half of the new one.
  fs::path temporary = host;
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::size_t written = diskFull_ ? bytes.size() / 2 : bytes.size();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(written));
    if (!out || diskFull_) {
      out.close();
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, host, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

bool SimFiles::RemoveFile(const std::string& path) {
  std::error_code error;
  return WritableHere(path) && fs::remove(HostPath(path), error);
}

}  // namespace morrowlin::sim
