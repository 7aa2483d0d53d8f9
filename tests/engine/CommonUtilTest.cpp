#include "core/Bytes.h"
#include "engine/CommonUtil.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

TEST(SquashImage, PassesOnlyWithAHeaderWhoseBodyFits) {
    const struct {
        const char* fType;
        uint32_t fBodyLength;
        int32_t fSize;
        int fResult;
        const char* fLine;
    } cases[] = {
        {"WENK", 0, 24, 0, "Is a D_SQUASH section - all is good"},
        {"WENK", 8, 40, 0, "Is a D_SQUASH section - all is good"},
        {"WENK", 0, 23, -1, "TestSquashImage: illegal imageSize: 0x17"},
        {"WENK", 0x80000000, 40, -1, "dsection Length is < 0???"},
        {"WENK", 17, 40, -1, "dsection Will extend beyond image!!!!"},
        {"WENK", 0x7FFFFFF0, 40, -1, "dsection Will extend beyond image!!!!"},
        {"KNEW", 16, 40, -1, "Section is NOT a D_SQUASH section - not a squash file"},
    };
    for (const auto& test : cases) {
        Bytes image = ToBytes(test.fType);
        image.resize(test.fSize);
        StoreU32(image, 4, test.fBodyLength);
        EXPECT_EQ(TestSquashImage(image.data(), test.fSize), test.fResult) << test.fLine;
        EXPECT_THAT(LogText(), testing::EndsWith(std::string(test.fLine) + '\n'));
    }
    EXPECT_EQ(FailureOf([] { VerifySquashImage(nullptr, 100); }),
              "ProgrammerException: VerifySquashImage: TestSquashImage returned error!!");
}

}  // namespace
}  // namespace velmor
