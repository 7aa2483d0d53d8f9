#pragma once

#include <string>
#include <string_view>

namespace velmor {

/// Replaces the lock codes in AT commands by "******". They are passwords, and a radio echoes what it is sent.
///
/// The filter keeps its place from one call to the next, so it also finds a code whose command arrives in pieces.
class LockCodeFilter {
public:
    /// The next piece of the stream, without its codes.
    std::string Pass(std::string_view text);

private:
    enum class State { kPlainText, kFacility, kArguments, kCode };

    void LookForCommand(char c);

    State fState = State::kPlainText;
    std::string fRecent;  // The last few characters of plain text, in lower case.
};

/// A whole command as it may be logged.
inline std::string HideLockCodes(std::string_view command) {
    return LockCodeFilter().Pass(command);
}

}  // namespace velmor
