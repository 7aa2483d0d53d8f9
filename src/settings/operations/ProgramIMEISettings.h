#pragma once

#include "engine/IMEI.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Gives the device its IMEI.
class ProgramIMEISettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kProgramIMEITag;

    ProgramIMEISettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kProgramIMEI; }
    virtual bool GetValidateIMEI() const { return fValidateIMEI; }
    virtual bool GetReplacePriorIMEI() const { return fReplacePriorIMEI; }
    /// Unvalidated. An empty text forces nothing.
    virtual IMEI GetForceIMEI() const { return fForceIMEI; }
    /// Whether the device keeps the IMEI that it has.
    virtual bool GetReadOnly() const { return fReadOnly; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    bool fValidateIMEI = false;
    bool fReplacePriorIMEI = false;
    IMEI fForceIMEI;
    bool fReadOnly = false;
};

}  // namespace velmor
