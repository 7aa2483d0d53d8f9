#pragma once

#include "settings/operations/DeviceROMSpecification.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Has the device run a temporary ROM from memory.
class BootstrapImageSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kSetupBootstrapTag;

    BootstrapImageSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kSetupBootstrap; }
    /// Whether to install it even on a device that runs its version.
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
