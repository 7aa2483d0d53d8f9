#pragma once

#include "engine/IMEI.h"
#include "settings/base/Settings.h"

namespace velmor {

enum class IMEISelectionCode : uint8_t {
    kNone = 0,
    kUserIMEISelectionCode = 1,
    kDBIMEISelectionCode = 2,
    kDBLookupIMEISelectionCode = 3,
    kDeviceIMEISelectionCode = 4,
    kRendalIMEISelectionCode = 5,
    kDBUserSerialIMEISelectionCode = 6,
};

/// Where the IMEIs of a build's devices come from. The IMEI texts are held as the file gives them, unvalidated.
class IMEISettings : public ElementSettings {
public:
    IMEISettings(std::string beginIMEI, std::string endIMEI, bool testIMEI, bool checkSerialNumber,
                 IMEISelectionCode selectionCode);

    std::string GetBeginIMEI() const { return fBeginIMEI; }
    std::string GetEndIMEI() const { return fEndIMEI; }
    std::string GetIMEIRangeCode() const { return fIMEIRangeCode; }
    bool GetTestIMEI() const { return fTestIMEI; }
    bool GetCheckSerialNumber() const { return fCheckSerialNumber; }
    IMEISelectionCode GetIMEISelectionCode() const { return fIMEISelectionCode; }
    /// What a device reports that has no IMEI of its own yet.
    virtual const IMEI& GetUnknownIMEI() const { return fUnknownIMEI; }

private:
    void OnOwnStart(const XMLAttributeList& attributes) override;
    void OnOwnEnd() override;

    bool fTestIMEI;
    bool fCheckSerialNumber;
    std::string fBeginIMEI;
    std::string fEndIMEI;
    std::string fIMEIRangeCode;
    IMEISelectionCode fIMEISelectionCode;
    IMEI fUnknownIMEI;
};

}  // namespace velmor
