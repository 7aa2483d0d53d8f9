#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// The checksum that the device's file system must have.
class VerifyFileSystemCRCSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kVerifyFileSystemCRCTag;

    explicit VerifyFileSystemCRCSettings(uint32_t crc = 0) : ProgrammerOperationSettings(kElement), fCRC(crc) {}

    OperationType GetOperationType() const override { return OperationType::kVerifyFileSystemCRC; }
    uint32_t GetCRC() const { return fCRC; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    uint32_t fCRC;
};

}  // namespace velmor
