// What the exported functions do on either driver.

#include <future>

#include "device/usb/tarrowusb.h"
#include "support/UsbPeer.h"

namespace velmor {
namespace {

class Usb : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(fHandle, nullptr); }
    void TearDown() override { CloseTarrow(fHandle); }

    // Starts a read without a time limit, and checks that it does wait.
    std::future<int> StartWaitingRead() {
        auto read = std::async(std::launch::async, [this] { return ReadTarrow(fHandle, fBuffer.data(), 64); });
        EXPECT_EQ(read.wait_for(300ms), std::future_status::timeout);
        return read;
    }

    std::unique_ptr<UsbPeer> fPeer = PlugUsbPeer(1);
    TarrowHandle fHandle = OpenTarrow(0);
    Bytes fBuffer = Bytes(64);
    const Bytes fPacket = RandomBytes(64);
};

TEST_F(Usb, CountsDevicesAndIndexesThemInOrder) {
    EXPECT_EQ(CountTarrows(), 1);
    const auto third = PlugUsbPeer(3);
    const auto second = PlugUsbPeer(2);
    EXPECT_EQ(CountTarrows(), 3);

    TarrowHandle handle = OpenTarrow(1);
    EXPECT_EQ(WriteTarrow(handle, fPacket.data(), 64), 64);
    EXPECT_THAT(second->GetWrites(), ElementsAre(fPacket));
    CloseTarrow(handle);
}

TEST_F(Usb, RefusesABadOrBusyIndexAndLeavesTheOpenDeviceAlone) {
    for (const auto& [index, error] : {std::pair(-1, -1), {20, -1}, {0, -1}, {3, ENODEV}}) {
        errno = 0;
        EXPECT_EQ(OpenTarrow(index), nullptr);
        EXPECT_EQ(errno, error) << index;
    }
    EXPECT_EQ(TestTarrowHandle(fHandle), 0);
}

TEST_F(Usb, WritesWhileAnotherThreadWaitsToRead) {
    auto read = StartWaitingRead();
    const Bytes message = RandomBytes(8832);
    EXPECT_EQ(WriteTarrow(fHandle, message.data(), 8832), 8832);
    EXPECT_THAT(fPeer->GetWrites(), ElementsAre(message));

    fPeer->Send(fPacket);
    EXPECT_EQ(read.get(), 64);
    EXPECT_EQ(fBuffer, fPacket);
}

TEST_F(Usb, ReportsShortAndOversizedPacketsForWhatTheyAre) {
    fPeer->Send(Bytes(10));
    fPeer->Send({});
    fPeer->Send(fPacket);
    EXPECT_EQ(ReadTarrow(fHandle, fBuffer.data(), 64), 10);
    EXPECT_EQ(ReadTarrow(fHandle, fBuffer.data(), 64), 0);
    EXPECT_EQ(ReadTarrow(fHandle, fBuffer.data(), 63), -1);
    EXPECT_EQ(errno, EOVERFLOW);
}

TEST_F(Usb, ATimedReadWaitsOutItsTimeAndKeepsTheHandle) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadTarrowWithTimeout(fHandle, fBuffer.data(), 64, 400), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    EXPECT_EQ(TestTarrowHandle(fHandle), 0);
}

TEST_F(Usb, AnUnplugEndsTheReadAndFreesTheIndexForTheNextDevice) {
    auto read = StartWaitingRead();
    fPeer.reset();
    EXPECT_EQ(read.get(), -1);

    fPeer = PlugUsbPeer(2);
    TarrowHandle next = OpenTarrow(0);
    ASSERT_NE(next, nullptr);
    for (TarrowHandle stale : {fHandle, TarrowHandle{}, TarrowHandle{&next}}) {
        EXPECT_EQ(TestTarrowHandle(stale), -1);
        EXPECT_EQ(ReadTarrow(stale, fBuffer.data(), 64), -1);
        EXPECT_EQ(WriteTarrow(stale, fPacket.data(), 64), -1);
        CloseTarrow(stale);
    }
    EXPECT_EQ(TestTarrowHandle(next), 0);
    CloseTarrow(next);
}

TEST_F(Usb, ClosingEndsAnotherThreadsReadAndLetsTheDeviceBeOpenedAgain) {
    auto read = StartWaitingRead();
    CloseTarrow(fHandle);
    EXPECT_EQ(read.get(), -1);
    fHandle = OpenTarrow(0);
    EXPECT_EQ(TestTarrowHandle(fHandle), 0);
}

TEST_F(Usb, AWriteThatTheDeviceDoesNotTakeEndsByTimeOutOrByClosing) {
    const auto writeUntilFailure = [this] {
        const Bytes data(8192);
        int result = 0;
        while ((result = WriteTarrow(fHandle, data.data(), 8192)) == 8192) {
        }
        return std::pair(result, errno);
    };
    fPeer->StopListening();
    EXPECT_EQ(writeUntilFailure(), std::pair(-1, ETIMEDOUT));

    auto write = std::async(std::launch::async, writeUntilFailure);
    EXPECT_EQ(write.wait_for(300ms), std::future_status::timeout);
    CloseTarrow(fHandle);
    EXPECT_THAT(write.get().second, testing::AnyOf(ECANCELED, EBADF));
}

TEST_F(Usb, AFailedWriteGivesItsErrorCodeUnlessThatWouldReadAsSuccess) {
    fPeer.reset();
    EXPECT_EQ(TestTarrowHandle(fHandle), -1);
    EXPECT_EQ(WriteTarrow(fHandle, fPacket.data(), 64), ENODEV);
    EXPECT_EQ(WriteTarrow(fHandle, fPacket.data(), ENODEV), -1);
}

TEST_F(Usb, DebugMessagesFollowTheirSwitch) {
    const auto outputOfOpening = [this] {
        CloseTarrow(fHandle);
        testing::internal::CaptureStderr();
        setenv("VELMOR_DEBUG_OUTPUT", "1", 1);
        fHandle = OpenTarrow(0);
        unsetenv("VELMOR_DEBUG_OUTPUT");
        return testing::internal::GetCapturedStderr();
    };
    DisableDebugLog();
    EXPECT_EQ(outputOfOpening(), "");
    EnableDebugLog();
    EXPECT_THAT(outputOfOpening(), testing::MatchesRegex("[0-9:-]+  Opening index 0 with path [^\n]+\n"
                                                         "[0-9:-]+  Attempting to open file at path: [^\n]+\n"
                                                         "[0-9:-]+  CreateFile result handle: 0x[0-9a-f]+, err: 0\n"
                                                         "[0-9:-]+  opened tarrow handle 0x[0-9a-f]+ at index 0\n"));
}

}  // namespace
}  // namespace velmor
