#include "device/LockCodeFilter.h"
#include "device/ModemPort.h"
#include "support/RadioTest.h"

namespace velmor {
namespace {

using enum ModemResult;

class ModemExchange : public RadioTest {
protected:
    ModemResult Send(const std::string& command, int retries = 3) {
        return fProgrammer->SendModemCommand(command, fLines, retries);
    }

    Lines fLines;
};

TEST_F(ModemExchange, CollectsLinesUpToTheFinalOne) {
    const std::tuple<const char*, ModemResult, Lines> cases[] = {
        {"at+x\r\r\nOK\r\n", kOK, {}},
        {"AT+X\r\nat+x\r\nOK\r\n", kOK, {"AT+X", "at+x"}},
        {"\r\n\r\na\n\rb\nc\rd\r\nOK \r\nOK\r\nlate\r\n", kOK, {"a", "b", "cd", "OK "}},
        {"at+x\r\n+STC: 1\r\n+CME ERROR: 3\r\n", kError, {"+STC: 1"}},
    };
    for (const auto& [output, result, lines] : cases) {
        RadioSays(output);
        EXPECT_EQ(Send("at+x"), result) << output;
        EXPECT_EQ(fLines, lines);
    }
    EXPECT_EQ(History().fRadioCommands, Lines(4, "at+x"));
    EXPECT_THAT(History().fCommands, ElementsAre("modemport start"));
}

TEST_F(ModemExchange, GivesTheFirstLineOnlyWhenThereIsOneAndTheAnswerIsOK) {
    for (const auto& [output, expected] :
         {std::pair("a\nb\nOK\n", "a"), {"OK\n", "untouched"}, {"a\nERROR\n", "untouched"}}) {
        RadioSays(output);
        std::string response = "untouched";
        fProgrammer->SendModemCommand("at+x", response, 3);
        EXPECT_EQ(response, expected);
    }
}

TEST_F(ModemExchange, KeepsALineThatAPauseCutsInTwoAndDropsStaleOutput) {
    RadioVolunteers("stale\r\nOK\r\n");
    RadioPausesAfter("0123456", 400ms);
    EXPECT_EQ(fProgrammer->ReadRadioIMEI(), "012345678901234");
}

TEST_F(ModemExchange, WithoutRetriesStartsThePortButSendsNothing) {
    fLines = {"untouched"};
    EXPECT_EQ(Send("at+cgsn", 0), kNone);
    EXPECT_THAT(fLines, ElementsAre("untouched"));
    EXPECT_THAT(History().fCommands, ElementsAre("modemport start"));
    EXPECT_THAT(History().fRadioCommands, IsEmpty());
}

TEST_F(ModemExchange, RestartsThePortOnlyAfterATimeOutWithoutAnyLine) {
    RadioSays("a line\r\n");
    EXPECT_EQ(Send("at+x"), kTimeout);
    EXPECT_THAT(fLines, ElementsAre("a line"));
    RadioSays("");
    EXPECT_EQ(Send("at+x"), kTimeout);
    EXPECT_EQ(History().fCommands.size(), 1u);

    RadioSays("OK\r\n");
    EXPECT_EQ(Send("at+x"), kOK);
    EXPECT_EQ(History().fCommands, Lines(2, "modemport start"));
}

TEST_F(ModemExchange, AFailedStartOfThePortIsNotRepeatedUntilThePortIsStopped) {
    ReplyWith("1");
    EXPECT_EQ(FailureOf([&] { Send("at"); }),
              "DeviceException: fDeviceProgrammer::SendModemCommand - error enabling modem port");
    EXPECT_EQ(EnableModemPort(), 0);
    EXPECT_EQ(DisableModemPort(), 1);
    EXPECT_EQ(DisableModemPort(), 0);
    EXPECT_EQ(EnableModemPort(), 1);
    EXPECT_THAT(History().fCommands, ElementsAre("modemport start", "modemport stop", "modemport start"));
}

TEST_F(ModemExchange, FailsWhenTheCommandIsRefusedOrTheLinkIsDown) {
    ASSERT_EQ(Send("at+cgsn"), kOK);
    sim::Faults faults;
    faults.fOnReceive = [](const sim::Message&) { return sim::Reception::kRefuse; };
    SetFaults(faults);
    EXPECT_EQ(FailureOf([&] { Send("at"); }), "DeviceException: SendModemString: f_write returned an error!!!!");

    fDevice.Unplug();
    ASSERT_TRUE(Eventually([] { return ClearModemBuffer() != 0; }));
    EXPECT_EQ(FailureOf([&] { Send("at"); }), "DeviceException: fDeviceProgrammer::ClearModemBuffer - returned error");
}

TEST_F(ModemExchange, WaitsOutAnUnplugWithoutFloodingTheLog) {
    fDevice.Unplug();
    EXPECT_EQ(fProgrammer->ReadModemResponses(fLines), kTimeout);
    EXPECT_LE(CountOf(LogText(), "ReadModemResponseBuffer: bailing with error"), 7000u / 50 + 1);
}

TEST_F(ModemExchange, ReadsNoMoreThanTheBufferHoldsEvenWhenAHiddenCodeGrows) {
    RadioVolunteers("\r+cpwd=,\"1\"\r\n0123456789");
    std::string text;
    for (const int count : {10, 10, 6}) {
        std::vector<char> buffer(10);
        ASSERT_EQ(ReadModemResponseBuffer(buffer.data(), 10), count);
        text.append(buffer.data(), count);
    }
    EXPECT_EQ(text, "+cpwd=,\"******\"\n0123456789");
    EXPECT_EQ(fProgrammer->MatchModemResponseString(text, "cpwd"), 1);
    EXPECT_EQ(fProgrammer->MatchModemResponseString(text, "OK"), -1);
}

TEST(LockCodeFilter, HidesEveryCodeWhereverTheTextIsCutAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(at+clck="pn",1,"12,34")", R"(at+clck="pn",1,"******")"},
        {R"(xxAT+CLCKCFG=2,"ERROR")", R"(xxAT+CLCKCFG=2,"******")"},
        {R"(at+cpwd="pn",,"new")", R"(at+cpwd="pn",,"******")"},
        {R"(at+cpwd="pn","old","")", R"(at+cpwd="pn","******","******")"},
        {"at+clck=\"pn\",0,\"cut off\r\n,\"next\"", "at+clck=\"pn\",0,\"******\r\n,\"next\""},
        {R"(at+clck="PN",2)", R"(at+clck="PN",2)"},
        {R"(AT+CLCKCFG=1,"001","01")", R"(AT+CLCKCFG=1,"001","01")"},
    };
    for (const auto& [text, shown] : cases) {
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            LockCodeFilter filter;
            const std::string head = filter.Pass(text.substr(0, cut));
            EXPECT_EQ(head + filter.Pass(text.substr(cut)), shown) << cut;
        }
    }
}

TEST_F(ModemExchange, AnEchoedLockCodeStaysHiddenWhenItIsSplitOrLate) {
    const RadioVersion enfora("(5.0.0)");
    RadioPausesAfter("\"QQ", 400ms);
    fProgrammer->SetNetPersonalizationLock(enfora, "QQZZ");
    EXPECT_EQ(Radio().fLockCode, "QQZZ");
    EXPECT_THAT(LogText(), HasSubstr(R"(First response is our command: at+clck="pn",1,"******" - removing it)"));

    // Its head is drained, and its tail turns up in the next answer.
    RadioVolunteers("at+clck=\"pn\",0,\"QQ");
    RadioSays("ZZ\"\r\nOK\r\n");
    EXPECT_EQ(fProgrammer->ReadEnforaRadioIMEI(), "\"");
    EXPECT_THAT(LogText(), HasSubstr(R"(ClearModemBuffer: read: at+clck="pn",0,"******)"));

    const std::string log = LogText().substr(LogText().find(".log\n"));  // The folder's name is random.
    EXPECT_THAT(log, Not(testing::ContainsRegex("QQ|ZZ")));
}

}  // namespace
}  // namespace velmor
