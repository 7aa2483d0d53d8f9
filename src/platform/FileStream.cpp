#include "platform/FileStream.h"

namespace velmor {

CP_File::CP_File(CP_FileSpec spec) : fSpec(std::move(spec)), fFile(OpenForReading(fSpec.fPath.c_str())) {
    if (!fFile) {
        throw CP_PlfrmErrorException(errno, fSpec.fPath);
    }
}

size_t CP_File::Read(std::span<char> buffer) {
    const size_t count = std::fread(buffer.data(), 1, buffer.size(), fFile.get());
    if (std::ferror(fFile.get()) != 0) {
        throw CP_PlfrmErrorException(errno, fSpec.fPath);
    }
    return count;
}

std::string_view CP_FileInStream::ReadChunk(size_t chunkSize) {
    fChunk.resize(chunkSize);
    return {fChunk.data(), fFile.Read(fChunk)};
}

}  // namespace velmor
