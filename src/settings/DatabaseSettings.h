#pragma once

#include "settings/base/Settings.h"

namespace velmor {

enum class DatabaseType : uint8_t { kNone = 0, kODBC = 1 };

/// Whether the station uses the shared database, and how it connects.
class DatabaseSettings : public Settings {
public:
    CP_M_XMLHandler* OnStartElement(std::string_view name, const XMLAttributeList& attributes) override;

    virtual DatabaseType GetDatabaseType() const { return fDatabaseType; }
    virtual const std::string& GetDatabaseName() const { return fDatabaseName; }
    virtual const std::string& GetUserName() const { return fUserName; }
    /// Must never be logged.
    virtual const std::string& GetPassword() const { return fPassword; }

protected:
    virtual void ParseAccessDBAttributes(const XMLAttributeList& attributes);

private:
    DatabaseType fDatabaseType = DatabaseType::kNone;
    std::string fDatabaseName;
    std::string fUserName;
    std::string fPassword;
};

}  // namespace velmor
