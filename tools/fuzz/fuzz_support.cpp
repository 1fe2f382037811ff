#include "fuzz_support.h"

#include <unistd.h>

#include <string>

#include "engine/core/log.h"

namespace fuzz {

void QuietLog() { engine::Log::SetLevel(3); }

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() /
                              ("catchfall-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace fuzz
