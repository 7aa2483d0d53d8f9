#include "settings/operations/VerifyDeviceTypeSettings.h"

namespace velmor {
using namespace SettingsKeys;

void VerifyDeviceTypeSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fPartnerId = RequireLong(attributes, kPublishedPartnerIdAttribute,
                             {"VerifyDeviceTypeSettings: No kPublishedPartnerIdAttribute attribute",
                              "VerifyDeviceTypeSettings::OnStartElement: No kPublishedPartnerIdAttribute"});
    fPublishedHardwareId = RequireLong(attributes, kPublishedHardwareIdAttribute,
                                       {"VerifyDeviceTypeSettings: No kPublishedHardwareIdAttribute attribute",
                                        "VerifyDeviceTypeSettings::OnStartElement: No kPublishedHardwareIdAttribute"});
}

void VerifyDeviceTypeSettings::OnOwnEnd() {
    LogMessage("Parsed VerifyDeviceType");
    LogMessage("fPartnerId: %d", fPartnerId);
    LogMessage("fPublishedHardwareId: %d", fPublishedHardwareId);
}

}  // namespace velmor
