#include "settings/operations/FinishProgrammingSettings.h"

namespace velmor {
using namespace SettingsKeys;

constexpr Word<RebootMode> kRebootModes[] = {
    {kRebootNoneValue, RebootMode::kNone},         {kRebootValue, RebootMode::kReboot},
    {kQuickRebootValue, RebootMode::kQuickReboot}, {kRebootDisconnectValue, RebootMode::kRebootDisconnect},
    {kPowerOffValue, RebootMode::kPowerOff},       {kRebootAndAskForNextValue, RebootMode::kRebootAndAskForNext},
};

void FinishProgrammingSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fRemoveAltROM = RequireBoolean(attributes, kRemoveAltROMAttribute,
                                   "FinishProgrammingSettings - missing kRemoveAltROMAttribute");
    fRemoveSettings = RequireBoolean(attributes, kRemoveSettingsAttribute,
                                     "FinishProgrammingSettings - missing kRemoveSettingsAttribute");
    fRebootMode = RequireWord(attributes, kRebootModeAttribute, kRebootModes,
                              "FinishProgrammingSettings - missing/invalid kRebootModeAttribute")
                      .fCode;
    LogMessage("FinishProgrammingSettings: RemoveAltROM: %d RemoveSettings: %d RebootMode: %s", fRemoveAltROM,
               fRemoveSettings, WordOf(kRebootModes, fRebootMode).c_str());
}

void FinishProgrammingSettings::OnOwnEnd() {
    LogMessage("Ending parse of FinishProgrammingSettings");
}

}  // namespace velmor
