#include "settings/operations/RadioFirmwareSpecification.h"

namespace velmor {
using namespace SettingsKeys;

constexpr Word<RadioType> kRadioTypes[] = {
    {kR31Value, RadioType::kR31},
    {kR36Value, RadioType::kR36},
    {kR42Value, RadioType::kR42},
    {kNVMemValue, RadioType::kNVMem},
    {kEnforaRev4Value, RadioType::kEnforaRev4},
    {kEnforaValue, RadioType::kEnfora},
};

void RadioFirmwareSpecification::OnOwnStart(const XMLAttributeList& attributes) {
    std::string type = attributes.GetStringAttribute(kRadioFirmwareTypeAttribute);
    if (type.starts_with('r')) {
        type[0] = 'R';
    }
    fFirmwareType =
        MatchWord(kRadioTypes, type, "RadioFirmwareSpecification::OnStartElement - unknown firmware type").fCode;

    fFirmwareVersion.SetStringVersion(
        RequireString(attributes, kRadioFirmwareVersionAttribute,
                      "RadioFirmwareSpecification::OnStartElement - no kRadioFirmwareVersionAttribute attribute"));
    if (fFirmwareVersion.fType != fFirmwareType) {  // Always so for R31, which no version text reads as.
        LogAndThrow<SettingsException>(
            "RadioFirmwareSpecification::OnStartElement - kRadioFirmwareVersionAttribute attribute doesn't match version");
    }
    LogMessage("RadioFirmwareSpecification - parsed specified version: %s",
               fFirmwareVersion.GetStringVersion().c_str());

    fFileName = attributes.GetStringAttribute(kRadioFirmwareFileAttribute);
    if (!fFileName.empty()) {
        CheckVersionInFileName();
        LogMessage("Loading radio firmware from file: %s", fFileName.c_str());
        fImage = ImageFile(fFileName, "RadioFirmwareSpecification::OnStartElement - cannot load firmware file");
        LogMessage("Successfully loaded %d bytes", fImage.GetLength());
    }
}

// A firmware file has no header, so its name is all that says what it holds. The whole path is read, from its first
// "(".
void RadioFirmwareSpecification::CheckVersionInFileName() const {
    if (fFirmwareType == RadioType::kNVMem) {
        LogMessage("skipping filename/version match as we have nvmem");
        return;
    }
    const RadioVersion fileVersion(fFileName);
    LogMessage("RadioFirmwareSpecification - parsed file version: %s", fileVersion.GetStringVersion().c_str());
    if (!fileVersion.IsEqualTo(fFirmwareVersion)) {
        LogAndThrow<SettingsException>("Specified version and file version do not match!!!");
    }
}

void RadioFirmwareSpecification::OnOwnEnd() {
    LogMessage("RadioFirmwareSpecification::OnEndElement - parsed RadioVersion: %s",
               fFirmwareVersion.GetStringVersion().c_str());
}

}  // namespace velmor
