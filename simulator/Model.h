#pragma once

#include <chrono>
#include <deque>
#include <functional>

#include "simulator/Memory.h"
#include "simulator/Radio.h"

namespace velmor::sim {

using Clock = std::chrono::steady_clock;

/// What the device sends when a station has opened it.
enum class Greeting {
    kUsual,    ///< A RESET from the f firmware, a no-op reply from the d firmware.
    kZeros,    ///< 64 zero bytes.
    kWarning,  ///< A d data packet that says that the device does not speak the d protocol.
    kLogText,  ///< A d data packet with other text.
    kProbed,   ///< Nothing until the station has written; then the usual packet.
    kNone,
};

/// One message of the f protocol.
struct Message {
    uint8_t fChannel = 0;
    uint16_t fId = 0;
    Bytes fData;
};

/// What the f firmware does with a message from the station.
enum class Reception { kTake, kLose, kLoseAck, kRefuse, kReset };

/// What becomes of one attempt to send a message to the station.
enum class Delivery { kSend, kLose, kLoseAck, kReset, kUnplugHalfway };

/// What the f firmware answers a command with, in the order of sending.
struct Answer {
    std::vector<std::string> fConsole;
    std::optional<Bytes> fData;
    std::string fReply = "0";
    bool fLengthApart = false;  ///< The reply's length byte travels in a message of its own.
};

/// The ways in which the device can be made to misbehave. The functions run on the device's thread.
struct Faults {
    /// The device takes this many further writes of the station, and is pulled out at the next one.
    std::optional<int> fUnplugAfterWrites;

    /// May change the packets that answer a d call.
    std::function<void(const std::string& call, std::vector<Bytes>& packets)> fOnCall;

    std::function<Reception(const Message&)> fOnReceive;
    std::function<Delivery(const Message&)> fOnSend;
    std::function<void(const std::string& command, Answer&)> fOnCommand;

    /// May change all that the radio sends for a command, its echo included.
    std::function<void(const std::string& command, std::string& output)> fOnRadioOutput;
    /// The radio pauses for `fRadioPause` once it has sent this text, and then forgets it.
    std::string fRadioPausesAfter;
    std::chrono::milliseconds fRadioPause{0};
};

/// What the device has been through, for a test to look at.
struct History {
    std::vector<std::string> fCommands;  ///< The d calls and f commands.
    std::vector<std::string> fRadioCommands;
    std::vector<std::string> fControlPackets;  ///< The station's, as "RESET 0 0" or "ACK 6 12": kind, channel and id.
    size_t fWrites = 0;
};

/// Everything that outlasts a restart of the device.
struct Model {
    Model(Protocol protocol, RadioKind radio) : fMemory(protocol), fRadio(radio) {}

    Memory fMemory;
    Radio fRadio;
    Greeting fGreeting = Greeting::kUsual;
    uint32_t fDuckGuard = TARROW_DUCK_GUARD;  ///< The d firmware refuses DUCK with any other argument.
    Faults fFaults;
    History fHistory;
};

}  // namespace velmor::sim
