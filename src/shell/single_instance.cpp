#include "shell/single_instance.h"

#include <cstdint>
#include <cstdio>

namespace morrowlin {

std::string InstanceObjectName(const std::string& applicationDirectory) {
  std::string folder = applicationDirectory;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  // 64-bit FNV-1a over the folder name, ASCII letters folded to lower case.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : folder) {
    char folded = c == '/' ? '\\' : c;
    if (folded >= 'A' && folded <= 'Z') folded = static_cast<char>(folded - 'A' + 'a');
    hash ^= static_cast<unsigned char>(folded);
    hash *= 0x100000001b3u;
  }
  char name[48];
  std::snprintf(name, sizeof name, "Morrowlin-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace morrowlin
