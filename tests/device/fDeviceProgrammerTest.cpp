#include "core/Text.h"
#include "device/f/ConsoleCapture.h"
#include "device/f/ModemPort.h"
#include "device/transport/fTransport.h"
#include "support/FDeviceTest.h"

namespace velmor {
namespace {

using Operation = std::function<void(DeviceProgrammer&)>;

class FProgrammer : public FDeviceTest {
protected:
    std::string Failure(const Operation& operation) {
        return FailureOf([&] { operation(*fProgrammer); });
    }

    std::string FlashFailure() {
        return FailureOf([&] { fProgrammer->FlashDeviceROM(fImage.data(), fSize); });
    }

    void ConsoleSays(const std::vector<std::string>& messages) {
        OnCommand([messages](sim::Answer& answer) { answer.fConsole = messages; });
    }

    const int32_t fSize = 20'000;
    const Bytes fImage = sim::MakeRomImage({sim::Protocol::kF, false, 7, 1, 300}, fSize);
};

TEST_F(FProgrammer, ReadsTheVersionsOfTheRunningAndTheStoredROMs) {
    DeviceVersion active, recovery, main;
    fProgrammer->GetActiveRomVersion(active);
    fProgrammer->ReadDeviceROMVersions(recovery, main);

    EXPECT_EQ(active.GetVersionText() + " " + recovery.GetVersionText(), "2.3/17 1.4/12");
    EXPECT_TRUE(active.IsEqualTo(main));
    EXPECT_EQ(active.fOrigin, "velmor-sim");
    EXPECT_THAT(History().fCommands, ElementsAre("version", "sysinfo 1 2 3 4"));
}

TEST_F(FProgrammer, TellsARecoveryROMByItsFlagOrItsTag) {
    using namespace std::string_literals;
    const std::tuple<uint8_t, std::string, ROMType> cases[] = {
        {0, "", ROMType::kMain},
        {2, "", ROMType::kRecovery},
        {0, "recovery\0"s, ROMType::kRecovery},
        {0, "recovery!", ROMType::kRecovery},
        {0, "recovery", ROMType::kMain},
        {0, "Recovery\0"s, ROMType::kMain},
        {0, "recovery2\0"s, ROMType::kMain},
    };
    for (const auto& [flags, tag, type] : cases) {
        const Bytes reply = sim::Builder().Fit(24).Number(flags, 1).Fit(64).Text(tag).Build();
        OnCommand([reply](sim::Answer& answer) { answer.fData = reply; });
        EXPECT_EQ(fProgrammer->GetDeviceMode(), type) << tag;
    }
}

TEST_F(FProgrammer, RefusesVersionDataThatIsShortOrComesWithAFailure) {
    const Operation readMode = [](auto& device) { device.GetDeviceMode(); };
    const Operation readVersions = [](auto& device) {
        DeviceVersion recovery, main;
        device.ReadDeviceROMVersions(recovery, main);
    };
    OnCommand([](sim::Answer& answer) { answer.fData->resize(63); });
    EXPECT_EQ(Failure(readMode), "DeviceException: Not enough udata for component_version");
    EXPECT_EQ(Failure(readVersions), "DeviceException: Not enough udata for component_version");
    ReplyWith("-1");
    EXPECT_EQ(Failure(readMode),
              "DeviceException: fDeviceProgrammer::GetActiveRomVersion - error sending version command");
    EXPECT_EQ(Failure(readVersions),
              "DeviceException: fDeviceProgrammer::ReadDeviceROMVersions - error sending sysinfo command");
}

TEST_F(FProgrammer, ATextCommandFailsOnANegativeReplyOnly) {
    const std::tuple<const char*, std::string, Operation> cases[] = {
        {"erase_nvmem", "EraseRadioNVMem", &DeviceProgrammer::EraseRadioNVMem},
        {"halt", "HaltDevice", &DeviceProgrammer::HaltDevice},
        {"recover", "ForceRecoveryMode", &DeviceProgrammer::ForceRecoveryMode},
        {"reboot", "RebootDevice", [](auto& device) { device.RebootDevice(false); }},
        {"rebootq", "RebootDevice", [](auto& device) { device.RebootDevice(true); }},
        {"poweroff", "PowerOffDevice", &DeviceProgrammer::PowerOffDevice},
        {"rmalt", "RemoveAltROM", &DeviceProgrammer::RemoveAltROM},
        {"erase_zelmo_imei", "EraseZelmoIMEI", &DeviceProgrammer::EraseZelmoIMEI},
    };
    for (const auto& [command, name, operation] : cases) {
        ReplyWith("3");
        EXPECT_EQ(Failure(operation), "no exception");
        EXPECT_THAT(History().fCommands, ElementsAre(command));
        EXPECT_THAT(LogText(), HasSubstr(name + " - err: 3\n"));
        NextDevice();
        ReplyWith("-1");
        EXPECT_EQ(Failure(operation), "DeviceException: fDeviceProgrammer::" + name + " - error sending command");
        NextDevice();
    }
}

TEST_F(FProgrammer, RunsAnImageFromRAMAndThenRebootsIntoRecovery) {
    fProgrammer->SysDeviceROM(fImage.data(), fSize);
    AwaitReturn();
    fProgrammer->NotifyDeviceReconnect();
    DeviceVersion active, recovery, main;
    fProgrammer->GetActiveRomVersion(active);
    fProgrammer->ReadDeviceROMVersions(recovery, main);
    EXPECT_EQ(active.GetVersionText() + " " + main.GetVersionText(), "7.1/300 2.3/17");

    fProgrammer->ForceRecoveryMode();
    AwaitReturn();
    fProgrammer->NotifyDeviceReconnect();
    EXPECT_EQ(fProgrammer->GetDeviceMode(), ROMType::kRecovery);
}

TEST_F(FProgrammer, WritesAFileSystemShorterThanTheLoggedPrefixes) {
    const Bytes image = RandomBytes(5000);
    fProgrammer->FlashDeviceFileSystem(image.data(), 5000);
    EXPECT_EQ(fDevice.Snapshot().fMemory.fFileSystem, image);
    EXPECT_EQ(fProgrammer->CRCDeviceFileSystem(), sim::Checksum(image));
    EXPECT_THAT(LogText(), HasSubstr(FormatText("0x1000: 0x%x\n0x8000: 0x%x\n", sim::Checksum({image.data(), 4096}),
                                                sim::Checksum(image))));
}

TEST_F(FProgrammer, RefusesAnUnfitImageBeforeSendingAnything) {
    const uint8_t* rom = fImage.data();
    const std::pair<Operation, const char*> cases[] = {
        {[&](auto& d) { d.SysDeviceROM(nullptr, 1); }, "fDeviceProgrammer::SysDeviceROM - invalid image buffer"},
        {[&](auto& d) { d.FlashDeviceROM(rom, 0); }, "fDeviceProgrammer::FlashDeviceROM - invalid image buffer"},
        {[&](auto& d) { d.FlashDeviceROM(rom, fSize - 1); }, "VerifySquashImage: TestSquashImage returned error!!"},
        {[&](auto& d) { d.FlashDeviceFileSystem(rom, -1); }, ": FlashDeviceFileSystem - invalid image buffer"},
        {[&](auto& d) { d.FlashDeviceFileSystem(rom, fSize); }, "Attempt to flash a squash image!!!"},
    };
    for (const auto& [operation, message] : cases) {
        EXPECT_THAT(Failure(operation), testing::EndsWith(message));
    }
    EXPECT_EQ(History().fWrites, 0u);
}

TEST_F(FProgrammer, AnUploadStopsTheModemPortFirstAndSucceedsOnlyOnAReplyOfZero) {
    EnableModemPort();
    for (const char* reply : {"1", "-1"}) {
        ReplyWith(reply);
        EXPECT_EQ(FlashFailure(),
                  "DeviceException: fDeviceProgrammer::FlashDeviceROM - f_upload_command_raw returned err");
    }
    EXPECT_THAT(History().fCommands, ElementsAre("modemport start", "modemport stop", "flash 0x4e20", "flash 0x4e20"));
}

TEST_F(FProgrammer, ResetsTheLinkAndTakesNothingThatWasMeantForAnEarlierStation) {
    fProgrammer.reset();
    std::atomic<int> sent = 0;
    sim::Faults faults;
    faults.fOnSend = [&](const sim::Message&) {
        ++sent;
        return sim::Delivery::kSend;
    };
    SetFaults(faults);
    fDevice.SendMessage(kBulkChannel, {});
    fDevice.SendMessage(kCommandChannel, {1, '0'});
    EXPECT_TRUE(Eventually([&] { return sent >= 2; }));
    SetFaults({});

    fProgrammer.emplace(&fConnection);
    EXPECT_THAT(History().fControlPackets, testing::Contains("RESET 0 0"));
    DeviceVersion recovery, main;
    fProgrammer->ReadDeviceROMVersions(recovery, main);
    EXPECT_EQ(recovery.GetVersionText(), "1.4/12");
    ReplyWith("-1");
    EXPECT_THAT(FlashFailure(), HasSubstr("f_upload_command_raw returned err"));
}

TEST_F(FProgrammer, LostAndRepeatedMessagesLeaveAnUploadIntact) {
    sim::Faults faults;
    faults.fOnReceive = [count = 0](const sim::Message&) mutable {
        ++count;
        return count == 2 || count == 6 ? sim::Reception::kLoseAck
               : count == 4             ? sim::Reception::kLose
                                        : sim::Reception::kTake;
    };
    faults.fOnSend = [count = 0](const sim::Message&) mutable {
        return std::array{sim::Delivery::kLose, sim::Delivery::kLoseAck, sim::Delivery::kSend}[count++ % 3];
    };
    SetFaults(faults);
    fProgrammer->FlashDeviceROM(fImage.data(), fSize);
    EXPECT_EQ(fDevice.Snapshot().fMemory.fMainRom, fImage);
    EXPECT_EQ(fProgrammer->CRCDeviceMemory(sim::Memory::kMainBase, fSize), sim::Checksum(fImage));
}

TEST_F(FProgrammer, AnUnplugAtAnyWriteFailsTheOperationAndTheNextDeviceWorks) {
    // The writes before the reply: the command's two, then three pieces or the acknowledgements of two messages.
    const std::pair<Operation, int> cases[] = {
        {[&](auto& device) { device.FlashDeviceROM(fImage.data(), fSize); }, 5},
        {&DeviceProgrammer::GetDeviceMode, 4},
    };
    for (const auto& [operation, writes] : cases) {
        for (int taken = 0; taken < writes; ++taken) {
            sim::Faults faults;
            faults.fUnplugAfterWrites = taken;
            faults.fOnSend = [](const sim::Message& message) {
                return message.fChannel == kCommandChannel ? sim::Delivery::kLose : sim::Delivery::kSend;
            };
            SetFaults(faults);
            EXPECT_THAT(Failure(operation), testing::StartsWith("DeviceException: fDeviceProgrammer::")) << taken;
            NextDevice();
        }
    }
    EXPECT_EQ(FlashFailure(), "no exception");
}

TEST_F(FProgrammer, AnUnplugOrAResetInPlaceOfTheReplyFailsTheOperation) {
    for (const sim::Delivery delivery : {sim::Delivery::kUnplugHalfway, sim::Delivery::kReset}) {
        sim::Faults faults;
        faults.fOnSend = [delivery](const sim::Message&) { return delivery; };
        SetFaults(faults);
        EXPECT_THAT(FlashFailure(), HasSubstr("f_upload_command_raw returned err"));
        NextDevice();
    }
}

TEST_F(FProgrammer, TakesAMemoryChecksumOnlyWhenItIsWhole) {
    const std::pair<std::vector<std::string>, uint32_t> cases[] = {
        {{"busy\r\n", "adler32 =\r\n1f\r\n"}, 0x1F},
        {{"adler32 = 0x123456", "78"}, 0x12345678},
        {{"adler32 = fe", "dcba98"}, 0xFEDCBA98},
        {{std::string(8192, 'x'), "adler32 = 2a"}, 0x2A},
    };
    for (const auto& [messages, checksum] : cases) {
        // The last message is held back until the first look has been taken.
        sim::Faults faults;
        faults.fOnSend = [last = ToBytes(messages.back()), lost = false](const sim::Message& message) mutable {
            return message.fData == last && !std::exchange(lost, true) ? sim::Delivery::kLose : sim::Delivery::kSend;
        };
        SetFaults(faults);
        ConsoleSays(messages);
        EXPECT_EQ(fProgrammer->CRCDeviceMemory(0x80, 0x1000), checksum);
    }
    EXPECT_EQ(History().fCommands.back(), "checksum 0x80 0x1000");
}

TEST_F(FProgrammer, AMemoryChecksumThatAnUnplugCutsShortIsNotTaken) {
    sim::Faults faults;
    faults.fOnSend = [attempts = 0](const sim::Message& message) mutable {
        if (message.fData != ToBytes("dcba98")) {
            return sim::Delivery::kSend;
        }
        return ++attempts < 3 ? sim::Delivery::kLose : sim::Delivery::kUnplugHalfway;  // By then the reply is through.
    };
    SetFaults(faults);
    ConsoleSays({"adler32 = fe", "dcba98"});
    EXPECT_THROW(fProgrammer->CRCDeviceMemory(0, 1), DeviceException);
}

TEST_F(FProgrammer, AMemoryChecksumThatIsRefusedOrNeverReportedFails) {
    EXPECT_EQ(Failure([](auto& device) { device.CRCDeviceMemory(0x80000000, 1); }),
              "DeviceException: fDeviceProgrammer::CRCDeviceMemory - error sending checksum command");

    AppendConsoleCapture(2, "adler32 = 1\n", 12);  // Not listened to: the capture is off again.
    ConsoleSays({"adler32 = none\n"});
    EXPECT_EQ(Failure([](auto& device) { device.CRCDeviceMemory(0, 1); }),
              "DeviceException: fDeviceProgrammer::CRCDeviceMemory - timeout waiting for crc reply");
}

TEST_F(FProgrammer, AFileSystemChecksumMayBeAnyReplyButMinusTwo) {
    ReplyWith("-5");
    EXPECT_EQ(fProgrammer->CRCDeviceFileSystem(), 0xFFFFFFFB);
    ReplyWith("-2");
    EXPECT_EQ(Failure(&DeviceProgrammer::CRCDeviceFileSystem),
              "DeviceException: fDeviceProgrammer::CRCDeviceFileSystem - error sending checksumfs command");
}

size_t CountEntries(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST_F(FProgrammer, RepeatedRebootsAndRestartsLeaveNoThreadsOrDescriptors) {
    const size_t threads = CountEntries("/proc/self/task");
    const size_t descriptors = CountEntries("/proc/self/fd");
    for (int round = 0; round < 5; ++round) {
        fProgrammer->RebootDevice(true);
        AwaitReturn();
        fProgrammer->NotifyDeviceReconnect();
        fProgrammer->NotifyDeviceReconnect();  // This time over a live link.
        EXPECT_EQ(fProgrammer->GetDeviceMode(), ROMType::kMain);
    }
    EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") <= threads; }));
    EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);

    fProgrammer.reset();
    EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") < threads; }));
}

TEST_F(FProgrammer, AFailedLinkWaitLeavesNoLinkAndNoListener) {
    fProgrammer.reset();
    ReplyWith("1");
    EXPECT_EQ(FailureOf([&] { fProgrammer.emplace(&fConnection); }),
              "DeviceException: timeout waiting for f to come online");
    EXPECT_FALSE(f_is_link_up());

    ClearLog();
    fDevice.Unplug();
    PollUntil(ConnectionState::kNoTarrowState);
    EXPECT_THAT(LogText(), Not(HasSubstr("NotifyDeviceDisconnect")));

    EXPECT_EQ(FailureOf([&] { fProgrammer.emplace(&fConnection); }),
              "DeviceException: Timeout waiting for f to come online");
    NextDevice();
    EXPECT_EQ(fProgrammer->GetDeviceMode(), ROMType::kMain);
}

}  // namespace
}  // namespace velmor
