#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmor::sim {

enum class RadioKind { kEnfora, kZelmo };

/// The GSM module: its state, and the AT commands that read and change it.
class Radio {
public:
    using Lines = std::vector<std::string>;
    using Network = std::pair<int, int>;  ///< Country code and network code.

    explicit Radio(RadioKind kind) : fKind(kind), fVersion(kind == RadioKind::kEnfora ? "(5.2.14)" : "(3.4.17)") {}

    /// Carries out a command. Gives the lines to send before "OK", or nothing for "ERROR".
    std::optional<Lines> Execute(const std::string& command);

    RadioKind fKind;
    std::string fVersion;
    std::string fIMEI;  ///< Empty while none is programmed. A Zelmo module takes one only then.
    bool fCalibrationUnlocked = false;
    std::vector<Network> fNetworks;
    bool fLocked = false;
    std::string fLockCode;
    bool fDefaultsLoaded = false;
    bool fDefaultsSaved = false;

private:
    using Arguments = std::vector<std::string>;

    Lines ListNetworks() const;
    bool Change(const std::string& name, const Arguments& arguments);
    bool SetIMEI(const std::optional<std::string>& imei);
    bool ChangeNetworks(const Arguments& arguments);
    bool Lock(const std::optional<std::string>& code);
    bool Unlock(const std::optional<std::string>& code);
    bool ChangeCode(const std::string& oldArgument, const std::optional<std::string>& newCode);
};

}  // namespace velmor::sim
