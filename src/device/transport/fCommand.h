#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The command exchange of the f protocol: a text to the device, perhaps bulk data either way, and a decimal reply.
// One exchange at a time. Each gives the device's reply, clamped to 32 bits, or kExchangeFailed. There is no time
// limit while the device is present.

namespace velmor {

/// The link is down or has closed, the device refused the command, or the text is longer than 255 characters. A device
/// that replies -2 cannot be told from this.
constexpr int32_t kExchangeFailed = -2;

/// Puts at most `max` bytes of an upload into `destination` and gives their count; 0 when none are left.
using UploadCallback = int (*)(uint8_t* destination, void* context, int max);

/// `upload` and `download` may be null. A piece of the upload that the device refuses does not fail the exchange: the
/// reply tells the outcome.
int32_t f_command_ex(std::string_view text, UploadCallback upload, void* context, std::vector<uint8_t>* download);

int32_t f_command(std::string_view text);
int32_t f_command_data(std::string_view text, std::vector<uint8_t>& data);

/// Sends the name and the size as the command. How much is uploaded is up to the callback.
int32_t f_upload_command_raw(const char* name, UploadCallback upload, uint32_t size, void* context);

/// The messages of a channel up to the first empty one, joined. Nothing when the link closes or memory runs out.
std::optional<std::vector<uint8_t>> f_read_all(int channel);

}  // namespace velmor
