#include <algorithm>

#include "simulator/Firmware.h"

namespace velmor::sim {
namespace {

constexpr size_t kPayloadSize = 56;
constexpr uint16_t kDataChannel = 1;

enum Status : uint16_t { kOk = 0, kError = 1, kUnsupported = 3 };

std::string CodeAt(ByteSpan packet, size_t offset) {
    const ByteSpan code = packet.subspan(offset, 4);
    return {code.rbegin(), code.rend()};
}

uint32_t Argument(ByteSpan request, size_t index) {
    return NumberAt(request, 12 + 4 * index, 4);
}

class DFirmware final : public Firmware {
public:
    DFirmware(Model& model, Board& board) : fModel(model), fBoard(board) {}

    Bytes GetUsualGreeting() const override { return Builder().Code("%ACK").Code("NOOP").BuildPacket(); }

    void OnPacket(ByteSpan packet) override {
        if (CodeAt(packet, 0) == "%RPC") {
            OnCall(packet);
        } else if (CodeAt(packet, 0) == "%IOC" && NumberAt(packet, 4, 2) == kDataChannel && fIncoming) {
            const ByteSpan payload = packet.subspan(8, std::min<size_t>(NumberAt(packet, 6, 2), kPayloadSize));
            fIncoming->fImage.insert(fIncoming->fImage.end(), payload.begin(), payload.end());
            RunImageIfComplete();
        }
    }

private:
    struct IncomingImage {
        uint32_t fLength;
        uint32_t fChecksum;
        Bytes fImage;
    };

    void OnCall(ByteSpan request) {
        const std::string call = CodeAt(request, 4);
        fModel.fHistory.fCommands.push_back(call);
        fIncoming.reset();
        if (call == "DUCK" && Argument(request, 0) == fModel.fDuckGuard) {
            fBoard.LeaveBus(Rom::kRecovery);
            return;
        }

        Bytes data;
        const Status status = Execute(call, request, data);
        std::vector<Bytes> packets{
            Builder().Code("%ACK").Code(call).Number(NumberAt(request, 8, 2), 2).Number(status, 2).BuildPacket()};
        for (size_t sent = 0; sent < data.size(); sent += kPayloadSize) {
            const size_t length = std::min(kPayloadSize, data.size() - sent);
            packets.push_back(MakeDDataPacket(kDataChannel, ByteSpan(data).subspan(sent, length)));
        }
        packets.push_back(Builder().Code("%ZZZ").BuildPacket());

        if (fModel.fFaults.fOnCall) {
            fModel.fFaults.fOnCall(call, packets);
        }
        fBoard.fOutbox.insert(fBoard.fOutbox.end(), packets.begin(), packets.end());
    }

    Status Execute(const std::string& call, ByteSpan request, Bytes& data) {
        if (call == "VERS") {
            data = fModel.fMemory.DescribeVersion();
        } else if (call == "INFO") {
            std::vector<uint32_t> kinds;
            while (kinds.size() < std::min(Argument(request, 0), 12u)) {
                kinds.push_back(Argument(request, 1 + kinds.size()));
            }
            data = fModel.fMemory.DescribeSystem(kinds);
        } else if (call == "IMAG") {
            fIncoming = {Argument(request, 0), Argument(request, 1), {}};
        } else if (call != "PING") {
            return call == "DUCK" ? kError : kUnsupported;
        }
        return kOk;
    }

    // A damaged image is not run: the device starts its recovery ROM instead.
    void RunImageIfComplete() {
        if (fIncoming->fImage.size() < fIncoming->fLength) {
            return;
        }
        const bool intact = Checksum(fIncoming->fImage) == fIncoming->fChecksum;
        fModel.fMemory.fRamRom = std::move(fIncoming->fImage);
        fIncoming.reset();
        fBoard.LeaveBus(intact ? Rom::kRam : Rom::kRecovery);
    }

    Model& fModel;
    Board& fBoard;
    std::optional<IncomingImage> fIncoming;
};

}  // namespace

Bytes MakeDDataPacket(uint16_t channel, ByteSpan payload) {
    return Builder().Code("%IOC").Number(channel, 2).Number(payload.size(), 2).Raw(payload).BuildPacket();
}

std::unique_ptr<Firmware> StartDFirmware(Model& model, Board& board) {
    return std::make_unique<DFirmware>(model, board);
}

}  // namespace velmor::sim
