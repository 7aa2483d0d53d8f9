#include "settings/base/Attributes.h"

namespace velmor {
namespace {

const XMLAttributeList& Having(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal) {
    if (!attributes.HasAttribute(name)) {
        refusal.Raise();
    }
    return attributes;
}

}  // namespace

void Refusal::Raise() const {
    if (fLine != nullptr) {
        LogMessage("%s", fLine);
    }
    Throw<SettingsException>(fMessage, fWhere);
}

void Refusal::RaiseFor(std::string_view value) const {
    LogMessage("%s: %s", fLine, std::string(value).c_str());
    Throw<SettingsException>(fMessage, fWhere);
}

std::string RequireString(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal) {
    return Having(attributes, name, refusal).GetStringAttribute(name);
}

bool RequireBoolean(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal) {
    return Having(attributes, name, refusal).GetBooleanAttribute(name);
}

int32_t RequireLong(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal) {
    return Having(attributes, name, refusal).GetLongAttribute(name);
}

uint32_t RequireULong(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal) {
    return Having(attributes, name, refusal).GetULongAttribute(name);
}

std::string RequireText(const XMLAttributeList& attributes, std::string_view name, const Refusal& refusal) {
    std::string text = attributes.GetStringAttribute(name);
    if (text.empty()) {
        refusal.Raise();
    }
    return text;
}

}  // namespace velmor
