#pragma once

#include <cstdint>
#include <string>

namespace velmor {

enum class ComponentType : uint8_t { kNotSet = 0, kPublished = 1, kRequired = 2 };
enum class VersionType : uint8_t { kNumbers = 0, kText = 1 };
enum class ROMType : uint8_t { kNone = 0, kRecovery = 1, kMain = 2 };

/// The version that a ROM image publishes, or the one that it requires of its environment.
struct ComponentVersion {
    /// Compares everything but the flags, and logs the first field that differs.
    bool IsEqualTo(const ComponentVersion& other) const;
    void Print() const;

    ComponentType fType = ComponentType::kNotSet;
    int32_t fMajor = 0;
    int32_t fMinor = 0;
    int32_t fBuild = 0;
    int32_t fHardwareId = 0;
    int32_t fPartnerId = 0;
    uint32_t fFlags = 0;
};

/// The version of one ROM image, as a device reports it or as the settings expect it.
struct DeviceVersion {
    static constexpr size_t kTextBufferSize = 128;

    /// Also clears the firmware type and `fString`.
    void SetVersionType(VersionType type);
    /// Keeps the low 16 bits.
    void SetFirmwareType(int type) { fFirmwareType = static_cast<int16_t>(type); }
    ROMType GetROMType() const { return fROMType; }

    /// Whether `other` meets this reference version; logs the first field that differs. Not symmetric: what the
    /// reference leaves out (a component, the time stamp, the size, the origin) matches anything. The ROM type and
    /// the build number are never compared.
    bool IsEqualTo(const DeviceVersion& other) const;
    void Print() const;

    /// The short form, as in "3.1/17".
    std::string GetVersionText() const;
    /// The short form, into a buffer of at least kTextBufferSize characters.
    void GetVersionText(char* buffer) const;
    /// The long form, as in "0.3.1/17", into a buffer of at least kTextBufferSize characters.
    void GetLongVersionText(char* buffer) const;

    VersionType fVersionType = VersionType::kNumbers;
    ROMType fROMType = ROMType::kNone;
    int16_t fFirmwareType = 0;
    bool fHasPublished = false;
    ComponentVersion fPublished;
    bool fHasRequired = false;
    ComponentVersion fRequired;
    int32_t fBuildNumber = 0;
    int32_t fTimestamp = 0;
    int32_t fImageSize = 0;
    std::string fOrigin;
    std::string fString;  ///< The whole version, for VersionType::kText.
};

}  // namespace velmor
