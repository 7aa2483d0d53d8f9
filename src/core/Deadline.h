#pragma once

#include <cstdint>

namespace velmor {

/// A time on a steady clock, counted from the process's first time stamp. The calendar and changes of the system
/// clock do not move it.
struct TimeStamp {
    int32_t fSeconds = 0;
    int32_t fMilliseconds = 0;  ///< 0 to 999.
};

void GetTimeStamp(TimeStamp& now);

/// Sets the deadline to now plus the time-out.
void SetDeadline(int32_t timeoutMs, TimeStamp& deadline);

/// True once now is strictly later than the deadline.
bool DeadlineExpired(const TimeStamp& deadline);

/// How long to wait for the deadline to have expired. Never 0, which a read would take for "no limit".
uint32_t MillisecondsUntilExpired(const TimeStamp& deadline);

}  // namespace velmor
