#include <algorithm>
#include <iomanip>
#include <sstream>
#include <utility>

#include "simulator/FLink.h"

namespace velmor::sim {
namespace {

constexpr uint8_t kCommandChannel = 0;
constexpr uint8_t kBulkChannel = 1;
constexpr uint8_t kConsoleChannel = 2;
constexpr uint8_t kModemChannel = 6;
constexpr size_t kModemMessageSize = 512;
constexpr const char* kFailure = "-1";

class FFirmware final : public Firmware, private FLink::Listener {
public:
    FFirmware(Model& model, Board& board) : fModel(model), fBoard(board), fLink(model, board, *this) {}

    Bytes GetUsualGreeting() const override { return FLink::MakeResetPacket(); }
    void OnPacket(ByteSpan packet) override { fLink.OnPacket(packet); }
    void SendMessage(uint8_t channel, const Bytes& data) override { fLink.Send(channel, data); }

    bool OnTime() override {
        for (; !fRadioOutput.empty() && Clock::now() >= fRadioOutput.front().fDue; fRadioOutput.pop_front()) {
            SendInPieces(kModemChannel, fRadioOutput.front().fText, kModemMessageSize);
        }
        // The device stays until the station has acknowledged the reply.
        if (fAfterReply && fLink.IsIdle(kCommandChannel)) {
            std::exchange(fAfterReply, nullptr)();
        }
        return fLink.Transmit() || !fRadioOutput.empty();
    }

private:
    struct Upload {
        std::string fCommand;
        size_t fMissing;
        Bytes fImage;
        bool fDamaged = false;
    };

    struct RadioOutput {
        Clock::time_point fDue;
        Bytes fText;
    };

    void OnLinkReset() override {
        fCommandStream.clear();
        fUpload.reset();
    }

    void OnRefused(const Message& message) override {
        if (message.fChannel == kBulkChannel && fUpload) {
            fUpload->fDamaged = true;
            OnUploadPiece(message.fData);
        } else if (message.fChannel == kCommandChannel) {
            fCommandStream.clear();
        }
    }

    void OnMessage(const Message& message) override {
        if (message.fChannel == kCommandChannel) {
            OnCommandBytes(message.fData);
        } else if (message.fChannel == kBulkChannel && fUpload) {
            OnUploadPiece(message.fData);
        } else if (message.fChannel == kModemChannel && fModemPortStarted) {
            OnModemBytes(message.fData);
        }
    }

    // A command is a length byte and that many characters, in any number of messages.
    void OnCommandBytes(const Bytes& bytes) {
        fCommandStream.insert(fCommandStream.end(), bytes.begin(), bytes.end());
        while (!fCommandStream.empty() && fCommandStream.size() > fCommandStream[0]) {
            const auto end = fCommandStream.begin() + 1 + fCommandStream[0];
            const std::string command(fCommandStream.begin() + 1, end);
            fCommandStream.erase(fCommandStream.begin(), end);
            OnCommand(command);
        }
    }

    void OnCommand(const std::string& command) {
        fModel.fHistory.fCommands.push_back(command);
        std::istringstream words(command);
        std::string name;
        words >> name >> std::setbase(0);
        std::vector<uint32_t> numbers;
        for (uint32_t number = 0; words >> number;) {
            numbers.push_back(number);
        }

        const bool isUpload = name == "sys" || name == "flash" || name == "writefs";
        if (isUpload && numbers.size() == 1 && numbers[0] <= Memory::kTop) {
            fUpload = {command, numbers[0], {}};
            fUpload->fImage.reserve(numbers[0]);
            OnUploadPiece({});
        } else {
            Reply(command, Execute(command, name, numbers));
        }
    }

    Answer Execute(const std::string& command, const std::string& name, const std::vector<uint32_t>& numbers) {
        Answer answer;
        if (command == "version") {
            answer.fData = fModel.fMemory.DescribeVersion();
        } else if (name == "sysinfo") {
            answer.fData = fModel.fMemory.DescribeSystem(numbers);
        } else if (command == "checksumfs") {
            answer.fReply = std::to_string(static_cast<int32_t>(Checksum(fModel.fMemory.fFileSystem)));
        } else if (name == "checksum" && numbers.size() == 2) {
            answer = ReportChecksum(numbers[0], numbers[1]);
        } else if (!ChangeState(command)) {
            answer.fReply = kFailure;
        }
        return answer;
    }

    Answer ReportChecksum(uint32_t base, uint32_t length) const {
        const auto checksum = fModel.fMemory.ChecksumRange(base, length);
        if (!checksum) {
            return {{}, {}, kFailure};
        }
        std::ostringstream text;
        text << "adler32 = " << std::hex << *checksum << "\r\n";
        return {{text.str()}, {}};
    }

    bool ChangeState(const std::string& command) {
        Radio& radio = fModel.fRadio;
        if (command == "reboot" || command == "rebootq") {
            LeaveBusAfterReply(Rom::kMain);
        } else if (command == "recover") {
            LeaveBusAfterReply(Rom::kRecovery);
        } else if (command == "poweroff") {
            LeaveBusAfterReply(std::nullopt);
        } else if (command == "halt" || command == "modemport stop") {
            fModemPortStarted = false;
        } else if (command == "modemport start") {
            fModemPortStarted = true;
        } else if (command == "rmalt") {
            fModel.fMemory.fHasAltRom = false;
        } else if (command == "erase_nvmem") {
            radio = Radio(radio.fKind);
        } else if (command == "erase_zelmo_imei" && radio.fKind == RadioKind::kZelmo) {
            radio.fIMEI.clear();
        } else {
            return false;
        }
        return true;
    }

    void LeaveBusAfterReply(std::optional<Rom> next) {
        fAfterReply = [this, next] { fBoard.LeaveBus(next); };
    }

    void OnUploadPiece(const Bytes& piece) {
        fUpload->fImage.insert(fUpload->fImage.end(), piece.begin(), piece.end());
        fUpload->fDamaged = fUpload->fDamaged || piece.size() > fUpload->fMissing;
        fUpload->fMissing -= std::min(piece.size(), fUpload->fMissing);
        if (fUpload->fMissing == 0) {
            const bool stored = !fUpload->fDamaged && Store(fUpload->fCommand, std::move(fUpload->fImage));
            Reply(fUpload->fCommand, {{}, {}, stored ? "0" : kFailure});
            fUpload.reset();
        }
    }

    bool Store(const std::string& command, Bytes image) {
        Memory& memory = fModel.fMemory;
        if (command.starts_with("flash")) {
            return memory.Flash(std::move(image));
        }
        if (command.starts_with("writefs")) {
            memory.fFileSystem = std::move(image);
            return true;
        }
        if (!IsRomImage(image)) {
            return false;
        }
        memory.fRamRom = std::move(image);
        LeaveBusAfterReply(Rom::kRam);
        return true;
    }

    void Reply(const std::string& command, Answer answer) {
        if (fModel.fFaults.fOnCommand) {
            fModel.fFaults.fOnCommand(command, answer);
        }
        for (const std::string& text : answer.fConsole) {
            fLink.Send(kConsoleChannel, Builder().Text(text).Build());
        }
        if (answer.fData) {
            SendInPieces(kBulkChannel, *answer.fData, FLink::kMaxMessage);
            fLink.Send(kBulkChannel, {});
        }
        Builder reply;
        reply.Number(answer.fReply.size(), 1);
        if (answer.fLengthApart) {
            fLink.Send(kCommandChannel, std::exchange(reply, {}).Build());
        }
        fLink.Send(kCommandChannel, reply.Text(answer.fReply).Build());
    }

    void SendInPieces(uint8_t channel, ByteSpan data, size_t pieceSize) {
        while (!data.empty()) {
            const ByteSpan piece = data.first(std::min(data.size(), pieceSize));
            fLink.Send(channel, {piece.begin(), piece.end()});
            data = data.subspan(piece.size());
        }
    }

    void OnModemBytes(const Bytes& bytes) {
        for (const uint8_t byte : bytes) {
            fRadioInput += static_cast<char>(byte);
            if (fRadioInput.ends_with("\r\n")) {
                OnRadioCommand(fRadioInput.substr(0, fRadioInput.size() - 2));
                fRadioInput.clear();
            }
        }
    }

    void OnRadioCommand(const std::string& command) {
        fModel.fHistory.fRadioCommands.push_back(command);
        const auto lines = fModel.fRadio.Execute(command);
        std::string output = command + "\r\r\n";
        for (const std::string& line : lines.value_or(Radio::Lines())) {
            output += line + "\r\n";
        }
        output += lines ? "\r\nOK\r\n" : "\r\nERROR\r\n";

        Faults& faults = fModel.fFaults;
        if (faults.fOnRadioOutput) {
            faults.fOnRadioOutput(command, output);
        }
        const size_t mark =
            faults.fRadioPausesAfter.empty() ? std::string::npos : output.find(faults.fRadioPausesAfter);
        const size_t pauseAt = mark == std::string::npos ? output.size() : mark + faults.fRadioPausesAfter.size();
        fRadioOutput.push_back({Clock::now(), Builder().Text(output.substr(0, pauseAt)).Build()});
        if (mark != std::string::npos) {
            fRadioOutput.push_back({Clock::now() + faults.fRadioPause, Builder().Text(output.substr(pauseAt)).Build()});
            faults.fRadioPausesAfter.clear();
        }
    }

    Model& fModel;
    Board& fBoard;
    FLink fLink;

    Bytes fCommandStream;
    std::optional<Upload> fUpload;
    std::function<void()> fAfterReply;

    bool fModemPortStarted = false;
    std::string fRadioInput;
    std::deque<RadioOutput> fRadioOutput;
};

}  // namespace

std::unique_ptr<Firmware> StartFFirmware(Model& model, Board& board) {
    return std::make_unique<FFirmware>(model, board);
}

}  // namespace velmor::sim
