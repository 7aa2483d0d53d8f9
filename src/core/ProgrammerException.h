#pragma once

#include <array>
#include <exception>

#include "core/ProgramLog.h"
#include "core/SourceLocation.h"

namespace velmor {

/// The base of all of the station's exceptions: a message of at most 510 characters, and where it was thrown.
class ProgrammerException : public std::exception {
public:
    /// `file` is not copied and must outlive the exception.
    ProgrammerException(const char* message, const char* file, int line) noexcept;

    /// Writes file, line, class name and message to the program log.
    virtual void LogException() const;
    virtual const char* ClassName() const { return "ProgrammerException"; }

    const char* what() const noexcept override { return fMessage.data(); }
    const char* GetFile() const { return fFile; }
    int GetLine() const { return fLine; }

private:
    std::array<char, 511> fMessage{};
    const char* fFile;
    int fLine;
};

/// No device is open, or the open one has gone.
class TarrowDisconnectedException : public ProgrammerException {
public:
    using ProgrammerException::ProgrammerException;
    const char* ClassName() const override { return "TarrowDisconnectedException"; }
};

/// A device or radio operation failed, or the device's protocol lacks it.
class DeviceException : public ProgrammerException {
public:
    using ProgrammerException::ProgrammerException;
    const char* ClassName() const override { return "DeviceException"; }
};

/// The radio module did not answer in time.
class ModemTimeoutException : public ProgrammerException {
public:
    using ProgrammerException::ProgrammerException;
    const char* ClassName() const override { return "ModemTimeoutException"; }
};

/// A radio version cannot be read or printed.
class RadioVersionException : public ProgrammerException {
public:
    using ProgrammerException::ProgrammerException;
    const char* ClassName() const override { return "RadioVersionException"; }
};

/// Throws an `Exception` that names the caller's file and line.
template <typename Exception>
[[noreturn]] void Throw(const char* message, SourceLocation where = SourceLocation::Here()) {
    throw Exception(message, where.fFile, where.fLine);
}

/// Writes the message to the program log, then throws it.
template <typename Exception>
[[noreturn]] void LogAndThrow(const char* message, SourceLocation where = SourceLocation::Here()) {
    LogMessage("%s", message);
    Throw<Exception>(message, where);
}

/// What a handler logs: its own place, then the exception.
void LogCaught(const ProgrammerException& exception, SourceLocation where = SourceLocation::Here());

}  // namespace velmor
