#pragma once

#include "settings/base/ImageFile.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Writes the flash file system. Its image has a section header, so it goes to a device through FlashDeviceROM.
class UpdateDeviceFlashSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kUpdateDeviceFlashTag;

    UpdateDeviceFlashSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kUpdateDeviceFlash; }
    /// Whether to write it even to a device that reports GetRomCRC.
    bool GetForceUpdate() const { return fForceUpdate; }
    /// The Adler-32 checksum of the image.
    uint32_t GetFileCRC() const { return fFileCRC; }
    /// The file system checksum that a device reports once it holds the image.
    uint32_t GetRomCRC() const { return fRomCRC; }
    /// Null, and 0, when the element has no image child.
    const uint8_t* GetImage() const { return fImage.GetBytes(); }
    int32_t GetImageLength() const { return fImage.GetLength(); }
    std::string GetFileName() const { return fFileName; }
    /// Whether to go on after writing, without waiting for the reboot and checking again.
    bool GetNoWait() const { return fNoWait; }

private:
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;
    void LoadImage();

    bool fForceUpdate = false;
    uint32_t fFileCRC = 0;
    uint32_t fRomCRC = 0;
    ImageFile fImage;
    std::string fFileName;
    bool fNoWait = false;
};

}  // namespace velmor
