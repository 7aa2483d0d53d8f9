#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmor {

/// One entry of a network personalization (SIM lock) list.
struct PLMNCode {
    PLMNCode() = default;
    PLMNCode(int32_t mcc, int32_t mnc) : fMCC(mcc), fMNC(mnc) {}

    bool operator==(const PLMNCode&) const = default;

    bool IsPLMNCodeInList(const std::vector<PLMNCode>& list) const {
        return std::find(list.begin(), list.end(), *this) != list.end();
    }

    int32_t fMCC = 0;  ///< Mobile country code.
    int32_t fMNC = 0;  ///< Mobile network code.
};

using PLMNList = std::vector<PLMNCode>;

}  // namespace velmor
