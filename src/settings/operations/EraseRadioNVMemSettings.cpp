#include "settings/operations/EraseRadioNVMemSettings.h"

namespace velmor {
using namespace SettingsKeys;

void EraseRadioNVMemSettings::OnOwnStart(const XMLAttributeList& attributes) {
    LogMessage("Beginning parse of EraseRadioNVMemSettings");
    fForceUpdate = RequireBoolean(attributes, kForceROMUpdateAttribute,
                                  "EraseRadioNVMemSettings::OnStartElement - missing kForceROMUpdateAttribute");
}

void EraseRadioNVMemSettings::OnOwnEnd() {
    LogMessage("Ending parse of EraseRadioNVMemSettings");
}

}  // namespace velmor
