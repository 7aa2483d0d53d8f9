#include "core/DeviceVersion.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

DeviceVersion FullVersion() {
    DeviceVersion version;
    version.fHasPublished = version.fHasRequired = true;
    version.fPublished = {ComponentType::kPublished, 3, 1, 17, 5, 9, 0x10};
    version.fRequired = {ComponentType::kRequired, 2, 0, 4, 5, 9, 0};
    version.fBuildNumber = 400;
    version.fTimestamp = 5;
    version.fImageSize = 1000;
    version.fOrigin = "line";
    return version;
}

TEST(DeviceVersion, NamesTheFirstFieldThatDiffersFromTheReference) {
    const std::pair<void (*)(DeviceVersion&), const char*> cases[] = {
        {[](auto& v) { v.SetFirmwareType(0x10002); }, "DeviceVersion::IsEqualTo: Fail compare fFirmwareType: 0 to 2"},
        {[](auto& v) { v.fPublished.fType = ComponentType::kNotSet; }, "Fail compare fType: 1 to 0"},
        {[](auto& v) { v.fPublished.fMajor = v.fPublished.fBuild = 8; }, "Fail compare fMajor: 3 to 8"},
        {[](auto& v) { v.fPublished.fMinor = 8; }, "Fail compare fMinor: 1 to 8"},
        {[](auto& v) { v.fPublished.fBuild = 8; }, "Fail compare fBuild: 17 to 8"},
        {[](auto& v) { v.fPublished.fHardwareId = 8; }, "5 to 8\nDeviceVersion::IsEqualTo: Fail comparing published"},
        {[](auto& v) { v.fRequired.fPartnerId = 8; }, "9 to 8\nDeviceVersion::IsEqualTo: Fail comparing required"},
        {[](auto& v) { v.fTimestamp = 6; }, "Fail compare fTimestamp: 5 to 6"},
        {[](auto& v) { v.fImageSize = 0; }, "Fail compare fImageSize: 1000 to 0"},
        {[](auto& v) { v.fOrigin = "Line"; }, "Fail compare fOrigin: line to Line"},
    };
    for (const auto& [change, line] : cases) {
        ClearLog();
        DeviceVersion other = FullVersion();
        change(other);
        EXPECT_FALSE(FullVersion().IsEqualTo(other)) << line;
        EXPECT_THAT(LogText(), HasSubstr(line));
        EXPECT_EQ(CountOf(LogText(), "Fail compare "), 1u) << line;
    }
}

TEST(DeviceVersion, IgnoresWhatTheReferenceLeavesOutAndWhatIsNeverCompared) {
    EXPECT_TRUE(DeviceVersion().IsEqualTo(FullVersion()));

    DeviceVersion other = FullVersion();
    other.fBuildNumber = 1;
    other.fROMType = ROMType::kMain;
    other.fPublished.fFlags = 2;
    other.fHasPublished = false;
    EXPECT_TRUE(FullVersion().IsEqualTo(other));
}

TEST(DeviceVersion, HasTextFormsAndAComparisonForEachVersionType) {
    DeviceVersion version = FullVersion();
    char text[DeviceVersion::kTextBufferSize];
    version.GetLongVersionText(text);
    EXPECT_STREQ(text, "0.3.1/17");
    EXPECT_EQ(version.GetVersionText(), "3.1/17");

    version.SetVersionType(VersionType::kText);
    version.fString = std::string(200, 'v');
    version.GetLongVersionText(text);
    EXPECT_EQ(text, std::string(127, 'v'));
    EXPECT_TRUE(version.IsEqualTo(version));
    EXPECT_FALSE(version.IsEqualTo(FullVersion()));

    version.SetVersionType(VersionType{7});
    EXPECT_EQ(version.GetVersionText(), "UNKNOWN");
    EXPECT_FALSE(version.IsEqualTo(version));
}

TEST(DeviceVersion, PrintsOnlyTheComponentsThatItHas) {
    DeviceVersion version = FullVersion();
    version.fHasRequired = false;
    version.Print();
    EXPECT_THAT(LogText(), testing::EndsWith("fVersionType: 0\nfFirmwareType: 0\nfBuildNumber: 400\nfTimestamp: 5\n"
                                             "fImageSize: 1000\nfOrigin: line\nPublished:\n\t Version: 3.1\n"
                                             "\t Build: 17\n\t fHardwareId: 5\n\t fPartnerId: 9\n\t fFlags: 0x10\n"));
}

}  // namespace
}  // namespace velmor
