#include "core/RadioVersion.h"

#include "core/ProgrammerException.h"
#include "core/Text.h"

namespace velmor {
namespace {

constexpr const char* kNVMemText = "NVMem";

struct TypeNumber {
    int32_t fNumber;
    RadioType fType;
    bool fPlus100;
};

// R31 shares its number with R36 and stands behind it, so it is written but never read.
constexpr TypeNumber kTypeNumbers[] = {
    {1, RadioType::kR36, false},    {101, RadioType::kR36, true}, {1, RadioType::kR31, false},
    {3, RadioType::kR42, false},    {103, RadioType::kR42, true}, {4, RadioType::kEnforaRev4, false},
    {5, RadioType::kEnfora, false},
};

// Stores the numbers as they are read, and returns how many that were.
int ScanVersion(std::string_view text, int32_t& typeNumber, int32_t& major, int32_t& minor) {
    TextScanner scanner(text);
    int count = 0;
    for (int32_t* number : {&typeNumber, &major, &minor}) {
        if (!scanner.Skip(count == 0 ? "(" : ".") || !scanner.ReadNumber(*number)) {
            break;
        }
        ++count;
    }
    return count;
}

}  // namespace

void RadioVersion::SetStringVersion(const std::string& text) {
    LogMessage("SetStringVersion: parsing version string: %s", text.c_str());
    if (text == kNVMemText) {
        LogMessage("RadioVersion::SetStringVersion: We have a NVMEM radio version");
        fType = RadioType::kNVMem;
        fMajor = 0;
        fMinor = 0;
        fTypeNumPlus100 = false;
        return;
    }

    const size_t start = text.find('(');
    if (start == std::string::npos) {
        LogMessage("couldn't find (");
        Throw<RadioVersionException>("Invalid stringVersion");
    }
    int32_t typeNumber = 0;
    if (const int count = ScanVersion(text.substr(start), typeNumber, fMajor, fMinor); count != 3) {
        LogMessage("Error scanning string - got %d vals, needed 3", count);
        Throw<RadioVersionException>("Error scanning string");
    }

    for (const TypeNumber& row : kTypeNumbers) {
        if (row.fNumber == typeNumber) {
            fType = row.fType;
            fTypeNumPlus100 = row.fPlus100;
            return;
        }
    }
    LogMessage("RadioVersion::SetStringVersion: Unknown radio typeNum: %d", typeNumber);
    Throw<RadioVersionException>("RadioVersion::SetStringVersion: Unknown radio typeNum");
}

std::string RadioVersion::GetStringVersion() const {
    if (fType == RadioType::kNVMem) {
        return kNVMemText;
    }
    const bool plus100 = fTypeNumPlus100 && (fType == RadioType::kR36 || fType == RadioType::kR42);
    for (const TypeNumber& row : kTypeNumbers) {
        if (row.fType == fType && row.fPlus100 == plus100) {
            return FormatText("(%d.%d.%d)", row.fNumber, fMajor, fMinor);
        }
    }
    LogMessage("RadioVersion::GetStringVersion: unknown type: %d", static_cast<int>(fType));
    Throw<RadioVersionException>("RadioVersion::GetStringVersion: unknown type");
}

bool RadioVersion::IsEqualTo(const RadioVersion& other) const {
    return fType == other.fType && fMajor == other.fMajor && fMinor == other.fMinor;
}

bool RadioVersion::IsEnfora() const {
    if (fType < RadioType::kR31 || fType > RadioType::kEnfora) {
        LogMessage("RadioVersion::IsEnfora: unknown type: %d", static_cast<int>(fType));
        Throw<RadioVersionException>("RadioVersion::IsEnfora: unknown type");
    }
    return fType == RadioType::kEnforaRev4 || fType == RadioType::kEnfora;
}

}  // namespace velmor
