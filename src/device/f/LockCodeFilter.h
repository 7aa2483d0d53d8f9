#pragma once

#include <string>
#include <string_view>

namespace velmor {

/// Replaces the lock codes in AT commands by "******". They are passwords, and a radio echoes what it is sent.
///
/// The filter keeps its place from one call to the next, so it also finds a code whose command arrives in pieces. It
/// hides from a line's first code to the line's end, since the quotes of an echo that has lost a piece do not pair up.
class LockCodeFilter {
public:
    /// The next piece of the stream, without its codes.
    std::string Pass(std::string_view text);

    /// The radio is about to be sent this command.
    void NoteCommand(std::string_view command);

    /// A stretch of the stream may have been lost.
    void NoteGap();

private:
    enum class State {
        kPlainText,
        kFacility,   // Behind the name of a lock command.
        kArguments,  // Behind its first comma, where a quote begins a code.
        kCode,       // Nothing passes up to the line's end.
        kUncertain,  // The rest of an unfinished echo, or the next answer: the line is held back until that shows.
    };

    void PassCharacter(char c, std::string& passed);
    void EndLine(std::string& passed);
    void LookForCommand(char c);

    State fState = State::kPlainText;
    std::string fRecent;      // The last few characters of plain text, in lower case.
    std::string fHeldBack;    // While uncertain.
    bool fEchoIsDue = false;  // A code has been sent, and has not come back yet.
};

/// A whole command as it may be logged.
inline std::string HideLockCodes(std::string_view command) {
    return LockCodeFilter().Pass(command);
}

}  // namespace velmor
