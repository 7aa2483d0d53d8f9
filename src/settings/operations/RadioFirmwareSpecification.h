#pragma once

#include "core/RadioVersion.h"
#include "settings/base/ImageFile.h"

namespace velmor {

/// One firmware for the radio module: the type that it is for, the version that it gives, and perhaps its image.
class RadioFirmwareSpecification : public ElementSettings {
public:
    RadioFirmwareSpecification() : ElementSettings(SettingsKeys::kRadioFirmwareTag) {}

    virtual RadioType GetFirmwareType() const { return fFirmwareType; }
    virtual const RadioVersion& GetFirmwareVersion() const { return fFirmwareVersion; }
    /// Null, 0 and empty when the element names no file.
    virtual const uint8_t* GetImage() const { return fImage.GetBytes(); }
    virtual int32_t GetImageLength() const { return fImage.GetLength(); }
    virtual std::string GetFileName() const { return fFileName; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;
    void CheckVersionInFileName() const;

    RadioVersion fFirmwareVersion;
    RadioType fFirmwareType = RadioType::kNone;
    std::string fFileName;
    ImageFile fImage;
};

}  // namespace velmor
