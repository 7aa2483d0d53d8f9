#pragma once

#include "core/DeviceVersion.h"
#include "settings/base/ImageFile.h"

namespace velmor {

/// One ROM: the version that a device reports when it runs it, and perhaps its image.
class DeviceROMSpecification : public ElementSettings {
public:
    DeviceROMSpecification() : ElementSettings(SettingsKeys::kDeviceROMTag) {}

    virtual const DeviceVersion& GetDeviceVersion() const { return fDeviceVersion; }
    /// Null, and 0, when the element names no file. An image has passed the section header test.
    virtual const uint8_t* GetImage() const { return fImage.GetBytes(); }
    virtual int32_t GetImageLength() const { return fImage.GetLength(); }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    DeviceVersion fDeviceVersion;
    ImageFile fImage;
};

/// The place for the ROM of an operation that takes at most one. Left empty, it holds a zero version and no image.
class SoleDeviceROM {
public:
    /// Takes any child's start tag in the holder's place, and gives its handler. Refuses a second ROM.
    CP_M_XMLHandler* OnChildStart(CP_M_XMLHandler& holder, std::string_view name, const XMLAttributeList& attributes,
                                  const Refusal& refusal);

    const DeviceROMSpecification& Get() const { return fSpecification; }

private:
    DeviceROMSpecification fSpecification;
    bool fHaveSpecification = false;
};

}  // namespace velmor
