#include "device/transport/fCommand.h"

#include <cstdio>

#include "core/Text.h"
#include "device/transport/fTransport.h"

namespace velmor {
namespace {

constexpr size_t kMaxTextLength = 255;  // A text's length travels in one byte.
constexpr size_t kFirstDownloadCapacity = 32768;

// The steps of one exchange. None begins once the link has closed, even if it has opened again since: the device has
// forgotten the command then, and would never reply.
class Exchange {
public:
    bool SendText(std::string_view text) const {
        const auto length = static_cast<uint8_t>(text.size());
        if (length > 0 && !Write(kCommandChannel, &length, 1)) {
            return false;
        }
        // The device does not have the command yet, so whatever it has sent is left over from an earlier station.
        // Packets keep their order: all of that has come in ahead of the acknowledgement of the length.
        f_discard(kCommandChannel);
        f_discard(kBulkChannel);
        return length > 0 ? Write(kCommandChannel, text.data(), length) : Write(kCommandChannel, &length, 1);
    }

    void Upload(UploadCallback read, void* context) const {
        std::array<uint8_t, kMaxMessageSize> piece;
        for (int length = 0; IsAlive() && (length = read(piece.data(), context, kMaxMessageSize)) > 0;) {
            Write(kBulkChannel, piece.data(), length);
        }
    }

    bool Download(std::vector<uint8_t>& data) const {
        auto all = IsAlive() ? f_read_all(kBulkChannel) : std::nullopt;
        if (all) {
            data = std::move(*all);
        }
        return all.has_value();
    }

    int32_t ReadReply() const {
        uint8_t length = 0;
        std::array<char, kMaxTextLength> text{};
        if (!Read(&length, 1) || !Read(text.data(), length)) {
            return kExchangeFailed;
        }
        int32_t reply = 0;
        TextScanner({text.data(), length}).ReadNumber(reply);
        return reply;
    }

private:
    bool IsAlive() const { return f_link_epoch() == fEpoch; }
    bool Write(int channel, const void* data, int length) const {
        return IsAlive() && f_write(channel, data, length) == 0;
    }
    bool Read(void* buffer, int length) const {
        return length == 0 || (IsAlive() && f_read(kCommandChannel, buffer, length) == 0);
    }

    uint32_t fEpoch = f_link_epoch();
};

}  // namespace

int32_t f_command_ex(std::string_view text, UploadCallback upload, void* context, std::vector<uint8_t>* download) {
    const Exchange exchange;
    if (text.size() > kMaxTextLength || !exchange.SendText(text)) {
        return kExchangeFailed;
    }
    if (upload != nullptr) {
        exchange.Upload(upload, context);
    }
    if (download != nullptr && !exchange.Download(*download)) {
        return kExchangeFailed;
    }
    return exchange.ReadReply();
}

int32_t f_command(std::string_view text) {
    return f_command_ex(text, nullptr, nullptr, nullptr);
}

int32_t f_command_data(std::string_view text, std::vector<uint8_t>& data) {
    return f_command_ex(text, nullptr, nullptr, &data);
}

int32_t f_upload_command_raw(const char* name, UploadCallback upload, uint32_t size, void* context) {
    std::array<char, 1024> text{};
    std::snprintf(text.data(), text.size(), "%s 0x%x", name, size);
    return f_command_ex(text.data(), upload, context, nullptr);
}

std::optional<std::vector<uint8_t>> f_read_all(int channel) {
    try {
        std::vector<uint8_t> data;
        data.reserve(kFirstDownloadCapacity);
        std::array<uint8_t, kMaxMessageSize> message;
        for (const uint32_t epoch = f_link_epoch(); f_link_epoch() == epoch;) {
            const int length = f_read(channel, message.data(), -1);
            if (length < 0) {
                break;
            }
            if (length == 0) {
                return data;
            }
            data.insert(data.end(), message.begin(), message.begin() + length);
        }
    } catch (const std::bad_alloc&) {
        // The unread rest of the data, and the reply behind it, would be taken for the next command's.
        f_stop_and_wait();
    }
    return std::nullopt;
}

}  // namespace velmor
