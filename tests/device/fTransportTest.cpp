#include <csignal>
#include <future>

#include "device/f/ConsoleCapture.h"
#include "device/transport/fChannels.h"
#include "device/transport/fCommand.h"
#include "device/transport/fTransport.h"
#include "support/FDeviceTest.h"

namespace velmor {
namespace {

using sim::Reception;

constexpr int kChannel = 5;  // Means nothing to the firmware.

class Transport : public FDeviceTest {
protected:
    // Has the device treat the station's next messages in these ways, take the later ones, and keep all that it sees.
    void Receive(std::deque<Reception> receptions) {
        sim::Faults faults;
        faults.fOnReceive = [this, receptions](const sim::Message& message) mutable {
            fSeen.push_back(message);
            receptions.push_back(Reception::kTake);
            const Reception reception = receptions.front();
            receptions.pop_front();
            return reception;
        };
        SetFaults(faults);
    }

    void TearDown() override { SetFaults({}); }

    // The messages that the device has seen, each as "channel:size#id" with the ids counted from the first.
    std::vector<std::string> Seen() {
        return fDevice.With([this](sim::Model&) {
            std::vector<std::string> texts;
            for (const sim::Message& message : fSeen) {
                texts.push_back(std::to_string(message.fChannel) + ':' + std::to_string(message.fData.size()) + '#' +
                                std::to_string(message.fId - fSeen[0].fId));
            }
            return texts;
        });
    }

    void SendRaw(uint8_t kind, uint8_t channel, uint16_t count, uint16_t id) {
        fDevice.SendPacket(
            sim::Builder().Number(kind, 1).Number(channel, 1).Number(count, 2).Number(id, 2).BuildPacket());
    }

    // A message of two bytes, both `value`, whatever the firmware thinks of it.
    void SendRawMessage(uint16_t id, uint8_t value) {
        SendRaw(0xF1, kChannel, 2, id);
        SendRaw(0xF8, kChannel, 2, value * 0x101);
    }

    // What the station has answered outside the command channel. Packets keep their order, so once the device has the
    // acknowledgement of a fresh reply, nothing earlier is still on its way.
    std::vector<std::string> Answers() {
        EXPECT_EQ(f_command("halt"), 0);
        std::vector<std::string> packets;
        EXPECT_TRUE(Eventually([&] {
            const sim::History history = History();
            packets = history.fControlPackets;
            const auto isForReply = [](const std::string& packet) { return packet.starts_with("ACK 0 "); };
            return std::erase_if(packets, isForReply) >= history.fCommands.size();
        }));
        return packets;
    }

    std::vector<sim::Message> fSeen;  // Guarded by the device.
    Bytes fBuffer = Bytes(kMaxMessageSize);
};

TEST_F(Transport, CutsLongDataIntoMessagesAndSendsNothingForNoneOrForABadChannel) {
    Receive({});
    const Bytes data = RandomBytes(8193);
    EXPECT_EQ(f_write(kChannel, data.data(), 0), 0);
    EXPECT_EQ(f_write(16, data.data(), 1), -1);
    EXPECT_EQ(f_read(-1, fBuffer.data(), 1), -1);
    EXPECT_EQ(f_write(kChannel, data.data(), 8193), 0);
    EXPECT_THAT(Seen(), ElementsAre("5:8192#0", "5:1#1"));
}

TEST_F(Transport, ResendsAMessageThatWasNotAcknowledgedAndStopsAtARefusal) {
    Receive({Reception::kLose, Reception::kLoseAck, Reception::kTake, Reception::kRefuse});
    const Bytes data(3 * 8192);
    EXPECT_EQ(f_write(kChannel, data.data(), 3 * 8192), -1);
    EXPECT_THAT(Seen(), ElementsAre("5:8192#0", "5:8192#0", "5:8192#0", "5:8192#1"));
    EXPECT_EQ(f_write(kChannel, data.data(), 1), 0);
}

TEST_F(Transport, AcknowledgesAMessageOnlyOnceItIsFullyReadAndDropsTheNextUntilThen) {
    SendRawMessage(7, 'a');
    SendRawMessage(8, 'b');
    ASSERT_EQ(f_read(kChannel, fBuffer.data(), 1), 0);
    EXPECT_THAT(Answers(), IsEmpty());

    ASSERT_EQ(f_read(kChannel, fBuffer.data(), -1), 1);
    EXPECT_EQ(fBuffer[0], 'a');
    EXPECT_THAT(Answers(), ElementsAre("ACK 5 7"));
    EXPECT_EQ(f_read_sane(kChannel, fBuffer.data(), 2048, 10), 0);
}

TEST_F(Transport, AcknowledgesARepeatWithoutTakingItAndTakesAFirstIdOfZeroForOne) {
    SendRawMessage(0, 'a');
    SendRawMessage(7, 'b');
    ASSERT_EQ(f_read(kChannel, fBuffer.data(), -1), 2);
    EXPECT_EQ(fBuffer[0], 'b');

    SendRawMessage(7, 'b');
    EXPECT_THAT(Answers(), ElementsAre("ACK 5 0", "ACK 5 7", "ACK 5 7"));
    EXPECT_EQ(f_read_sane(kChannel, fBuffer.data(), 2048, 10), 0);
}

TEST_F(Transport, RefusesAnOverlongMessageAndDropsJunk) {
    SendRaw(0xF1, kChannel, 8193, 3);
    SendRaw(0xF8, kChannel, 8193, 0);
    SendRaw(0xF1, kChannel, 2, 4);
    SendRaw(0xF8, kChannel, 1, 'x');  // Out of sequence.
    SendRaw(0xF0, 16, 0, 0);          // A RESET on no channel.
    SendRaw(0x33, kChannel, 2, 'x');
    SendRaw(0xF8, kChannel, 2, 'y');
    ASSERT_EQ(f_read(kChannel, fBuffer.data(), -1), 2);
    EXPECT_EQ(fBuffer[0], 'y');

    fDevice.SendMessage(4, ToBytes("unused output"));
    EXPECT_THAT(Answers(), ElementsAre("NAK 5 3", "ACK 5 4", testing::StartsWith("ACK 4 ")));
}

TEST_F(Transport, TakesConsoleTextFromBothOfItsChannels) {
    EnableConsoleCapture(true);
    for (const int channel : {2, 3}) {
        ClearConsoleCapture();
        fDevice.SendMessage(channel, ToBytes("text"));
        EXPECT_TRUE(Eventually([] { return ScanConsoleCapture("text", "text") == 0; })) << channel;
    }
    EnableConsoleCapture(false);
}

TEST_F(Transport, ATimedReadJoinsMessagesAndKeepsWhatDoesNotFit) {
    fDevice.SendMessage(kChannel, ToBytes("abc"));
    fDevice.SendMessage(kChannel, ToBytes("defg"));
    ASSERT_EQ(f_read_sane(kChannel, fBuffer.data(), 5, 30'000), 5);
    ASSERT_EQ(f_read_sane(kChannel, &fBuffer[5], 100, 10), 2);
    EXPECT_EQ(AsText(fBuffer).substr(0, 7), "abcdefg");
}

TEST_F(Transport, ARemoteResetEndsEveryWaitAndThenTheLinkWorksAgain) {
    auto read = std::async(std::launch::async, [&] { return f_read(kChannel, fBuffer.data(), 1); });
    EXPECT_EQ(read.wait_for(300ms), std::future_status::timeout);
    Receive({Reception::kReset});
    EXPECT_EQ(f_command("halt"), kExchangeFailed);
    EXPECT_EQ(read.get(), -1);

    EXPECT_TRUE(f_is_link_up());
    EXPECT_TRUE(Eventually([] { return f_command("halt") == 0; }));
}

TEST_F(Transport, AfterALinkLossEverythingFailsEvenAReadThatHadBytes) {
    fDevice.SendMessage(kChannel, ToBytes("abc"));
    auto read = std::async(std::launch::async, [&] { return f_read_sane(kChannel, fBuffer.data(), 100, 30'000); });
    ASSERT_TRUE(Eventually([&] { return !History().fControlPackets.empty(); }));
    fDevice.Unplug();
    EXPECT_EQ(read.get(), -1);

    EXPECT_FALSE(f_is_link_up());
    EXPECT_EQ(f_write(kChannel, fBuffer.data(), 0), -1);
    EXPECT_EQ(f_read(kChannel, fBuffer.data(), 1), -1);
    EXPECT_EQ(f_command("halt"), kExchangeFailed);
}

std::unique_ptr<ChannelTable> OpenChannels() {
    auto table = std::make_unique<ChannelTable>([](int, PacketKind, uint16_t) {});
    EXPECT_TRUE(table->CreateSemaphores());
    table->ResetAll();
    return table;
}

TEST(ChannelTable, OnlyAnAnswerWithTheMessagesIdCounts) {
    const auto table = OpenChannels();
    ASSERT_TRUE(table->BeginSend(0, 7, table->GetEpoch()));
    for (const auto& [id, state] : {std::pair(6, SendState::kWaiting), {7, SendState::kAcknowledged}}) {
        table->HandlePacket(fPacket::Control(PacketKind::ACK, 0, id));
        EXPECT_EQ(table->AwaitAnswer(0, table->GetEpoch(), 0), state);
    }
}

TEST(ChannelTable, AWaiterSeesAClosingThatAResetHasAlreadyUndone) {
    const auto table = OpenChannels();
    const ChannelTable::Epoch epoch = table->GetEpoch();
    ASSERT_TRUE(table->BeginSend(0, 1, epoch));

    table->CloseAll();
    EXPECT_FALSE(table->BeginSend(1, 2, table->GetEpoch()));
    table->ResetAll();

    Bytes buffer(1);
    EXPECT_EQ(table->AwaitAnswer(0, epoch, 0), SendState::kClosed);
    EXPECT_EQ(table->Take(0, buffer, epoch, 0), ChannelTable::kClosed);
    EXPECT_FALSE(table->BeginSend(0, 3, epoch));
}

using Command = Transport;

TEST_F(Command, ReadsTheReplyAsADecimalNumberClampedTo32Bits) {
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},
        {"42", 42},
        {" -7 x", -7},
        {"0x10", 0},
        {"no", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases) {
        ReplyWith(text);
        EXPECT_EQ(f_command("halt"), value) << text;
    }
}

TEST_F(Command, ReadsAReplyWhoseLengthCameApartAndFailsWhenItsTextNeverComes) {
    OnCommand([](sim::Answer& answer) { answer = {{}, {}, "42", true}; });
    EXPECT_EQ(f_command("halt"), 42);

    fDevice.With([](sim::Model& model) {
        model.fFaults.fOnSend = [](const sim::Message& message) {
            return message.fData == ToBytes("42") ? sim::Delivery::kReset : sim::Delivery::kSend;
        };
    });
    EXPECT_EQ(f_command("halt"), kExchangeFailed);
}

TEST_F(Command, TakesNoMessageForItsReplyThatHadBegunBeforeIt) {
    SendRaw(0xF1, kCommandChannel, 2, 900);
    sim::Faults faults;
    faults.fOnSend = [lost = false](const sim::Message&) mutable {
        return std::exchange(lost, true) ? sim::Delivery::kSend : sim::Delivery::kLose;
    };
    SetFaults(faults);
    auto reply = std::async(std::launch::async, [] { return f_command("unknown"); });
    ASSERT_TRUE(Eventually([&] { return !History().fCommands.empty(); }));
    SendRaw(0xF8, kCommandChannel, 2, '0' << 8 | 1);
    EXPECT_EQ(reply.get(), -1);
}

TEST_F(Command, SendsTextsOfUpTo255CharactersAndNothingOfALongerOne) {
    Receive({});
    EXPECT_EQ(f_command(std::string(256, 'x')), kExchangeFailed);
    EXPECT_EQ(f_command(std::string(255, 'x')), -1);
    EXPECT_EQ(f_command(""), -1);
    EXPECT_THAT(Seen(), ElementsAre("0:1#0", "0:255#1", "0:1#2"));
}

TEST_F(Command, DownloadsDataOfAnySize) {
    for (const size_t size : {0, 61, 8192, 70'000}) {
        OnCommand([size](sim::Answer& answer) { answer.fData = RandomBytes(size); });
        Bytes data(1);
        EXPECT_EQ(f_command_data("version", data), 0);
        EXPECT_EQ(data, RandomBytes(size));
    }
}

int ZeroPieces(uint8_t* destination, void* left, int max) {
    const int count = std::min(*static_cast<int*>(left), max);
    *static_cast<int*>(left) -= count;
    std::fill_n(destination, count, 0);
    return count;
}

TEST_F(Command, AnUploadGoesOnAfterARefusedPieceAndTheReplyTellsTheOutcome) {
    Receive({Reception::kTake, Reception::kTake, Reception::kRefuse});
    int left = 20'000;
    EXPECT_EQ(f_upload_command_raw("writefs", ZeroPieces, 20'000, &left), -1);
    EXPECT_THAT(Seen(), ElementsAre("0:1#0", "0:14#1", "1:8192#2", "1:8192#3", "1:3616#4"));
    EXPECT_THAT(History().fCommands, ElementsAre("writefs 0x4e20"));
}

TEST_F(Command, AnUploadFailsWhenTheDeviceHasResetTheLinkBetweenTwoPieces) {
    const auto slowPiece = [](uint8_t* destination, void* device, int) {
        const uint32_t epoch = f_link_epoch();
        static_cast<sim::SimulatedDevice*>(device)->SendPacket(sim::Builder().Number(0xF0, 1).BuildPacket());
        EXPECT_TRUE(Eventually([&] { return f_link_epoch() != epoch && f_write(kChannel, "x", 1) == 0; }));
        *destination = 0;
        return 1;
    };
    EXPECT_EQ(f_upload_command_raw("writefs", slowPiece, 1, &fDevice), kExchangeFailed);
}

// The process under test is a fresh run of this one, which brings its own link up.
class TransportDeathTest : public DeviceTest {
protected:
    TransportDeathTest() : DeviceTest(sim::Protocol::kF) { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    void WithLinkUp(const std::function<void()>& endProcess) {
        Connect();
        const fDeviceProgrammer programmer(&fConnection);
        setenv("VELMOR_DEBUG_OUTPUT", "1", 1);
        endProcess();
    }
};

TEST_F(TransportDeathTest, TheProcessExitsCleanlyWhileALinkIsUp) {
    EXPECT_EXIT(WithLinkUp([] { std::exit(7); }), testing::ExitedWithCode(7), "ui_offline\\.\\.\\.");
}

TEST_F(TransportDeathTest, AnInterruptEndsTheProcessWithStatusZero) {
    const auto interrupt = [] {
        std::raise(SIGINT);
        std::exit(7);
    };
    EXPECT_EXIT(WithLinkUp(interrupt), testing::ExitedWithCode(0), "ui_shutdown\\.\\.\\.");
}

}  // namespace
}  // namespace velmor
