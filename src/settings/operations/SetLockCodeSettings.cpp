#include "settings/operations/SetLockCodeSettings.h"

namespace velmor {
using namespace SettingsKeys;

void SetLockCodeSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fOldLockCode = attributes.GetStringAttribute(kOldLockCodeAttribute);
    fNewLockCode = attributes.GetStringAttribute(kNewLockCodeAttribute);
}

void SetLockCodeSettings::OnOwnEnd() {
    LogMessage("Parsed SetLockCodeSettings");
}

}  // namespace velmor
