#pragma once

namespace velmor {

/// From now on the interrupt signal (SIGINT) runs `cleanUp` and then ends the process with status 0. `cleanUp` runs on
/// an ordinary thread, so it may take locks and log. Only the first call's function is kept.
/// Throws std::system_error when that thread cannot be started.
void ExitOnInterrupt(void (*cleanUp)());

}  // namespace velmor
