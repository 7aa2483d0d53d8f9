#include "settings/BuildSettings.h"

#include "settings/base/Attributes.h"

namespace velmor {
using namespace SettingsKeys;

void BuildSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fName = RequireText(attributes, kBuildSettingsNameAttribute,
                        {"BuildSettings: No kBuildSettingsNameAttribute attribute",
                         "BuildSettings::OnStartElement: No kBuildSettingsNameAttribute"});
    fBuildCode = RequireText(attributes, kBuildSettingsBuildCodeAttribute,
                             {"BuildSettings: No kBuildSettingsBuildCodeAttribute attribute",
                              "BuildSettings::OnStartElement: No kBuildSettingsBuildCodeAttribute"});
    fDeviceName = RequireText(attributes, kBuildSettingDeviceNameAttribute,
                              {"BuildSettings: No kBuildSettingDeviceNameAttribute attribute",
                               "BuildSettings::OnStartElement: No kBuildSettingDeviceNameAttribute"});
    fBuildPhase = RequireText(attributes, kBuildSettingsBuildPhaseAttribute,
                              {"BuildSettings: No kBuildSettingsBuildPhaseAttribute attribute",
                               "BuildSettings::OnStartElement: No kBuildSettingsBuildPhaseAttribute"});
    fModelNumber = RequireText(attributes, kBuildSettingsModelNumberAttribute,
                               {"BuildSettings: No kBuildSettingsModelNumberAttribute attribute",
                                "BuildSettings::OnStartElement: No kBuildSettingsModelNumberAttribute"});
    fSupplierCode = RequireText(attributes, kBuildSettingsSupplierCodeAttribute,
                                {"BuildSettings: No kBuildSettingsSupplierCodeAttribute attribute",
                                 "BuildSettings::OnStartElement: No kBuildSettingsSupplierCodeAttribute"});
    fRevisionCode = RequireString(attributes, kBuildSettingsRevisionCodeAttribute,
                                  {"BuildSettings: No kBuildSettingsRevisionCodeAttribute attribute",
                                   "BuildSettings::OnStartElement: No kBuildSettingsRevisionCodeAttribute"});

    fCarrier = attributes.GetStringAttribute(kBuildSettingsCarrierAttribute);
    const Carrier& carrier = MatchWord(kCarriers, fCarrier,
                                       {"BuildSettings: Invalid kBuildSettingsCarrierAttribute",
                                        "BuildSettings::OnStartElement: Invalid kBuildSettingsCarrierAttribute"});
    fCarrierCode = carrier.fCode;
    // The line has two forms, and whoever searches the logs may rely on either.
    LogMessage(fCarrierCode <= CarrierCode::kEMarroCarrierCode ? "BuildSettings Carrier: k%sCarrierValue"
                                                               : "BuildSettings: k%sCarrierValue",
               carrier.fName);
}

CP_M_XMLHandler* BuildSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    if (name == kProgrammerOperationListTag) {
        return &fOperationList;
    }
    if (name == kIMEISettingsTag) {
        auto imeis = std::make_unique<IMEISettings>("", "", false, false, IMEISelectionCode::kNone);
        CP_M_XMLHandler* handler = imeis->OnStartElement(name, attributes);
        fIMEISettings = std::move(imeis);
        return handler;
    }
    return this;
}

void BuildSettings::OnOwnEnd() {
    LogMessage("Parsed BuildSettings");
    LogMessage("fName: %s", fName.c_str());
    LogMessage("fBuildCode: %s", fBuildCode.c_str());
}

}  // namespace velmor
