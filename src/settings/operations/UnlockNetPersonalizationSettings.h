#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Frees the radio from its list of networks.
class UnlockNetPersonalizationSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kUnlockNetPersonalizationTag;

    UnlockNetPersonalizationSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kUnlockNetPersonalization; }

private:
    void OnOwnEnd() override { LogMessage("Parsed UnlockNetPersonalizationSettings"); }
};

}  // namespace velmor
