#include "device/transport/fLink.h"

#include "core/ProgrammerException.h"
#include "device/TarrowConnection.h"

namespace velmor {

bool fLink::CanOpen() const {
    return fConnection != nullptr && fConnection->GetConnectionState() == ConnectionState::kConnectedTarrowState;
}

bool fLink::Read(fPacket& packet) {
    try {
        // Asked before every packet: the first packet of the next device is for the connection to read.
        return CanOpen() && fConnection->ReadWhile(kPacketSize, packet.fBytes.data(), f_running.Get()) == 0;
    } catch (const TarrowDisconnectedException&) {
        return false;
    }
}

void fLink::Write(ByteView packets) {
    if (fConnection == nullptr || !fWriteLock) {
        return;
    }
    fWriteLock->Wait();
    try {
        fConnection->Write(static_cast<int32_t>(packets.size()), packets.data());
    } catch (const TarrowDisconnectedException&) {
        // The reader thread finds the loss too, and closes the channels.
    }
    fWriteLock->Post();
}

}  // namespace velmor
