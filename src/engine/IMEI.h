#pragma once

#include <string>
#include <utility>

namespace velmor {

/// One IMEI. The text is held as supplied, unvalidated.
class IMEI {
public:
    IMEI() = default;
    IMEI(std::string text, bool isTestIMEI) : fText(std::move(text)), fIsTestIMEI(isTestIMEI) {}
    IMEI(const IMEI&) = default;
    IMEI& operator=(const IMEI&) = default;
    virtual ~IMEI() = default;

    virtual std::string GetText() const { return fText; }
    void SetText(std::string text) { fText = std::move(text); }

    /// A test IMEI has the check digit 0 in place of the Luhn digit.
    bool IsTestIMEI() const { return fIsTestIMEI; }

private:
    std::string fText;
    bool fIsTestIMEI = false;
};

}  // namespace velmor
