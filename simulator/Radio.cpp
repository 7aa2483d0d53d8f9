#include "simulator/Radio.h"

#include <algorithm>

namespace velmor::sim {
namespace {

constexpr const char* kUnprogrammedIMEI = "012345678901234";

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Splits at the commas outside quotes. The quotes stay, since the radio is strict about them.
std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> arguments(1);
    bool quoted = false;
    for (const char c : text) {
        quoted = quoted != (c == '"');
        if (c == ',' && !quoted) {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    return arguments;
}

std::optional<std::string> Unquote(const std::string& argument) {
    if (!argument.starts_with('"') || argument.find('"', 1) != argument.size() - 1) {
        return std::nullopt;
    }
    return argument.substr(1, argument.size() - 2);
}

bool IsDigits(const std::optional<std::string>& text, size_t least, size_t most) {
    return text && text->size() >= least && text->size() <= most &&
           text->find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<Radio::Lines> Radio::Execute(const std::string& command) {
    const std::string lowerCase = LowerCase(command);
    if (lowerCase == "at+cgmr") {
        return Lines{fVersion};
    }
    if (lowerCase == "at+cgsn") {
        return Lines{fIMEI.empty() ? kUnprogrammedIMEI : fIMEI};
    }
    if (lowerCase == "at+clckcfg?") {
        return ListNetworks();
    }
    if (lowerCase == R"(at+clck="pn",2)" && fKind == RadioKind::kEnfora) {
        return Lines{fLocked ? "+CLCK: 1" : "+CLCK: 0"};
    }

    const size_t equals = command.find('=');
    const Arguments arguments = equals == std::string::npos ? Arguments() : SplitArguments(command.substr(equals + 1));
    return Change(lowerCase.substr(0, equals), arguments) ? std::optional(Lines()) : std::nullopt;
}

Radio::Lines Radio::ListNetworks() const {
    const bool enfora = fKind == RadioKind::kEnfora;
    Lines lines;
    if (!enfora) {
        lines.push_back("+CLCKCFG: " + std::to_string(fNetworks.size()));
    }
    for (const auto& [country, network] : fNetworks) {
        lines.push_back((enfora ? "+CLCKCFG: " : "") + std::to_string(country) + (enfora ? ',' : ':') +
                        std::to_string(network));
    }
    if (fLocked) {
        lines.emplace_back("LOCKED");
    }
    return lines;
}

bool Radio::Change(const std::string& name, const Arguments& arguments) {
    const auto is = [&](const char* wanted, size_t count) { return name == wanted && arguments.size() == count; };
    const bool personalization = !arguments.empty() && LowerCase(arguments[0]) == R"("pn")";

    if (is("at+ximei", 1)) {
        return SetIMEI(Unquote(arguments[0]));
    }
    if (is("at+clckcfg", 3)) {
        return ChangeNetworks(arguments);
    }
    if (is("at+clck", 3) && personalization && arguments[1] == "0") {
        return Unlock(Unquote(arguments[2]));
    }
    if (fKind == RadioKind::kZelmo) {
        return is("at+clckcfg", 2) && arguments[0] == "2" && Lock(Unquote(arguments[1]));
    }

    if (is("at+clck", 3) && personalization && arguments[1] == "1") {
        return Lock(Unquote(arguments[2]));
    }
    if (is("at+cpwd", 3) && personalization) {
        return ChangeCode(arguments[1], Unquote(arguments[2]));
    }
    if (is("at$calimei", 1)) {
        return SetIMEI(arguments[0]);
    }
    if (is("at$quertlimbx", 0)) {
        fCalibrationUnlocked = true;
    } else if (is("at&f", 0)) {
        fDefaultsLoaded = true;
    } else if (is("at&w", 0)) {
        fDefaultsSaved = fDefaultsLoaded;
    } else {
        return false;
    }
    return true;
}

bool Radio::SetIMEI(const std::optional<std::string>& imei) {
    const bool writable = fKind == RadioKind::kEnfora ? fCalibrationUnlocked : fIMEI.empty();
    if (!writable || !IsDigits(imei, 14, 15)) {
        return false;
    }
    fIMEI = *imei;
    return true;
}

bool Radio::ChangeNetworks(const Arguments& arguments) {
    const bool enfora = fKind == RadioKind::kEnfora;
    const auto country = enfora ? Unquote(arguments[1]) : arguments[1];
    const auto network = enfora ? Unquote(arguments[2]) : arguments[2];
    if (fLocked || !IsDigits(country, enfora ? 3 : 1, 3) || !IsDigits(network, enfora ? 2 : 1, 3)) {
        return false;
    }

    const Network entry(std::stoi(*country), std::stoi(*network));
    if (arguments[0] == "0") {
        return std::erase(fNetworks, entry) > 0;
    }
    if (arguments[0] != "1" || std::count(fNetworks.begin(), fNetworks.end(), entry) > 0) {
        return false;
    }
    fNetworks.push_back(entry);
    return true;
}

bool Radio::Lock(const std::optional<std::string>& code) {
    // A Zelmo module takes a new code with every locking. An Enfora one keeps its code until that is changed.
    const bool codeIsFree = fKind == RadioKind::kZelmo || fLockCode.empty();
    if (!code || fLocked || (!codeIsFree && *code != fLockCode)) {
        return false;
    }
    fLockCode = *code;
    fLocked = true;
    return true;
}

bool Radio::Unlock(const std::optional<std::string>& code) {
    if (code != fLockCode) {
        return false;
    }
    fLocked = false;
    return true;
}

bool Radio::ChangeCode(const std::string& oldArgument, const std::optional<std::string>& newCode) {
    if (!newCode || (oldArgument.empty() ? !fLockCode.empty() : Unquote(oldArgument) != fLockCode)) {
        return false;
    }
    fLockCode = *newCode;
    return true;
}

}  // namespace velmor::sim
