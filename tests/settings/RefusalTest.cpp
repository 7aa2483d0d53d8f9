#include "support/SettingsTest.h"

namespace velmor {
namespace {

using testing::EndsWith;

// A change to the example file: the first `fFrom` at or behind `fWithin` becomes `fTo`.
struct Damage {
    std::string fWithin;
    std::string fFrom;
    std::string fTo;
};

Damage Without(const std::string& element, const std::string& attribute) {
    return {"<" + element + " ", " " + attribute + "=", " Other="};
}

Damage With(const std::string& element, const std::string& attribute, const std::string& value) {
    return {"<" + element + " ", " " + attribute + "=", " " + attribute + "='" + value + "' Other="};
}

Damage Before(const std::string& text, const std::string& added) {
    return {text, text, added + text};
}

struct Row {
    Damage fDamage;
    std::string fMessage;
    std::string fLine = fMessage;  // The last line of the log; empty when the refusal writes none.
};

// The line is the message and the offending value.
Row Naming(const Damage& damage, const std::string& message, const std::string& value) {
    return {damage, message, message + ": " + value};
}

// The wording of the classes whose line and message differ.
Row Missing(const Damage& damage, const std::string& handler, const std::string& constant) {
    return {damage, handler + "::OnStartElement: No " + constant, handler + ": No " + constant + " attribute"};
}

class Refusals : public SettingsTest {
protected:
    // `file` is the source file that the exceptions must name.
    void Expect(const std::string& file, const std::vector<Row>& rows, const std::string& type = "SettingsException") {
        for (const auto& [damage, message, line] : rows) {
            SCOPED_TRACE(damage.fWithin + damage.fTo);
            std::string document = ReadFile("VelmorSettings.xml");
            document.replace(document.find(damage.fFrom, document.find(damage.fWithin)), damage.fFrom.size(),
                             damage.fTo);
            try {
                Load(document);
                ADD_FAILURE() << "not refused: " << message;
            } catch (const ProgrammerException& refusal) {
                EXPECT_EQ(refusal.what(), message);
                EXPECT_EQ(refusal.ClassName(), type);
                EXPECT_EQ(refusal.GetFile(), file + ".cpp");
                EXPECT_THAT(LogText(),
                            EndsWith("\n" + (line.empty() ? "ProgrammerSettings - Station Number: 3 " : line) + "\n"));
            }
        }
    }
};

TEST_F(Refusals, OfTheRoot) {
    const std::string root = "ProgrammerSettings";
    Expect(
        root,
        {
            {With(root, "Class", ""), "ProgrammerSettings::OnStartElement: No kFactoryProgrammerClassAttribute"},
            Naming(With(root, "Class", "labelprinter"), "ProgrammerSettings: Unknown programmer class", "labelprinter"),
            {Without(root, "BuildSelectionMode"),
             "ProgrammerSettings::OnStartElement: No kBuildSelectionModeAttribute"},
            Naming(With(root, "BuildSelectionMode", ""), "ProgrammerSettings: Unknown build selection mode value", ""),
            {Without(root, "ConfirmBuildSelection"),
             "ProgrammerSettings::OnStartElement: No kConfirmBuildSelectionAttribute"},
            Naming(Before("StationNumber", "CustomOptions='%s' "), "ProgrammerSettings: Unknown custom options value",
                   "%s"),
            Naming(Before("<BuildSettings", "<buildsettings/>"), "ProgrammerSettings::OnStartElement - unknown tag",
                   "buildsettings"),
        });
}

TEST_F(Refusals, OfTheDatabase) {
    const std::string noType = "DatabaseSettings::OnStartElement: No kDatabaseTypeAttribute";
    Expect("DatabaseSettings",
           {
               {With("DBParams", "Type", ""), noType, ""},
               {With("DBParams", "Type", "odbc"), noType, "DatabaseSettings: Unknown database type: odbc"},
               {{"<DBParams", "/>", "><x/></DBParams>"},
                "Unknown tag!!!",
                "DatabaseSettings::OnStartElement - unknown tag: x"},
               {Without("DBParams", "DBName"), "ParseAccessDBAttributes: no kDatabaseNameAttribute", ""},
               {With("DBParams", "UserName", ""), "ParseAccessDBAttributes: no kDatabaseUserNameAttribute", ""},
           });
}

TEST_F(Refusals, OfABuildAndItsIMEIs) {
    const std::string build = "BuildSettings";
    Expect(build,
           {
               Missing(With(build, "Name", ""), build, "kBuildSettingsNameAttribute"),
               Missing(With(build, "BuildCode", ""), build, "kBuildSettingsBuildCodeAttribute"),
               Missing(With(build, "DeviceName", ""), build, "kBuildSettingDeviceNameAttribute"),
               Missing(With(build, "BuildPhase", ""), build, "kBuildSettingsBuildPhaseAttribute"),
               Missing(With(build, "ModelNumber", ""), build, "kBuildSettingsModelNumberAttribute"),
               Missing(With(build, "SupplierCode", ""), build, "kBuildSettingsSupplierCodeAttribute"),
               Missing(Without(build, "RevisionCode"), build, "kBuildSettingsRevisionCodeAttribute"),
               {With(build, "Carrier", "zol"), "BuildSettings::OnStartElement: Invalid kBuildSettingsCarrierAttribute",
                "BuildSettings: Invalid kBuildSettingsCarrierAttribute: zol"},
           });
    EXPECT_THAT(fSettings->GetBuilds(), IsEmpty());

    const std::string imeis = "IMEISettings";
    Expect(imeis, {
                      Missing(With(imeis, "BeginIMEI", ""), imeis, "kBeginIMEIAttribute"),
                      Missing(With(imeis, "EndIMEI", ""), imeis, "kEndIMEIAttribute"),
                      Missing(Without(imeis, "TestIMEI"), imeis, "kTestIMEIAttribute"),
                      Missing(Without(imeis, "CheckSerialNumber"), imeis, "kCheckSerialNumberAttribute"),
                      Missing(With(imeis, "IMEIRangeCode", ""), imeis, "kIMEIRangeCodeAttribute"),
                      Missing(With(imeis, "SelectIMEI", "db"), imeis, "kSelectIMEIAttribute"),
                  });
}

TEST_F(Refusals, OfAROM) {
    const std::string rom = "DeviceROMSpecification::OnStartElement - ";
    WriteFile("empty", "");
    Expect("DeviceROMSpecification",
           {
               Naming(With("DeviceROM", "Type", "recovery"), rom + "unknown rom type", "recovery"),
               {Without("DeviceROM", "BuildNumber"), rom + "no kBuildNumberAttribute attribute"},
               Naming(With("DeviceROM", "File", "missing"), rom + "cannot load rom file", "missing"),
               Naming(With("DeviceROM", "File", "empty"), rom + "cannot load rom file", "empty"),
               Naming(Without("ComponentVersion", "Type"), rom + "unknown ComponentVersion type", ""),
               {Without("ComponentVersion", "HardwareId"), rom + "no HardwareId attribute"},
               {Without("ComponentVersion", "PartnerId"), rom + "no kPartnerIdAttribute attribute"},
               {Without("ComponentVersion", "Major"), rom + "no kMajorAttribute attribute"},
               {Without("ComponentVersion", "Minor"), rom + "no kMinorAttribute attribute"},
               {Without("ComponentVersion", "BuildNumber"), rom + "no kBuildNumberAttribute attribute"},
           });

    WriteFile("short", "a");
    const std::string noHeader = "VerifySquashImage: TestSquashImage returned error!!";
    Expect("CommonUtil",
           {
               {With("DeviceROM", "File", "short"), noHeader, "TestSquashImage: illegal imageSize: 0x1"},
               {Before("<DeviceFlashImage",
                       "<DeviceFlashImage File='short' FileCRC='0x00620062' RomCRC='' ForceUpdate=''/>"),
                noHeader, "TestSquashImage: illegal imageSize: 0x1"},
           },
           "ProgrammerException");
}

TEST_F(Refusals, OfTheROMOperations) {
    for (const auto& [element, handler] :
         {std::pair<std::string, std::string>("ActivateFProtocol", "ActivateFProtocolSettings"),
          {"UpdateDeviceROM", "UpdateDeviceROMSettings"},
          {"SetupBootstrap", "BootstrapImageSettings"}}) {
        Expect(handler, {{Before("</" + element, "<DeviceROM/>"),
                          handler + "::OnStartElement - already have DeviceROMSpecification"}});
    }
    const std::string type = "VerifyDeviceTypeSettings";
    Expect(type, {
                     Missing(Without("VerifyDeviceType", "PublishedPartnerId"), type, "kPublishedPartnerIdAttribute"),
                     Missing(Without("VerifyDeviceType", "PublishedHardwareId"), type, "kPublishedHardwareIdAttribute"),
                 });
}

TEST_F(Refusals, OfAnOperationThatLacksAnAttribute) {
    const std::array<std::string, 3> rows[] = {
        {"UpdateDeviceROM", "ForceUpdate",
         "UpdateDeviceROMSettings::OnStartElement - missing kForceROMUpdateAttribute"},
        {"SetupBootstrap", "ForceUpdate", "BootstrapImageSettings::OnStartElement - missing kForceROMUpdateAttribute"},
        {"UpdateRadioFirmware", "ForceUpdate",
         "UpdateRadioFirmwareSettings::OnStartElement - missing kForceROMUpdateAttribute"},
        {"EraseRadioNVMem", "ForceUpdate",
         "EraseRadioNVMemSettings::OnStartElement - missing kForceROMUpdateAttribute"},
        {"VerifyDeviceCRC", "CRC", "VerifyDeviceCRCSettings - missing kCRCValueAttribute"},
        {"VerifyDeviceCRC", "BaseAddress", "VerifyDeviceCRCSettings - missing kCRCBaseAddressAttribute"},
        {"VerifyDeviceCRC", "Length", "VerifyDeviceCRCSettings - missing kCRCLengthAttribute"},
        {"VerifyFileSystemCRC", "CRC", "VerifyFileSystemCRCSettings - missing kFileSystemCRCAttribute"},
        {"DeviceFlashImage", "FileCRC", "UpdateDeviceFlashSettings - missing kFileCRCValueAttribute"},
        {"DeviceFlashImage", "RomCRC", "UpdateDeviceFlashSettings - missing kDeviceROMCRCAttribute"},
        {"DeviceFlashImage", "ForceUpdate", "UpdateDeviceFlashSettings - missing kForceFlashUpdateAttribute"},
        {"DeviceFlashImage", "File", "UpdateDeviceFlashSettings - missing kFileAttribute"},
        {"ProgramIMEI", "ValidateIMEI", "ProgramIMEISettings::OnStartElement - missing kValidateIMEIAttribute"},
        {"ReserveIMEI", "ReserveCount", "ReserveIMEISettings - missing kReserveIMEICountAttribute"},
        {"FinishProgramming", "RemoveAltROM", "FinishProgrammingSettings - missing kRemoveAltROMAttribute"},
        {"FinishProgramming", "RemoveSettings", "FinishProgrammingSettings - missing kRemoveSettingsAttribute"},
        {"FinishProgramming", "RebootMode", "FinishProgrammingSettings - missing/invalid kRebootModeAttribute"},
    };
    for (const auto& [element, attribute, message] : rows) {
        Expect(message.substr(0, message.find_first_of(": ")), {{Without(element, attribute), message}});
    }
}

TEST_F(Refusals, OfAFlashImageOrACarrierThatIsNotWhatItShouldBe) {
    const std::string mismatch =
        "UpdateDeviceFlashSettings: YOU IDIOT!!! The flash image crc does not match the settings file!!!";
    Expect("UpdateDeviceFlashSettings",
           {
               Naming(With("DeviceFlashImage", "File", "images"),
                      "UpdateDeviceFlashSettings::OnStartElement - cannot load rom file", "images"),
               {With("DeviceFlashImage", "FileCRC", "0xBC97D4B8"), mismatch},
           });
    EXPECT_EQ(CountOf(LogText(), mismatch), 8u);

    Expect("NetPersonalizationSettings",
           {
               {With("ProgramNetPersonalization", "Carrier", "zol"),
                "NetPersonalizationSettings::OnStartElement: Invalid kCarrierNetPersonalizationAttribute",
                "NetPersonalizationSettings: Invalid kCarrierNetPersonalizationAttribute: zol"},
           });
}

TEST_F(Refusals, OfRadioFirmware) {
    const std::string firmware = "RadioFirmwareSpecification::OnStartElement - ";
    const std::string otherType = firmware + "kRadioFirmwareVersionAttribute attribute doesn't match version";
    const std::string otherVersion = "Specified version and file version do not match!!!";
    Expect("RadioFirmwareSpecification",
           {
               Naming(With("RadioFirmware", "Type", "r99"), firmware + "unknown firmware type", "R99"),
               {Without("RadioFirmware", "Version"), firmware + "no kRadioFirmwareVersionAttribute attribute"},
               {With("RadioFirmware", "Version", "NVMem"), otherType},
               {Before("<RadioFirmware", "<RadioFirmware Type='R31' Version='(1.0.0)'/>"), otherType},
               {With("RadioFirmware", "Version", "(5.2.15)"), otherVersion},
               {With("RadioFirmware", "File", "(5.0.0)/enfora (5.2.14).bin"), otherVersion},
               Naming(With("RadioFirmware", "File", "(5.2.14)"), firmware + "cannot load firmware file", "(5.2.14)"),
           });
    Expect("RadioVersion",
           {
               {With("RadioFirmware", "Version", ""), "Invalid stringVersion", "couldn't find ("},
               {With("RadioFirmware", "File", "radio.bin"), "Invalid stringVersion", "couldn't find ("},
           },
           "RadioVersionException");
}

TEST_F(Refusals, OfALabel) {
    const std::string label = "LabelPrinterSettings::OnStartElement - no ";
    const std::string carrier = "CarrierLabelSpecification::OnStartElement - no ";
    Expect("LabelPrinterSettings",
           {
               {With("PrintLabel", "BuildCodeSource", "device"), label + "kBuildCodeSourceAttribute attribute"},
               {Without("PrintLabel", "BartenderMode"), label + "kBartenderModeAttribute attribute"},
               {With("PrintLabel", "BartenderMode", "TextFile"), label + "kBartenderTextFileNameAttribute attribute"},
               {With("CommandLineOptions", "AppPath", ""), label + "kCommandLineAppPathAttribute attribute"},
               {With("CommandLineOptions", "Options", ""), label + "kCommandLineOptionsAttribute attribute"},
               {{"<PrintLabel", "<CommandLineOptions", "<Other"},
                "LabelPrinterSettings::OnEndElement - in command line mode and no AppPath?"},
               {With("CarrierLabel", "BuildCode", ""), carrier + "kLabelBuildCodeAttribute attribute"},
               {With("CarrierLabel", "FormatFile", ""), carrier + "kLabelFormatFileAttribute attribute"},
               {With("CarrierLabel", "PrinterName", ""), carrier + "kLabelPrinterNameAttribute attribute"},
           });
}

}  // namespace
}  // namespace velmor
