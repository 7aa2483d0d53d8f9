#pragma once

#include <cstdint>

#include "platform/Flag.h"

// The f device programmer's side of the transport's hooks.
//
// gUILock is held by the programmer's thread except while it waits for the link or for a text command. It protects no
// data, and nobody looks at whether a take succeeded, so its releases outnumber its takes.

namespace velmor {

/// Set while the link is up.
extern Flag gUIOnline;

/// Makes a new gUILock with a count of 1. Only while no reader thread runs.
void CreateUILock();
void TakeUILock(uint32_t timeoutMs = 0);
void ReleaseUILock();

/// Runs a command exchange with gUILock released.
template <typename Command>
int32_t WithUILockReleased(Command command) {
    ReleaseUILock();
    const int32_t reply = command();
    TakeUILock();
    return reply;
}

}  // namespace velmor
