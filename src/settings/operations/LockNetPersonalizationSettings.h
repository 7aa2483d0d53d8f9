#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Locks the radio to its list of networks.
class LockNetPersonalizationSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kLockNetPersonalizationTag;

    LockNetPersonalizationSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kLockNetPersonalization; }

private:
    void OnOwnEnd() override { LogMessage("Parsed LockNetPersonalizationSettings"); }
};

}  // namespace velmor
