#pragma once

#include "settings/base/Attributes.h"

namespace velmor {

/// The codes by which the operations of a build are dispatched.
enum class OperationType : uint8_t {
    kNone = 0,
    kActivateFProtocol = 1,
    kValidateDeviceROM = 2,
    kVerifyDeviceType = 3,
    kUpdateDeviceROM = 4,
    kVerifyDeviceCRC = 5,
    kVerifyFileSystemCRC = 6,
    kUpdateDeviceFlash = 7,
    kUpdateRadioFirmware = 8,
    kReadRadioVersion = 9,
    kEraseRadioNVMem = 10,
    kSetupBootstrap = 11,
    kProgramIMEI = 12,
    kReserveIMEI = 13,
    kProgramNetPersonalization = 14,
    kSetNetPersonalizationLockCode = 15,
    kLockNetPersonalization = 16,
    kUnlockNetPersonalization = 17,
    kPrintLabel = 18,
    kFinishProgramming = 19,
};

/// The parameters of one operation. A subclass names its element in `kElement`, and has a row in the table of
/// ProgrammerOperationList.cpp.
class ProgrammerOperationSettings : public ElementSettings {
public:
    explicit ProgrammerOperationSettings(std::string_view elementName = {}) : ElementSettings(elementName) {}

    virtual OperationType GetOperationType() const { return OperationType::kNone; }
};

}  // namespace velmor
