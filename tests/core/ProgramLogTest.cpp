#include <thread>

#include "core/ProgramLog.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

using testing::EndsWith;
using testing::MatchesRegex;

std::filesystem::path OnlyLogFile() {
    return std::filesystem::absolute(std::filesystem::directory_iterator("Logs")->path());
}

TEST(ProgramLog, FirstLineOpensAFileNamedAfterTheTime) {
    LogMessage("value %d\r\n", 7);

    EXPECT_THAT(OnlyLogFile().filename(), MatchesRegex(R"(Programmer-..-..-.._..-..-..\.log)"));
    EXPECT_EQ(LogText(), "Log Started\nlogFile File: " + OnlyLogFile().string() + "\nvalue 7\n");
}

TEST(ProgramLog, TimeIsUTCWithoutLeadingZeros) {
    const std::chrono::system_clock::time_point time(std::chrono::days(20000) + 9h + 5min + 3s + 7ms);
    EXPECT_STREQ(FormatLinePrefix(time).data(), "9:5:3-7  ");
}

TEST(ProgramLog, CutsALineAt2047Characters) {
    LogMessage("%s", std::string(3000, 'x').c_str());

    const std::string content = ReadFile(OnlyLogFile());
    const size_t lineStart = content.rfind('\n', content.size() - 2) + 1;
    EXPECT_EQ(content.size() - lineStart, 2047u + 1);
}

TEST(ProgramLog, ReopeningWithinASecondErasesNothing) {
    for (int device = 0; device < 3; ++device) {
        LogMessage("device %d", device);
        ReopenLogFile();
    }
    EXPECT_EQ(CountOf(LogText(), "device "), 3u);
    EXPECT_EQ(CountOf(LogText(), "Log Started"), 4u);
}

TEST(ProgramLog, DropsLinesWhileItsFolderCannotBeMadeAndThenRecovers) {
    WriteFile("Logs", "a file in the folder's place");
    LogMessage("lost");
    std::filesystem::remove("Logs");
    LogMessage("kept");

    EXPECT_THAT(LogText(), EndsWith(".log\nkept\n"));
}

TEST(ProgramLog, KeepsLinesWholeAcrossThreadsAndReopenings) {
    const auto write = [](char letter) {
        for (int i = 0; i < 500; ++i) {
            LogMessage("%s", std::string(100, letter).c_str());
            if (i % 100 == 0) {
                ReopenLogFile();
            }
        }
    };
    std::thread other(write, 'a');
    write('b');
    other.join();

    EXPECT_EQ(CountOf(LogText(), std::string(100, 'a') + '\n'), 500u);
    EXPECT_EQ(CountOf(LogText(), std::string(100, 'b') + '\n'), 500u);
}

TEST(ProgramLog, GoesToStandardErrorOnlyWhenAsked) {
    testing::internal::CaptureStderr();
    LogMessage("quiet");
    setenv("VELMOR_DEBUG_OUTPUT", "1", 1);
    LogMessage("loud");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), MatchesRegex("[0-9:-]+  loud\n"));
}

TEST(ProgrammerException, NamesTheBareFileAndLineOfTheCodeThatFailed) {
    const int line = __LINE__ + 2;
    try {
        LogAndThrow<DeviceException>("100%s sure");
    } catch (const ProgrammerException& exception) {
        exception.LogException();
    }
    EXPECT_THAT(LogText(), EndsWith("\n100%s sure\nProgramLogTest.cpp: " + std::to_string(line) +
                                    " DeviceException: 100%s sure\n"));
}

TEST(ProgrammerException, KeepsTheFirst510CharactersOfItsMessage) {
    const std::string message = std::string(510, 'a') + std::string(90, 'b');
    EXPECT_EQ(ProgrammerException(message.c_str(), "File", 1).what(), std::string(510, 'a'));
}

}  // namespace
}  // namespace velmor
