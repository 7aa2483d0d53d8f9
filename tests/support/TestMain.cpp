#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "core/ProgramLog.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in an empty working directory, and so with a log of its own. A failed test leaves it for inspection.
class ScratchDirectory : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        fPath = fParent / "velmor-test-XXXXXX";
        fs::current_path(mkdtemp(fPath.data()));
        setenv("TMPDIR", fPath.c_str(), 1);  // So that what a child process leaves behind goes with it.
        unsetenv("VELMOR_DEBUG_OUTPUT");
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        velmor::CloseLogFile();
        fs::current_path(fParent);
        if (test.result()->Failed()) {
            std::printf("The test's files and log are in %s\n", fPath.c_str());
        } else {
            fs::remove_all(fPath);
        }
    }

    const fs::path fParent = fs::temp_directory_path();
    std::string fPath;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<ScratchDirectory>().release());
    return RUN_ALL_TESTS();
}
