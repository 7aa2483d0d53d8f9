// Devices as UNIX sockets in a folder. The contract with device models is in docs/architecture.md.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>

#include "platform/Descriptor.h"
#include "platform/usb/UsbDriver.h"

namespace velmor {
namespace {

class VirtualDevice final : public UsbDevice {
public:
    explicit VirtualDevice(Descriptor socket) : fSocket(std::move(socket)) {}

    TransferResult Read(std::span<uint8_t> buffer, UsbDeadline deadline) override {
        while (true) {
            if (const auto failure = WaitFor(POLLIN, deadline)) {
                return *failure;
            }
            const ssize_t length = recv(fSocket.Get(), buffer.data(), buffer.size(), MSG_TRUNC);
            if (length > std::ssize(buffer)) {
                return TransferResult::Failure(TransferStatus::kFailed, EOVERFLOW);
            }
            // An empty packet and the end of the connection both read as 0 bytes.
            if (length > 0 || (length == 0 && IsPresent())) {
                return TransferResult::Done(length);
            }
            if (length == 0 || errno != EAGAIN) {
                return Explain(errno);
            }
        }
    }

    TransferResult Write(std::span<const uint8_t> data, UsbDeadline deadline) override {
        while (true) {
            const ssize_t length = send(fSocket.Get(), data.data(), data.size(), MSG_NOSIGNAL);
            if (length >= 0) {
                return TransferResult::Done(length);
            }
            if (errno != EAGAIN || !IsPresent()) {
                return Explain(errno);
            }
            if (const auto failure = WaitFor(POLLOUT, deadline)) {
                return *failure;
            }
        }
    }

    bool IsPresent() override {
        pollfd request{fSocket.Get(), POLLRDHUP, 0};
        while (poll(&request, 1, 0) < 0 && errno == EINTR) {
        }
        return request.revents == 0;
    }

    void Abort() override {
        fAborted = true;
        shutdown(fSocket.Get(), SHUT_RDWR);  // Unlike close, this wakes another thread's poll.
    }

private:
    // Nothing once the socket is ready or has hung up; otherwise what ended the wait.
    std::optional<TransferResult> WaitFor(short events, UsbDeadline deadline) {
        using namespace std::chrono;
        while (true) {
            const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
            pollfd request{fSocket.Get(), static_cast<short>(events | POLLRDHUP), 0};
            const int ready = poll(&request, 1, static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX)));
            if (ready > 0) {
                return std::nullopt;
            }
            if (ready < 0 && errno != EINTR) {
                return TransferResult::Failure(TransferStatus::kWaitFailed, errno);
            }
            if (steady_clock::now() >= deadline) {
                return TransferResult::Failure(TransferStatus::kTimedOut, ETIMEDOUT);
            }
        }
    }

    TransferResult Explain(int error) {
        const bool present = IsPresent();
        if (fAborted) {
            return TransferResult::Failure(TransferStatus::kFailed, ECANCELED);
        }
        return present ? TransferResult::Failure(TransferStatus::kNotStarted, error)
                       : TransferResult::Failure(TransferStatus::kGone, ENODEV);
    }

    Descriptor fSocket;  // Non-blocking.
    std::atomic<bool> fAborted = false;
};

// Returns 0 or an errno value.
int Connect(const Descriptor& connection, const std::string& path) {
    sockaddr_un address{AF_UNIX, {}};
    // A socket address holds only about a hundred characters. A longer path is reached through a descriptor.
    const Descriptor file(open(path.c_str(), O_PATH | O_CLOEXEC));
    if (file.Get() < 0) {
        return errno;
    }
    const bool fits = path.size() < sizeof address.sun_path;
    (fits ? path : "/proc/self/fd/" + std::to_string(file.Get())).copy(address.sun_path, sizeof address.sun_path - 1);
    return connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
}

class VirtualBusDriver final : public UsbDriver {
public:
    explicit VirtualBusDriver(std::string folder) : fFolder(std::move(folder)) {}

    std::optional<std::vector<std::string>> ListDevices() override {
        std::vector<std::string> paths;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(fFolder, error), end; entry != end; entry.increment(error)) {
            std::error_code justLeft;
            if (entry->path().native().ends_with(".sock") && entry->is_socket(justLeft)) {
                paths.push_back(entry->path());
            }
        }
        if (error) {
            return std::nullopt;
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::unique_ptr<UsbDevice> Open(const std::string& path, int& error) override {
        Descriptor connection(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        error = connection.Get() < 0 ? errno : Connect(connection, path);
        error = error == ENOENT ? ENODEV : error;
        return error == 0 ? std::make_unique<VirtualDevice>(std::move(connection)) : nullptr;
    }

private:
    std::string fFolder;
};

}  // namespace

std::unique_ptr<UsbDriver> CreateVirtualBusDriver(std::string folder) {
    return std::make_unique<VirtualBusDriver>(std::move(folder));
}

}  // namespace velmor
