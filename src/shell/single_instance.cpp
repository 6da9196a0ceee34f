// SPDX-License-Identifier: MIT
#include "shell/single_instance.h"

#include <cstdint>
#include <cstdio>

namespace morrowlin {

namespace {

// 64-bit FNV-1a over the folder name, ASCII letters folded to lower case.
std::uint64_t FolderHash(const std::string& applicationDirectory) {
  std::string folder = applicationDirectory;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325u;
  constexpr std::uint64_t kFnvPrime = 0x100000001b3u;
  std::uint64_t hash = kFnvOffsetBasis;
  for (const char c : folder) {
    // '/' counts as '\' and only ASCII A to Z are lowered; the bytes of other letters, such as
    // UTF-8 sequences, are hashed unchanged.
    char folded = c == '/' ? '\\' : c;
    if (folded >= 'A' && folded <= 'Z') folded = static_cast<char>(folded - 'A' + 'a');
    // Going through unsigned char makes a byte of 0x80 or more enter as 0 to 255 rather than
    // sign-extended.
    hash ^= static_cast<unsigned char>(folded);
    hash *= kFnvPrime;
  }
  return hash;
}

}  // namespace

std::string InstanceObjectName(const std::string& applicationDirectory) {
  // 11 bytes for the prefix with its terminating zero plus 16 hex digits: exactly what the %016llx
  // form writes.
  char name[sizeof "Morrowlin-" + 16];
  std::snprintf(name, sizeof name, "Morrowlin-%016llx",
                static_cast<unsigned long long>(FolderHash(applicationDirectory)));
  return name;
}

std::string InstanceFolderKey(Files& files, const std::string& applicationDirectory) {
  if (auto identity = files.FolderIdentity(applicationDirectory)) return "id:" + *identity;
  return applicationDirectory;
}

std::uint32_t InstanceToken(const std::string& applicationDirectory) {
  const std::uint64_t hash = FolderHash(applicationDirectory);
  // Folding the high half onto the low half lets all 64 bits of the hash reach the 32-bit token.
  constexpr int kHalf = 32;
  return static_cast<std::uint32_t>(hash ^ (hash >> kHalf));
}

}  // namespace morrowlin
