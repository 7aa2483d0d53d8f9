#include "settings/operations/VerifyFileSystemCRCSettings.h"

namespace velmor {
using namespace SettingsKeys;

void VerifyFileSystemCRCSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fCRC = RequireULong(attributes, kFileSystemCRCAttribute,
                        "VerifyFileSystemCRCSettings - missing kFileSystemCRCAttribute");
    LogMessage("VerifyFileSystemCRCSettings: CRC: 0x%x ", fCRC);
}

void VerifyFileSystemCRCSettings::OnOwnEnd() {
    LogMessage("Ending parse of VerifyFileSystemCRCSettings");
}

}  // namespace velmor
