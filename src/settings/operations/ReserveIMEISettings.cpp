#include "settings/operations/ReserveIMEISettings.h"

namespace velmor {
using namespace SettingsKeys;

void ReserveIMEISettings::OnOwnStart(const XMLAttributeList& attributes) {
    fReserveCount = RequireULong(attributes, kReserveIMEICountAttribute,
                                 "ReserveIMEISettings - missing kReserveIMEICountAttribute");
}

void ReserveIMEISettings::OnOwnEnd() {
    LogMessage("Ending parse of ReserveIMEISettings");
}

}  // namespace velmor
