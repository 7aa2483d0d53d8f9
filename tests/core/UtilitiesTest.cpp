#include <sys/stat.h>
#include <zlib.h>

#include <thread>

#include "core/Adler32.h"
#include "core/Deadline.h"
#include "core/PLMNCode.h"
#include "core/Utilities.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

TEST(Adler32, AgreesWithZlibAroundEveryBoundary) {
    constexpr uint32_t kSize = 1 << 20;
    for (const Bytes& data : {RandomBytes(kSize), Bytes(kSize, 0xFF)}) {
        for (const uint32_t boundary : {17u, 5552u, 2 * 5552u, kSize - 18}) {
            for (uint32_t length = boundary - 17; length <= boundary + 17; ++length) {
                for (const uint32_t running : {1u, 0xFFF0FFF0u}) {
                    ASSERT_EQ(Adler32(running, &data[1], length), adler32(running, &data[1], length)) << length;
                }
            }
        }
    }
    EXPECT_EQ(Adler32(77, nullptr, 100), 1u);
}

int64_t Total(const TimeStamp& stamp) {
    return int64_t{stamp.fSeconds} * 1000 + stamp.fMilliseconds;
}

TEST(Deadline, LiesTheTimeOutAheadWithItsMillisecondsCarried) {
    for (const int32_t timeout : {0, 999, 1500, -1500, INT32_MAX}) {
        TimeStamp before, deadline, after;
        GetTimeStamp(before);
        SetDeadline(timeout, deadline);
        GetTimeStamp(after);
        EXPECT_GE(Total(deadline), Total(before) + timeout);
        EXPECT_LE(Total(deadline), Total(after) + timeout);
        EXPECT_THAT(deadline.fMilliseconds, testing::AllOf(testing::Ge(0), testing::Le(999)));
    }
}

TEST(Deadline, HasExpiredOnceTheRemainingTimeHasBeenWaited) {
    TimeStamp deadline;
    SetDeadline(600'000, deadline);
    EXPECT_FALSE(DeadlineExpired(deadline));

    for (int timeout = 0; timeout < 10; ++timeout) {
        SetDeadline(timeout, deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(MillisecondsUntilExpired(deadline)));
        EXPECT_TRUE(DeadlineExpired(deadline));
        EXPECT_EQ(MillisecondsUntilExpired(deadline), 1u);
    }
}

TEST(PLMNCode, IsInAListOnlyWhenBothNumbersMatch) {
    EXPECT_TRUE(PLMNCode(1, 1).IsPLMNCodeInList({{262, 1}, {1, 1}}));
    EXPECT_FALSE(PLMNCode(1, 1).IsPLMNCodeInList({{262, 1}, {1, 10}}));
}

TEST(LoadFileIntoBuffer, ReadsEveryByte) {
    const std::string content("a\0\r\n\xFF", 5);
    WriteFile("image", content);
    int32_t size = 0;
    const auto buffer = LoadFileIntoBuffer("image", size);
    EXPECT_EQ(std::string(buffer.get(), buffer.get() + size), content);
}

TEST(LoadFileIntoBuffer, GivesNullForWhatIsNoImageAndLogsOnlyAFailedOpening) {
    WriteFile("empty", "");
    WriteFile("huge", "");
    std::filesystem::resize_file("huge", uint64_t{1} << 31);
    std::filesystem::create_directory("folder");
    mkfifo("pipe", 0600);

    for (const char* path : {"empty", "huge", "folder", "pipe", "missing"}) {
        EXPECT_EQ(LogText(), "");
        int32_t size = 5;
        EXPECT_EQ(LoadFileIntoBuffer(path, size), nullptr) << path;
        EXPECT_EQ(size, 0) << path;
    }
    EXPECT_THAT(LogText(), testing::EndsWith("\nCannot open file: missing\n"));
}

TEST(CheckOSVersion, AcceptsOnlyWindowsVersion5) {
    EXPECT_EQ(CheckOSVersion({5, 0}), 0);
    EXPECT_EQ(CheckOSVersion({5, 1}), 0);
    EXPECT_EQ(CheckOSVersion({4, 5}), -1);
    EXPECT_EQ(CheckOSVersion({6, 0}), -1);
    EXPECT_EQ(CountOf(LogText(), "This OS is not compatible with the factory programmer"), 2u);

    EXPECT_EQ(CheckOSVersion(), -1);
    EXPECT_THAT(LogText(), HasSubstr("CheckOSVersion: GetVersionEx returned error?: 0x26"));
}

}  // namespace
}  // namespace velmor
