#include "settings/IMEISettings.h"

#include "settings/base/Attributes.h"

namespace velmor {
using namespace SettingsKeys;
namespace {

constexpr const char* kDefaultUnknownIMEI = "012345678901234";

struct Selection {
    std::string_view fWord;
    IMEISelectionCode fCode;
    const char* fLoggedAtStart;
    const char* fLoggedAtEnd;
};

using enum IMEISelectionCode;
constexpr Selection kSelections[] = {
    {kUserSelectIMEIValue, kUserIMEISelectionCode, "kUserIMEISelectionCode", "kUserIMEISelectionCode"},
    {kDBSelectIMEIValue, kDBIMEISelectionCode, "kDBIMEISelectionCode", "kDBIMEISelectionCode"},
    {kDBLookupSelectIMEIValue, kDBLookupIMEISelectionCode, "kDBLookupSelectIMEIValue", "kDBLookupIMEISelectionCode"},
    {kDeviceSelectIMEIValue, kDeviceIMEISelectionCode, "kDeviceIMEISelectionCode", "kDeviceIMEISelectionCode"},
    {kRendalSelectIMEIValue, kRendalIMEISelectionCode, "kRendalSelectIMEIValue", "kRendalIMEISelectionCode"},
    {kDBUserSerialSelectIMEIValue, kDBUserSerialIMEISelectionCode, "kDBUserSerialSelectIMEIValue",
     "kDBUserSerialIMEISelectionCode"},
};

}  // namespace

IMEISettings::IMEISettings(std::string beginIMEI, std::string endIMEI, bool testIMEI, bool checkSerialNumber,
                           IMEISelectionCode selectionCode)
    : ElementSettings(kIMEISettingsTag),
      fTestIMEI(testIMEI),
      fCheckSerialNumber(checkSerialNumber),
      fBeginIMEI(std::move(beginIMEI)),
      fEndIMEI(std::move(endIMEI)),
      fIMEISelectionCode(selectionCode) {}

void IMEISettings::OnOwnStart(const XMLAttributeList& attributes) {
    fBeginIMEI = RequireText(
        attributes, kBeginIMEIAttribute,
        {"IMEISettings: No kBeginIMEIAttribute attribute", "IMEISettings::OnStartElement: No kBeginIMEIAttribute"});
    fEndIMEI = RequireText(
        attributes, kEndIMEIAttribute,
        {"IMEISettings: No kEndIMEIAttribute attribute", "IMEISettings::OnStartElement: No kEndIMEIAttribute"});
    fTestIMEI = RequireBoolean(
        attributes, kTestIMEIAttribute,
        {"IMEISettings: No kTestIMEIAttribute attribute", "IMEISettings::OnStartElement: No kTestIMEIAttribute"});
    fCheckSerialNumber = RequireBoolean(attributes, kCheckSerialNumberAttribute,
                                        {"IMEISettings: No kCheckSerialNumberAttribute attribute",
                                         "IMEISettings::OnStartElement: No kCheckSerialNumberAttribute"});
    fIMEIRangeCode = RequireText(attributes, kIMEIRangeCodeAttribute,
                                 {"IMEISettings: No kIMEIRangeCodeAttribute attribute",
                                  "IMEISettings::OnStartElement: No kIMEIRangeCodeAttribute"});

    const Selection& selection = RequireWord(
        attributes, kSelectIMEIAttribute, kSelections,
        {"IMEISettings: No kSelectIMEIAttribute attribute", "IMEISettings::OnStartElement: No kSelectIMEIAttribute"});
    fIMEISelectionCode = selection.fCode;
    LogMessage("IMEISettings: %s", selection.fLoggedAtStart);

    fUnknownIMEI.SetText(attributes.HasAttribute(kUnknownIMEIAttribute)
                             ? attributes.GetStringAttribute(kUnknownIMEIAttribute)
                             : kDefaultUnknownIMEI);
}

void IMEISettings::OnOwnEnd() {
    LogMessage("Parsed IMEISettings");
    LogMessage("fBeginIMEI: %s", fBeginIMEI.c_str());
    LogMessage("fEndIMEI: %s", fEndIMEI.c_str());
    LogMessage("fIMERangeCode: %s", fIMEIRangeCode.c_str());
    LogMessage("fTestIMEI: %d", fTestIMEI);
    const Selection* selection = FindCode(kSelections, fIMEISelectionCode);
    if (selection == nullptr) {
        Refusal("fIMEISelectionCode: UNKNOWN????", "Unknown fIMEISelectionCode").Raise();
    }
    LogMessage("fIMEISelectionCode: %s", selection->fLoggedAtEnd);
}

}  // namespace velmor
