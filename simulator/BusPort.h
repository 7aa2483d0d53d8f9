#pragma once

#include <filesystem>
#include <optional>

#include "simulator/Wire.h"

namespace velmor::sim {

/// A device's end of the virtual bus, from plugging to unplugging. No call waits.
class BusPort {
public:
    /// Plugs in as the socket `path`. Throws std::system_error when that fails.
    explicit BusPort(const std::filesystem::path& path);
    BusPort(const BusPort&) = delete;
    BusPort& operator=(const BusPort&) = delete;
    ~BusPort();

    /// What to poll: the station's connection if there is one, else the listening socket.
    int GetDescriptor() const { return IsOpen() ? fConnection : fListener; }
    bool IsOpen() const { return fConnection >= 0; }

    /// True if a station has just opened the device. It serves one station at a time.
    bool Accept();

    /// The station's next write, valid until the next call. Notices when the station has closed the device.
    std::optional<ByteSpan> Receive();

    /// False when there is no station, or no room for the packet just now.
    bool Send(ByteSpan packet);

    /// Whether the station has read everything that was sent.
    bool IsDrained() const;

private:
    std::filesystem::path fPath;
    int fListener = -1;
    int fConnection = -1;
    Bytes fBuffer = Bytes(1 << 18);
};

}  // namespace velmor::sim
