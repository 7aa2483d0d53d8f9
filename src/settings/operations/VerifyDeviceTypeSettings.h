#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// The ids that a device's recovery ROM must publish.
class VerifyDeviceTypeSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kVerifyDeviceTypeTag;

    explicit VerifyDeviceTypeSettings(int32_t hardwareId = 0, int32_t partnerId = 0)
        : ProgrammerOperationSettings(kElement), fPublishedHardwareId(hardwareId), fPartnerId(partnerId) {}

    OperationType GetOperationType() const override { return OperationType::kVerifyDeviceType; }
    int32_t GetPublishedPartnerId() const { return fPartnerId; }
    int32_t GetPublishedHardwareId() const { return fPublishedHardwareId; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    int32_t fPublishedHardwareId;
    int32_t fPartnerId;
};

}  // namespace velmor
