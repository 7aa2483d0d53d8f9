#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Whose build code selects the label: the device's, or that of the selected build.
enum class BuildCodeSource : uint8_t { kNone = 0, kDevice = 1, kSettings = 2 };

/// How the label program is driven.
enum class PrintMode : uint8_t { kNone = 0, kCommandLine = 1, kTextFile = 2, kCOM = 3, kPrompt = 4 };

/// The label of one build.
class CarrierLabelSpecification : public ElementSettings {
public:
    CarrierLabelSpecification() : ElementSettings(SettingsKeys::kCarrierLabelTag) {}

    std::string GetBuildCode() const { return fBuildCode; }
    std::string GetFormatFile() const { return fFormatFile; }
    std::string GetPrinterName() const { return fPrinterName; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    std::string fBuildCode;
    std::string fFormatFile;
    std::string fPrinterName;
};

/// Prints a label through the outside label program.
class LabelPrinterSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kPrintLabelTag;

    LabelPrinterSettings() : ProgrammerOperationSettings(kElement) {}

    OperationType GetOperationType() const override { return OperationType::kPrintLabel; }
    BuildCodeSource GetBuildCodeSource() const { return fBuildCodeSource; }
    bool GetSerialNumberOnly() const { return fSerialNumberOnly; }
    PrintMode GetPrintMode() const { return fPrintMode; }
    std::string GetAppPath() const { return fAppPath; }
    std::string GetOptions() const { return fOptions; }
    std::string GetTextFileName() const { return fTextFileName; }
    bool GetShowWantLabelQuery() const { return fShowWantLabelQuery; }
    /// The first label for the build code, or null.
    const CarrierLabelSpecification* FindCarrierLabel(const std::string& buildCode) const;

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    BuildCodeSource fBuildCodeSource = BuildCodeSource::kNone;
    bool fSerialNumberOnly = false;
    PrintMode fPrintMode = PrintMode::kNone;
    std::string fAppPath;
    std::string fOptions;
    std::string fTextFileName;
    SettingsList<CarrierLabelSpecification> fCarrierLabels;
    bool fShowWantLabelQuery = false;
};

}  // namespace velmor
