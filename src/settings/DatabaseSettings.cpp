#include "settings/DatabaseSettings.h"

#include "settings/base/Attributes.h"

namespace velmor {
using namespace SettingsKeys;

constexpr Word<DatabaseType> kDatabaseTypes[] = {
    {kDatabaseNoneValue, DatabaseType::kNone},
    {kODBCValue, DatabaseType::kODBC},
};

CP_M_XMLHandler* DatabaseSettings::OnStartElement(std::string_view name, const XMLAttributeList& attributes) {
    if (name != kDBParamsTag) {
        Refusal("DatabaseSettings::OnStartElement - unknown tag", "Unknown tag!!!").RaiseFor(name);
    }
    const char* noType = "DatabaseSettings::OnStartElement: No kDatabaseTypeAttribute";
    const std::string type = RequireText(attributes, kDatabaseTypeAttribute, {nullptr, noType});
    fDatabaseType = MatchWord(kDatabaseTypes, type, {"DatabaseSettings: Unknown database type", noType}).fCode;
    if (fDatabaseType == DatabaseType::kODBC) {
        ParseAccessDBAttributes(attributes);
    }
    return this;
}

void DatabaseSettings::ParseAccessDBAttributes(const XMLAttributeList& attributes) {
    fDatabaseName = RequireText(attributes, kDatabaseNameAttribute,
                                {nullptr, "ParseAccessDBAttributes: no kDatabaseNameAttribute"});
    fUserName = RequireText(attributes, kDatabaseUserNameAttribute,
                            {nullptr, "ParseAccessDBAttributes: no kDatabaseUserNameAttribute"});
    fPassword = attributes.GetStringAttribute(kDatabasePasswordAttribute);

    LogMessage("Access Database params:");
    LogMessage("fDatabaseName: %s", fDatabaseName.c_str());
    LogMessage("fUserName: %s", fUserName.c_str());
    LogMessage("fPassword: ******");
}

}  // namespace velmor
