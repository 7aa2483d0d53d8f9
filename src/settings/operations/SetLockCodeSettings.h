#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Changes the radio's lock code. The codes are passwords, and must never be logged.
class SetLockCodeSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kSetNetPersonalizationLockCodeTag;

    SetLockCodeSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kSetNetPersonalizationLockCode; }
    /// Unvalidated; empty when not given.
    virtual std::string GetOldLockCode() const { return fOldLockCode; }
    virtual std::string GetNewLockCode() const { return fNewLockCode; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    std::string fOldLockCode;
    std::string fNewLockCode;
};

}  // namespace velmor
