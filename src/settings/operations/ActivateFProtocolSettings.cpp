#include "settings/operations/ActivateFProtocolSettings.h"

namespace velmor {

void ActivateFProtocolSettings::OnOwnStart(const XMLAttributeList& /*attributes*/) {
    LogMessage("Beginning parse of ActivateFProtocolSettings");
}

CP_M_XMLHandler* ActivateFProtocolSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    return fROM.OnChildStart(*this, name, attributes,
                             "ActivateFProtocolSettings::OnStartElement - already have DeviceROMSpecification");
}

void ActivateFProtocolSettings::OnOwnEnd() {
    LogMessage("Ending parse of ActivateFProtocolSettings");
}

}  // namespace velmor
