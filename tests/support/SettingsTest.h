#pragma once

#include "settings/ProgrammerSettings.h"
#include "settings/operations/Operations.h"
#include "support/Examples.h"
#include "support/TestSupport.h"

namespace velmor {

/// Loads settings files, among the example's images.
class SettingsTest : public testing::Test {
protected:
    SettingsTest() { UseExamples(); }

    static std::string Station(const std::string& content, const std::string& attributes = "") {
        return "<ProgrammerSettings Class='TarrowProgrammer' BuildSelectionMode='FirstEntry' ConfirmBuildSelection='yes' " +
               attributes + ">" + content + "</ProgrammerSettings>";
    }

    static std::string Build(const std::string& content, const std::string& carrier = "ZOL") {
        return "<BuildSettings Name='n' BuildCode='c' DeviceName='d' BuildPhase='p' ModelNumber='m' SupplierCode='s' "
               "RevisionCode='r' Carrier='" +
               carrier + "'>" + content + "</BuildSettings>";
    }

    static std::string Operations(const std::string& content) {
        return Build("<ProgrammerOperationList>" + content + "</ProgrammerOperationList>");
    }

    /// Loads the document into a fresh tree, with a fresh log.
    const ProgrammerSettings& Load(const std::string& document) {
        ClearLog();
        WriteFile("settings.xml", document);
        fSettings.emplace().Load("settings.xml");
        return *fSettings;
    }

    /// Loads a build with this one operation.
    template <typename Class>
    const Class& LoadOperation(const std::string& element) {
        return OperationAt<Class>(*Load(Operations(element)).GetBuildSettings(0), 0);
    }

    std::optional<ProgrammerSettings> fSettings;
};

}  // namespace velmor
