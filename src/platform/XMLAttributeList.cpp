#include "platform/XMLAttributeList.h"

#include <algorithm>
#include <charconv>

namespace velmor {
namespace {

// Beyond 64 bits it gives the nearest end of that range, which the callers clamp further.
int64_t ParseNumber(std::string_view text) {
    int base = 10;
    bool negative = false;
    if (text.starts_with("0x")) {
        base = 16;
        text.remove_prefix(2);
    } else {
        text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
        negative = text.starts_with('-');
        text.remove_prefix(negative || text.starts_with('+') ? 1 : 0);
    }

    uint64_t digits = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), digits, base).ec == std::errc::result_out_of_range) {
        digits = UINT64_MAX;
    }
    const auto magnitude = static_cast<int64_t>(std::min<uint64_t>(digits, INT64_MAX));
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<std::string_view> XMLAttributeList::Find(std::string_view name) const {
    for (const char* const* pair = fPairs; *pair != nullptr; pair += 2) {
        if (name == pair[0]) {
            return pair[1];
        }
    }
    return std::nullopt;
}

std::string XMLAttributeList::GetStringAttribute(std::string_view name) const {
    // The parser delivers valid UTF-8, so what follows a 0xC2 is never another one, nor a line feed.
    std::string text(Find(name).value_or(""));
    std::erase(text, '\xC2');
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

int32_t XMLAttributeList::GetLongAttribute(std::string_view name) const {
    return static_cast<int32_t>(std::clamp<int64_t>(ParseNumber(Find(name).value_or("")), INT32_MIN, INT32_MAX));
}

uint32_t XMLAttributeList::GetULongAttribute(std::string_view name) const {
    const int64_t number = ParseNumber(Find(name).value_or(""));
    return std::abs(number) > int64_t{UINT32_MAX} ? UINT32_MAX : static_cast<uint32_t>(number);
}

char XMLAttributeList::GetCharAttribute(std::string_view name) const {
    const std::string_view text = Find(name).value_or("");
    return text.empty() ? '\0' : text.front();
}

}  // namespace velmor
