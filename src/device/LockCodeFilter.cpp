#include "device/LockCodeFilter.h"

#include <cctype>

namespace velmor {
namespace {

// In these commands every quoted argument but the first is a code.
constexpr std::string_view kLockCommands[] = {"+clck=", "+cpwd=", "+clckcfg=2"};
constexpr size_t kLongestLockCommand = 10;

}  // namespace

std::string LockCodeFilter::Pass(std::string_view text) {
    std::string passed;
    for (const char c : text) {
        const bool isLineEnd = c == '\r' || c == '\n';
        if (fState == State::kCode && c != '"' && !isLineEnd) {
            continue;
        }
        passed += c;

        if (isLineEnd) {
            *this = {};
        } else if (fState == State::kPlainText) {
            LookForCommand(c);
        } else if (fState == State::kArguments && c == '"') {
            passed += "******";
            fState = State::kCode;
        } else if (fState == State::kCode || c == ',') {
            fState = State::kArguments;
        }
    }
    return passed;
}

void LockCodeFilter::LookForCommand(char c) {
    if (fRecent.size() == kLongestLockCommand) {
        fRecent.erase(0, 1);
    }
    fRecent += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view command : kLockCommands) {
        if (fRecent.ends_with(command)) {
            fState = State::kFacility;
        }
    }
}

}  // namespace velmor
