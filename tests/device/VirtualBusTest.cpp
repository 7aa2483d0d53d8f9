// The peer for the virtual bus, and what only that driver does.

#include <csignal>
#include <future>

#include "device/usb/tarrowusb.h"
#include "simulator/BusPort.h"
#include "support/UsbPeer.h"

namespace velmor {
namespace {

// Longer than a socket address can hold.
const std::string kBus = "bus-" + std::string(120, 'x');

class VirtualPeer final : public UsbPeer {
public:
    explicit VirtualPeer(int position) : fPort(kBus + "/" + std::to_string(100 + position) + ".sock") {}

    void Send(const Bytes& packet) override {
        fPort.Accept();
        EXPECT_TRUE(fPort.Send(packet));
    }

    std::vector<Bytes> GetWrites() override {
        fPort.Accept();
        while (const auto write = fPort.Receive()) {
            fWrites.emplace_back(write->begin(), write->end());
        }
        return fWrites;
    }

    void StopListening() override {}  // It only ever listens in GetWrites.

private:
    sim::BusPort fPort;
    std::vector<Bytes> fWrites;
};

TEST(VirtualBus, CountsUpToTwentySocketsWithoutConnectingToThem) {
    setenv("TARROW_VIRTUAL_BUS", "bus", 1);
    EXPECT_EQ(CountTarrows(), 0);

    std::filesystem::create_directory("bus");
    WriteFile("bus/file.sock", "");
    const sim::BusPort otherName("bus/device.socket");
    sim::BusPort device("bus/device.sock");
    EXPECT_EQ(CountTarrows(), 1);
    EXPECT_FALSE(device.Accept());

    std::vector<std::unique_ptr<UsbPeer>> peers;
    for (int position = 0; position < 21; ++position) {
        peers.push_back(PlugUsbPeer(position));
    }
    EXPECT_EQ(CountTarrows(), 20);
}

// Not for libusb under umockdev, where a signal can fail a request that a kernel would never let it interrupt.
TEST(VirtualBus, ASignalDoesNotEndAWait) {
    const auto peer = PlugUsbPeer(0);
    TarrowHandle handle = OpenTarrow(0);
    std::signal(SIGUSR1, [](int) {});
    auto interrupter = std::async(std::launch::async, [reader = pthread_self()] {
        std::this_thread::sleep_for(100ms);
        pthread_kill(reader, SIGUSR1);
    });
    Bytes buffer(64);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadTarrowWithTimeout(handle, buffer.data(), 64, 400), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    CloseTarrow(handle);
}

}  // namespace

std::unique_ptr<UsbPeer> PlugUsbPeer(int position) {
    std::filesystem::create_directory(kBus);
    setenv("TARROW_VIRTUAL_BUS", kBus.c_str(), 1);
    return std::make_unique<VirtualPeer>(position);
}

}  // namespace velmor
