#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "core/ProgramLog.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in an empty working directory, and so with a log of its own. A failed test leaves it for inspection.
class ScratchDirectory : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        fPath = fs::temp_directory_path() / "velmor-test-XXXXXX";
        fs::current_path(mkdtemp(fPath.data()));
        unsetenv("VELMOR_DEBUG_OUTPUT");
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        velmor::CloseLogFile();
        fs::current_path(fs::temp_directory_path());
        if (test.result()->Failed()) {
            std::printf("The test's files and log are in %s\n", fPath.c_str());
        } else {
            fs::remove_all(fPath);
        }
    }

    std::string fPath;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    ScratchDirectory scratch;
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&scratch);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&scratch);
    return result;
}
