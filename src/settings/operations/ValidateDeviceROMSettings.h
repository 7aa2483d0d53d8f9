#pragma once

#include "settings/operations/DeviceROMSpecification.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// The ROM versions, recovery and main alike, that a device may have.
class ValidateDeviceROMSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kValidateDeviceROMTag;

    ValidateDeviceROMSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kValidateDeviceROM; }
    const SettingsList<DeviceROMSpecification>& GetDeviceROMSpecifications() const { return fSpecifications; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    SettingsList<DeviceROMSpecification> fSpecifications;
};

}  // namespace velmor
