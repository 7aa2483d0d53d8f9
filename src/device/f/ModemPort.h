#pragma once

// The radio module's AT command port, on the modem channel of the f transport. For the programmer's thread only.
//
// All that the radio sends passes a LockCodeFilter here, as it comes off the channel, so nothing above can log or
// hand out an echoed lock code.

namespace velmor {

/// Forgets that the port was started, so that the next EnableModemPort starts it again. Sends nothing.
void ResetModemPortState();

/// Start and stop the port unless that is taken to be done, which it is from the first attempt on, whatever came of
/// it. They give the device's reply, 0 for success.
int EnableModemPort();
int DisableModemPort();

/// Discards the radio's output until none has come for 10 ms. 0, or -1 when the link is closed or the radio
/// is still sending after seven seconds.
int ClearModemBuffer();

/// Writes the text as it is. 0 or -1.
int SendModemCommand(const char* text);

/// Reads the radio's output, without carriage returns and NULs, until none has come for 50 ms, the buffer is full or
/// seven seconds have passed. Gives the count, or -1 when the link is closed. Writes no terminator.
int ReadModemResponseBuffer(char* buffer, int size);

}  // namespace velmor
