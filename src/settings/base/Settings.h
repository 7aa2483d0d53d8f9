#pragma once

#include <memory>
#include <vector>

#include "core/ProgrammerException.h"
#include "platform/XMLReader.h"

namespace velmor {

/// The settings file is incomplete or inconsistent.
class SettingsException : public ProgrammerException {
public:
    using ProgrammerException::ProgrammerException;
    const char* ClassName() const override { return "SettingsException"; }
};

/// The base of the settings tree's objects. While the file is loaded each is the handler of its own element, and
/// afterwards it is only read. Text, comments and the like in the file have no effect.
class Settings : public CP_XML_NullHandler {};

/// The base of a settings tree's root.
class ApplicationSettings : public Settings {
public:
    /// Reads the file, and the images that it names. Throws CP_PlfrmErrorException when the file cannot be read, and a
    /// ProgrammerException when it is refused. After the alert for a syntax error it returns, with what came before.
    virtual void Load(const char* path);
};

/// Settings that are read from one kind of element. An element that they do not know is passed over, but what is
/// nested in it still reaches them.
class ElementSettings : public Settings {
public:
    CP_M_XMLHandler* OnStartElement(std::string_view name, const XMLAttributeList& attributes) override;
    bool OnEndElement(std::string_view name) override;

    std::string_view GetElementName() const { return fElementName; }

protected:
    explicit ElementSettings(std::string_view elementName) : fElementName(elementName) {}

    /// The start tag of the own element.
    virtual void OnOwnStart(const XMLAttributeList& /*attributes*/) {}
    /// Any other start tag. Gives the handler of that element.
    virtual CP_M_XMLHandler* OnChildStart(std::string_view /*name*/, const XMLAttributeList& /*attributes*/) {
        return this;
    }
    /// The end tag of the own element.
    virtual void OnOwnEnd() {}

private:
    std::string_view fElementName;
};

template <typename Entry>
using SettingsList = std::vector<std::unique_ptr<Entry>>;

/// Has a new entry read its start tag, and appends it unless it refuses. Gives the handler of the element.
template <typename Entry>
CP_M_XMLHandler* AppendEntry(SettingsList<Entry>& list, std::string_view name, const XMLAttributeList& attributes,
                             std::unique_ptr<Entry> entry = std::make_unique<Entry>()) {
    CP_M_XMLHandler* handler = entry->OnStartElement(name, attributes);
    list.push_back(std::move(entry));
    return handler;
}

/// The first entry in file order that matches, or null.
template <typename Entry, typename Matches>
const Entry* FindEntry(const SettingsList<Entry>& list, Matches matches) {
    for (const auto& entry : list) {
        if (matches(*entry)) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace velmor
