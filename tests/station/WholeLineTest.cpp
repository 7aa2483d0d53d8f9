// Plays the caller that these libraries are for: takes an old device through the example's first build.

#include "device/d/dDeviceProgrammer.h"
#include "device/f/fDeviceProgrammer.h"
#include "settings/ProgrammerSettings.h"
#include "settings/operations/Operations.h"
#include "support/DeviceTest.h"
#include "support/Examples.h"

namespace velmor {
namespace {

class WholeLine : public DeviceTest {
protected:
    WholeLine() : DeviceTest(sim::Protocol::kD) {
        UseExamples();
        fSettings.Load("VelmorSettings.xml");
    }

    const BuildSettings& Build() { return *fSettings.GetBuildSettings("T2-ARV"); }

    template <typename Class>
    const Class& Step(size_t index) {
        return OperationAt<Class>(Build(), index);
    }

    const DeviceROMSpecification& ROMOfStep(size_t index) {
        return Step<UpdateDeviceROMSettings>(index).GetDeviceROMSpecification();
    }

    void MoveToFProtocol() {
        dDeviceProgrammer device(&fConnection);
        DeviceVersion recovery, main;
        device.ReadDeviceROMVersions(recovery, main);
        EXPECT_EQ(recovery.fPublished.fPartnerId, Step<VerifyDeviceTypeSettings>(0).GetPublishedPartnerId());
        EXPECT_EQ(recovery.fPublished.fHardwareId, Step<VerifyDeviceTypeSettings>(0).GetPublishedHardwareId());

        device.ForceRecoveryMode();
        AwaitReturn();
        EXPECT_EQ(device.GetDeviceMode(), ROMType::kRecovery);

        const auto& rom = Step<ActivateFProtocolSettings>(1).GetDeviceROMSpecification();
        device.SysDeviceROM(rom.GetImage(), rom.GetImageLength());
        AwaitReturn();
        EXPECT_EQ(fDevice.Snapshot().fMemory.fRamRom, ToBytes(ReadFile("images/programmer.rom")));
    }

    void WriteImages(DeviceProgrammer& device) {
        device.FlashDeviceROM(ROMOfStep(2).GetImage(), ROMOfStep(2).GetImageLength());
        device.FlashDeviceROM(ROMOfStep(3).GetImage(), ROMOfStep(3).GetImageLength());
        const auto& flash = Step<UpdateDeviceFlashSettings>(4);
        device.FlashDeviceROM(flash.GetImage(), flash.GetImageLength());

        const auto& range = Step<VerifyDeviceCRCSettings>(5);
        EXPECT_EQ(device.CRCDeviceMemory(range.GetBaseAddress(), range.GetLength()), range.GetCRC());
        EXPECT_EQ(device.CRCDeviceFileSystem(), Step<VerifyFileSystemCRCSettings>(6).GetCRC());
    }

    void Personalize(DeviceProgrammer& device) {
        RadioVersion radio;
        device.ReadRadioVersion(radio);
        const IMEISettings& imeis = *Build().GetIMEISettings();
        EXPECT_EQ(device.ReadRadioIMEI(), imeis.GetUnknownIMEI().GetText());
        device.SetRadioIMEI(radio, imeis.GetBeginIMEI());
        device.AddNetPersonalizationCodes(radio, {{1, 1}, {310, 260}});

        const auto& codes = Step<SetLockCodeSettings>(9);
        device.SetEnforaPersonalizationCode(true, codes.GetOldLockCode(), codes.GetNewLockCode());
        device.SaveEnforaFactoryDefaults();
        device.SetNetPersonalizationLock(radio, codes.GetNewLockCode());
    }

    void Reboot(DeviceProgrammer& device) {
        device.RebootDevice(true);
        AwaitReturn();
        device.NotifyDeviceReconnect();
    }

    ProgrammerSettings fSettings;
};

TEST_F(WholeLine, TurnsAnOldDeviceIntoAFinishedHandset) {
    Connect();
    ASSERT_EQ(fConnection.GetDeviceKind(), DeviceKind::kDDevice);
    MoveToFProtocol();
    ASSERT_EQ(fConnection.GetDeviceKind(), DeviceKind::kFDevice);

    fDeviceProgrammer device(&fConnection);
    WriteImages(device);
    Reboot(device);
    Personalize(device);
    device.RemoveAltROM();
    Reboot(device);

    DeviceVersion running, recovery, main;
    device.GetActiveRomVersion(running);
    device.ReadDeviceROMVersions(recovery, main);
    EXPECT_TRUE(ROMOfStep(2).GetDeviceVersion().IsEqualTo(recovery));
    EXPECT_TRUE(ROMOfStep(3).GetDeviceVersion().IsEqualTo(main));
    EXPECT_TRUE(ROMOfStep(3).GetDeviceVersion().IsEqualTo(running));
    EXPECT_EQ(device.ReadRadioIMEI(), "00440000100000");

    const sim::Model handset = fDevice.Snapshot();
    EXPECT_EQ(handset.fMemory.fRecoveryRom, ToBytes(ReadFile("images/recovery.rom")));
    EXPECT_EQ(handset.fMemory.fMainRom, ToBytes(ReadFile("images/main.rom")));
    EXPECT_EQ(handset.fMemory.fFileSystem, ToBytes(ReadFile("images/filesystem.img")));
    EXPECT_FALSE(handset.fMemory.fHasAltRom);
    EXPECT_THAT(handset.fRadio.fNetworks, ElementsAre(std::pair(1, 1), std::pair(310, 260)));
    EXPECT_TRUE(handset.fRadio.fLocked);
    EXPECT_EQ(handset.fRadio.fLockCode, "73019264");

    const std::string log = LogText();
    EXPECT_EQ(CountOf(log, "FlashDeviceROM: Upload complete"), 3u);
    EXPECT_EQ(CountOf(log, "fDeviceProgrammer: f protocol device online"), 3u);
    EXPECT_THAT(log, HasSubstr(R"(SendModemCommand: at+clck="pn",1,"******")"));
    EXPECT_THAT(log, Not(testing::ContainsRegex("73019264|example-password|Fail compar")));
}

}  // namespace
}  // namespace velmor
