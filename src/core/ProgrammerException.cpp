#include "core/ProgrammerException.h"

namespace velmor {

ProgrammerException::ProgrammerException(const char* message, const char* file, int line) noexcept
    : fFile(file), fLine(line) {
    std::string_view(message).copy(fMessage.data(), fMessage.size() - 1);
}

void ProgrammerException::LogException() const {
    LogMessage("%s: %d %s: %s", fFile, fLine, ClassName(), what());
}

void LogCaught(const ProgrammerException& exception, SourceLocation where) {
    LogMessage("Exception caught at: %s: %d", where.fFile, where.fLine);
    exception.LogException();
}

}  // namespace velmor
