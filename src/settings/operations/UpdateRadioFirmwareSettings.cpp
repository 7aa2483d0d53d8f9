#include "settings/operations/UpdateRadioFirmwareSettings.h"

namespace velmor {
using namespace SettingsKeys;

void UpdateRadioFirmwareSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fForceUpdate = RequireBoolean(attributes, kForceROMUpdateAttribute,
                                  "UpdateRadioFirmwareSettings::OnStartElement - missing kForceROMUpdateAttribute");
}

CP_M_XMLHandler* UpdateRadioFirmwareSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    return name == kRadioFirmwareTag ? AppendEntry(fFirmware, name, attributes) : this;
}

void UpdateRadioFirmwareSettings::OnOwnEnd() {
    LogMessage("Ending parse of UpdateRadioFirmwareSettings");
}

const RadioFirmwareSpecification* UpdateRadioFirmwareSettings::GetFirmware(RadioType type) const {
    return FindEntry(fFirmware, [&](const auto& firmware) { return firmware.GetFirmwareType() == type; });
}

}  // namespace velmor
