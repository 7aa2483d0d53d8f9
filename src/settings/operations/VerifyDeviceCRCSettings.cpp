#include "settings/operations/VerifyDeviceCRCSettings.h"

namespace velmor {
using namespace SettingsKeys;

void VerifyDeviceCRCSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fCRC = RequireULong(attributes, kCRCValueAttribute, "VerifyDeviceCRCSettings - missing kCRCValueAttribute");
    fBaseAddress = RequireULong(attributes, kCRCBaseAddressAttribute,
                                "VerifyDeviceCRCSettings - missing kCRCBaseAddressAttribute");
    fLength = RequireULong(attributes, kCRCLengthAttribute, "VerifyDeviceCRCSettings - missing kCRCLengthAttribute");
    LogMessage("VerifyDeviceCRCSettings: CRC: 0x%x BaseAddress: 0x%x Length: 0x%x", fCRC, fBaseAddress, fLength);
}

void VerifyDeviceCRCSettings::OnOwnEnd() {
    LogMessage("Ending parse of VerifyDeviceCRCSettings");
}

}  // namespace velmor
