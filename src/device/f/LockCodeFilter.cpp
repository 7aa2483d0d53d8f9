#include "device/f/LockCodeFilter.h"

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
        if (c == '\r' || c == '\n') {
            EndLine(passed);
            passed += c;
        } else if (fState == State::kUncertain) {
            fHeldBack += c;
        } else if (fState != State::kCode) {
            PassCharacter(c, passed);
        }
    }
    return passed;
}

void LockCodeFilter::NoteCommand(std::string_view command) {
    fEchoIsDue = fEchoIsDue || HideLockCodes(command) != command;
    fHeldBack.clear();
    if (fState != State::kPlainText) {
        fState = State::kUncertain;
    }
}

void LockCodeFilter::NoteGap() {
    fHeldBack.clear();
    if (fEchoIsDue || fState != State::kPlainText) {
        fState = State::kCode;
    }
}

void LockCodeFilter::PassCharacter(char c, std::string& passed) {
    passed += c;
    if (fState == State::kPlainText) {
        LookForCommand(c);
    } else if (fState == State::kArguments && c == '"') {
        passed += "******\"";
        fState = State::kCode;
    } else if (c == ',') {
        fState = State::kArguments;
    }
}

void LockCodeFilter::EndLine(std::string& passed) {
    // Whatever is left of a lock command ends with a quote, and no answer that matters has one.
    if (fHeldBack.find('"') == std::string::npos) {
        passed += fHeldBack;
    }
    fEchoIsDue = fEchoIsDue && fState != State::kCode;
    fState = State::kPlainText;
    fRecent.clear();
    fHeldBack.clear();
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
