#include "settings/operations/ReadRadioVersionSettings.h"

namespace velmor {
using namespace SettingsKeys;

void ReadRadioVersionSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fExpectedVersion = attributes.GetStringAttribute(kExpectedVersionAttribute);
}

void ReadRadioVersionSettings::OnOwnEnd() {
    LogMessage("Parsed ReadRadioVersionSettings");
}

}  // namespace velmor
