// The velmor-station program, run as its users run it.

#include <sys/stat.h>
#include <sys/wait.h>

#include <future>

#include "support/DeviceTest.h"
#include "support/Examples.h"

namespace velmor {
namespace {

using testing::EndsWith;

class Station : public DeviceTest {
protected:
    Station() : DeviceTest(sim::Protocol::kF) { UseExamples(); }

    // Gives the exit status. The output goes to the files "out" and "err".
    static int RunStation(const std::string& arguments = "") {
        const int status = std::system(("timeout 60 '" VELMOR_STATION "' " + arguments + " >out 2>err").c_str());
        return WEXITSTATUS(status);
    }

    int RunOn(const std::function<void(sim::Model&)>& prepare) {
        fDevice.With(prepare);
        fDevice.Plug();
        return RunStation();
    }
};

TEST_F(Station, ListsTheBuildsAndDescribesAnFDeviceWithoutChangingIt) {
    EXPECT_EQ(RunOn([](sim::Model& model) { model.fRadio.fIMEI = "004400001000007"; }), 0);

    EXPECT_THAT(ReadFile("err"), EndsWith("only 2000 or XP is supported\nProceed at your own risk\n"));
    EXPECT_THAT(ReadFile("out"),
                EndsWith("Build TM-LBL: Tarrow Mini labels\n    ReserveIMEI\n    PrintLabel\n"
                         "Waiting for Devices\nDevice kind: f\nDevice mode: main\nRecovery ROM: 1.4/12\n"
                         "Main ROM: 2.3/17\nRadio version: (5.2.14)\nIMEI: 004400001000007\n"));
    EXPECT_THAT(History().fCommands, ElementsAre("version", "version", "sysinfo 1 2 3 4", "modemport start"));
    EXPECT_THAT(History().fRadioCommands, ElementsAre("at+cgmr", "at+cgsn"));
}

TEST_F(Station, LeavesTheRadioOfADDeviceOrOfARecoveryROMAlone) {
    EXPECT_EQ(RunOn([](sim::Model& model) {
                  model.fMemory.fMainRom.clear();
                  model.fMemory.Boot(sim::Rom::kMain);
              }),
              0);
    EXPECT_THAT(ReadFile("out"),
                EndsWith("Device kind: f\nDevice mode: recovery\nRecovery ROM: 1.4/12\nMain ROM: none\n"));

    EXPECT_EQ(RunOn([](sim::Model& model) { model.fMemory = sim::Memory(sim::Protocol::kD); }), 0);
    EXPECT_THAT(ReadFile("out"),
                EndsWith("Device kind: d\nDevice mode: main\nRecovery ROM: 1.4/12\nMain ROM: 2.3/17\n"));
}

TEST_F(Station, ReportsAndLogsADeviceThatFailsOrIsOfNoKnownKind) {
    EXPECT_EQ(RunOn([](sim::Model& model) { model.fRadio.fVersion = "?"; }), 1);
    EXPECT_THAT(ReadFile("err"), EndsWith("\nInvalid stringVersion\n"));
    EXPECT_THAT(LogText(), HasSubstr("RadioVersionException: Invalid stringVersion"));

    fDevice.With([](sim::Model& model) { model.fGreeting = sim::Greeting::kNone; });
    fDevice.Plug();
    fDevice.SendPacket(sim::Builder().Words({0x100}).BuildPacket());
    EXPECT_EQ(RunStation(), 1);
    EXPECT_THAT(ReadFile("err"), HasSubstr("Unknown device kind"));
}

TEST_F(Station, SaysOnceThatADeviceCannotBeOpenedAndGoesOnWaiting) {
    ASSERT_EQ(mknod("bus/device.sock", S_IFSOCK | 0600, 0), 0);  // A socket that nobody listens on.
    auto status = std::async(std::launch::async, [] { return RunStation(); });
    EXPECT_TRUE(Eventually([] { return CountOf(LogText(), "ERROR opening tarrow index: 0") >= 3; }));
    fDevice.Plug();
    EXPECT_EQ(status.get(), 0);
    EXPECT_EQ(CountOf(ReadFile("err"), "cannot be opened: Connection refused\n"), 1u);
}

TEST_F(Station, NeedsNoDeviceForBadSettingsOrALabelStation) {
    WriteFile("empty.xml", "");
    WriteFile("refused.xml", "<Other/>");
    for (const auto& [file, reason] : {std::pair("missing.xml", "missing.xml: No such file or directory"),
                                       {"empty.xml", "Unknown programmer class"},
                                       {"refused.xml", "ProgrammerSettings::OnStartElement - unknown tag"}}) {
        EXPECT_EQ(RunStation(file), 1);
        EXPECT_THAT(ReadFile("err"), EndsWith(std::string("SETTINGS ERROR: ") + reason + "\n"));
    }
    EXPECT_EQ(CountOf(LogText(), "Exception loading settings file"), 3u);

    WriteFile("label station.xml",
              "<ProgrammerSettings Class='LabelPrinter' BuildSelectionMode='FirstEntry' ConfirmBuildSelection=''/>");
    EXPECT_EQ(RunStation("'label station.xml'"), 0);
    EXPECT_EQ(ReadFile("out"), "");
}

}  // namespace
}  // namespace velmor
