#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Reserves IMEIs from the build's range.
class ReserveIMEISettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kReserveIMEITag;

    ReserveIMEISettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kReserveIMEI; }
    virtual uint32_t GetReserveCount() const { return fReserveCount; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    uint32_t fReserveCount = 0;
};

}  // namespace velmor
