#include "settings/operations/BootstrapImageSettings.h"

namespace velmor {
using namespace SettingsKeys;

void BootstrapImageSettings::OnOwnStart(const XMLAttributeList& attributes) {
    LogMessage("Beginning parse of BootstrapImageSettings");
    fForceUpdate = RequireBoolean(attributes, kForceROMUpdateAttribute,
                                  "BootstrapImageSettings::OnStartElement - missing kForceROMUpdateAttribute");
}

CP_M_XMLHandler* BootstrapImageSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    return fROM.OnChildStart(*this, name, attributes,
                             "BootstrapImageSettings::OnStartElement - already have DeviceROMSpecification");
}

void BootstrapImageSettings::OnOwnEnd() {
    LogMessage("Ending parse of BootstrapImageSettings");
}

}  // namespace velmor
