#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Reads the radio's version, and perhaps compares it.
class ReadRadioVersionSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kReadRadioVersionTag;

    ReadRadioVersionSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kReadRadioVersion; }
    /// Unvalidated; empty for no comparison.
    virtual std::string GetExpectedVersion() const { return fExpectedVersion; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    std::string fExpectedVersion;
};

}  // namespace velmor
