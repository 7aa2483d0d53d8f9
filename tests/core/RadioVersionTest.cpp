#include "core/RadioVersion.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

TEST(RadioVersion, ReadsAndPrintsEveryType) {
    const struct {
        const char* fText;
        RadioType fType;
        bool fIsEnfora;
        const char* fPrinted;
    } cases[] = {
        {"(1.2.3)", RadioType::kR36, false, "(1.2.3)"},
        {"(101.2.3)", RadioType::kR36, false, "(101.2.3)"},
        {"radio (3.4.17) (5.0.0).bin", RadioType::kR42, false, "(3.4.17)"},
        {"( 103. +2.-3", RadioType::kR42, false, "(103.2.-3)"},
        {"NVMem", RadioType::kNVMem, false, "NVMem"},
        {"(4.0.9)", RadioType::kEnforaRev4, true, "(4.0.9)"},
        {"(5.1.99999999999)", RadioType::kEnfora, true, "(5.1.2147483647)"},
    };
    for (const auto& test : cases) {
        const RadioVersion version(test.fText);
        EXPECT_EQ(version.fType, test.fType) << test.fText;
        EXPECT_EQ(version.IsEnfora(), test.fIsEnfora) << test.fText;
        EXPECT_EQ(version.GetStringVersion(), test.fPrinted);
    }
}

TEST(RadioVersion, RefusesOtherTextsAndKeepsItsType) {
    const std::array<std::string, 3> cases[] = {
        {"nvmem", "couldn't find (", "Invalid stringVersion"},
        {"(5.2)", "Error scanning string - got 2 vals, needed 3", "Error scanning string"},
        {"(2.0.0)", "Unknown radio typeNum: 2", "RadioVersion::SetStringVersion: Unknown radio typeNum"},
        {"(4294967297.0.0)", "typeNum: 2147483647", "RadioVersion::SetStringVersion: Unknown radio typeNum"},
    };
    for (const auto& test : cases) {
        RadioVersion version("(3.1.1)");
        EXPECT_EQ(FailureOf([&] { version.SetStringVersion(test[0]); }), "RadioVersionException: " + test[2]);
        EXPECT_THAT(LogText(), HasSubstr(test[1]));
        EXPECT_EQ(version.fType, RadioType::kR42);
    }
    EXPECT_THROW(RadioVersion().GetStringVersion(), RadioVersionException);
    EXPECT_THROW(RadioVersion().IsEnfora(), RadioVersionException);
}

TEST(RadioVersion, ComparesTypeAndNumbersButNotTheFormOfTheTypeNumber) {
    RadioVersion version("(1.2.3)");
    EXPECT_TRUE(version.IsEqualTo(RadioVersion("(101.2.3)")));
    for (const char* other : {"(3.2.3)", "(1.9.3)", "(1.2.9)"}) {
        EXPECT_FALSE(version.IsEqualTo(RadioVersion(other))) << other;
    }

    version.fType = RadioType::kR31;
    EXPECT_EQ(version.GetStringVersion(), "(1.2.3)");
}

}  // namespace
}  // namespace velmor
