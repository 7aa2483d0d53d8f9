#pragma once

#include <optional>
#include <string>

#include "simulator/Wire.h"

namespace velmor::sim {

enum class Protocol : char { kD = 'd', kF = 'f' };

/// What a ROM image says of itself.
struct RomDescription {
    Protocol fProtocol = Protocol::kF;
    bool fRecovery = false;
    uint32_t fMajor = 1;
    uint32_t fMinor = 0;
    uint32_t fBuild = 1;
};

/// An image that the simulated device can run: the 24-byte section header, "TROM", the protocol's letter in a field of
/// four bytes, the 64-byte version block that the device will report, and filling up to `size`.
Bytes MakeRomImage(const RomDescription& description, size_t size = 1024);

bool HasSectionHeader(ByteSpan image);
bool IsRomImage(ByteSpan image);

/// Adler-32.
uint32_t Checksum(ByteSpan bytes);

enum class Rom { kRecovery, kMain, kRam };

/// What the device holds, and how it describes that. An empty image is an absent one.
struct Memory {
    static constexpr uint32_t kRecoveryBase = 0x00000000;
    static constexpr uint32_t kMainBase = 0x00400000;
    static constexpr uint32_t kFileSystemBase = 0x04000000;
    static constexpr uint32_t kRamBase = 0x0C000000;
    static constexpr uint32_t kTop = 0x10000000;

    /// A device fresh from assembly, running its main ROM.
    explicit Memory(Protocol protocol);

    const Bytes& GetImage(Rom rom) const;
    Protocol GetProtocol() const;

    /// Starts a ROM, or the recovery ROM in place of one that is absent.
    void Boot(Rom rom);

    /// Puts a ROM image where its flags say; any other image with a section header is the file system.
    bool Flash(Bytes image);

    /// Unwritten memory reads as 0xFF. Nothing for a range that the device does not have.
    std::optional<uint32_t> ChecksumRange(uint32_t base, uint32_t length) const;

    /// The version block of the running ROM, and its tag.
    Bytes DescribeVersion() const;

    /// The system-information records of the given kinds.
    Bytes DescribeSystem(const std::vector<uint32_t>& kinds) const;

    Bytes fRecoveryRom;
    Bytes fMainRom;
    Bytes fRamRom;
    Bytes fFileSystem;
    bool fHasAltRom = true;
    Rom fRunning = Rom::kMain;
    uint32_t fBootCount = 1;
};

}  // namespace velmor::sim
