#include <future>
#include <thread>

#include "device/f/LockCodeFilter.h"
#include "device/f/ModemPort.h"
#include "support/RadioTest.h"

namespace velmor {
namespace {

using enum ModemResult;

class ModemExchange : public RadioTest {
protected:
    ModemResult Send(const std::string& command, int retries = 3) {
        return fProgrammer->SendModemCommand(command, fLines, retries);
    }

    // Without the log's first lines, which hold the random name of the test's folder.
    static std::string LogBody() { return LogText().substr(LogText().find(".log\n")); }

    const RadioVersion fEnfora{"(5.0.0)"};
    Lines fLines;
};

TEST_F(ModemExchange, CollectsLinesUpToTheFinalOne) {
    using namespace std::string_literals;
    const std::tuple<std::string, ModemResult, Lines> cases[] = {
        {"at+x\r\r\nOK\r\n", kOK, {}},
        {"AT+X\r\nat+x\r\nOK\r\n", kOK, {"AT+X", "at+x"}},
        {"\r\n\r\na\n\rb\nc\rd\r\nOK \r\nOK\r\nlate\r\n", kOK, {"a", "b", "cd", "OK "}},
        {"at+x\r\n+STC: 1\r\n+CME ERROR: 3\r\n", kError, {"+STC: 1"}},
        {"\0at+x\r\n35\0\00069\r\nOK\r\n"s, kOK, {"3569"}},
    };
    for (const auto& [output, result, lines] : cases) {
        RadioSays(output);
        EXPECT_EQ(Send("at+x"), result) << output;
        EXPECT_EQ(fLines, lines);
    }
    EXPECT_EQ(History().fRadioCommands, Lines(std::size(cases), "at+x"));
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
    EXPECT_GE(DurationOf([&] { EXPECT_EQ(Send("at+x"), kTimeout); }), 7s);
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

TEST_F(ModemExchange, AResetInMidAnswerEndsTheExchangeAsATimeOutWithOnlyTheLinesBeforeIt) {
    RadioSays("262:2\r\n3569");
    auto result = std::async(std::launch::async, [&] { return Send("at+x"); });
    ASSERT_TRUE(Eventually([] { return CountOf(LogText(), "Got string: 262:2") > 0; }));
    ResetLink();
    fDevice.SendMessage(kModemChannel, ToBytes("43809\r\nOK\r\n"));
    EXPECT_EQ(result.get(), kTimeout);
    EXPECT_THAT(fLines, ElementsAre("262:2"));

    SetFaults({});
    EXPECT_EQ(fProgrammer->ReadRadioIMEI(), "012345678901234");
}

TEST_F(ModemExchange, AResetCountsFromTheSendingOfTheCommand) {
    std::string command = "at+cgsn";
    fProgrammer->SendModemString(command);
    ResetLink();
    ASSERT_TRUE(Eventually([] { return ClearModemBuffer() == 0; }));
    RadioVolunteers("43809\r\nOK\r\n");
    EXPECT_EQ(fProgrammer->ReadModemResponses(fLines), kTimeout);
}

TEST_F(ModemExchange, GivesUpOnARadioThatNeverPauses) {
    EnableModemPort();
    RadioVolunteers("\r");
    // Holding the station up after each acknowledgement makes sure that the next byte is there when it looks.
    int bytesLeft = 150;
    fConnection.fAfterWrite = [&, station = std::this_thread::get_id()](sim::ByteSpan) {
        if (std::this_thread::get_id() == station && --bytesLeft > 0) {
            fDevice.SendMessage(kModemChannel, ToBytes("\r"));
            std::this_thread::sleep_for(200ms);
        }
    };

    std::string failure;
    EXPECT_GE(DurationOf([&] { failure = FailureOf([&] { Send("at+cgsn"); }); }), 7s);
    EXPECT_EQ(failure, "DeviceException: fDeviceProgrammer::ClearModemBuffer - returned error");
    std::array<char, 2048> buffer{};
    EXPECT_GE(DurationOf([&] { EXPECT_EQ(ReadModemResponseBuffer(buffer.data(), 2048), 0); }), 7s);
    EXPECT_GT(bytesLeft, 0);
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
        {R"(at+cpwd="pn","old","")", R"(at+cpwd="pn","******")"},
        {"at+clck=\"pn\",0,\"cut off\r\n,\"next\"", "at+clck=\"pn\",0,\"******\"\r\n,\"next\""},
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

// The codes are made of '#' and ',', and no other text has a '#'.
const std::string kLockCommands[] = {R"(at+clck="pn",1,"#,#")", R"(at+clck="pn",0,"#,#")", R"(at+clckcfg=2,"#,#")",
                                     R"(at+cpwd="pn",,"#,#")", R"(at+cpwd="pn","#,#","#,#")"};

// A filter that has seen the command go out and `length` characters of its echo come back.
LockCodeFilter FilterInMidEcho(const std::string& command, size_t length) {
    LockCodeFilter filter;
    filter.NoteCommand(command);
    EXPECT_THAT(filter.Pass(command.substr(0, length)), Not(HasSubstr("#")));
    return filter;
}

TEST(LockCodeFilter, ShowsNoCodeWhateverStretchOfAnEchoIsLostOrLate) {
    for (const std::string& command : kLockCommands) {
        for (size_t from = 0; from <= command.size(); ++from) {
            for (size_t to = from; to <= command.size(); ++to) {
                for (const bool late : {false, true}) {
                    LockCodeFilter filter = FilterInMidEcho(command, from);
                    filter.NoteGap();
                    if (late) {
                        filter.NoteCommand("at");
                    }
                    EXPECT_EQ(filter.Pass(command.substr(to) + "\rOK\r"), "\rOK\r")
                        << command << ' ' << from << ' ' << to;
                }
            }
        }
    }
}

TEST(LockCodeFilter, AnEchoThatEndsAnywhereNeitherShowsTheNextCodeNorChangesTheNextAnswer) {
    for (const std::string& command : kLockCommands) {
        for (size_t length = 0; length <= command.size(); ++length) {
            for (const bool gap : {false, true}) {
                const auto answerTo = [&](const std::string& next, const std::string& output) {
                    LockCodeFilter filter = FilterInMidEcho(command, length);
                    if (gap) {
                        filter.NoteGap();
                    }
                    filter.NoteCommand(next);
                    return filter.Pass(output);
                };
                for (const std::string& next : kLockCommands) {
                    EXPECT_THAT(answerTo(next, next + "\rOK\r"),
                                AllOf(Not(HasSubstr("#")), testing::EndsWith("\rOK\r")));
                }
                for (const char* output : {"at+cgsn\r3569\rOK\r", "3569\rOK\r"}) {
                    EXPECT_EQ(answerTo("at+cgsn", output), output) << command << ' ' << length;
                }
            }
        }
    }
}

TEST_F(ModemExchange, AnEchoedLockCodeStaysHiddenWhenItIsSplitOrLate) {
    RadioPausesAfter("\"QQ", 400ms);
    fProgrammer->SetNetPersonalizationLock(fEnfora, "QQZZ");
    EXPECT_EQ(Radio().fLockCode, "QQZZ");
    EXPECT_THAT(LogText(), HasSubstr(R"(First response is our command: at+clck="pn",1,"******" - removing it)"));

    // Its head is drained, and its tail turns up in the next answer.
    RadioVolunteers("at+clck=\"pn\",0,\"QQ");
    RadioSays("ZZ\"\r\nOK\r\n");
    EXPECT_EQ(fProgrammer->ReadEnforaRadioIMEI(), "");
    EXPECT_THAT(LogText(), HasSubstr(R"(ClearModemBuffer: read: at+clck="pn",0,"******)"));
    EXPECT_THAT(LogBody(), Not(testing::ContainsRegex("QQ|ZZ")));
}

TEST_F(ModemExchange, AnEchoThatEndsInsideItsCodeNeitherShowsTheNextCodeNorHidesTheNextAnswer) {
    const std::string cutEcho = "at+clck=\"pn\",0,\"QQ";
    RadioVolunteers(cutEcho);
    fProgrammer->SetNetPersonalizationLock(fEnfora, "QQZZ");
    EXPECT_THAT(LogBody(), Not(testing::ContainsRegex("QQ|ZZ")));

    RadioVolunteers(cutEcho);
    RadioSays("+CLCK: 1\r\nOK\r\n");
    EXPECT_TRUE(fProgrammer->TestNetPersonaliationLocked(fEnfora));
}

TEST_F(ModemExchange, AnEchoThatLosesItsHeadWithTheLinkStaysHidden) {
    const std::function<void()> closings[] = {[&] { ResetLink(); }, [&] { NextDevice(); }};
    for (const auto& closeLink : closings) {
        RadioSays("");
        std::string command = R"(at+clck="pn",1,"QQZZ")";
        fProgrammer->SendModemString(command);
        closeLink();
        ASSERT_TRUE(Eventually([] { return ClearModemBuffer() == 0; }));
        RadioVolunteers("QZZ\"\r\r\nOK\r\n");
        SetFaults({});
        EXPECT_EQ(fProgrammer->ReadRadioIMEI(), "012345678901234");
    }
    EXPECT_THAT(LogBody(), Not(testing::ContainsRegex("QQ|ZZ")));
}

}  // namespace
}  // namespace velmor
