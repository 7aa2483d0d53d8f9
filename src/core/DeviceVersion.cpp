#include "core/DeviceVersion.h"

#include <cstdio>

#include "core/ProgramLog.h"
#include "core/Text.h"

namespace velmor {
namespace {

bool FieldMatches(const char* failure, int32_t reference, int32_t other) {
    if (reference != other) {
        LogMessage("%s: %d to %d", failure, reference, other);
    }
    return reference == other;
}

bool FieldMatches(const char* failure, const std::string& reference, const std::string& other) {
    if (reference != other) {
        LogMessage("%s: %s to %s", failure, reference.c_str(), other.c_str());
    }
    return reference == other;
}

// A field that the reference leaves at zero or empty matches anything.
template <typename Field>
bool GivenFieldMatches(const char* failure, const Field& reference, const Field& other) {
    return reference == Field{} || FieldMatches(failure, reference, other);
}

bool NumbersMatch(const DeviceVersion& reference, const DeviceVersion& other) {
    if (reference.fHasPublished && !reference.fPublished.IsEqualTo(other.fPublished)) {
        LogMessage("DeviceVersion::IsEqualTo: Fail comparing published component version");
        return false;
    }
    if (reference.fHasRequired && !reference.fRequired.IsEqualTo(other.fRequired)) {
        LogMessage("DeviceVersion::IsEqualTo: Fail comparing required component version");
        return false;
    }
    return GivenFieldMatches("DeviceVersion::IsEqualTo: Fail compare fTimestamp", reference.fTimestamp,
                             other.fTimestamp) &&
           GivenFieldMatches("DeviceVersion::IsEqualTo: Fail compare fImageSize", reference.fImageSize,
                             other.fImageSize) &&
           GivenFieldMatches("DeviceVersion::IsEqualTo: Fail compare fOrigin", reference.fOrigin, other.fOrigin);
}

}  // namespace

bool ComponentVersion::IsEqualTo(const ComponentVersion& other) const {
    return FieldMatches("ComponentVersion::IsEqualTo: Fail compare fType", static_cast<int>(fType),
                        static_cast<int>(other.fType)) &&
           FieldMatches("ComponentVersion::IsEqualTo: Fail compare fMajor", fMajor, other.fMajor) &&
           FieldMatches("ComponentVersion::IsEqualTo: Fail compare fMinor", fMinor, other.fMinor) &&
           FieldMatches("ComponentVersion::IsEqualTo: Fail compare fBuild", fBuild, other.fBuild) &&
           FieldMatches("ComponentVersion::IsEqualTo: Fail compare fHardwareId", fHardwareId, other.fHardwareId) &&
           FieldMatches("ComponentVersion::IsEqualTo: Fail compare fPartnerId", fPartnerId, other.fPartnerId);
}

void ComponentVersion::Print() const {
    switch (fType) {
        case ComponentType::kNotSet:
            LogMessage("Unknown Component Version?");
            break;
        case ComponentType::kPublished:
            LogMessage("Published:");
            break;
        case ComponentType::kRequired:
            LogMessage("Required:");
            break;
    }
    LogMessage("\t Version: %d.%d", fMajor, fMinor);
    LogMessage("\t Build: %d", fBuild);
    LogMessage("\t fHardwareId: %d", fHardwareId);
    LogMessage("\t fPartnerId: %d", fPartnerId);
    LogMessage("\t fFlags: 0x%x", fFlags);
}

void DeviceVersion::SetVersionType(VersionType type) {
    fVersionType = type;
    fFirmwareType = 0;
    fString.clear();
}

bool DeviceVersion::IsEqualTo(const DeviceVersion& other) const {
    if (!FieldMatches("DeviceVersion::IsEqualTo: Fail compare fFirmwareType", fFirmwareType, other.fFirmwareType)) {
        return false;
    }
    switch (fVersionType) {
        case VersionType::kNumbers:
            return NumbersMatch(*this, other);
        case VersionType::kText:
            return FieldMatches("DeviceVersion::IsEqualTo: Fail compare fString", fString, other.fString);
    }
    LogMessage("DeviceVersion::IsEqualTo - Uknknown version type: %d???", static_cast<int>(fVersionType));
    return false;
}

void DeviceVersion::Print() const {
    LogMessage("fVersionType: %d", static_cast<int>(fVersionType));
    LogMessage("fFirmwareType: %d", fFirmwareType);
    LogMessage("fBuildNumber: %d", fBuildNumber);
    LogMessage("fTimestamp: %d", fTimestamp);
    LogMessage("fImageSize: %d", fImageSize);
    LogMessage("fOrigin: %s", fOrigin.c_str());
    if (fHasPublished) {
        fPublished.Print();
    }
    if (fHasRequired) {
        fRequired.Print();
    }
}

std::string DeviceVersion::GetVersionText() const {
    switch (fVersionType) {
        case VersionType::kNumbers:
            return FormatText("%d.%d/%d", fPublished.fMajor, fPublished.fMinor, fPublished.fBuild);
        case VersionType::kText:
            return fString.substr(0, kTextBufferSize - 1);
    }
    return "UNKNOWN";
}

void DeviceVersion::GetVersionText(char* buffer) const {
    std::snprintf(buffer, kTextBufferSize, "%s", GetVersionText().c_str());
}

void DeviceVersion::GetLongVersionText(char* buffer) const {
    if (fVersionType == VersionType::kNumbers) {
        std::snprintf(buffer, kTextBufferSize, "%d.%d.%d/%d", fFirmwareType, fPublished.fMajor, fPublished.fMinor,
                      fPublished.fBuild);
    } else {
        GetVersionText(buffer);
    }
}

}  // namespace velmor
