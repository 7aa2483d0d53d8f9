#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace velmor {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

/// The absolute path of the folder `name` in `parent`, which is created when missing. Nothing when that fails.
std::optional<std::filesystem::path> FindOrCreateFolder(const std::filesystem::path& parent, const char* name);

/// Opens a file for reading, without waiting for a writer should it be a named pipe. Null on failure.
UniqueFile OpenForReading(const char* path);

/// The length of an open file. Nothing for what has none: a folder, a pipe or a device.
std::optional<uint64_t> GetFileLength(std::FILE& file);

}  // namespace velmor
