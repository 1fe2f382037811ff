#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

void QuietLog() { engine::Log::SetLevel(3); }

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    // Memory-backed where there is one: a file rewritten for every input on a disk folder
    // costs more than the reading under test.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path f = base / ("catchfall-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return f;
  }();
  return folder;
}

}  // namespace fuzz
