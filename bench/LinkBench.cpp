#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "core/Text.h"
#include "device/f/fDeviceProgrammer.h"
#include "device/transport/fTransport.h"
#include "platform/Descriptor.h"
#include "simulator/SimulatedDevice.h"

namespace velmor {
namespace {

// A simulated f device on a bus of its own.
struct Rig {
    Rig() {
        std::filesystem::create_directory("bus");
        setenv("TARROW_VIRTUAL_BUS", "bus", 1);
        fDevice.Plug();
    }

    TarrowConnection* Connect() {
        while (fConnection.GetConnectionState() != ConnectionState::kConnectedTarrowState) {
            fConnection.PollConnection();
        }
        return &fConnection;
    }

    void RequireFlashed(benchmark::State& state, const sim::Bytes& image) {
        if (!fDevice.With([&](const sim::Model& model) { return model.fMemory.fMainRom == image; })) {
            state.SkipWithError("the device does not hold the image");
        }
        state.SetBytesProcessed(state.iterations() * std::ssize(image));
    }

    sim::SimulatedDevice fDevice{"bus/device.sock", sim::Protocol::kF};
    TarrowConnection fConnection{0};
};

// The yardstick: one thread on the bare socket, which sends each message and waits for its ACK.
class BareLink {
public:
    BareLink() {
        const sockaddr_un address{AF_UNIX, "bus/device.sock"};
        if (connect(fSocket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::system_error(errno, std::generic_category());
        }
    }

    void Flash(ByteView image) {
        const std::string command = FormatText("flash 0x%zx", image.size());
        Send(0, sim::Builder().Number(command.size(), 1).Build());
        Send(0, sim::Builder().Text(command).Build());
        for (size_t sent = 0; sent < image.size(); sent += kMaxMessageSize) {
            Send(1, image.subspan(sent, kMaxMessageSize));
        }
        const fPacket acknowledgement = fPacket::Control(PacketKind::ACK, 0, Await(PacketKind::REQUEST).GetId());
        send(fSocket.Get(), acknowledgement.fBytes.data(), kPacketSize, 0);
    }

private:
    void Send(int channel, ByteView message) {
        const ByteView packets = fPacket::EncodeMessage(channel, ++fId, message, fBuffer);
        send(fSocket.Get(), packets.data(), packets.size(), 0);
        Await(PacketKind::ACK);
    }

    fPacket Await(PacketKind kind) {
        fPacket packet;
        while (recv(fSocket.Get(), packet.fBytes.data(), kPacketSize, 0) > 0 && packet.GetKind() != kind) {
        }
        return packet;
    }

    Descriptor fSocket{socket(AF_UNIX, SOCK_SEQPACKET, 0)};
    fPacket::MessageBuffer fBuffer{};
    uint16_t fId = 0;
};

void UploadByProgrammer(benchmark::State& state) {
    const sim::Bytes image = sim::MakeRomImage({}, state.range() << 20);
    Rig rig;
    fDeviceProgrammer programmer(rig.Connect());
    for (auto _ : state) {
        programmer.FlashDeviceROM(image.data(), static_cast<int32_t>(image.size()));
    }
    rig.RequireFlashed(state, image);
}

void UploadByBareLoop(benchmark::State& state) {
    const sim::Bytes image = sim::MakeRomImage({}, state.range() << 20);
    Rig rig;
    BareLink link;
    for (auto _ : state) {
        link.Flash(image);
    }
    rig.RequireFlashed(state, image);
}

// The CPU column is what the whole process spends while a command waits a second for a device that says nothing.
void WaitOnQuietDevice(benchmark::State& state) {
    Rig rig;
    const fDeviceProgrammer programmer(rig.Connect());
    for (auto _ : state) {
        char byte = 0;
        f_read_sane(kCommandChannel, &byte, 1, 1000);
    }
}

BENCHMARK(UploadByProgrammer)->Name("Upload/FlashDeviceROM")->ArgName("MiB")->Arg(32)->Arg(64)->UseRealTime();
BENCHMARK(UploadByBareLoop)->Name("Upload/bare-loop")->ArgName("MiB")->Arg(32)->UseRealTime();
BENCHMARK(WaitOnQuietDevice)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace velmor
