#include "settings/operations/ProgramIMEISettings.h"

namespace velmor {
using namespace SettingsKeys;

void ProgramIMEISettings::OnOwnStart(const XMLAttributeList& attributes) {
    fValidateIMEI = RequireBoolean(attributes, kValidateIMEIAttribute,
                                   "ProgramIMEISettings::OnStartElement - missing kValidateIMEIAttribute");
    fReplacePriorIMEI = attributes.GetStringAttribute(kReplacePriorIMEIAttribute) == kYesValue;
    if (attributes.HasAttribute(kForceIMEIToAttribute)) {
        fForceIMEI.SetText(attributes.GetStringAttribute(kForceIMEIToAttribute));
        fReplacePriorIMEI = true;
    }
    fReadOnly = attributes.GetBooleanAttribute(kReadOnlyAttribute);
}

void ProgramIMEISettings::OnOwnEnd() {
    LogMessage("Ending parse of ProgramIMEISettings");
}

}  // namespace velmor
