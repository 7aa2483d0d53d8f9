#pragma once

#include <memory>

#include "support/TestSupport.h"

namespace velmor {

/// The far end of the cable, with no protocol: it sends what it is told to and keeps what it gets. The same tests
/// run against each USB driver by being linked with that driver's peer. Destroying it unplugs it.
class UsbPeer {
public:
    virtual ~UsbPeer() = default;

    /// To an opened device only.
    virtual void Send(const Bytes& packet) = 0;

    /// The writes that have arrived so far.
    virtual std::vector<Bytes> GetWrites() = 0;

    /// From now on it takes no more than the bus can hold for it.
    virtual void StopListening() = 0;
};

/// Returns once the device can be found. Devices are counted in the order of their positions.
std::unique_ptr<UsbPeer> PlugUsbPeer(int position);

}  // namespace velmor
