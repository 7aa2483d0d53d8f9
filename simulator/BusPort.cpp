#include "simulator/BusPort.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace velmor::sim {

BusPort::BusPort(const std::filesystem::path& path) : fPath(std::filesystem::absolute(path)) {
    // The socket gets its name only once it listens, so a station never finds a device that it cannot open. Binding
    // through the folder's descriptor keeps the address short, however deep the folder lies.
    const int folder = open(fPath.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const std::string unlisted = "/proc/self/fd/" + std::to_string(folder) + "/.plugging-" + std::to_string(gettid());
    sockaddr_un address{AF_UNIX, {}};
    unlisted.copy(address.sun_path, sizeof address.sun_path - 1);

    fListener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const bool plugged = folder >= 0 && fListener >= 0 &&
                         bind(fListener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                         listen(fListener, 8) == 0 && rename(unlisted.c_str(), fPath.c_str()) == 0;
    const int error = errno;
    unlink(unlisted.c_str());
    close(folder);
    if (!plugged) {
        close(fListener);
        throw std::system_error(error, std::generic_category(), "cannot plug in at " + fPath.string());
    }
}

BusPort::~BusPort() {
    unlink(fPath.c_str());
    close(fListener);
    if (IsOpen()) {
        shutdown(fConnection, SHUT_RDWR);  // Takes effect at once, even while another thread polls the connection.
        close(fConnection);
    }
}

bool BusPort::Accept() {
    if (IsOpen()) {
        return false;
    }
    fConnection = accept4(fListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return IsOpen();
}

std::optional<ByteSpan> BusPort::Receive() {
    if (!IsOpen()) {
        return std::nullopt;
    }
    const ssize_t length = recv(fConnection, fBuffer.data(), fBuffer.size(), 0);
    if (length > 0) {
        return ByteSpan(fBuffer).first(length);
    }
    // An empty write and the end of the connection both read as 0 bytes.
    pollfd hangUp{fConnection, POLLRDHUP, 0};
    if ((length == 0 || errno != EAGAIN) && poll(&hangUp, 1, 0) > 0) {
        close(std::exchange(fConnection, -1));
    }
    return std::nullopt;
}

bool BusPort::Send(ByteSpan packet) {
    return IsOpen() && send(fConnection, packet.data(), packet.size(), MSG_NOSIGNAL) >= 0;
}

bool BusPort::IsDrained() const {
    int unread = 0;
    return !IsOpen() || ioctl(fConnection, SIOCOUTQ, &unread) != 0 || unread == 0;
}

}  // namespace velmor::sim
