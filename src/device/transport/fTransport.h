#pragma once

#include <cstdint>

#include "core/Deadline.h"
#include "device/wire/fPacket.h"

// The f transport: acknowledged messages on 16 channels over the device connection, with a reader thread of its own.
// There is one link per process, used by one thread besides the reader. The functions report by return value, never
// throw and never write the program log.

namespace velmor {

class TarrowConnection;

constexpr int kCommandChannel = 0;
constexpr int kBulkChannel = 1;
constexpr int kModemChannel = 6;

/// Sets the connection to work on, or none. Ends the reader thread first, so the earlier connection is free to go.
void SetFTransportConnection(TarrowConnection* connection);

/// Ends the earlier reader thread, if any, and starts a new one, which brings the link up once the connection has a
/// device. From then on an interrupt ends the process in an orderly way. 0, or -1 after a line on standard error.
int f_start();

/// Tells the reader thread to end, and returns at once. Any thread may call it.
void f_stop();

/// f_stop, and then waits for the reader thread, which takes the link down as it ends.
void f_stop_and_wait();

bool f_is_link_up();

/// Changes whenever the link is lost or the device resets it. Work of several steps compares it to learn that the
/// device has forgotten the earlier steps.
uint32_t f_link_epoch();

/// Sends the data as messages of at most 8192 bytes, each again every second until it is answered. 0 when all were
/// acknowledged; -1 for a bad channel, a link that is down or closes, or a refusal.
int f_write(int channel, const void* data, int length);

/// With `n` of 0 or more, reads exactly n bytes and gives 0. With `n` below 0, reads one whole message into a buffer
/// of at least 8192 bytes and gives its length. Waits without limit. -1 for a bad channel or a closed link.
int f_read(int channel, void* buffer, int n);

/// Reads until the buffer is full, nothing has come for the time-out or the deadline, if any, has expired, and gives
/// the count. -1 for a bad channel or a closed link, whatever was read before.
int f_read_sane(int channel, void* buffer, int max, uint32_t timeoutMs, const TimeStamp* deadline = nullptr);

/// Drops what the device has sent on the channel so far, or begun to send. Does not wait.
void f_discard(int channel);

/// Sends a RESET, ACK or NAK.
void f_send_control(int channel, PacketKind kind, uint16_t id);

/// Hands a diagnostic text to ui_console, as channel 0.
void f_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The hooks, which the transport's host defines.

/// The link has come up. On the reader thread.
void ui_online();
/// The link is lost. On the reader thread.
void ui_offline();
/// Console text of the device or of f_log. On either thread.
void ui_console(int channel, const char* text, int length);
/// The process has been interrupted and is about to end. On a thread of its own.
void ui_shutdown();

}  // namespace velmor
