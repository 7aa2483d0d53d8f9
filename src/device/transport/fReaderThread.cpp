#include "device/transport/fLink.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;

// Says when the link opens and closes, but falls silent over a link that keeps doing so without ever bringing a packet.
class OpenReporter {
public:
    void OnOpened() {
        if (fState == State::kSettled) {
            f_log("USB opened.\n");
            fState = State::kNoPacketYet;
        } else if (fState == State::kNoPacketYet) {
            f_log("USB cycling...\n");
            fState = State::kCycling;
        }
    }

    void OnPacket() {
        if (fState == State::kCycling) {
            f_log("USB opened.\n");
        }
        fState = State::kSettled;
    }

    void OnLost() const {
        if (fState != State::kCycling) {
            f_log("USB closed.\n");
        }
    }

private:
    enum class State { kSettled, kNoPacketYet, kCycling };
    State fState = State::kSettled;
};

// False, and early, when the thread has been told to end.
bool Pause(fLink& link, std::chrono::milliseconds time) {
    return !link.f_running.WaitFor(false, time);
}

bool AwaitDevice(fLink& link) {
    if (!link.CanOpen()) {
        f_log("USB open failed. Will keep re-trying...\n");
    }
    while (!link.CanOpen()) {
        if (!Pause(link, 1s)) {
            return false;
        }
    }
    return true;
}

void OnRemoteReset(fLink& link) {
    link.fChannels.CloseAll();
    f_log("*** remote disconnect ***\n");
    if (Pause(link, 1s)) {
        link.fChannels.ResetAll();
    }
}

void ServeLink(fLink& link, OpenReporter& reporter) {
    // In this order, so that the host's first command meets a clean link at both ends.
    link.fChannels.ResetAll();
    link.f_link_up = true;
    f_send_control(0, PacketKind::RESET, 0);
    ui_online();

    for (fPacket packet; link.Read(packet);) {
        reporter.OnPacket();
        if (packet.GetKind() == PacketKind::RESET && packet.GetChannel() < kChannelCount) {
            OnRemoteReset(link);
        } else {
            link.fChannels.HandlePacket(packet);
        }
    }

    ui_offline();
    link.f_link_up = false;
    link.fChannels.CloseAll();
}

}  // namespace

void RunReaderThread(fLink& link) {
    f_log("**************************** readerthread starting");
    OpenReporter reporter;
    while (link.f_running.Get()) {
        if (!AwaitDevice(link)) {
            return;
        }
        reporter.OnOpened();
        ServeLink(link, reporter);
        reporter.OnLost();
        Pause(link, 2s);
    }
    f_log("**************************** readerthread exiting");
}

}  // namespace velmor
