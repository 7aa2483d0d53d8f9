// The peer for the real libusb, for which umockdev plays the kernel, and what only that driver does.

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <umockdev.h>

#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <utility>

#include "core/Text.h"
#include "device/TarrowConnection.h"
#include "support/UsbPeer.h"

namespace velmor {
namespace {

constexpr unsigned kInterface = 1;
constexpr uint8_t kInEndpoint = 0x83;
constexpr uint8_t kOutEndpoint = 0x04;

// Interface 0 has only an interrupt endpoint; the bulk pair is on interface 1.
std::string Descriptors(int product, bool hasBulkPair) {
    return FormatText("1201000200000040%02X%02X%02X%02X000100000001", TARROW_VENDOR_ID & 0xFF, TARROW_VENDOR_ID >> 8,
                      product & 0xFF, product >> 8) +
           "090230000201008032"
           "0904000001FF000000"
           "0705810308000A"
           "0904010002FF000000"
           "07058302400000" +
           (hasBulkPair ? "07050402400000" : "07050403400001");
}

UMockdevTestbed* Testbed() {
    unsetenv("TMPDIR");  // The testbed lasts as long as libusb does, which is longer than a test's own folder.
    static const std::unique_ptr<UMockdevTestbed, void (*)(gpointer)> testbed(umockdev_testbed_new(), g_object_unref);
    return testbed.get();
}

std::string AddDevice(int address, int product, bool hasBulkPair = true) {
    const std::string path = FormatText("/devices/usb1/1-%d", address);
    const std::string record = FormatText(
        "P: %s\nN: bus/usb/001/%03d\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DEVNAME=/dev/bus/usb/001/%03d\n"
        "E: BUSNUM=001\nE: DEVNUM=%03d\nA: busnum=1\\n\nA: devnum=%d\\n\nA: speed=12\\n\n"
        "A: bConfigurationValue=1\\n\nH: descriptors=%s\n",
        path.c_str(), address, address, address, address, Descriptors(product, hasBulkPair).c_str());
    EXPECT_TRUE(umockdev_testbed_add_from_string(Testbed(), record.c_str(), nullptr));
    return "/sys" + path;
}

// Memory of the calling program, which umockdev copies back when a request completes.
using CallerData = std::shared_ptr<UMockdevIoctlData>;

CallerData Resolve(UMockdevIoctlData* holder, size_t offset, size_t length) {
    return {umockdev_ioctl_data_resolve(holder, offset, length, nullptr), g_object_unref};
}

unsigned NumberIn(UMockdevIoctlData* argument) {
    return *reinterpret_cast<unsigned*>(Resolve(argument, 0, 4)->data);
}

// The kernel's usbdevfs requests for one device. They arrive on umockdev's thread.
struct Kernel {
    struct Request {
        usbdevfs_urb& Urb() const { return *reinterpret_cast<usbdevfs_urb*>(fUrb->data); }
        CallerData fUrb;
        CallerData fBuffer;
    };

    static gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, Kernel* kernel) {
        std::unique_lock lock(kernel->fLock);
        const int error =
            kernel->Handle(umockdev_ioctl_client_get_request(client), umockdev_ioctl_client_get_arg(client));
        lock.unlock();
        umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
        return TRUE;
    }

    int Handle(unsigned long request, UMockdevIoctlData* argument) {
        // The requests that an unplug has ended can still be collected.
        if (fGone && request != USBDEVFS_REAPURBNDELAY) {
            return ENODEV;
        }
        switch (request) {
            case USBDEVFS_GET_CAPABILITIES:
                *reinterpret_cast<uint32_t*>(Resolve(argument, 0, 4)->data) = USBDEVFS_CAP_NO_PACKET_SIZE_LIM;
                return 0;
            case USBDEVFS_DISCONNECT_CLAIM:
                fClaimed = fClaimError == 0 && NumberIn(argument) == kInterface;
                return fClaimError;
            case USBDEVFS_CLEAR_HALT:
                fErrors.erase(NumberIn(argument));
                return 0;
            case USBDEVFS_RELEASEINTERFACE:
                fClaimed = false;
                return 0;
            case USBDEVFS_GETDRIVER:
            case USBDEVFS_IOCTL:
                return ENODATA;
            case USBDEVFS_SUBMITURB:
                return Submit(argument);
            case USBDEVFS_DISCARDURB:
                return Discard();
            case USBDEVFS_REAPURBNDELAY:
                return Reap(argument);
            default:
                return ENOTTY;
        }
    }

    int Submit(UMockdevIoctlData* argument) {
        Request request{Resolve(argument, 0, sizeof(usbdevfs_urb)), nullptr};
        usbdevfs_urb& urb = request.Urb();
        request.fBuffer = Resolve(request.fUrb.get(), offsetof(usbdevfs_urb, buffer), urb.buffer_length);
        if (!fClaimed || (urb.endpoint != kInEndpoint && urb.endpoint != kOutEndpoint)) {
            return ENOENT;
        }
        if (fErrors.contains(urb.endpoint)) {
            urb.status = -fErrors[urb.endpoint];
            if (urb.status != -EPIPE) {  // A stall lasts until it is cleared.
                fErrors.erase(urb.endpoint);
            }
            fFinished.push_back(request);
        } else if (urb.endpoint == kInEndpoint) {
            fRead = request;
        } else if (!fListening) {
            fWrite = request;
        } else {
            fWrites.emplace_back(request.fBuffer->data, request.fBuffer->data + urb.buffer_length);
            urb.actual_length = urb.buffer_length;
            fFinished.push_back(request);
        }
        return 0;
    }

    int Discard() {
        if (fWrite) {
            fWrite->Urb().actual_length = 64;  // Its first packet got through.
            fWrite->Urb().status = -ENOENT;
            fFinished.push_back(*std::exchange(fWrite, std::nullopt));
            return 0;
        }
        if (!fRead) {
            return EINVAL;
        }
        FinishRead(fAnswerOnDiscard, fDiscardIsTooLate ? 0 : -ENOENT);
        return fDiscardIsTooLate ? EINVAL : 0;
    }

    int Reap(UMockdevIoctlData* argument) {
        if (fRead && fGone) {
            FinishRead({}, -ESHUTDOWN);
        } else if (fRead && !fPackets.empty()) {
            FinishRead(fPackets.front(), 0);
            fPackets.pop_front();
        }
        if (fFinished.empty()) {
            return EAGAIN;
        }
        umockdev_ioctl_data_set_ptr(Resolve(argument, 0, sizeof(void*)).get(), 0, fFinished.front().fUrb.get());
        fFinished.pop_front();
        return 0;
    }

    void FinishRead(const Bytes& packet, int status) {
        usbdevfs_urb& urb = fRead->Urb();
        urb.actual_length = std::min(static_cast<int>(packet.size()), urb.buffer_length);
        urb.status = std::ssize(packet) > urb.buffer_length ? -EOVERFLOW : status;
        std::copy_n(packet.begin(), urb.actual_length, fRead->fBuffer->data);
        fFinished.push_back(*fRead);
        fRead.reset();
    }

    std::mutex fLock;
    bool fGone = false;
    bool fClaimed = false;
    std::optional<Request> fRead;
    std::optional<Request> fWrite;
    std::deque<Request> fFinished;
    std::deque<Bytes> fPackets;
    std::vector<Bytes> fWrites;

    // The ways in which it can be made to misbehave.
    int fClaimError = 0;
    std::map<unsigned, int> fErrors;  // What an endpoint's next transfer ends with.
    bool fListening = true;
    Bytes fAnswerOnDiscard;
    bool fDiscardIsTooLate = false;
};

// A handle can outlive its device and must go on being answered, so every device's kernel stays.
Kernel& NewKernel() {
    static std::list<Kernel> kernels;
    return kernels.emplace_back();
}

int gPlugged = 0;
int gFirstAddress = 2;

class LibusbPeer final : public UsbPeer {
public:
    explicit LibusbPeer(int position, bool hasBulkPair = true) {
        unsetenv("TARROW_VIRTUAL_BUS");
        const int address = gFirstAddress + position;
        fPath = AddDevice(address, TARROW_PRODUCT_ID, hasBulkPair);
        UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(Kernel::OnIoctl), &fKernel);
        const std::string node = FormatText("/dev/bus/usb/001/%03d", address);
        EXPECT_TRUE(umockdev_testbed_attach_ioctl(Testbed(), node.c_str(), handler, nullptr));
        g_object_unref(handler);
        ++gPlugged;
        AwaitCount();
    }

    ~LibusbPeer() override {
        WithKernel([](Kernel& kernel) { kernel.fGone = true; });
        umockdev_testbed_uevent(Testbed(), fPath.c_str(), "remove");
        if (--gPlugged == 0) {
            gFirstAddress += 4;  // As on a real bus, an address is not used again soon.
        }
        AwaitCount();
    }

    void Send(const Bytes& packet) override {
        WithKernel([&](Kernel& kernel) { kernel.fPackets.push_back(packet); });
    }

    std::vector<Bytes> GetWrites() override {
        const std::lock_guard lock(fKernel.fLock);
        return fKernel.fWrites;
    }

    void StopListening() override {
        WithKernel([](Kernel& kernel) { kernel.fListening = false; });
    }

    void WithKernel(const std::function<void(Kernel&)>& use) {
        const std::lock_guard lock(fKernel.fLock);
        use(fKernel);
    }

private:
    // libusb hears of arrivals and departures on a thread of its own.
    static void AwaitCount() {
        EXPECT_TRUE(Eventually([] { return CountTarrows() == gPlugged; }));
    }

    Kernel& fKernel = NewKernel();
    std::string fPath;
};

TEST(Libusb, FindsNothingOnAMachineWithoutABusAndIgnoresOtherProducts) {
    Testbed();
    unsetenv("TARROW_VIRTUAL_BUS");
    EXPECT_EQ(CountTarrows(), 0);

    AddDevice(1, TARROW_PRODUCT_ID ^ 1);
    const LibusbPeer peer(0);
    EXPECT_EQ(CountTarrows(), 1);
}

TEST(Libusb, ATimedReadReturnsThePacketThatBeatItsCancellation) {
    LibusbPeer peer(0);
    const Bytes packet = RandomBytes(64);
    TarrowHandle handle = OpenTarrow(0);
    for (const bool tooLate : {true, false}) {
        peer.WithKernel([&](Kernel& kernel) {
            kernel.fAnswerOnDiscard = packet;
            kernel.fDiscardIsTooLate = tooLate;
        });
        Bytes buffer(64);
        EXPECT_EQ(ReadTarrowWithTimeout(handle, buffer.data(), 64, 20), 64) << tooLate;
        EXPECT_EQ(buffer, packet);
    }
    CloseTarrow(handle);
}

TEST(Libusb, AStallOrAnErrorOnTheWireFailsThatTransferAndNoOther) {
    LibusbPeer peer(0);
    TarrowConnection connection(0);
    connection.PollConnection();
    Bytes packet(64);
    for (const unsigned endpoint : {kInEndpoint, kOutEndpoint}) {
        for (const auto& error : {std::pair(EPIPE, EPIPE), {EPROTO, EIO}}) {
            const auto transfer = [&] {
                return endpoint == kInEndpoint ? connection.Read(64, packet.data(), 0)
                                               : connection.Write(64, packet.data());
            };
            peer.WithKernel([&](Kernel& kernel) { kernel.fErrors[endpoint] = error.first; });
            peer.Send(packet);
            const int result = transfer();
            EXPECT_EQ(std::pair(result, errno), std::pair(-1, error.second)) << endpoint;
            EXPECT_EQ(transfer(), 0) << endpoint << ' ' << error.first;
        }
    }
}

TEST(Libusb, TheConnectionKnowsAndLogsWhyADeviceCannotBeOpenedUnlessItHasLeft) {
    const std::tuple<bool, int, std::string> cases[] = {
        {true, EBUSY, "it is in use"},
        {false, 0, "it has no interface with a bulk endpoint in each direction"},
        {true, ENODEV, ""},
    };
    TarrowConnection connection(0);
    for (const auto& [hasBulkPair, claimError, reason] : cases) {
        LibusbPeer peer(0, hasBulkPair);
        peer.WithKernel([error = claimError](Kernel& kernel) { kernel.fClaimError = error; });
        ClearLog();
        connection.PollConnection();
        EXPECT_EQ(connection.GetConnectionState(), ConnectionState::kNoTarrowState);
        EXPECT_EQ(connection.GetOpenFailure(), reason);
        EXPECT_EQ(CountOf(LogText(), "cannot be opened: " + reason), reason.empty() ? 0u : 1u);
    }
}

}  // namespace

std::unique_ptr<UsbPeer> PlugUsbPeer(int position) {
    return std::make_unique<LibusbPeer>(position);
}

}  // namespace velmor
