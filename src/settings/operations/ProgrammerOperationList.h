#pragma once

#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// The operations of a build, in the order of the file, which is the order in which they are run.
class ProgrammerOperationList : public ElementSettings {
public:
    ProgrammerOperationList() : ElementSettings(SettingsKeys::kProgrammerOperationListTag) {}

    const SettingsList<ProgrammerOperationSettings>& GetOperations() const { return fOperations; }

private:
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    SettingsList<ProgrammerOperationSettings> fOperations;
};

}  // namespace velmor
