#pragma once

#include <cstdint>
#include <string>

namespace velmor {

enum class RadioType : uint8_t { kNone = 0, kR31 = 1, kR36 = 2, kR42 = 3, kNVMem = 4, kEnforaRev4 = 5, kEnfora = 6 };

/// A radio module's kind and firmware version. Its text form, "(type.major.minor)" or "NVMem", is an external format:
/// it stands in settings files, firmware file names and device records. Failures throw RadioVersionException.
class RadioVersion {
public:
    RadioVersion() = default;
    explicit RadioVersion(const std::string& text) { RadioVersion::SetStringVersion(text); }
    RadioVersion(const RadioVersion&) = default;
    RadioVersion& operator=(const RadioVersion&) = default;
    virtual ~RadioVersion() = default;

    /// Reads "NVMem", or the three numbers behind the first "(" of the text.
    virtual void SetStringVersion(const std::string& text);
    virtual std::string GetStringVersion() const;

    /// Compares the type and both numbers, but not the form of the type number.
    bool IsEqualTo(const RadioVersion& other) const;

    /// True for an Enfora module, false for a Zelmo one.
    bool IsEnfora() const;

    RadioType fType = RadioType::kNone;
    int32_t fMajor = -1;
    int32_t fMinor = -1;
    bool fTypeNumPlus100 = false;  ///< The radio gave its type number as 101 or 103.
};

}  // namespace velmor
