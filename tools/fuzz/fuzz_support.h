#pragma once
// What every fuzz target shares: a quiet log (a reader that refuses bad bytes logs why, and a
// fuzzer feeds it millions of them) and a private scratch folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

/// Sends the log nowhere; call once from LLVMFuzzerInitialize.
void QuietLog();
/// A folder of this process (in memory where there is /dev/shm), removed at exit.
const std::filesystem::path& ScratchFolder();
/// The input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
