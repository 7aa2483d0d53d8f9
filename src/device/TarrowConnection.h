#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "device/usb/tarrowusb.h"

namespace velmor {

class DeviceProgrammer;

enum class ConnectionState : uint8_t {
    kNoTarrowState = 1,
    kConnectedTarrowState = 2,
    kUnverifiedTarrowState = 3,  ///< Open, but its first packet has not come yet.
};

enum class DeviceKind : uint8_t { kUndecided = 0, kDDevice = 1, kFDevice = 2 };

/// Waits for a device at one index, opens it, tells its protocol from its first packet, and notices when it goes.
///
/// One thread polls it. Meanwhile the f transport's reader thread may read, write and ask for the state.
class TarrowConnection {
public:
    /// Also turns the debug messages of the USB functions off.
    explicit TarrowConnection(int32_t index);
    virtual ~TarrowConnection();

    virtual ConnectionState GetConnectionState() const;

    /// The last kind that a first packet decided. It outlasts the device, and a first packet that decides nothing.
    virtual DeviceKind GetDeviceKind() const;

    /// 0 when exactly `length` bytes came; -1 for a short read, a failure or a time-out alike. A time-out of 0 means
    /// no limit. Throws TarrowDisconnectedException when there is no device to begin with, as do the next two.
    virtual int Read(int32_t length, void* buffer, uint32_t timeoutMs);

    /// A Read without a time limit that another thread can end, with -1, by clearing `wanted`.
    int ReadWhile(int32_t length, void* buffer, const std::atomic<bool>& wanted);

    /// 0 when exactly `length` bytes went out, else -1.
    virtual int Write(int32_t length, const void* data);

    /// One step of the state machine; up to 250 ms while the device is unverified. A device that goes in the middle
    /// of that step can let a TarrowDisconnectedException out.
    virtual void PollConnection();

    /// The listener, if any, is told when a poll finds that the connected device has gone. It is not owned.
    virtual void SetConnectionListener(DeviceProgrammer* listener);

    /// Throws TarrowDisconnectedException when no device is open, or after closing one that has gone.
    virtual void TestTarrowConnection();

    /// Why the last poll for a device found one and could not open it. Empty otherwise, and if the device just left.
    std::string GetOpenFailure() const;

protected:
    virtual void NoTarrowState();
    virtual void ConnectedTarrowState();
    virtual void UnverifiedTarrowState();

private:
    TarrowHandle GetHandle() const;
    TarrowHandle GetTestedHandle(const char* lineIfGone);
    bool IsDeviceStillThere();
    void CountMissAndProbe();

    const int32_t fIndex;

    mutable std::mutex fLock;  // Guards the rest. Never held while a transfer waits or the listener is called.
    ConnectionState fState = ConnectionState::kNoTarrowState;
    DeviceKind fKind = DeviceKind::kUndecided;
    TarrowHandle fHandle = nullptr;
    int32_t fMisses = 0;
    std::string fOpenFailure;
    DeviceProgrammer* fListener = nullptr;
};

}  // namespace velmor
