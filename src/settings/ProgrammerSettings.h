#pragma once

#include "settings/BuildSettings.h"
#include "settings/DatabaseSettings.h"

namespace velmor {

enum class ProgrammerClass : uint8_t { kNone = 0, kTarrowProgrammer = 1, kLabelPrinter = 2 };

enum class BuildSelectionMode : uint8_t {
    kNone = 0,
    kFirstEntryBuildSelectionMode = 1,
    kUserSerialNumberBuildSelectionMode = 2,
    kBuildDialogBuildSelectionMode = 3,
    kStartupBuildDialogBuildSelectionMode = 4,
};

enum class CustomOptions : uint8_t { kNone = 0, kCorbel = 1 };

/// The root of the settings tree: the station's own values, its database and its builds.
class ProgrammerSettings : public ApplicationSettings {
public:
    CP_M_XMLHandler* OnStartElement(std::string_view name, const XMLAttributeList& attributes) override;

    const SettingsList<BuildSettings>& GetBuilds() const { return fBuildSettings; }

    /// Throws SettingsException for an index outside the list.
    virtual const BuildSettings* GetBuildSettings(int32_t index) const;

    // The first build in file order that matches exactly, or null.
    virtual const BuildSettings* GetBuildSettings(const std::string& buildCode) const;
    virtual const BuildSettings* GetBuildSettingsForModelNumber(const std::string& modelNumber) const;
    virtual const BuildSettings* GetBuildSettingsForCarrierBuildPhase(const std::string& carrier,
                                                                      const std::string& deviceName,
                                                                      const std::string& buildPhase) const;

    // The distinct values, in file order, among the builds that pass both filters. An empty filter passes all.
    std::vector<std::string> GetCarrierList(const std::string& buildPhase, const std::string& deviceName) const;
    std::vector<std::string> GetBuildPhaseList(const std::string& carrier, const std::string& deviceName) const;
    std::vector<std::string> GetDeviceNameList(const std::string& carrier, const std::string& buildPhase) const;

    /// Null when the file has none.
    virtual const DatabaseSettings* GetDatabaseSettings() const { return fDatabaseSettings.get(); }
    /// ProgrammerClass::kNone when the file has no root element.
    virtual ProgrammerClass GetProgrammerClass() const { return fProgrammerClass; }
    virtual BuildSelectionMode GetBuildSelectionMode() const { return fBuildSelectionMode; }
    virtual bool GetConfirmBuildSelection() const { return fConfirmBuildSelection; }
    virtual CustomOptions GetCustomOptions() const { return fCustomOptions; }
    /// The station's mark in the shared database.
    virtual char GetStationNumber() const { return fStationNumber; }

private:
    void ReadRootElement(const XMLAttributeList& attributes);

    SettingsList<BuildSettings> fBuildSettings;
    ProgrammerClass fProgrammerClass = ProgrammerClass::kNone;
    BuildSelectionMode fBuildSelectionMode = BuildSelectionMode::kNone;
    bool fConfirmBuildSelection = false;
    CustomOptions fCustomOptions = CustomOptions::kNone;
    char fStationNumber = 0;
    std::unique_ptr<DatabaseSettings> fDatabaseSettings;
};

}  // namespace velmor
