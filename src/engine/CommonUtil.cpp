#include "engine/CommonUtil.h"

#include <cinttypes>

#include "core/Bytes.h"
#include "core/ProgrammerException.h"

namespace velmor {
namespace {

constexpr int32_t kSectionHeaderSize = 24;
constexpr uint32_t kSquashSectionType = 0x4B4E4557;  // "WENK"

}  // namespace

int TestSquashImage(const uint8_t* image, int32_t size) {
    LogMessage("TestSquashImage: imageBase: 0x%" PRIxPTR " imageSize: 0x%x", AddressOf(image), size);
    if (image == nullptr) {
        LogMessage("TestSquashImage: NULL imageBase");
        return -1;
    }
    if (size < kSectionHeaderSize) {
        LogMessage("TestSquashImage: illegal imageSize: 0x%x", size);
        return -1;
    }

    const ByteView header(image, kSectionHeaderSize);
    const uint32_t type = LoadU32(header, 0);
    const int32_t bodyLength = LoadS32(header, 4);
    LogMessage("TestSquashImage: section type: 0x%x length: 0x%x", type, bodyLength);
    if (bodyLength < 0) {
        LogMessage("dsection Length is < 0???");
        return -1;
    }
    if (bodyLength > size - kSectionHeaderSize) {
        LogMessage("dsection Will extend beyond image!!!!");
        return -1;
    }
    if (type != kSquashSectionType) {
        LogMessage("Section is NOT a D_SQUASH section - not a squash file");
        return -1;
    }
    LogMessage("Is a D_SQUASH section - all is good");
    return 0;
}

void VerifySquashImage(const uint8_t* image, int32_t size) {
    LogMessage("VerifySquashImage: imageBase: 0x%" PRIxPTR " imageSize: 0x%x", AddressOf(image), size);
    if (TestSquashImage(image, size) != 0) {
        Throw<ProgrammerException>("VerifySquashImage: TestSquashImage returned error!!");
    }
}

}  // namespace velmor
