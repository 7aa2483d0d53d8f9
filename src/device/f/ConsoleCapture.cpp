#include "device/f/ConsoleCapture.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace velmor {
namespace {

struct Capture {
    std::mutex fLock;
    bool fEnabled = false;
    std::array<char, 8192> fText{};  // Terminated behind fCount characters.
    size_t fCount = 0;
};

constinit Capture gCapture;

}  // namespace

void EnableConsoleCapture(bool on) {
    const std::lock_guard lock(gCapture.fLock);
    if (on && !gCapture.fEnabled) {
        gCapture.fCount = 0;
    }
    gCapture.fEnabled = on;
}

void ClearConsoleCapture() {
    const std::lock_guard lock(gCapture.fLock);
    gCapture.fCount = 0;
}

void AppendConsoleCapture(int /*channel*/, const char* text, int length) {
    const std::lock_guard lock(gCapture.fLock);
    if (!gCapture.fEnabled || length < 0 || gCapture.fCount + length >= gCapture.fText.size()) {
        return;
    }
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    std::replace_copy_if(text, text + length, &gCapture.fText[gCapture.fCount], isLineEnd, ' ');
    gCapture.fCount += length;
    gCapture.fText[gCapture.fCount] = '\0';
}

int ScanConsoleCapture(std::string_view key, const char* format, ...) {
    const std::lock_guard lock(gCapture.fLock);
    const size_t start = std::string_view(gCapture.fText.data(), gCapture.fCount).find(key);
    if (gCapture.fCount == 0 || start == std::string_view::npos) {
        return -1;
    }
    va_list results;
    va_start(results, format);
    const int converted = std::vsscanf(&gCapture.fText[start], format, results);
    va_end(results);
    return converted;
}

}  // namespace velmor
