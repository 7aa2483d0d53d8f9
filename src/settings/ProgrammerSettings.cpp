#include "settings/ProgrammerSettings.h"

#include "settings/base/Attributes.h"

namespace velmor {
using namespace SettingsKeys;
namespace {

constexpr Word<ProgrammerClass> kProgrammerClasses[] = {
    {kTarrowProgrammerValue, ProgrammerClass::kTarrowProgrammer},
    {kLabelPrinterValue, ProgrammerClass::kLabelPrinter},
};

constexpr Word<BuildSelectionMode> kBuildSelectionModes[] = {
    {kFirstEntryValue, BuildSelectionMode::kFirstEntryBuildSelectionMode},
    {kUserSerialNumberValue, BuildSelectionMode::kUserSerialNumberBuildSelectionMode},
    {kBuildDialogValue, BuildSelectionMode::kBuildDialogBuildSelectionMode},
    {kStartupBuildDialogValue, BuildSelectionMode::kStartupBuildDialogBuildSelectionMode},
};

constexpr Word<CustomOptions> kCustomOptions[] = {{kCorbelValue, CustomOptions::kCorbel}};

using BuildField = std::string (BuildSettings::*)() const;

struct Filter {
    bool Passes(const BuildSettings& build) const { return fValue.empty() || (build.*fField)() == fValue; }

    BuildField fField;
    const std::string& fValue;
};

std::vector<std::string> ListDistinct(const SettingsList<BuildSettings>& builds, BuildField listed, Filter first,
                                      Filter second) {
    std::vector<std::string> values;
    for (const auto& build : builds) {
        std::string value = ((*build).*listed)();
        if (first.Passes(*build) && second.Passes(*build) && std::count(values.begin(), values.end(), value) == 0) {
            values.push_back(std::move(value));
        }
    }
    return values;
}

}  // namespace

CP_M_XMLHandler* ProgrammerSettings::OnStartElement(std::string_view name, const XMLAttributeList& attributes) {
    if (name == kFactoryProgrammerSettingsTag) {
        ReadRootElement(attributes);
        return this;
    }
    if (name == kDatabaseSettingsTag) {
        fDatabaseSettings = std::make_unique<DatabaseSettings>();
        return fDatabaseSettings.get();
    }
    if (name == kBuildSettingsTag) {
        return AppendEntry(fBuildSettings, name, attributes);
    }
    Refusal("ProgrammerSettings::OnStartElement - unknown tag").RaiseFor(name);
}

void ProgrammerSettings::ReadRootElement(const XMLAttributeList& attributes) {
    const std::string programmerClass =
        RequireText(attributes, kFactoryProgrammerClassAttribute,
                    "ProgrammerSettings::OnStartElement: No kFactoryProgrammerClassAttribute");
    fProgrammerClass =
        MatchWord(kProgrammerClasses, programmerClass, "ProgrammerSettings: Unknown programmer class").fCode;

    const std::string mode = RequireString(attributes, kBuildSelectionModeAttribute,
                                           "ProgrammerSettings::OnStartElement: No kBuildSelectionModeAttribute");
    fBuildSelectionMode =
        MatchWord(kBuildSelectionModes, mode, "ProgrammerSettings: Unknown build selection mode value").fCode;

    fConfirmBuildSelection = RequireBoolean(attributes, kConfirmBuildSelectionAttribute,
                                            "ProgrammerSettings::OnStartElement: No kConfirmBuildSelectionAttribute");

    fCustomOptions = CustomOptions::kNone;
    if (attributes.HasAttribute(kCustomOptionsAttribute)) {
        const std::string options = attributes.GetStringAttribute(kCustomOptionsAttribute);
        fCustomOptions = MatchWord(kCustomOptions, options, "ProgrammerSettings: Unknown custom options value").fCode;
    }

    fStationNumber =
        attributes.HasAttribute(kStationNumberAttribute) ? attributes.GetCharAttribute(kStationNumberAttribute) : '1';
    LogMessage("ProgrammerSettings - Station Number: %c ", fStationNumber);
}

const BuildSettings* ProgrammerSettings::GetBuildSettings(int32_t index) const {
    LogMessage("ProgrammerSettings::GetBuildSettings index: %d", index);
    if (index < 0 || index >= std::ssize(fBuildSettings)) {
        LogMessage("ProgrammerSettings::GetBuildSettings: index: %d out of range", index);
        Throw<SettingsException>("ProgrammerSettings::GetBuildSettings: index out of range");
    }
    return fBuildSettings[index].get();
}

const BuildSettings* ProgrammerSettings::GetBuildSettings(const std::string& buildCode) const {
    LogMessage("ProgrammerSettings::GetBuildSettings buildCode: %s", buildCode.c_str());
    return FindEntry(fBuildSettings, [&](const BuildSettings& build) { return build.GetBuildCode() == buildCode; });
}

const BuildSettings* ProgrammerSettings::GetBuildSettingsForModelNumber(const std::string& modelNumber) const {
    LogMessage("ProgrammerSettings::GetBuildSettingsForModelNumber modelNumber: %s", modelNumber.c_str());
    const BuildSettings* found =
        FindEntry(fBuildSettings, [&](const BuildSettings& build) { return build.GetModelNumber() == modelNumber; });
    if (found != nullptr) {
        LogMessage("ProgrammerSettings::GetBuildSettingsForModelNumber: Found build code: %s",
                   found->GetBuildCode().c_str());
    }
    return found;
}

const BuildSettings* ProgrammerSettings::GetBuildSettingsForCarrierBuildPhase(const std::string& carrier,
                                                                              const std::string& deviceName,
                                                                              const std::string& buildPhase) const {
    LogMessage("ProgrammerSettings::GetBuildSettingsForCarrierBuildPhase carrer: %s device: %s phase: %s",
               carrier.c_str(), deviceName.c_str(), buildPhase.c_str());
    const BuildSettings* found = FindEntry(fBuildSettings, [&](const BuildSettings& build) {
        return build.GetCarrier() == carrier && build.GetBuildPhase() == buildPhase &&
               build.GetDeviceName() == deviceName;
    });
    if (found != nullptr) {
        LogMessage("ProgrammerSettings::GetBuildSettingsForCarrierBuildPhase: Found build code: %s",
                   found->GetBuildCode().c_str());
    }
    return found;
}

std::vector<std::string> ProgrammerSettings::GetCarrierList(const std::string& buildPhase,
                                                            const std::string& deviceName) const {
    return ListDistinct(fBuildSettings, &BuildSettings::GetCarrier, {&BuildSettings::GetBuildPhase, buildPhase},
                        {&BuildSettings::GetDeviceName, deviceName});
}

std::vector<std::string> ProgrammerSettings::GetBuildPhaseList(const std::string& carrier,
                                                               const std::string& deviceName) const {
    return ListDistinct(fBuildSettings, &BuildSettings::GetBuildPhase, {&BuildSettings::GetCarrier, carrier},
                        {&BuildSettings::GetDeviceName, deviceName});
}

std::vector<std::string> ProgrammerSettings::GetDeviceNameList(const std::string& carrier,
                                                               const std::string& buildPhase) const {
    return ListDistinct(fBuildSettings, &BuildSettings::GetDeviceName, {&BuildSettings::GetCarrier, carrier},
                        {&BuildSettings::GetBuildPhase, buildPhase});
}

}  // namespace velmor
