#include "settings/operations/ProgrammerOperationList.h"

#include "settings/operations/Operations.h"

namespace velmor {
namespace {

struct Operation {
    std::string_view fWord;
    std::unique_ptr<ProgrammerOperationSettings> (*fCreate)();
};

template <typename Class>
constexpr Operation Row() {
    return {Class::kElement,
            []() -> std::unique_ptr<ProgrammerOperationSettings> { return std::make_unique<Class>(); }};
}

constexpr Operation kOperations[] = {
    Row<ActivateFProtocolSettings>(),
    Row<ValidateDeviceROMSettings>(),
    Row<VerifyDeviceTypeSettings>(),
    Row<UpdateDeviceROMSettings>(),
    Row<VerifyDeviceCRCSettings>(),
    Row<VerifyFileSystemCRCSettings>(),
    Row<UpdateDeviceFlashSettings>(),
    Row<UpdateRadioFirmwareSettings>(),
    Row<ReadRadioVersionSettings>(),
    Row<EraseRadioNVMemSettings>(),
    Row<BootstrapImageSettings>(),
    Row<ProgramIMEISettings>(),
    Row<ReserveIMEISettings>(),
    Row<NetPersonalizationSettings>(),
    Row<SetLockCodeSettings>(),
    Row<LockNetPersonalizationSettings>(),
    Row<UnlockNetPersonalizationSettings>(),
    Row<LabelPrinterSettings>(),
    Row<FinishProgrammingSettings>(),
};

}  // namespace

CP_M_XMLHandler* ProgrammerOperationList::OnChildStart(std::string_view name, const XMLAttributeList& attributes) {
    const Operation* operation = FindWord(kOperations, name);
    return operation != nullptr ? AppendEntry(fOperations, name, attributes, operation->fCreate()) : this;
}

void ProgrammerOperationList::OnOwnEnd() {
    LogMessage("ProgrammerOperationList::OnEndElement: kProgrammerOperationListTag");
}

}  // namespace velmor
