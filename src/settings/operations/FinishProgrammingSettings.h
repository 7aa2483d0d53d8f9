#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

enum class RebootMode : uint8_t {
    kNotSet = 0,
    kNone = 1,  ///< The device is left running.
    kReboot = 2,
    kQuickReboot = 3,
    kRebootDisconnect = 4,  ///< A quick reboot, waited for only until the device has left the bus.
    kPowerOff = 5,
    kRebootAndAskForNext = 6,  ///< The same as kRebootDisconnect, and the operator is asked to remove the device.
};

/// What is removed from a finished device, and how it is let go.
class FinishProgrammingSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kFinishProgrammingTag;

    explicit FinishProgrammingSettings(bool removeAltROM = false, bool removeSettings = false,
                                       RebootMode rebootMode = RebootMode::kNotSet)
        : ProgrammerOperationSettings(kElement),
          fRemoveAltROM(removeAltROM),
          fRemoveSettings(removeSettings),
          fRebootMode(rebootMode) {}

    OperationType GetOperationType() const override { return OperationType::kFinishProgramming; }
    bool GetRemoveAltROM() const { return fRemoveAltROM; }
    bool GetRemoveSettings() const { return fRemoveSettings; }
    RebootMode GetRebootMode() const { return fRebootMode; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    bool fRemoveAltROM;
    bool fRemoveSettings;
    RebootMode fRebootMode;
};

}  // namespace velmor
