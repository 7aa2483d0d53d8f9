#pragma once

#include "settings/operations/DeviceROMSpecification.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Writes a ROM to the device's flash.
class UpdateDeviceROMSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kUpdateDeviceROMTag;

    UpdateDeviceROMSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kUpdateDeviceROM; }
    /// Whether to write it even to a device that has its version.
    bool GetForceUpdate() const { return fForceUpdate; }
    const DeviceROMSpecification& GetDeviceROMSpecification() const { return fROM.Get(); }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    SoleDeviceROM fROM;
    bool fForceUpdate = false;
};

}  // namespace velmor
