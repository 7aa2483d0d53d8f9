#include "simulator/SimulatedDevice.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace velmor::sim {
namespace {

constexpr int kTickMs = 2;
constexpr std::chrono::milliseconds kRestartTime(100);
constexpr std::chrono::seconds kLongestGoodbye(2);

Bytes TextPacket(std::string_view text) {
    return MakeDDataPacket(0, Builder().Text(text).Build());
}

}  // namespace

SimulatedDevice::SimulatedDevice(std::filesystem::path socket, Protocol protocol, RadioKind radio)
    : fSocket(std::move(socket)),
      fWakeEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      fModel(protocol, radio),
      fThread([this] { Run(); }) {}

SimulatedDevice::~SimulatedDevice() {
    With([this](Model&) { fStopping = true; });
    Wake();
    fThread.join();
    close(fWakeEvent);
}

void SimulatedDevice::Plug() {
    const std::lock_guard lock(fLock);
    Start();
    Wake();
}

void SimulatedDevice::Unplug() {
    const std::lock_guard lock(fLock);
    fPort.reset();
    fBackAt.reset();
    Wake();
}

void SimulatedDevice::SendPacket(Bytes packet) {
    const std::lock_guard lock(fLock);
    fBoard.fOutbox.push_back(std::move(packet));
    Wake();
}

void SimulatedDevice::SendMessage(uint8_t channel, const Bytes& data) {
    const std::lock_guard lock(fLock);
    fFirmware->SendMessage(channel, data);
    Wake();
}

void SimulatedDevice::Wake() const {
    eventfd_write(fWakeEvent, 1);
}

void SimulatedDevice::Run() {
    std::unique_lock lock(fLock);
    while (!fStopping) {
        const bool busy = Step();
        const short events = fPort && fPort->IsOpen() && !fBoard.fOutbox.empty() ? POLLIN | POLLOUT : POLLIN;
        std::array<pollfd, 2> watched{{{fWakeEvent, POLLIN, 0}, {fPort ? fPort->GetDescriptor() : -1, events, 0}}};

        lock.unlock();
        poll(watched.data(), watched.size(), busy ? kTickMs : -1);
        if (eventfd_t count = 0; watched[0].revents != 0) {
            eventfd_read(fWakeEvent, &count);
        }
        lock.lock();
    }
}

// Does all that can be done now. True while something waits for time to pass.
bool SimulatedDevice::Step() {
    if (fBackAt && Clock::now() >= *fBackAt) {
        Start();
    }
    if (!fPort) {
        return fBackAt.has_value();
    }

    if (fPort->Accept()) {
        Greet();
    }
    if (const auto write = fPort->Receive(); write && !fBoard.fLeaving) {
        OnWrite(*write);
    }
    const bool busy = fFirmware->OnTime();
    while (!fBoard.fOutbox.empty() && fPort->Send(fBoard.fOutbox.front())) {
        fBoard.fOutbox.pop_front();
    }
    if (fBoard.fLeaving) {
        LeaveBusWhenHeard();
    }
    return busy || fBoard.fLeaving;
}

void SimulatedDevice::Start() {
    fBoard = {};
    fLeaveBy.reset();
    fBackAt.reset();
    fModel.fRadio.fCalibrationUnlocked = false;
    const bool speaksD = fModel.fMemory.GetProtocol() == Protocol::kD;
    fFirmware = speaksD ? StartDFirmware(fModel, fBoard) : StartFFirmware(fModel, fBoard);
    fPort.emplace(fSocket);
}

void SimulatedDevice::Greet() {
    fAwaitingProbe = fModel.fGreeting == Greeting::kProbed;
    switch (fModel.fGreeting) {
        case Greeting::kUsual:
            fBoard.fOutbox = {fFirmware->GetUsualGreeting()};
            break;
        case Greeting::kZeros:
            fBoard.fOutbox = {Bytes(kPacketBytes)};
            break;
        case Greeting::kWarning:
            fBoard.fOutbox = {TextPacket("<< This device does not support the old D2 protocol >>")};
            break;
        case Greeting::kLogText:
            fBoard.fOutbox = {TextPacket("Tarrow is starting\r\n")};
            break;
        case Greeting::kProbed:
        case Greeting::kNone:
            break;
    }
}

void SimulatedDevice::OnWrite(ByteSpan write) {
    ++fModel.fHistory.fWrites;
    if (auto& countdown = fModel.fFaults.fUnplugAfterWrites; countdown && (*countdown)-- == 0) {
        countdown.reset();
        fBoard.LeaveBus(std::nullopt);
        return;
    }
    if (std::exchange(fAwaitingProbe, false)) {
        fBoard.fOutbox.push_back(fFirmware->GetUsualGreeting());
    }
    for (; write.size() >= kPacketBytes; write = write.subspan(kPacketBytes)) {
        fFirmware->OnPacket(write.first(kPacketBytes));
    }
}

// On a real bus a packet has been sent only once the host has taken it, so the device waits for that.
void SimulatedDevice::LeaveBusWhenHeard() {
    fLeaveBy = fLeaveBy.value_or(Clock::now() + kLongestGoodbye);
    if ((!fBoard.fOutbox.empty() || !fPort->IsDrained()) && Clock::now() < *fLeaveBy) {
        return;
    }
    fPort.reset();
    if (fBoard.fNextRom) {
        fModel.fMemory.Boot(*fBoard.fNextRom);
        fBackAt = Clock::now() + kRestartTime;
    }
}

}  // namespace velmor::sim
