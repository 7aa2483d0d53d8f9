#include "settings/operations/ValidateDeviceROMSettings.h"

namespace velmor {
using namespace SettingsKeys;

void ValidateDeviceROMSettings::OnOwnStart(const XMLAttributeList& /*attributes*/) {
    LogMessage("Starting parse of ValidateDeviceROMSettings");
}

CP_M_XMLHandler* ValidateDeviceROMSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    try {
        return name == kDeviceROMTag ? AppendEntry(fSpecifications, name, attributes) : this;
    } catch (const std::bad_alloc&) {
        LogAndThrow<SettingsException>(
            "ValidateDeviceROMSettings::OnStartElement - DeviceROMSpecification allocation failure");
    }
}

void ValidateDeviceROMSettings::OnOwnEnd() {
    LogMessage("Ending parse of ValidateDeviceROMSettings");
}

}  // namespace velmor
