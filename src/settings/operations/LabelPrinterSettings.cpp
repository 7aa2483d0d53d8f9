#include "settings/operations/LabelPrinterSettings.h"

namespace velmor {
using namespace SettingsKeys;

constexpr Word<BuildCodeSource> kBuildCodeSources[] = {
    {kDeviceBuildCodeSourceValue, BuildCodeSource::kDevice},
    {kSettingsBuildCodeSourceValue, BuildCodeSource::kSettings},
};

constexpr Word<PrintMode> kPrintModes[] = {
    {kCommandLineValue, PrintMode::kCommandLine},
    {kTextFileValue, PrintMode::kTextFile},
    {kCOMValue, PrintMode::kCOM},
    {kPromptValue, PrintMode::kPrompt},
};

void CarrierLabelSpecification::OnOwnStart(const XMLAttributeList& attributes) {
    fBuildCode = RequireText(attributes, kLabelBuildCodeAttribute,
                             "CarrierLabelSpecification::OnStartElement - no kLabelBuildCodeAttribute attribute");
    fFormatFile = RequireText(attributes, kLabelFormatFileAttribute,
                              "CarrierLabelSpecification::OnStartElement - no kLabelFormatFileAttribute attribute");
    fPrinterName = RequireText(attributes, kLabelPrinterNameAttribute,
                               "CarrierLabelSpecification::OnStartElement - no kLabelPrinterNameAttribute attribute");
}

void CarrierLabelSpecification::OnOwnEnd() {
    LogMessage("CarrierLabelSpecification::OnEndElement - CarrierLabelSpecification: ");
    LogMessage("\tBuild Code: %s", fBuildCode.c_str());
    LogMessage("\tFormat File: %s", fFormatFile.c_str());
    LogMessage("\tPrinter Name: %s", fPrinterName.c_str());
}

void LabelPrinterSettings::OnOwnStart(const XMLAttributeList& attributes) {
    fBuildCodeSource = RequireWord(attributes, kBuildCodeSourceAttribute, kBuildCodeSources,
                                   "LabelPrinterSettings::OnStartElement - no kBuildCodeSourceAttribute attribute")
                           .fCode;
    fPrintMode = RequireWord(attributes, kBartenderModeAttribute, kPrintModes,
                             "LabelPrinterSettings::OnStartElement - no kBartenderModeAttribute attribute")
                     .fCode;
    if (fPrintMode == PrintMode::kTextFile) {
        fTextFileName =
            RequireString(attributes, kBartenderTextFileNameAttribute,
                          "LabelPrinterSettings::OnStartElement - no kBartenderTextFileNameAttribute attribute");
    }
    fShowWantLabelQuery = attributes.GetBooleanAttribute(kShowWantLabelQueryAttribute);
    fSerialNumberOnly = attributes.GetBooleanAttribute(kSerialNumberOnlyAttribute);
}

CP_M_XMLHandler* LabelPrinterSettings::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    if (name == kCommandLineOptionsTag) {
        fAppPath = RequireText(attributes, kCommandLineAppPathAttribute,
                               "LabelPrinterSettings::OnStartElement - no kCommandLineAppPathAttribute attribute");
        fOptions = RequireText(attributes, kCommandLineOptionsAttribute,
                               "LabelPrinterSettings::OnStartElement - no kCommandLineOptionsAttribute attribute");
    }
    return name == kCarrierLabelTag ? AppendEntry(fCarrierLabels, name, attributes) : this;
}

void LabelPrinterSettings::OnOwnEnd() {
    const bool usesCommandLine = fPrintMode == PrintMode::kCommandLine;
    if (usesCommandLine && fAppPath.empty()) {
        LogAndThrow<SettingsException>("LabelPrinterSettings::OnEndElement - in command line mode and no AppPath?");
    }
    if (usesCommandLine && fOptions.empty()) {
        LogAndThrow<SettingsException>("LabelPrinterSettings::OnEndElement - in command line mode and no options?");
    }
    LogMessage("Ending parse of LabelPrinterSettings");
    LogMessage("BuildCodeSource: %s PrintMode: %s", WordOf(kBuildCodeSources, fBuildCodeSource).c_str(),
               WordOf(kPrintModes, fPrintMode).c_str());
    if (usesCommandLine) {
        LogMessage("AppPath: %s Options: %s", fAppPath.c_str(), fOptions.c_str());
    }
}

const CarrierLabelSpecification* LabelPrinterSettings::FindCarrierLabel(const std::string& buildCode) const {
    return FindEntry(fCarrierLabels, [&](const auto& label) { return label.GetBuildCode() == buildCode; });
}

}  // namespace velmor
