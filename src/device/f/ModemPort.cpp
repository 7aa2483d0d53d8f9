#include "device/f/ModemPort.h"

#include <cstring>
#include <utility>

#include "core/ProgramLog.h"
#include "device/f/LockCodeFilter.h"
#include "device/transport/fCommand.h"
#include "device/transport/fTransport.h"

namespace velmor {
namespace {

constexpr int kPieceSize = 2048;
constexpr uint32_t kDrainQuietMs = 10;
constexpr uint32_t kResponseQuietMs = 50;
constexpr int32_t kReadLimitMs = 7000;  // For a radio that never pauses.

bool gModemPortEnabled = false;
LockCodeFilter gRadioOutputFilter;
std::string gUndelivered;   // Hiding a short code lengthens the text, perhaps beyond the caller's buffer.
uint32_t gStreamEpoch = 0;  // The link's epoch that the filter has been told of.

// What the radio was sending is lost, or partly so, whenever the link closes.
void NoticeLinkClosing() {
    if (const uint32_t epoch = f_link_epoch(); std::exchange(gStreamEpoch, epoch) != epoch) {
        gRadioOutputFilter.NoteGap();
        gUndelivered.clear();
    }
}

// Gives the result of the read, and the filtered text.
int ReadPiece(int max, uint32_t quietMs, const TimeStamp& deadline, std::string& text) {
    std::string piece(max, '\0');
    const int count = f_read_sane(kModemChannel, piece.data(), max, quietMs, &deadline);
    if (f_link_epoch() != gStreamEpoch) {
        return -1;  // There is no telling on which side of the gap the piece lies.
    }
    piece.resize(std::max(count, 0));
    std::erase(piece, '\0');  // One would cut the text short, or keep the filter from knowing a command.
    text = gRadioOutputFilter.Pass(piece);
    return count;
}

}  // namespace

void ResetModemPortState() {
    gModemPortEnabled = false;
}

int EnableModemPort() {
    if (gModemPortEnabled) {
        LogMessage("EnableModemPort - modem port already enabled");
        return 0;
    }
    LogMessage("EnableModemPort: sending modemport start");
    gModemPortEnabled = true;
    return f_command("modemport start");
}

int DisableModemPort() {
    if (!gModemPortEnabled) {
        LogMessage("DisableModemPort - modem port not enabled");
        return 0;
    }
    LogMessage("DisableModemPort: sending modemport stop");
    gModemPortEnabled = false;
    return f_command("modemport stop");
}

int ClearModemBuffer() {
    NoticeLinkClosing();
    gUndelivered.clear();
    TimeStamp deadline;
    SetDeadline(kReadLimitMs, deadline);
    int count = 0;
    do {
        std::string text;
        count = ReadPiece(kPieceSize, kDrainQuietMs, deadline, text);
        LogMessage("ClearModemBuffer: f_read_sane returned: %d", count);
        if (count < 0 || (count > 0 && DeadlineExpired(deadline))) {
            LogMessage("ClearModemBuffer: bailing with error");
            return -1;
        }
        LogMessage("ClearModemBuffer: read: %s", text.c_str());
    } while (count > 0);
    return 0;
}

int SendModemCommand(const char* text) {
    LogMessage("SendModemCommand: sending command: %s", HideLockCodes(text).c_str());
    NoticeLinkClosing();
    gRadioOutputFilter.NoteCommand(text);
    const int result = f_write(kModemChannel, text, static_cast<int>(std::strlen(text)));
    LogMessage("SendModemCommand: f_write returned: %d", result);
    return result;
}

int ReadModemResponseBuffer(char* buffer, int size) {
    NoticeLinkClosing();
    TimeStamp deadline;
    SetDeadline(kReadLimitMs, deadline);
    int stored = 0;
    int count = 0;
    do {
        const size_t delivered = gUndelivered.copy(buffer + stored, std::max(size - stored, 0));
        gUndelivered.erase(0, delivered);
        stored += static_cast<int>(delivered);
        if (stored >= size) {
            LogMessage("ReadModemResponseBuffer: We've filled the buffer");
            break;
        }
        if (DeadlineExpired(deadline)) {
            break;
        }

        const int wanted = std::min(kPieceSize, size - stored);
        LogMessage("ReadModemResponseBuffer: trying to read %d bytes", wanted);
        count = ReadPiece(wanted, kResponseQuietMs, deadline, gUndelivered);
        LogMessage("ReadModemResponseBuffer: f_read_sane returned: %d", count);
        if (count < 0) {
            LogMessage("ReadModemResponseBuffer: bailing with error");
            return count;
        }
        std::erase(gUndelivered, '\r');
    } while (count > 0);
    return stored;
}

}  // namespace velmor
