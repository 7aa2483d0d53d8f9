#pragma once

#include "settings/IMEISettings.h"
#include "settings/base/Carriers.h"
#include "settings/operations/ProgrammerOperationList.h"

namespace velmor {

/// One product configuration: its names and codes, its IMEIs, and the operations that are run on each device.
class BuildSettings : public ElementSettings {
public:
    BuildSettings() : ElementSettings(SettingsKeys::kBuildSettingsTag) {}

    std::string GetName() const { return fName; }
    std::string GetBuildCode() const { return fBuildCode; }
    std::string GetDeviceName() const { return fDeviceName; }
    std::string GetBuildPhase() const { return fBuildPhase; }
    std::string GetCarrier() const { return fCarrier; }
    CarrierCode GetCarrierCode() const { return fCarrierCode; }
    std::string GetModelNumber() const { return fModelNumber; }
    std::string GetSupplierCode() const { return fSupplierCode; }
    std::string GetRevisionCode() const { return fRevisionCode; }
    const ProgrammerOperationList& GetOperationList() const { return fOperationList; }
    /// Null when the build has none.
    const IMEISettings* GetIMEISettings() const { return fIMEISettings.get(); }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    CP_M_XMLHandler* OnChildStart(std::string_view name, const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    std::string fName;
    std::string fBuildCode;
    std::string fDeviceName;
    std::string fBuildPhase;
    CarrierCode fCarrierCode = CarrierCode::kUnknownCarrierCode;
    std::string fCarrier;
    std::string fModelNumber;
    std::string fSupplierCode;
    std::string fRevisionCode;
    ProgrammerOperationList fOperationList;
    std::unique_ptr<IMEISettings> fIMEISettings;
};

}  // namespace velmor
