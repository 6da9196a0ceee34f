// SPDX-License-Identifier: MIT
#include "platform/win32/win32_files.h"

namespace morrowlin::win32 {

std::string Win32Files::GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                                 const std::string& defaultValue,
                                                 std::uint32_t bufferLength,
                                                 const std::string& file) {
  if (bufferLength == 0) return {};
  std::string buffer(bufferLength, '\0');
  ::GetPrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                             Utf8ToAnsi(defaultValue).c_str(), buffer.data(), bufferLength,
                             Utf8ToAnsi(file).c_str());
  buffer.resize(std::strlen(buffer.c_str()));
  return AnsiToUtf8(buffer);
}

bool Win32Files::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                            const std::string& value, const std::string& file) {
  return ::WritePrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                                      Utf8ToAnsi(value).c_str(), Utf8ToAnsi(file).c_str()) != FALSE;
}

std::string Win32Files::ApplicationDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

LocalTime Win32Files::Now() {
  SYSTEMTIME time;
  GetLocalTime(&time);
  return LocalTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

bool Win32Files::MakeDirectory(const std::string& path) {
  return CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr) != FALSE;
}

bool Win32Files::PathExists(const std::string& path) {
  return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Files::IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Files::WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::span<const std::uint8_t> whole(bytes);
  return WriteWholeFileInParts(path, {&whole, 1});
}

bool Win32Files::WriteWholeFileInParts(const std::string& path,
                                       std::span<const std::span<const std::uint8_t>> parts) {
  return WriteBesideAndMove(path, parts, true) == NewFileOutcome::Written;
}

NewFileOutcome Win32Files::WriteNewFileInParts(
    const std::string& path, std::span<const std::span<const std::uint8_t>> parts) {
  return WriteBesideAndMove(path, parts, false);
}

NewFileOutcome Win32Files::WriteBesideAndMove(const std::string& path,
                                              std::span<const std::span<const std::uint8_t>> parts,
                                              bool replace) {
  const std::wstring target = Utf8ToWide(path);
  // Written beside the target and moved to its name, so that a failure (a
  // full disk, a vanished folder) leaves the old file or none, and nobody
  // ever sees half a file under the name. A move that may not replace takes
  // the name only when no file has it, in one step of the file system.
  std::wstring partial;
  FileHandle file = CreateTemporaryBeside(path, partial);
  if (!file) {
    Log("file: no temporary file could be made beside " + path + ": " + LastErrorText());
    return NewFileOutcome::Failed;
  }
  // The reason is taken at once: the calls after a failure set their own.
  const char* failed = nullptr;
  DWORD error = ERROR_SUCCESS;
  if (!WriteParts(file.get(), parts)) {
    failed = "could not be written";
    error = GetLastError();
  }
  if (!file.Reset() && !failed) {
    failed = "could not be closed";
    error = GetLastError();
  }
  if (!failed &&
      !MoveFileExW(partial.c_str(), target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
    error = GetLastError();
    if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
      DeleteFileW(partial.c_str());  // made by CREATE_NEW above: no one else's file
      return NewFileOutcome::NameTaken;
    }
    failed = replace ? "could not take the place of the old file" : "could not take its name";
  }
  if (failed) {
    Log("file: " + path + " " + failed + ": " + SystemErrorText(error));
    DeleteFileW(partial.c_str());  // made by CREATE_NEW above: no one else's file
    return NewFileOutcome::Failed;
  }
  return NewFileOutcome::Written;
}

bool Win32Files::RemoveFile(const std::string& path) {
  return DeleteFileW(Utf8ToWide(path).c_str()) != FALSE;
}

std::optional<std::string> Win32Files::ReadWholeFile(const std::string& path,
                                                     std::size_t maxBytes) {
  FileHandle file(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Win32Files::ReadFileStart(const std::string& path, std::size_t count) {
  // Shared as ReadWholeFile shares; a folder does not open without the
  // backup-semantics flag, so it gives nothing.
  FileHandle file(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || count > MAXDWORD) return std::nullopt;
  std::string bytes(count, '\0');
  DWORD read = 0;
  if (count != 0 &&
      !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(count), &read, nullptr)) {
    return std::nullopt;
  }
  bytes.resize(read);
  return bytes;
}

std::optional<std::string> Win32Files::FolderIdentity(const std::string& path) {
  // No access asked: only the file system's record of the folder is read.
  // Opening a folder takes the backup-semantics flag.
  FileHandle folder(CreateFileW(Utf8ToWide(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder) {
    Log("file: the folder " + path + " could not be opened: " + LastErrorText());
    return std::nullopt;
  }
  // The volume and the folder's identifier there: the same whichever
  // drive letter, share or short name reached the folder. (Wine makes up
  // a serial number for each drive letter, so there two letters for one
  // folder still look like two folders.)
  char text[64];
  FILE_ID_INFO id;
  if (GetFileInformationByHandleEx(folder.get(), FileIdInfo, &id, sizeof id)) {
    int at = std::snprintf(text, sizeof text, "%016llx-",
                           static_cast<unsigned long long>(id.VolumeSerialNumber));
    for (const BYTE byte : id.FileId.Identifier) {
      at += std::snprintf(text + at, sizeof text - static_cast<std::size_t>(at), "%02x",
                          static_cast<unsigned>(byte));
    }
    return std::string(text);
  }
  // Systems before Windows 8 know the 32-bit serial and 64-bit index only.
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(folder.get(), &information)) {
    Log("file: the folder " + path + " could not be identified: " + LastErrorText());
    return std::nullopt;
  }
  std::snprintf(text, sizeof text, "%08lx-%08lx%08lx",
                static_cast<unsigned long>(information.dwVolumeSerialNumber),
                static_cast<unsigned long>(information.nFileIndexHigh),
                static_cast<unsigned long>(information.nFileIndexLow));
  return std::string(text);
}

std::optional<std::size_t> Win32Files::SystemCodePageLength(const std::string& text) {
  if (text.empty()) return 0;
  const std::wstring wide = Utf8ToWide(text);
  if (wide.empty()) return std::nullopt;
  // A system whose code page is UTF-8 holds every character, and there the
  // call takes no "default used" flag.
  if (GetACP() == CP_UTF8) return text.size();
  BOOL usedDefault = FALSE;
  const int length =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          nullptr, 0, nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return std::nullopt;
  return static_cast<std::size_t>(length);
}

std::optional<std::string> Win32Files::FromSystemCodePage(const std::string& bytes) {
  if (bytes.empty()) return std::string();
  const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      wide.data(), length);
  return WideToUtf8(wide);
}

bool Win32Files::WriteParts(HANDLE file, std::span<const std::span<const std::uint8_t>> parts) {
  for (const std::span<const std::uint8_t> part : parts) {
    // One WriteFile takes at most 4 GiB; a bitmap file never reaches 2.
    // The last error says why for the log, also where the system set none.
    if (part.size() > MAXDWORD) {
      SetLastError(ERROR_FILE_TOO_LARGE);
      return false;
    }
    DWORD written = 0;
    if (!WriteFile(file, part.data(), static_cast<DWORD>(part.size()), &written, nullptr)) {
      return false;
    }
    if (written != part.size()) {
      SetLastError(ERROR_HANDLE_DISK_FULL);
      return false;
    }
  }
  return true;
}

FileHandle Win32Files::CreateTemporaryBeside(const std::string& target, std::wstring& name) {
  for (std::uint32_t attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    name = Utf8ToWide(TemporaryNameFor(target, GetCurrentProcessId(), nextTemporary_++));
    FileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return FileHandle();
}

}  // namespace morrowlin::win32
