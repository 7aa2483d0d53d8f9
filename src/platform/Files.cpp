#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmor {

std::optional<std::filesystem::path> FindOrCreateFolder(const std::filesystem::path& parent, const char* name) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(parent / name, error);
    if (!error) {
        std::filesystem::create_directory(folder, error);
    }
    if (error) {
        return std::nullopt;
    }
    return folder.lexically_normal();
}

UniqueFile OpenForReading(const char* path) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, 0);  // Only the opening must not wait; reads may.
    UniqueFile file(fdopen(descriptor, "rb"));
    if (!file) {
        close(descriptor);
    }
    return file;
}

std::optional<uint64_t> GetFileLength(std::FILE& file) {
    struct stat status {};
    if (fstat(fileno(&file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status.st_size;
}

}  // namespace velmor
