#include "settings/operations/DeviceROMSpecification.h"

#include "engine/CommonUtil.h"

namespace velmor {
using namespace SettingsKeys;
namespace {

constexpr Word<ROMType> kROMTypes[] = {
    {kRecoveryROMValue, ROMType::kRecovery},
    {kMainROMValue, ROMType::kMain},
};

constexpr Word<ComponentType> kComponentTypes[] = {
    {kPublishedValue, ComponentType::kPublished},
    {kRequiredValue, ComponentType::kRequired},
};

ComponentVersion ReadComponentVersion(const XMLAttributeList& attributes) {
    ComponentVersion version;
    const std::string type = attributes.GetStringAttribute(kComponentVersionTypeAttribute);
    version.fType =
        MatchWord(kComponentTypes, type, "DeviceROMSpecification::OnStartElement - unknown ComponentVersion type")
            .fCode;
    version.fHardwareId = RequireLong(attributes, kHardwareIdAttribute,
                                      "DeviceROMSpecification::OnStartElement - no HardwareId attribute");
    version.fPartnerId = RequireLong(attributes, kPartnerIdAttribute,
                                     "DeviceROMSpecification::OnStartElement - no kPartnerIdAttribute attribute");
    version.fMajor = RequireLong(attributes, kMajorAttribute,
                                 "DeviceROMSpecification::OnStartElement - no kMajorAttribute attribute");
    version.fMinor = RequireLong(attributes, kMinorAttribute,
                                 "DeviceROMSpecification::OnStartElement - no kMinorAttribute attribute");
    version.fBuild = RequireLong(attributes, kBuildNumberAttribute,
                                 "DeviceROMSpecification::OnStartElement - no kBuildNumberAttribute attribute");
    version.fFlags = attributes.GetULongAttribute(kFlagsAttribute);
    return version;
}

}  // namespace

void DeviceROMSpecification::OnOwnStart(const XMLAttributeList& attributes) {
    const std::string type = attributes.GetStringAttribute(kDeviceROMTypeAttribute);
    fDeviceVersion.fROMType =
        MatchWord(kROMTypes, type, "DeviceROMSpecification::OnStartElement - unknown rom type").fCode;
    fDeviceVersion.fBuildNumber =
        RequireLong(attributes, kBuildNumberAttribute,
                    "DeviceROMSpecification::OnStartElement - no kBuildNumberAttribute attribute");
    fDeviceVersion.fOrigin = attributes.GetStringAttribute(kOriginAttribute);

    if (const std::string file = attributes.GetStringAttribute(kFileAttribute); !file.empty()) {
        LogMessage("Loading rom image from file: %s", file.c_str());
        fImage = ImageFile(file, "DeviceROMSpecification::OnStartElement - cannot load rom file");
        LogMessage("Successfully loaded %d bytes", fImage.GetLength());
        VerifySquashImage(fImage.GetBytes(), fImage.GetLength());
    }
}

CP_M_XMLHandler* DeviceROMSpecification::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    if (name == kComponentVersionTag) {
        const ComponentVersion version = ReadComponentVersion(attributes);
        if (version.fType == ComponentType::kPublished) {
            fDeviceVersion.fPublished = version;
            fDeviceVersion.fHasPublished = true;
        } else {
            fDeviceVersion.fRequired = version;
            fDeviceVersion.fHasRequired = true;
        }
    }
    return this;
}

void DeviceROMSpecification::OnOwnEnd() {
    LogMessage("DeviceROMSpecification::OnEndElement - parsed DeviceVersion: ");
    fDeviceVersion.Print();
}

CP_M_XMLHandler* SoleDeviceROM::OnChildStart(CP_M_XMLHandler& holder, std::string_view name,
                                             const XMLAttributeList& attributes, const Refusal& refusal) {
    if (name != kDeviceROMTag) {
        return &holder;
    }
    if (fHaveSpecification) {
        refusal.Raise();
    }
    CP_M_XMLHandler* handler = fSpecification.OnStartElement(name, attributes);
    fHaveSpecification = true;
    return handler;
}

}  // namespace velmor
