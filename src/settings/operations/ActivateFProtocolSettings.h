#pragma once

#include "settings/operations/DeviceROMSpecification.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Moves a d device to the f protocol, with a ROM that it runs from memory.
class ActivateFProtocolSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kActivateFProtocolTag;

    ActivateFProtocolSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kActivateFProtocol; }
    const DeviceROMSpecification& GetDeviceROMSpecification() const { return fROM.Get(); }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    SoleDeviceROM fROM;
};

}  // namespace velmor
