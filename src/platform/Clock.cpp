#include "platform/Clock.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace velmor {

std::array<char, 48> FormatLinePrefix(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const hh_mm_ss clock(floor<milliseconds>(time - floor<days>(time)));
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%d:%d:%d-%d  ", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                  static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string FormatLocalTime(const char* pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text << std::put_time(&local, pattern);
    return text.str();
}

}  // namespace velmor
