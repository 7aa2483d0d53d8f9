#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Erases the radio's non-volatile memory.
class EraseRadioNVMemSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kEraseRadioNVMemTag;

    EraseRadioNVMemSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kEraseRadioNVMem; }
    /// Whether to erase without testing the radio first.
    bool GetForceUpdate() const { return fForceUpdate; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    bool fForceUpdate = false;
};

}  // namespace velmor
