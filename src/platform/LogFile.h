#pragma once

#include <string>
#include <string_view>

#include "platform/Files.h"

namespace velmor {

/// A text file of flushed lines, each of which also goes to the debugger output. Not thread-safe.
class LogFile {
public:
    /// Opens the file, keeping what it already holds. If that fails, the object drops every line.
    explicit LogFile(std::string name);

    const std::string& GetName() const { return fName; }

    /// Writes the text with exactly one line feed in place of any line ends that it closes with.
    void WriteLine(std::string_view text) noexcept;

private:
    std::string fName;
    UniqueFile fFile;
};

}  // namespace velmor
