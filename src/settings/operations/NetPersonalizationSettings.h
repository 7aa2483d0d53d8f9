#pragma once

#include "settings/base/Carriers.h"
#include "settings/operations/ProgrammerOperationSettings.h"

namespace velmor {

/// Gives the radio a carrier's list of networks.
class NetPersonalizationSettings : public ProgrammerOperationSettings {
public:
    static constexpr std::string_view kElement = SettingsKeys::kProgramNetPersonalizationTag;

    explicit NetPersonalizationSettings(CarrierCode carrier = CarrierCode::kUnknownCarrierCode)
        : ProgrammerOperationSettings(kElement), fCarrier(carrier) {}

    OperationType GetOperationType() const override { return OperationType::kProgramNetPersonalization; }
    /// CarrierCode::kUnknownCarrierCode stands for the build's carrier.
    CarrierCode GetCarrier() const { return fCarrier; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    CarrierCode fCarrier;
};

}  // namespace velmor
