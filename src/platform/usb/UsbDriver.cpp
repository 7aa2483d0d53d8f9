#include "platform/usb/UsbDriver.h"

#include <cstdlib>

namespace velmor {

std::unique_ptr<UsbDriver> CreateUsbDriver() {
    // A folder that does not exist is an empty bus: a mistyped name must never lead a test to a real handset.
    const char* folder = std::getenv("TARROW_VIRTUAL_BUS");
    return folder != nullptr && *folder != '\0' ? CreateVirtualBusDriver(folder) : CreateLibusbDriver();
}

}  // namespace velmor
