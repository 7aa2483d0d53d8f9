#include "platform/LogFile.h"

#include "platform/DebugOutput.h"

namespace velmor {

// Appending matters: names have a resolution of one second, and a second log must not erase the first.
LogFile::LogFile(std::string name) : fName(std::move(name)), fFile(std::fopen(fName.c_str(), "ae")) {}

void LogFile::WriteLine(std::string_view text) noexcept {
    if (!fFile) {
        return;
    }
    while (text.ends_with('\r') || text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    std::fwrite(text.data(), 1, text.size(), fFile.get());
    std::fputc('\n', fFile.get());
    std::fflush(fFile.get());
    WriteDebugOutput(text, "\n");
}

}  // namespace velmor
