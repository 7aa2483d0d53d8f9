#include "support/SettingsTest.h"

namespace velmor {
namespace {

using std::tuple;
using Loading = SettingsTest;

std::string IMEIs(const std::string& selection, const std::string& more = "") {
    return "<IMEISettings BeginIMEI='9' EndIMEI='x' TestIMEI='' CheckSerialNumber='' IMEIRangeCode='r' SelectIMEI='" +
           selection + "' " + more + "/>";
}

TEST_F(Loading, AMissingFileThrowsButAnEmptyOrCutOffOneLoadsAsFarAsItGoes) {
    EXPECT_THROW(ProgrammerSettings().Load("missing.xml"), CP_PlfrmErrorException);
    EXPECT_THROW(ProgrammerSettings().Load("images"), CP_PlfrmErrorException);
    EXPECT_EQ(Load("").GetProgrammerClass(), ProgrammerClass::kNone);

    const std::string whole = Station(Build("") + Build(""));
    EXPECT_EQ(Load(whole.substr(0, whole.rfind("Carrier"))).GetBuilds().size(), 1u);
}

TEST_F(Loading, TheRootHasDefaultsForWhatIsLeftOut) {
    const ProgrammerSettings& plain = Load(Station(Build("")));
    EXPECT_EQ(tuple(plain.GetStationNumber(), plain.GetConfirmBuildSelection()), tuple('1', false));
    EXPECT_EQ(plain.GetDatabaseSettings(), nullptr);
    EXPECT_EQ(plain.GetBuildSettings(0)->GetIMEISettings(), nullptr);

    const ProgrammerSettings& custom = Load(Station("", "CustomOptions='Corbel' StationNumber=''"));
    EXPECT_EQ(tuple(custom.GetStationNumber(), custom.GetCustomOptions()), tuple('\0', CustomOptions{1}));
}

TEST_F(Loading, EveryWordGivesItsCode) {
    // Each list is in the order of its codes, from 1.
    const auto expectCodes = [](std::initializer_list<std::string> words, const auto& codeOf) {
        for (int code = 1; const std::string& word : words) {
            EXPECT_EQ(static_cast<int>(codeOf(word)), code++) << word;
        }
    };
    expectCodes({"FirstEntry", "UserSerialNumber", "BuildDialog", "StartupBuildDialog"}, [&](const std::string& word) {
        return Load("<ProgrammerSettings Class='LabelPrinter' ConfirmBuildSelection='' BuildSelectionMode='" + word +
                    "'/>")
            .GetBuildSelectionMode();
    });
    expectCodes({"Arvena", "ArvenaDE", "Brelli", "Cossa", "Dunmere", "Dunmere-Tavra", "Fenwold", "eMarro", "KELDA",
                 "Glimmar", "WRNX", "ZOL"},
                [&](const std::string& word) { return Load(Build("", word)).GetBuildSettings(0)->GetCarrierCode(); });
    expectCodes({"User", "DB", "DBLookup", "Device", "Rendal", "DBUserSerial"}, [&](const std::string& word) {
        return Load(Build(IMEIs(word))).GetBuildSettings(0)->GetIMEISettings()->GetIMEISelectionCode();
    });
    expectCodes({"None", "Reboot", "QuickReboot", "RebootDisconnect", "PowerOff", "RebootAndAskForNext"},
                [&](const std::string& word) {
                    return LoadOperation<FinishProgrammingSettings>(
                               "<FinishProgramming RemoveAltROM='' RemoveSettings='' RebootMode='" + word + "'/>")
                        .GetRebootMode();
                });
    expectCodes({"Device", "Settings"}, [&](const std::string& word) {
        return LoadOperation<LabelPrinterSettings>("<PrintLabel BartenderMode='COM' BuildCodeSource='" + word + "'/>")
            .GetBuildCodeSource();
    });
    expectCodes({"CommandLine", "TextFile", "COM", "Prompt"}, [&](const std::string& word) {
        const auto& label = LoadOperation<LabelPrinterSettings>(
            "<PrintLabel BuildCodeSource='Device' TextFileName='t' BartenderMode='" + word +
            "'><CommandLineOptions AppPath='a' Options='o'/></PrintLabel>");
        EXPECT_EQ(label.GetTextFileName(), word == "TextFile" ? "t" : "");
        EXPECT_EQ(CountOf(LogText(), "AppPath: a Options: o"), word == "CommandLine" ? 1u : 0u);
        return label.GetPrintMode();
    });
}

TEST_F(Loading, EachFlagFollowsItsOwnAttributeAlone) {
    // Puts the flags in place of the '%' with each one true in turn, and then with none.
    const auto expectFlags = [&](const std::string& document, const std::vector<std::string>& names, const auto& read) {
        for (size_t set = 0; set <= names.size(); ++set) {
            std::string attributes;
            std::vector<bool> expected;
            for (size_t index = 0; index < names.size(); ++index) {
                attributes += names[index] + (index == set ? "='true' " : "='false' ");
                expected.push_back(index == set);
            }
            const std::string filled = std::string(document).replace(document.find('%'), 1, attributes);
            EXPECT_EQ(read(Load(filled)), expected) << filled;
        }
    };
    const auto ofOperation = []<typename... Class>(bool (Class::*... getters)() const) {
        return [=](const ProgrammerSettings& root) {
            return std::vector{(OperationAt<Class>(*root.GetBuildSettings(0), 0).*getters)()...};
        };
    };

    expectFlags("<ProgrammerSettings Class='LabelPrinter' BuildSelectionMode='FirstEntry' %/>",
                {"ConfirmBuildSelection"},
                [](const ProgrammerSettings& root) { return std::vector{root.GetConfirmBuildSelection()}; });
    expectFlags(Build("<IMEISettings BeginIMEI='1' EndIMEI='2' IMEIRangeCode='r' SelectIMEI='DB' %/>"),
                {"TestIMEI", "CheckSerialNumber"}, [](const ProgrammerSettings& root) {
                    const IMEISettings& imeis = *root.GetBuildSettings(0)->GetIMEISettings();
                    return std::vector{imeis.GetTestIMEI(), imeis.GetCheckSerialNumber()};
                });
    expectFlags(Operations("<UpdateDeviceROM %/>"), {"ForceUpdate"},
                ofOperation(&UpdateDeviceROMSettings::GetForceUpdate));
    expectFlags(Operations("<SetupBootstrap %/>"), {"ForceUpdate"},
                ofOperation(&BootstrapImageSettings::GetForceUpdate));
    expectFlags(Operations("<UpdateRadioFirmware %/>"), {"ForceUpdate"},
                ofOperation(&UpdateRadioFirmwareSettings::GetForceUpdate));
    expectFlags(Operations("<EraseRadioNVMem %/>"), {"ForceUpdate"},
                ofOperation(&EraseRadioNVMemSettings::GetForceUpdate));
    expectFlags(Operations("<UpdateDeviceFlash><DeviceFlashImage File='images/filesystem.img' FileCRC='0xBC97D4B7' "
                           "RomCRC='1' %/></UpdateDeviceFlash>"),
                {"ForceUpdate", "NoWait"},
                ofOperation(&UpdateDeviceFlashSettings::GetForceUpdate, &UpdateDeviceFlashSettings::GetNoWait));
    expectFlags(Operations("<ProgramIMEI %/>"), {"ValidateIMEI", "ReadOnly"},
                ofOperation(&ProgramIMEISettings::GetValidateIMEI, &ProgramIMEISettings::GetReadOnly));
    expectFlags(Operations("<PrintLabel BuildCodeSource='Device' BartenderMode='COM' %/>"),
                {"ShowWantLabelQuery", "SerialNumberOnly"},
                ofOperation(&LabelPrinterSettings::GetShowWantLabelQuery, &LabelPrinterSettings::GetSerialNumberOnly));
    expectFlags(
        Operations("<FinishProgramming RebootMode='None' %/>"), {"RemoveAltROM", "RemoveSettings"},
        ofOperation(&FinishProgrammingSettings::GetRemoveAltROM, &FinishProgrammingSettings::GetRemoveSettings));
}

TEST_F(Loading, ReadsBothLockCodesAndLogsNeither) {
    const auto& codes =
        LoadOperation<SetLockCodeSettings>("<SetNetPersonalizationLockCode OldLockCode='old!' NewLockCode='new!'/>");
    EXPECT_EQ(tuple(codes.GetOldLockCode(), codes.GetNewLockCode()), tuple("old!", "new!"));
    EXPECT_THAT(LogText(), Not(testing::ContainsRegex("(old|new)!")));
}

TEST_F(Loading, LogsItsProgress) {
    const std::pair<std::string, const char*> cases[] = {
        {Build("", "eMarro"),
         "\nBuildSettings Carrier: kEMarroCarrierValue\nParsed BuildSettings\nfName: n\nfBuildCode: c\n"},
        {Build("", "KELDA"), "\nBuildSettings: kKELDACarrierValue\n"},
        {Build(IMEIs("DBLookup")),
         "\nIMEISettings: kDBLookupSelectIMEIValue\nParsed IMEISettings\nfBeginIMEI: 9\nfEndIMEI: x\nfIMERangeCode: r\n"
         "fTestIMEI: 0\nfIMEISelectionCode: kDBLookupIMEISelectionCode\n"},
        {Operations("<ProgramNetPersonalization Carrier='Dunmere-Tavra'><x/></ProgramNetPersonalization>"),
         "\nNetPersonalizationSettings: kDunmereTavCarrierValue\nParsed NetPersonalizationSettings\n"
         "fCarrier: kDunmereTavCarrierCode\nProgrammerOperationList::OnEndElement: kProgrammerOperationListTag\n"},
    };
    for (const auto& [document, lines] : cases) {
        Load(document);
        EXPECT_THAT(LogText(), HasSubstr(lines));
    }
}

TEST_F(Loading, PassesOverUnknownElementsHoweverDeepButTakesWhatIsInsideThem) {
    std::string opening, closing;
    for (int depth = 0; depth < 100'000; ++depth) {
        opening += "<x>";
        closing += "</x>";
    }
    const auto list = [](const std::string& content) {
        return "<ProgrammerOperationList>" + content + "</ProgrammerOperationList>";
    };
    const BuildSettings& build =
        *Load(Build(opening + IMEIs("DB") + closing + list("<reserveIMEI/><x><UpdateDeviceFlash/></x>") +
                    list("<ActivateFProtocol><x><DeviceROM Type='Main' BuildNumber='8'/></x></ActivateFProtocol>")))
             .GetBuildSettings(0);

    EXPECT_NE(build.GetIMEISettings(), nullptr);
    EXPECT_EQ(build.GetOperationList().GetOperations().size(), 2u);
    EXPECT_EQ(OperationAt<UpdateDeviceFlashSettings>(build, 0).GetImage(), nullptr);
    EXPECT_EQ(
        OperationAt<ActivateFProtocolSettings>(build, 1).GetDeviceROMSpecification().GetDeviceVersion().fBuildNumber,
        8);
}

TEST_F(Loading, ALaterElementReplacesAnEarlierOne) {
    const ProgrammerSettings& root =
        Load(Station("<DatabaseSettings><DBParams Type='ODBC' DBName='d' UserName='u'/></DatabaseSettings>"
                     "<DatabaseSettings><DBParams Type='None' DBName='unread'/></DatabaseSettings>" +
                     Build(IMEIs("DB") + IMEIs("User", "UnknownIMEI=''"))));
    EXPECT_EQ(root.GetDatabaseSettings()->GetDatabaseType(), DatabaseType::kNone);
    EXPECT_EQ(root.GetDatabaseSettings()->GetDatabaseName(), "");
    EXPECT_EQ(root.GetBuildSettings(0)->GetIMEISettings()->GetUnknownIMEI().GetText(), "");

    const auto& flash = LoadOperation<UpdateDeviceFlashSettings>(
        "<UpdateDeviceFlash>"
        "<DeviceFlashImage File='images/filesystem.img' FileCRC='0xBC97D4B7' RomCRC='1' ForceUpdate='false'/>"
        "<DeviceFlashImage File='images/main.rom' FileCRC='0xFE9158F4' RomCRC='0xFFFFFFFE' ForceUpdate='true' NoWait='true'/>"
        "</UpdateDeviceFlash>");
    EXPECT_EQ(tuple(flash.GetImageLength(), flash.GetRomCRC(), flash.GetForceUpdate(), flash.GetNoWait()),
              tuple(48234, 0xFFFFFFFE, true, true));
}

TEST_F(Loading, RefusedIMEISettingsDoNotReplaceTheEarlierOnes) {
    EXPECT_THROW(Load(Build(IMEIs("DB") + IMEIs("unknown"))), SettingsException);
    EXPECT_EQ(fSettings->GetBuildSettings(0)->GetIMEISettings()->GetIMEISelectionCode(),
              IMEISelectionCode::kDBIMEISelectionCode);
}

TEST(ImageFile, WithoutAnImageHasTheChecksumOfNoBytes) {
    EXPECT_EQ(ImageFile().GetChecksum(), 1u);
}

TEST_F(Loading, AnImageThatSeveralElementsNameIsHeldOnceButReadAnewByTheNextLoad) {
    const auto firmware = [](const std::string& file) {
        return "<RadioFirmware Type='NVMem' Version='NVMem' File='" + file + "'/>";
    };
    const std::string element =
        "<UpdateRadioFirmware ForceUpdate=''>" + firmware("a") + firmware("./a") + "</UpdateRadioFirmware>";
    WriteFile("a", "1");
    const auto& list = LoadOperation<UpdateRadioFirmwareSettings>(element).GetFirmwareList();
    EXPECT_EQ(list.at(0)->GetImage(), list.at(1)->GetImage());

    WriteFile("a", "2");
    ProgrammerSettings next;
    next.Load("settings.xml");
    EXPECT_EQ(
        *OperationAt<UpdateRadioFirmwareSettings>(*next.GetBuildSettings(0), 0).GetFirmwareList().at(0)->GetImage(),
        '2');
    EXPECT_EQ(*list.at(0)->GetImage(), '1');
}

TEST_F(Loading, AChecksummedRangeKeepsAll32Bits) {
    const auto& range = LoadOperation<VerifyDeviceCRCSettings>(
        "<VerifyDeviceCRC CRC='0xFFFFFFFE' BaseAddress='0x80000000' Length='0x80000001'/>");
    EXPECT_EQ(tuple(range.GetCRC(), range.GetBaseAddress(), range.GetLength()),
              tuple(0xFFFFFFFE, 0x80000000, 0x80000001));
}

TEST_F(Loading, OnlyYesOrAForcedIMEIReplacesAPriorOne) {
    const std::pair<std::string, tuple<bool, std::string, bool>> cases[] = {
        {"ReplacePriorIMEI='yes'", {true, "", false}},
        {"ReplacePriorIMEI='ask' ReadOnly='true'", {false, "", true}},
        {"ReplacePriorIMEI='no' ForceIMEIto='12'", {true, "12", false}},
        {"ForceIMEIto=''", {true, "", false}},
    };
    for (const auto& [attributes, expected] : cases) {
        const auto& imei = LoadOperation<ProgramIMEISettings>("<ProgramIMEI ValidateIMEI='' " + attributes + "/>");
        EXPECT_EQ(tuple(imei.GetReplacePriorIMEI(), imei.GetForceIMEI().GetText(), imei.GetReadOnly()), expected);
    }
}

TEST_F(Loading, RadioFirmwareMayHaveALowerCaseRAnotherFormOfItsVersionOrNoFile) {
    WriteFile("radio (1.4.17).bin", "x");
    const auto& update = LoadOperation<UpdateRadioFirmwareSettings>(
        "<UpdateRadioFirmware ForceUpdate=''><RadioFirmware Type='r36' Version='(101.4.17)' File='radio (1.4.17).bin'/>"
        "<RadioFirmware Type='R36' Version='(1.0.0)'/><RadioFirmware Type='EnforaRev4' Version='(4.0.0)'/>"
        "</UpdateRadioFirmware>");
    EXPECT_EQ(update.GetFirmware(RadioType::kR36)->GetImageLength(), 1);
    EXPECT_EQ(update.GetFirmware(RadioType::kEnforaRev4)->GetImage(), nullptr);
}

}  // namespace
}  // namespace velmor
