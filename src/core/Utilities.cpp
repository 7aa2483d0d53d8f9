#include "core/Utilities.h"

#include <cerrno>

#include "core/ProgramLog.h"
#include "platform/Files.h"

namespace velmor {

std::unique_ptr<uint8_t[]> LoadFileIntoBuffer(const char* path, int32_t& size) {
    size = 0;
    const UniqueFile file = OpenForReading(path);
    if (!file) {
        LogMessage("Cannot open file: %s\n", path);
        return nullptr;
    }
    const uint64_t length = GetFileLength(*file).value_or(0);
    if (length == 0 || length > INT32_MAX) {
        return nullptr;
    }

    try {
        auto buffer = std::make_unique_for_overwrite<uint8_t[]>(length);
        if (std::fread(buffer.get(), 1, length, file.get()) != length) {
            return nullptr;
        }
        size = static_cast<int32_t>(length);
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CheckOSVersion() {
    const auto version = QuerySystemVersion();
    if (!version) {
        LogMessage("CheckOSVersion: GetVersionEx returned error?: 0x%x", errno);
        return -1;
    }
    return CheckOSVersion(*version);
}

int CheckOSVersion(const SystemVersion& version) {
    LogMessage("CheckOSVersion: os major version: %d minor version: %d", version.fMajor, version.fMinor);
    if (version.fMajor == 5) {
        return 0;
    }
    LogMessage("CheckOSVersion: os major version not 5 -> not running 2000 or XP!");
    LogMessage("CheckOSVersion: This OS is not compatible with the factory programmer");
    return -1;
}

}  // namespace velmor
