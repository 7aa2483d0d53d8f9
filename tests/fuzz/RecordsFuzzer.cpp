// Any bytes as a device's system-information records, and as its version reply.

#include "device/DeviceProgrammer.h"

namespace velmor {

struct Decoder : DeviceProgrammer {
    Decoder() : DeviceProgrammer(nullptr) {}

    void Decode(ByteView bytes) {
        DeviceVersion recovery;
        DeviceVersion main;
        GetRomVersions(bytes, recovery, main);
        if (bytes.size() >= 64) {
            DecodeVersionBlock(bytes, main);
            DecideROMType(bytes, main);
        }
    }
};

}  // namespace velmor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velmor::Decoder().Decode({data, size});
    return 0;
}
