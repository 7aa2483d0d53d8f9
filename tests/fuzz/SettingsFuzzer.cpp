// Any bytes as a settings file: it loads or is refused, and nothing else.

#include <sys/mman.h>

#include "platform/Descriptor.h"
#include "settings/ProgrammerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velmor::Descriptor file(memfd_create("settings", 0));
    if (write(file.Get(), data, size) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    velmor::ProgrammerSettings settings;
    try {
        settings.Load(("/proc/self/fd/" + std::to_string(file.Get())).c_str());
    } catch (const velmor::ProgrammerException&) {
        // Refused.
    }
    settings.GetCarrierList("", "");
    return 0;
}
