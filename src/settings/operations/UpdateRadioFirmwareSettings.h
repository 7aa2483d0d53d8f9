#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"
#include "settings/operations/RadioFirmwareSpecification.h"

namespace velmor {

/// The radio firmware that a build may install.
class UpdateRadioFirmwareSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kUpdateRadioFirmwareTag;

    UpdateRadioFirmwareSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kUpdateRadioFirmware; }
    /// Whether to install without reading the radio's version first.
    bool GetForceUpdate() const { return fForceUpdate; }
    const SettingsList<RadioFirmwareSpecification>& GetFirmwareList() const { return fFirmware; }
    /// The first firmware for the type, or null.
    const RadioFirmwareSpecification* GetFirmware(RadioType type) const;

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    SettingsList<RadioFirmwareSpecification> fFirmware;
    bool fForceUpdate = false;
};

}  // namespace velmor
