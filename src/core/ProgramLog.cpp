#include "core/ProgramLog.h"

#include <cstdarg>
#include <cstring>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Immortal.h"
#include "platform/LogFile.h"

namespace velmor {
namespace {

constexpr size_t kLineBufferSize = 2048;

struct ProgramLog {
    std::recursive_mutex fLock;  // Recursive because a line may open the log, and opening writes lines.
    std::optional<LogFile> fFile;
};

ProgramLog& TheLog() {
    static Immortal<ProgramLog> log;
    return *log;
}

}  // namespace

void LogMessage(const char* format, ...) noexcept {
    ProgramLog& log = TheLog();
    const std::lock_guard lock(log.fLock);

    std::array<char, kLineBufferSize> line{};
    const auto prefix = FormatLinePrefix();
    const size_t prefixLength = std::strlen(prefix.data());
    std::memcpy(line.data(), prefix.data(), prefixLength);

    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line.data() + prefixLength, line.size() - prefixLength, format, arguments);
    va_end(arguments);

    if (!log.fFile) {
        OpenLogFile();
    }
    if (log.fFile) {
        log.fFile->WriteLine(line.data());
    }
}

void OpenLogFile() noexcept {
    ProgramLog& log = TheLog();
    const std::lock_guard lock(log.fLock);
    try {
        const auto folder = FindOrCreateFolder(".", "Logs");
        if (!folder) {
            return;
        }
        log.fFile.emplace(*folder / ("Programmer-" + FormatLocalTime("%m-%d-%y_%H-%M-%S") + ".log"));
    } catch (const std::bad_alloc&) {
        return;
    }
    LogMessage("Log Started");
    LogMessage("logFile File: %s", log.fFile->GetName().c_str());
}

void CloseLogFile() noexcept {
    const std::lock_guard lock(TheLog().fLock);
    TheLog().fFile.reset();
}

void ReopenLogFile() noexcept {
    const std::lock_guard lock(TheLog().fLock);
    CloseLogFile();
    OpenLogFile();
}

}  // namespace velmor
