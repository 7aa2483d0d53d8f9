#include "core/Deadline.h"

#include <algorithm>
#include <chrono>

namespace velmor {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

milliseconds SinceTimeBase(const TimeStamp& stamp) {
    return seconds(stamp.fSeconds) + milliseconds(stamp.fMilliseconds);
}

TimeStamp ToTimeStamp(milliseconds time) {
    const auto whole = std::chrono::floor<seconds>(time);
    return {static_cast<int32_t>(whole.count()), static_cast<int32_t>((time - whole).count())};
}

milliseconds Now() {
    TimeStamp now;
    GetTimeStamp(now);
    return SinceTimeBase(now);
}

}  // namespace

void GetTimeStamp(TimeStamp& now) {
    static const auto kTimeBase = std::chrono::steady_clock::now();
    now = ToTimeStamp(std::chrono::floor<milliseconds>(std::chrono::steady_clock::now() - kTimeBase));
}

void SetDeadline(int32_t timeoutMs, TimeStamp& deadline) {
    deadline = ToTimeStamp(Now() + milliseconds(timeoutMs));
}

bool DeadlineExpired(const TimeStamp& deadline) {
    return Now() > SinceTimeBase(deadline);
}

uint32_t MillisecondsUntilExpired(const TimeStamp& deadline) {
    return static_cast<uint32_t>(std::max(SinceTimeBase(deadline) - Now(), milliseconds(0)).count()) + 1;
}

}  // namespace velmor
