#pragma once

#include <span>
#include <string>
#include <system_error>

#include "platform/Files.h"

namespace velmor {

/// The system has refused a file operation.
class CP_PlfrmErrorException : public std::system_error {
public:
    CP_PlfrmErrorException(int error, const std::string& path)
        : std::system_error(error, std::generic_category(), path) {}
};

/// Names a file. A relative path is relative to the working directory.
struct CP_FileSpec {
    std::string fPath;
};

/// A file that is open for reading. Failures throw CP_PlfrmErrorException.
class CP_File {
public:
    explicit CP_File(CP_FileSpec spec);

    /// Fills as much of the buffer as the file has left, and gives the count.
    size_t Read(std::span<char> buffer);

private:
    CP_FileSpec fSpec;
    UniqueFile fFile;
};

/// The content of a file, chunk by chunk.
class CP_FileInStream {
public:
    explicit CP_FileInStream(CP_File& file) : fFile(file) {}

    /// The next chunk, valid until the next call; empty at the end.
    std::string_view ReadChunk(size_t chunkSize);

private:
    CP_File& fFile;
    std::string fChunk;
};

}  // namespace velmor
