#include "support/RadioTest.h"

namespace velmor {
namespace {

const std::string kIMEI = "353918057929438";
const std::string kCode = "80417766";

struct Module {
    const char* fName;
    sim::RadioKind fKind;
    const char* fVersion;
};

class EitherRadio : public RadioTest, public testing::WithParamInterface<Module> {
protected:
    EitherRadio() : RadioTest(GetParam().fKind) {}

    PLMNList ReadCodes() {
        PLMNList codes{{9, 9}};
        fProgrammer->ReadNetPersonalizationCodes(fRadio, codes, fLocked);
        return codes;
    }

    const RadioVersion fRadio{GetParam().fVersion};
    bool fLocked = true;
};

INSTANTIATE_TEST_SUITE_P(, EitherRadio,
                         testing::Values(Module{"Enfora", sim::RadioKind::kEnfora, "(5.2.14)"},
                                         Module{"Zelmo", sim::RadioKind::kZelmo, "(3.4.17)"}),
                         kCaseName);

TEST_P(EitherRadio, ReportsItsVersionAndTakesANewIMEI) {
    fDevice.With([](sim::Model& model) { model.fRadio.fIMEI = "490154203237518"; });
    RadioVersion version;
    fProgrammer->ReadRadioVersion(version);
    EXPECT_TRUE(version.IsEqualTo(fRadio));

    if (!version.IsEnfora()) {
        fProgrammer->EraseZelmoIMEI();
    }
    EXPECT_GE(DurationOf([&] { fProgrammer->SetRadioIMEI(version, kIMEI); }), version.IsEnfora() ? 0s : 10s);
    EXPECT_EQ(fProgrammer->ReadRadioIMEI(), kIMEI);
}

TEST_P(EitherRadio, ChangesItsNetworkListAndAddsAgainWhatItAlreadyHolds) {
    EXPECT_THAT(ReadCodes(), IsEmpty());
    EXPECT_FALSE(fLocked);

    fProgrammer->AddNetPersonalizationCodes(fRadio, {{1, 1}, {310, 260}, {262, 2}, {1, 1}});
    fProgrammer->RemoveNetPersonalizationCodes(fRadio, {{262, 2}});
    EXPECT_EQ(ReadCodes(), (PLMNList{{310, 260}, {1, 1}}));
    EXPECT_EQ(History().fRadioCommands[1], fRadio.IsEnfora() ? R"(AT+CLCKCFG=1,"001","01")" : "AT+CLCKCFG=1,1,1");
}

TEST_P(EitherRadio, ReadsAListLongerThanOneReadingPass) {
    PLMNList expected;
    fDevice.With([&](sim::Model& model) {
        for (int network = 0; network < 600; ++network) {
            model.fRadio.fNetworks.emplace_back(310, network);
            expected.emplace_back(310, network);
        }
    });
    EXPECT_EQ(ReadCodes(), expected);
}

TEST_P(EitherRadio, LocksAndUnlocksWithoutLoggingTheCode) {
    EXPECT_FALSE(fProgrammer->TestNetPersonaliationLocked(fRadio));
    fProgrammer->SetNetPersonalizationLock(fRadio, kCode);
    EXPECT_TRUE(fProgrammer->TestNetPersonaliationLocked(fRadio));
    EXPECT_THAT(ReadCodes(), IsEmpty());
    EXPECT_TRUE(fLocked);
    EXPECT_EQ(Radio().fLockCode, kCode);

    EXPECT_EQ(FailureOf([&] { fProgrammer->ClearNetPersonalizationLock(kCode + "0"); }),
              "DeviceException: ClearNetPersonalizationLock - error setting personalization lock code");
    fProgrammer->ClearNetPersonalizationLock(kCode);
    EXPECT_FALSE(fProgrammer->TestNetPersonaliationLocked(fRadio));
    EXPECT_THAT(LogText(), Not(HasSubstr(kCode)));
}

class RadioOperations : public RadioTest {
protected:
    using Operation = std::function<void(DeviceProgrammer&)>;

    std::string Failure(const Operation& operation) {
        return FailureOf([&] { operation(*fProgrammer); });
    }

    const RadioVersion fEnfora{"(5.0.0)"};
    const RadioVersion fZelmo{"(3.0.0)"};
    RadioVersion fVersion;
    PLMNList fCodes;
    bool fLocked = false;
};

TEST_F(RadioOperations, AnEnforaModuleTakesAnIMEIOnlyOnceItsCalibrationIsUnlocked) {
    EXPECT_EQ(Failure([](auto& device) { device.SetEnforaRadioIMEI(kIMEI); }),
              "DeviceException: fDeviceProgrammer::SetRadioIMEI - error setting imei");
    fProgrammer->UnlockEnforaCalibration();
    fProgrammer->SetEnforaRadioIMEI(kIMEI);
    EXPECT_EQ(fProgrammer->ReadEnforaRadioIMEI(), kIMEI);
}

TEST_F(RadioOperations, TheIMEIIsTheFirstLineOfDigitsOrElseWhateverTheRadioSaysFirst) {
    for (const auto& [output, imei] : {std::pair("+STC: 1\n35 6\n356938035643809\n7\nOK\n", "356938035643809"),
                                       {"FFFFFFFF\n+STC: 1\nOK\n", "FFFFFFFF"},
                                       {"OK\n", ""}}) {
        RadioSays(output);
        EXPECT_EQ(fProgrammer->ReadRadioIMEI(), imei);
        EXPECT_EQ(fProgrammer->ReadEnforaRadioIMEI(), imei);
    }
}

TEST_F(RadioOperations, ChangesTheCodeWithTheOldOneOnlyWhenThereIsOneAndSavesTheDefaults) {
    fProgrammer->SetEnforaPersonalizationCode(true, "unused", "first!");
    fProgrammer->SetEnforaPersonalizationCode(true, "first!", "second!");
    fProgrammer->SetEnforaPersonalizationCode(false, "second!", "third!");
    fProgrammer->SaveEnforaFactoryDefaults();

    EXPECT_THAT(History().fRadioCommands, ElementsAre(R"(at+cpwd="pn",,"first!")", R"(at+cpwd="pn",,"second!")",
                                                      R"(at+cpwd="pn","first!","second!")",
                                                      R"(at+cpwd="pn","second!","third!")", "at&f", "at&w"));
    EXPECT_EQ(Radio().fLockCode, "third!");
    EXPECT_TRUE(Radio().fDefaultsSaved);
    EXPECT_THAT(LogText(), Not(testing::ContainsRegex("(first|second|third)!")));
}

TEST_F(RadioOperations, ReadsTheListAndTheLockByTheKindOfModule) {
    const std::tuple<const RadioVersion&, const char*, PLMNList, bool> lists[] = {
        {fEnfora, "+STC: 1,2\n+CLCKCFG: 001, 01,7\nUNLOCKED\n262,2\nOK\n", {{1, 1}, {262, 2}}, true},
        {fZelmo, "+CLCKCFG: LOCKED\n310:26:1\nOK\n", {{310, 26}}, false},
    };
    for (const auto& [radio, output, codes, locked] : lists) {
        RadioSays(output);
        fProgrammer->ReadNetPersonalizationCodes(radio, fCodes, fLocked);
        EXPECT_EQ(std::tie(fCodes, fLocked), std::tie(codes, locked)) << output;
    }

    RadioSays("1,2\n+CLCK: 1\nOK\n");
    EXPECT_EQ(Failure([&](auto& device) { device.ReadNetPersonalizationCodes(fEnfora, fCodes, fLocked); }),
              "DeviceException: Bad plmn string format.");
    EXPECT_EQ(fCodes, (PLMNList{{1, 2}}));

    for (const auto& [output, locked] : {std::pair("x\n+CLCK: no\n+CLCK:1\nOK\n", true),
                                         {"+CLCK: 2\n+CLCK: 1\nOK\n", false},
                                         {"LOCKED\nOK\n", false}}) {
        RadioSays(output);
        EXPECT_EQ(fProgrammer->TestNetPersonaliationLocked(fEnfora), locked) << output;
    }
}

TEST_F(RadioOperations, AnEntryThatIsRefusedTwiceEndsTheAdding) {
    RadioSays("ERROR\n", "=1,");
    EXPECT_EQ(Failure([&](auto& device) {
                  device.AddNetPersonalizationCodes(fEnfora, {{1, 2}, {3, 4}});
              }),
              "DeviceException: fDeviceProgrammer::AddNetPersonalizationCodes - error adding plmn code");
    EXPECT_THAT(History().fRadioCommands,
                ElementsAre(R"(AT+CLCKCFG=1,"001","02")", R"(AT+CLCKCFG=0,"001","02")", R"(AT+CLCKCFG=1,"001","02")"));
}

TEST_F(RadioOperations, AnErrorAnswerFailsEachOperationWithItsOwnMessage) {
    const std::tuple<const char*, Operation, const char*> cases[] = {
        {"", [&](auto& d) { d.ReadRadioVersion(fVersion); }, "ReadRadioVersion - error reading version"},
        {"", &DeviceProgrammer::ReadRadioIMEI, "ReadRadioIMEI - error reading imei"},
        {"", &DeviceProgrammer::ReadEnforaRadioIMEI, "ReadRadioIMEI - error reading imei"},
        {"", [&](auto& d) { d.SetRadioIMEI(fEnfora, kIMEI); }, "SetRadioIMEI - error unlocking radio cal"},
        {"IMEI", [&](auto& d) { d.SetRadioIMEI(fEnfora, kIMEI); }, "SetRadioIMEI - error setting imei"},
        {"", &DeviceProgrammer::UnlockEnforaCalibration, "UnlockEnforaCalibration - error unlocking radio cal"},
        {"", [&](auto& d) { d.ReadNetPersonalizationCodes(fZelmo, fCodes, fLocked); },
         "Codes - error reading personalization codes"},
        {"",
         [&](auto& d) {
             d.RemoveNetPersonalizationCodes(fZelmo, {{1, 1}});
         },
         "error removing plmn code"},
        {"", [&](auto& d) { d.TestNetPersonaliationLocked(fZelmo); }, "Locked - error reading personalization codes"},
        {"", [&](auto& d) { d.SetNetPersonalizationLock(fEnfora, kCode); },
         "SetNetPersonalizationLock - error locking"},
        {"", [&](auto& d) { d.SetNetPersonalizationLock(fZelmo, kCode); }, "error setting personalization lock code"},
        {"", [](auto& d) { d.SetEnforaPersonalizationCode(true, "", kCode); }, "error setting personalization code"},
        {"&f", &DeviceProgrammer::SaveEnforaFactoryDefaults, "error loading factory defaults"},
        {"&w", &DeviceProgrammer::SaveEnforaFactoryDefaults, "error saving settings"},
    };
    for (const auto& [command, operation, message] : cases) {
        RadioSays("ERROR\r\n", command);
        EXPECT_THAT(Failure(operation), AllOf(testing::StartsWith("DeviceException: "), testing::EndsWith(message)));
    }
}

TEST_F(RadioOperations, SilenceIsATimeOutOfItsOwnForTheVersionAndForTheFirstFormOfTheCode) {
    RadioSays("");
    EXPECT_EQ(Failure([&](auto& device) { device.ReadRadioVersion(fVersion); }),
              "ModemTimeoutException: ReadRadioVersion: timeout sending modem command");
    EXPECT_EQ(Failure([](auto& device) { device.SetEnforaPersonalizationCode(true, "old", "new"); }),
              "DeviceException: SetEnforaPersonalizationCode - timeout setting personalization code");
    EXPECT_EQ(History().fRadioCommands.size(), 2u);
}

TEST_F(RadioOperations, ASilentRadioHasNotTakenAnIMEI) {
    RadioSays("", "CALIMEI");
    EXPECT_EQ(Failure([&](auto& device) { device.SetRadioIMEI(fEnfora, kIMEI); }),
              "DeviceException: fDeviceProgrammer::SetRadioIMEI - error setting imei");
}

TEST_F(RadioOperations, RefusesValuesThatCouldChangeACommandBeforeSendingAnything) {
    const std::string longestIMEI(127 - std::string_view("AT$CALIMEI=").size(), '1');
    for (const std::string& imei : {std::string(), kIMEI + "\r\nat&f", kIMEI + "\"", longestIMEI + "1"}) {
        EXPECT_THAT(Failure([&](auto& d) { d.SetRadioIMEI(fEnfora, imei); }), HasSubstr("the imei"));
        EXPECT_THAT(Failure([&](auto& d) { d.SetRadioIMEI(fZelmo, imei); }), HasSubstr("the imei"));
        EXPECT_THAT(Failure([&](auto& d) { d.SetEnforaRadioIMEI(imei); }), HasSubstr("the imei"));
    }
    EXPECT_THAT(LogText(), Not(HasSubstr("Zelmo radio")));

    const auto isRefusal = testing::ContainsRegex("^DeviceException: fDeviceProgrammer - (a|the) lock code");
    for (const std::string& code :
         {kCode + "\";&f", kCode + "\\22", kCode + "\r", kCode + '\0', kCode + "\x7F", kCode + std::string(240, 'x')}) {
        EXPECT_THAT(Failure([&](auto& d) { d.SetNetPersonalizationLock(fEnfora, code); }), isRefusal);
        EXPECT_THAT(Failure([&](auto& d) { d.SetNetPersonalizationLock(fZelmo, code); }), isRefusal);
        EXPECT_THAT(Failure([&](auto& d) { d.ClearNetPersonalizationLock(code); }), isRefusal);
        EXPECT_THAT(Failure([&](auto& d) { d.SetEnforaPersonalizationCode(true, code, "1"); }), isRefusal);
        EXPECT_THAT(Failure([&](auto& d) { d.SetEnforaPersonalizationCode(true, "1", code); }), isRefusal);
    }
    EXPECT_EQ(History().fWrites, 0u);
    EXPECT_THAT(LogText(), Not(HasSubstr(kCode)));

    fProgrammer->SetNetPersonalizationLock(fEnfora, std::string(238, 'x'));
    EXPECT_EQ(History().fRadioCommands.back().size(), 255u);
}

}  // namespace
}  // namespace velmor
