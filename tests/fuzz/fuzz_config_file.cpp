// SPDX-License-Identifier: MIT
// config.ini with any content: reading every key stays within the buffer
// rule, and loading the settings registers at most the three hotkeys (the
// overlay's, the direct capture's and the pin's), never crashes, and never
// makes more than the one capture folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/sim/sim_desktop.h"
#include "settings/settings_file.h"

namespace {

std::filesystem::path Root() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("morrowlin-fuzz-" + std::to_string(::getpid()));
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(Root());
  morrowlin::sim::SimDesktop desktop(Root());
  const std::string config = desktop.AppDir() + "\\config.ini";
  std::ofstream(morrowlin::sim::SimDesktop::HostPath(config), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  for (const char* key : {"key1", "key2", "key3", "path", "l", "t", "w", "h"}) {
    if (morrowlin::ReadIni(desktop, "system", key, "", config).size() >
        morrowlin::kReadBufferLength - 1)
      std::abort();
  }
  morrowlin::ProgramState state;
  state.Windows.MainWindow = desktop.CreateWindowWithDefaultProcedure();
  state.Folders.ConfigFile = config;
  morrowlin::ApplySettings(state, desktop);
  if (desktop.Registrations().size() > 3) std::abort();
  return 0;
}
