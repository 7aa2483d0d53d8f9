#include "settings/operations/NetPersonalizationSettings.h"

namespace velmor {
using namespace SettingsKeys;

void NetPersonalizationSettings::OnOwnStart(const XMLAttributeList& attributes) {
    const std::string word = attributes.GetStringAttribute(kCarrierNetPersonalizationAttribute);
    if (word.empty()) {
        return;
    }
    const Carrier& carrier =
        MatchWord(kCarriers, word,
                  {"NetPersonalizationSettings: Invalid kCarrierNetPersonalizationAttribute",
                   "NetPersonalizationSettings::OnStartElement: Invalid kCarrierNetPersonalizationAttribute"});
    fCarrier = carrier.fCode;
    LogMessage("NetPersonalizationSettings: k%sCarrierValue", carrier.fName);
}

void NetPersonalizationSettings::OnOwnEnd() {
    LogMessage("Parsed NetPersonalizationSettings");
    if (const Carrier* carrier = FindCode(kCarriers, fCarrier)) {
        LogMessage("fCarrier: k%sCarrierCode", carrier->fName);
    } else {
        LogMessage("fCarrier: kUnknownCarrierCode (use default from build settings)");
    }
}

}  // namespace velmor
