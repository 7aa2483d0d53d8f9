#include "settings/base/ImageFile.h"

#include "core/Adler32.h"
#include "core/Utilities.h"

namespace velmor {
namespace {

thread_local ImageFile::Sharing* gSharing = nullptr;

}  // namespace

struct ImageFile::Content {
    std::unique_ptr<uint8_t[]> fBytes;
    int32_t fLength = 0;
    std::optional<uint32_t> fChecksum;
};

ImageFile::Sharing::Sharing() {
    gSharing = this;
}

ImageFile::Sharing::~Sharing() {
    gSharing = nullptr;
}

ImageFile::ImageFile(const std::string& path, const Refusal& refusal) {
    std::error_code unresolved;
    const std::filesystem::path file = std::filesystem::canonical(path, unresolved);
    std::weak_ptr<Content> unshared;
    std::weak_ptr<Content>& known = gSharing != nullptr && !unresolved ? gSharing->fFiles[file] : unshared;

    fContent = known.lock();
    if (!fContent) {
        known = fContent = std::make_shared<Content>();
        fContent->fBytes = LoadFileIntoBuffer(path.c_str(), fContent->fLength);
    }
    if (!fContent->fBytes) {
        refusal.RaiseFor(path);
    }
}

const uint8_t* ImageFile::GetBytes() const {
    return fContent ? fContent->fBytes.get() : nullptr;
}

int32_t ImageFile::GetLength() const {
    return fContent ? fContent->fLength : 0;
}

uint32_t ImageFile::GetChecksum() {
    if (!fContent) {
        return 1;
    }
    if (!fContent->fChecksum) {
        fContent->fChecksum = Adler32(1, GetBytes(), GetLength());
    }
    return *fContent->fChecksum;
}

}  // namespace velmor
