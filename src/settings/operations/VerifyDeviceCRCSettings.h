#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// The checksum that a range of the device's memory must have.
class VerifyDeviceCRCSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kVerifyDeviceCRCTag;

    VerifyDeviceCRCSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kVerifyDeviceCRC; }
    uint32_t GetCRC() const { return fCRC; }
    uint32_t GetBaseAddress() const { return fBaseAddress; }
    uint32_t GetLength() const { return fLength; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    uint32_t fCRC = 0;
    uint32_t fBaseAddress = 0;
    uint32_t fLength = 0;
};

}  // namespace velmor
