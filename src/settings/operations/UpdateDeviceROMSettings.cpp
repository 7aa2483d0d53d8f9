#include "settings/operations/UpdateDeviceROMSettings.h"

namespace velmor {
using namespace SettingsKeys;

void UpdateDeviceROMSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fForceUpdate = RequireBoolean(attributes, kForceROMUpdateAttribute,
                                  "UpdateDeviceROMSettings::OnStartElement - missing kForceROMUpdateAttribute");
}

CP_M_XMLHandler* UpdateDeviceROMSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    return fROM.OnChildStart(*this, name, attributes,
                             "UpdateDeviceROMSettings::OnStartElement - already have DeviceROMSpecification");
}

void UpdateDeviceROMSettings::OnOwnEnd() {
    LogMessage("Ending parse of UpdateDeviceROMSettings");
}

}  // namespace velmor
