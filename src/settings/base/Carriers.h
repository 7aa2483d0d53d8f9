#pragma once

#include <cstdint>

#include "settings/base/SettingsKeys.h"

namespace velmor {

enum class CarrierCode : uint8_t {
    kUnknownCarrierCode = 0,
    kArvenaCarrierCode = 1,
    kArvenaDECarrierCode = 2,
    kBrelliCarrierCode = 3,
    kCossaCarrierCode = 4,
    kDunmereCarrierCode = 5,
    kDunmereTavCarrierCode = 6,
    kFenwoldCarrierCode = 7,
    kEMarroCarrierCode = 8,
    kKELDACarrierCode = 9,
    kGlimmarCarrierCode = 10,
    kWRNXCarrierCode = 11,
    kZOLCarrierCode = 12,
};

struct Carrier {
    std::string_view fWord;
    CarrierCode fCode;
    /// The log calls the word "k", this name and "CarrierValue", and the code likewise with "CarrierCode".
    const char* fName;
};

inline constexpr Carrier kCarriers[] = {
    {SettingsKeys::kArvenaCarrierValue, CarrierCode::kArvenaCarrierCode, "Arvena"},
    {SettingsKeys::kArvenaDECarrierValue, CarrierCode::kArvenaDECarrierCode, "ArvenaDE"},
    {SettingsKeys::kBrelliCarrierValue, CarrierCode::kBrelliCarrierCode, "Brelli"},
    {SettingsKeys::kCossaCarrierValue, CarrierCode::kCossaCarrierCode, "Cossa"},
    {SettingsKeys::kDunmereCarrierValue, CarrierCode::kDunmereCarrierCode, "Dunmere"},
    {SettingsKeys::kDunmereTavCarrierValue, CarrierCode::kDunmereTavCarrierCode, "DunmereTav"},
    {SettingsKeys::kFenwoldCarrierValue, CarrierCode::kFenwoldCarrierCode, "Fenwold"},
    {SettingsKeys::kEMarroCarrierValue, CarrierCode::kEMarroCarrierCode, "EMarro"},
    {SettingsKeys::kKELDACarrierValue, CarrierCode::kKELDACarrierCode, "KELDA"},
    {SettingsKeys::kGlimmarCarrierValue, CarrierCode::kGlimmarCarrierCode, "Glimmar"},
    {SettingsKeys::kWRNXCarrierValue, CarrierCode::kWRNXCarrierCode, "WRNX"},
    {SettingsKeys::kZOLCarrierValue, CarrierCode::kZOLCarrierCode, "ZOL"},
};

}  // namespace velmor
