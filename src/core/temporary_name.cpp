#include "core/temporary_name.h"

#include <cstdio>

namespace morrowlin {

std::string TemporaryNameFor(const std::string& target, std::uint32_t owner,
                             std::uint32_t attempt) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%x-%u.partial", static_cast<unsigned>(owner),
                static_cast<unsigned>(attempt));
  return target + suffix;
}

}  // namespace morrowlin
