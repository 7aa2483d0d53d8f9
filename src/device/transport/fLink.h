#pragma once

#include "device/transport/fChannels.h"
#include "device/transport/fTransport.h"
#include "platform/Flag.h"

// Internal to the f transport.

namespace velmor {

/// What the reader thread shares with the transport's user, and their way to the device.
struct fLink {
    /// Whether there is a connected device to bring a link up with. The connection does the opening and closing.
    bool CanOpen() const;

    /// Waits for the next packet. False when the device has gone, the read has failed or f_running has been cleared.
    bool Read(fPacket& packet);

    /// A failure is not reported: it shows as an answer that does not come.
    void Write(ByteView packets);

    // Replaced only while no reader thread runs.
    TarrowConnection* fConnection = nullptr;
    std::unique_ptr<Semaphore> fWriteLock;  ///< Keeps the two threads' writes apart.

    Flag f_running;
    std::atomic<bool> f_link_up = false;
    ChannelTable fChannels{f_send_control};
};

/// Brings the link up and feeds its packets to the channels, again after every loss, until f_running is cleared.
void RunReaderThread(fLink& link);

}  // namespace velmor
