#pragma once
// Writing whole files with every step checked: a write that stops short, a device that is full
// and a close that fails are all failures, and a path the system would read differently from
// what the caller meant (empty, or cut short by a NUL byte) is refused before anything opens.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/status.h"

namespace engine {

/// Success, or a failure naming the path when it is empty or holds a NUL byte.
Status CheckFilePath(const std::filesystem::path& path);

/// Writes every byte to an open descriptor, going on after short writes and interruptions.
/// A failure carries the system's reason (errno is also left set).
Status WriteAllBytes(int fd, const uint8_t* data, size_t size);

/// Creates (or truncates) the file and writes all of `bytes`, then closes it, checking each
/// step. On a failure, naming the path and the system's reason, a regular file this call left
/// half written is removed, so no partial file stays behind; a device (/dev/full) is left alone.
Status WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace engine
