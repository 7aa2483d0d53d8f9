#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>

#include "simulator/SimulatedDevice.h"

namespace {

using namespace velmor::sim;

constexpr const char* kUsage = R"(Usage: tarrow-sim [OPTION VALUE]...
Plugs one simulated Tarrow device into a virtual bus, until interrupted.

  --bus FOLDER          the bus (default: $TARROW_VIRTUAL_BUS); made if missing
  --name NAME           the device appears as NAME.sock (default: tarrow)
  --protocol f|d        what its ROMs speak (default: f)
  --rom main|recovery   the ROM that it starts in (default: main)
  --radio enfora|zelmo  its radio module (default: enfora)
  --imei DIGITS         the radio's IMEI (default: none programmed)
  --help                show this text
)";

using Options = std::map<std::string, std::string>;

Options ParseOptions(const std::vector<std::string>& arguments) {
    const char* bus = std::getenv("TARROW_VIRTUAL_BUS");
    Options options{{"--bus", bus != nullptr ? bus : ""},
                    {"--name", "tarrow"},
                    {"--protocol", "f"},
                    {"--rom", "main"},
                    {"--radio", "enfora"},
                    {"--imei", ""}};
    for (size_t i = 0; i < arguments.size(); i += 2) {
        if (!options.contains(arguments[i]) || i + 1 == arguments.size()) {
            throw std::invalid_argument("unknown option or missing value: " + arguments[i]);
        }
        options[arguments[i]] = arguments[i + 1];
    }
    if (options["--bus"].empty()) {
        throw std::invalid_argument("no bus: give --bus or set TARROW_VIRTUAL_BUS");
    }
    return options;
}

template <typename Value>
Value Choose(const Options& options, const std::string& option, const std::map<std::string, Value>& choices) {
    const auto choice = choices.find(options.at(option));
    if (choice == choices.end()) {
        throw std::invalid_argument("unknown value for " + option + ": " + options.at(option));
    }
    return choice->second;
}

void Simulate(const Options& options) {
    const auto protocol = Choose<Protocol>(options, "--protocol", {{"f", Protocol::kF}, {"d", Protocol::kD}});
    const auto rom = Choose<Rom>(options, "--rom", {{"main", Rom::kMain}, {"recovery", Rom::kRecovery}});
    const auto radio =
        Choose<RadioKind>(options, "--radio", {{"enfora", RadioKind::kEnfora}, {"zelmo", RadioKind::kZelmo}});

    // Blocked before the device's thread starts, so that only sigwait takes them and the socket is always removed.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int ending : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&endings, ending);
    }
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const std::filesystem::path bus = options.at("--bus");
    const std::filesystem::path socket = bus / (options.at("--name") + ".sock");
    std::filesystem::create_directories(bus);
    SimulatedDevice device(socket, protocol, radio);
    device.With([&](Model& model) {
        model.fMemory.fRunning = rom;
        model.fRadio.fIMEI = options.at("--imei");
    });
    device.Plug();
    std::cout << "Plugged in as " << socket.string() << std::endl;

    int received = 0;
    sigwait(&endings, &received);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
            std::cout << kUsage;
        } else {
            Simulate(ParseOptions(arguments));
        }
        return 0;
    } catch (const std::invalid_argument& error) {
        std::cerr << "tarrow-sim: " << error.what() << "\n\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tarrow-sim: " << error.what() << '\n';
        return 1;
    }
}
