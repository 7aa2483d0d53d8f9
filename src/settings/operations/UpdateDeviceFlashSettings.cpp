#include "settings/operations/UpdateDeviceFlashSettings.h"

#include "engine/CommonUtil.h"

namespace velmor {
using namespace SettingsKeys;

CP_M_XMLHandler* UpdateDeviceFlashSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    if (name != kDeviceFlashImageTag) {
        return this;
    }
    fFileCRC =
        RequireULong(attributes, kFileCRCValueAttribute, "UpdateDeviceFlashSettings - missing kFileCRCValueAttribute");
    LogMessage("UpdateDeviceFlashSettings: File CRC: 0x%x ", fFileCRC);
    fRomCRC =
        RequireULong(attributes, kDeviceROMCRCAttribute, "UpdateDeviceFlashSettings - missing kDeviceROMCRCAttribute");
    LogMessage("UpdateDeviceFlashSettings: Device ROM CRC: 0x%x ", fRomCRC);
    fForceUpdate = RequireBoolean(attributes, kForceFlashUpdateAttribute,
                                  "UpdateDeviceFlashSettings - missing kForceFlashUpdateAttribute");
    fNoWait = attributes.GetBooleanAttribute(kNoWaitAttribute);
    fFileName = RequireText(attributes, kFileAttribute, "UpdateDeviceFlashSettings - missing kFileAttribute");
    LoadImage();
    return this;
}

void UpdateDeviceFlashSettings::OnOwnEnd() {
    LogMessage("Ending parse of UpdateDeviceFlashSettings");
}

void UpdateDeviceFlashSettings::LoadImage() {
    LogMessage("Loading rom image from file: %s", fFileName.c_str());
    fImage = ImageFile(fFileName, "UpdateDeviceFlashSettings::OnStartElement - cannot load rom file");

    const uint32_t checksum = fImage.GetChecksum();
    LogMessage("UpdateDeviceFlashSettings: CRC: 0x%x imageLength: 0x%x fileCRC: 0x%x", checksum, fImage.GetLength(),
               fFileCRC);
    if (checksum != fFileCRC) {
        LogMessage("UpdateDeviceFlashSettings: File crc vs settings crc mismatch. File: 0x%x settings: 0x%x", checksum,
                   fFileCRC);
        const char* mismatch =
            "UpdateDeviceFlashSettings: YOU IDIOT!!! The flash image crc does not match the settings file!!!";
        for (int repeat = 0; repeat < 8; ++repeat) {  // So that nobody who reads the log overlooks it.
            LogMessage("%s", mismatch);
        }
        Throw<SettingsException>(mismatch);
    }

    LogMessage("UpdateDeviceFlashSettings: Verifying squash image");
    VerifySquashImage(fImage.GetBytes(), fImage.GetLength());
}

}  // namespace velmor
