#include "device/ModemPort.h"

#include <cstring>

#include "core/ProgramLog.h"
#include "device/LockCodeFilter.h"
#include "device/fCommand.h"
#include "device/fTransport.h"

namespace velmor {
namespace {

constexpr int kPieceSize = 2048;
constexpr uint32_t kDrainQuietMs = 10;
constexpr uint32_t kResponseQuietMs = 50;

bool gModemPortEnabled = false;
LockCodeFilter gRadioOutputFilter;
std::string gUndelivered;  // Hiding a short code lengthens the text, perhaps beyond the caller's buffer.

// Gives the result of the read, and the filtered text.
int ReadPiece(int max, uint32_t quietMs, std::string& text) {
    std::array<char, kPieceSize> piece{};
    const int count = f_read_sane(kModemChannel, piece.data(), max, quietMs);
    text = gRadioOutputFilter.Pass({piece.data(), static_cast<size_t>(std::max(count, 0))});
    return count;
}

}  // namespace

void ResetModemPortState() {
    gModemPortEnabled = false;
}

void ResetModemStream() {
    gRadioOutputFilter = {};
    gUndelivered.clear();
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
    gUndelivered.clear();
    int count = 0;
    do {
        std::string text;
        count = ReadPiece(kPieceSize, kDrainQuietMs, text);
        LogMessage("ClearModemBuffer: f_read_sane returned: %d", count);
        if (count < 0) {
            LogMessage("ClearModemBuffer: bailing with error");
            return count;
        }
        LogMessage("ClearModemBuffer: read: %s", text.c_str());
    } while (count > 0);
    return 0;
}

int SendModemCommand(const char* text) {
    LogMessage("SendModemCommand: sending command: %s", HideLockCodes(text).c_str());
    const int result = f_write(kModemChannel, text, static_cast<int>(std::strlen(text)));
    LogMessage("SendModemCommand: f_write returned: %d", result);
    return result;
}

int ReadModemResponseBuffer(char* buffer, int size) {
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

        const int wanted = std::min(kPieceSize, size - stored);
        LogMessage("ReadModemResponseBuffer: trying to read %d bytes", wanted);
        count = ReadPiece(wanted, kResponseQuietMs, gUndelivered);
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
