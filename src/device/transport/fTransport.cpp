#include "device/transport/fTransport.h"

#include <cstdarg>
#include <cstdio>
#include <thread>

#include "device/transport/fLink.h"
#include "platform/Immortal.h"
#include "platform/Interrupt.h"

namespace velmor {
namespace {

constexpr uint32_t kResendIntervalMs = 1000;

struct Transport {
    fLink fShared;
    std::thread fReader;
    uint32_t fNextMessageId = 1;  // Runs on over all links of the process.
};

Transport& TheTransport() {
    static Immortal<Transport> transport;
    return *transport;
}

fLink& TheLink() {
    return TheTransport().fShared;
}

bool IsChannel(int channel) {
    return channel >= 0 && channel < kChannelCount;
}

void OnInterrupt() {
    f_stop();
    ui_shutdown();
}

bool SendMessage(int channel, ByteView message, ChannelTable::Epoch epoch) {
    fLink& link = TheLink();
    const auto id = static_cast<uint16_t>(TheTransport().fNextMessageId++);
    fPacket::MessageBuffer buffer;
    const ByteView packets = fPacket::EncodeMessage(channel, id, message, buffer);
    if (!link.fChannels.BeginSend(channel, id, epoch)) {
        return false;
    }

    // No limit: a device that is erasing its flash answers when it is done, and one that has gone closes the link.
    while (true) {
        link.Write(packets);
        switch (const SendState answer = link.fChannels.AwaitAnswer(channel, epoch, kResendIntervalMs)) {
            case SendState::kWaiting:
                break;
            case SendState::kAcknowledged:
                return true;
            case SendState::kRefused:
            case SendState::kClosed:
                return false;
            default:
                f_log("weird state %d\n", static_cast<int>(answer));
                return true;
        }
    }
}

}  // namespace

void SetFTransportConnection(TarrowConnection* connection) {
    f_stop_and_wait();
    TheLink().fConnection = connection;
}

int f_start() {
    f_stop_and_wait();
    // So that a process can exit while a link is up.
    [[maybe_unused]] static const int kRegisteredOnce = std::atexit(f_stop_and_wait);

    fLink& link = TheLink();
    link.fChannels.SetCallback(2, ui_console);
    link.fChannels.SetCallback(3, ui_console);
    link.fChannels.SetCallback(4, [](int, const char*, int) {});
    link.fWriteLock = f_sem_create(1);
    if (!link.fWriteLock) {
        std::fputs("cannot create usb sem\n", stderr);
        return -1;
    }
    if (!link.fChannels.CreateSemaphores()) {
        return -1;
    }

    try {
        ExitOnInterrupt(OnInterrupt);
        link.f_running.Set(true);
        TheTransport().fReader = std::thread(RunReaderThread, std::ref(link));
    } catch (const std::exception&) {
        std::fputs("cannot start thread\n", stderr);
        return -1;
    }
    return 0;
}

void f_stop() {
    TheLink().f_running.Set(false);
}

void f_stop_and_wait() {
    f_stop();
    if (std::thread& reader = TheTransport().fReader; reader.joinable()) {
        reader.join();
    }
}

bool f_is_link_up() {
    return TheLink().f_link_up;
}

uint32_t f_link_epoch() {
    return TheLink().fChannels.GetEpoch();
}

int f_write(int channel, const void* data, int length) {
    const ChannelTable::Epoch epoch = f_link_epoch();
    if (!IsChannel(channel) || !f_is_link_up() || length < 0) {
        return -1;
    }
    for (ByteView rest(static_cast<const uint8_t*>(data), length); !rest.empty();) {
        const ByteView message = rest.first(std::min<size_t>(rest.size(), kMaxMessageSize));
        if (!SendMessage(channel, message, epoch)) {
            return -1;
        }
        rest = rest.subspan(message.size());
    }
    return 0;
}

int f_read(int channel, void* buffer, int n) {
    if (!IsChannel(channel)) {
        return -1;
    }
    const ChannelTable::Epoch epoch = f_link_epoch();
    for (std::span room(static_cast<uint8_t*>(buffer), n < 0 ? kMaxMessageSize : n); !room.empty();) {
        const int count = TheLink().fChannels.Take(channel, room, epoch, std::nullopt);
        if (count == ChannelTable::kClosed) {
            return -1;
        }
        if (n < 0) {
            return count;
        }
        room = room.subspan(count);
    }
    return 0;
}

int f_read_sane(int channel, void* buffer, int max, uint32_t timeoutMs, const TimeStamp* deadline) {
    if (!IsChannel(channel)) {
        return -1;
    }
    const ChannelTable::Epoch epoch = f_link_epoch();
    const std::span room(static_cast<uint8_t*>(buffer), std::max(max, 0));
    int total = 0;
    while (total < max) {
        const int count = TheLink().fChannels.Take(channel, room.subspan(total), epoch, timeoutMs);
        if (count == ChannelTable::kClosed) {
            return -1;
        }
        if (count == ChannelTable::kTimedOut) {
            break;
        }
        total += count;
        if (deadline != nullptr && DeadlineExpired(*deadline)) {
            break;
        }
    }
    return total;
}

void f_discard(int channel) {
    if (IsChannel(channel)) {
        TheLink().fChannels.Discard(channel);
    }
}

void f_send_control(int channel, PacketKind kind, uint16_t id) {
    TheLink().Write(fPacket::Control(kind, channel, id).fBytes);
}

void f_log(const char* format, ...) {
    std::array<char, 8192> text{};
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    ui_console(0, text.data(), std::clamp(length, 0, static_cast<int>(text.size()) - 1));
}

}  // namespace velmor
