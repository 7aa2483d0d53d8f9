/* Raw access to Tarrow devices over USB.
 *
 * The functions may be called from any thread. On one handle, one read and one write may be outstanding at the same
 * time, but not two of either. A call that fails leaves its reason in errno. A transfer that the device stalls fails
 * with EPIPE, and the endpoint is made ready for the next.
 *
 * While the environment variable TARROW_VIRTUAL_BUS names a folder, the devices are the sockets in it.
 */
#ifndef TARROWUSB_H
#define TARROWUSB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Stands for an open device. It is no address, and its value is never used again: a call with a handle that has been
 * closed, or was never one, fails harmlessly with EBADF. */
typedef void* TarrowHandle;

/* The number of present devices, 0 to 20. */
int CountTarrows(void);

/* Opens the device at an index below CountTarrows(), or returns NULL. For an index outside 0 to 19, or one that is
 * already open, errno is -1; for a device that has left, ENODEV; for one without a pair of bulk endpoints, ENXIO. */
TarrowHandle OpenTarrow(int index);

/* Closes the device. A read or write that another thread has under way on it fails. */
void CloseTarrow(TarrowHandle handle);

/* 0 while the device is present, otherwise -1. */
int TestTarrowHandle(TarrowHandle handle);

/* Waits until data come or the device goes. Returns the number of bytes read, or -1. A read that finds the device
 * gone (ENODEV) closes the handle. */
int ReadTarrow(TarrowHandle handle, void* buffer, uint32_t length);

/* As ReadTarrow, but gives up with -1 (ETIMEDOUT) after the time-out. No packet is lost by that. */
int ReadTarrowWithTimeout(TarrowHandle handle, void* buffer, uint32_t length, uint32_t timeoutMs);

/* The write has succeeded only if the result equals `length`. A failed write returns its errno value, or -1 where
 * that value would equal `length`. A handle that is not open gives -1, and so does a device that has not taken the
 * data after 10 seconds. */
int WriteTarrow(TarrowHandle handle, const void* data, uint32_t length);

/* Switch the debug messages, which are on at first. They go to standard error, and only while the environment
 * variable VELMOR_DEBUG_OUTPUT is set. */
void EnableDebugLog(void);
void DisableDebugLog(void);

#ifdef __cplusplus
}
#endif

#endif
