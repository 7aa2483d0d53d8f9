#include "simulator/Memory.h"

#include <algorithm>

namespace velmor::sim {
namespace {

constexpr size_t kHeaderSize = 24;
constexpr size_t kProtocolOffset = 28;
constexpr size_t kVersionBlockOffset = 32;
constexpr size_t kVersionBlockSize = 64;
constexpr uint32_t kRecoveryFlag = 2;
constexpr uint32_t kPartnerId = 9;
constexpr uint32_t kHardwareId = 5;

bool HasTextAt(ByteSpan bytes, size_t offset, std::string_view text) {
    return bytes.size() >= offset + text.size() && std::equal(text.begin(), text.end(), &bytes[offset]);
}

ByteSpan VersionBlockOf(ByteSpan image) {
    return image.subspan(kVersionBlockOffset, kVersionBlockSize);
}

uint32_t FlagsOf(ByteSpan image) {
    return NumberAt(VersionBlockOf(image), 24, 4);
}

uint32_t BaseOf(Rom rom) {
    return rom == Rom::kRecovery ? Memory::kRecoveryBase : rom == Rom::kMain ? Memory::kMainBase : Memory::kRamBase;
}

Bytes DescribeImage(ByteSpan image, uint32_t base) {
    return Builder()
        .Text("TARROWIM")
        .Raw(VersionBlockOf(image))
        .Words({FlagsOf(image), image.size(), image.size() - kHeaderSize, Checksum(image.first(kHeaderSize)),
                Checksum(image.subspan(kHeaderSize)), Memory::kRamBase + 0x300000, 0x8000})
        .Words({Memory::kRamBase, image.size(), base, Checksum(image), 0, 1})
        .Fit(292)
        .Build();
}

}  // namespace

Bytes MakeRomImage(const RomDescription& description, size_t size) {
    Builder builder;
    builder.Text("WENK").Words({size - kHeaderSize}).Fit(kHeaderSize);
    builder.Text("TROM").Number(static_cast<size_t>(description.fProtocol), 4);
    builder.Text("velmor-sim").Fit(kVersionBlockOffset + 24);
    builder.Words({description.fRecovery ? kRecoveryFlag : 0, kPartnerId, kHardwareId << 16 | description.fMajor,
                   description.fMinor << 24 | description.fBuild});
    builder.Words({0, kPartnerId, kHardwareId << 16 | 1, 0});
    builder.Words({description.fBuild, 1114783389});

    Bytes image = builder.Build();
    for (uint32_t noise = description.fBuild; image.size() < size;) {
        noise = noise * 1664525 + 1013904223;
        image.push_back(static_cast<uint8_t>(noise >> 24));
    }
    return image;
}

bool HasSectionHeader(ByteSpan image) {
    return image.size() >= kHeaderSize && HasTextAt(image, 0, "WENK") &&
           NumberAt(image, 4, 4) <= image.size() - kHeaderSize;
}

bool IsRomImage(ByteSpan image) {
    return HasSectionHeader(image) && image.size() >= kVersionBlockOffset + kVersionBlockSize &&
           HasTextAt(image, kHeaderSize, "TROM");
}

uint32_t Checksum(ByteSpan bytes) {
    uint32_t low = 1;
    uint32_t high = 0;
    for (const uint8_t byte : bytes) {
        low = (low + byte) % 65521;
        high = (high + low) % 65521;
    }
    return high << 16 | low;
}

Memory::Memory(Protocol protocol)
    : fRecoveryRom(MakeRomImage({protocol, true, 1, 4, 12})), fMainRom(MakeRomImage({protocol, false, 2, 3, 17})) {}

const Bytes& Memory::GetImage(Rom rom) const {
    return rom == Rom::kRecovery ? fRecoveryRom : rom == Rom::kMain ? fMainRom : fRamRom;
}

Protocol Memory::GetProtocol() const {
    return GetImage(fRunning).at(kProtocolOffset) == 'd' ? Protocol::kD : Protocol::kF;
}

void Memory::Boot(Rom rom) {
    fRunning = IsRomImage(GetImage(rom)) ? rom : Rom::kRecovery;
    if (rom != Rom::kRam) {
        fRamRom.clear();
    }
    ++fBootCount;
}

bool Memory::Flash(Bytes image) {
    if (!HasSectionHeader(image)) {
        return false;
    }
    Bytes& place = !IsRomImage(image) ? fFileSystem : (FlagsOf(image) & kRecoveryFlag) != 0 ? fRecoveryRom : fMainRom;
    place = std::move(image);
    return true;
}

std::optional<uint32_t> Memory::ChecksumRange(uint32_t base, uint32_t length) const {
    const size_t end = size_t{base} + length;
    if (end > kTop) {
        return std::nullopt;
    }
    Bytes range(length, 0xFF);
    const auto overlay = [&](size_t start, const Bytes& content) {
        for (size_t address = std::max<size_t>(base, start); address < std::min(end, start + content.size());
             ++address) {
            range[address - base] = content[address - start];
        }
    };
    overlay(kRecoveryBase, fRecoveryRom);
    overlay(kMainBase, fMainRom);
    overlay(kFileSystemBase, fFileSystem);
    overlay(kRamBase, fRamRom);
    return Checksum(range);
}

Bytes Memory::DescribeVersion() const {
    const char* tag = fRunning == Rom::kRecovery ? "recovery" : "main";
    return Builder().Raw(VersionBlockOf(GetImage(fRunning))).Text(tag).Number(0, 1).Build();
}

Bytes Memory::DescribeSystem(const std::vector<uint32_t>& kinds) const {
    Builder list;
    for (const uint32_t kind : kinds) {
        const auto record = [&](uint32_t address, const Bytes& data) {
            list.Words({kind, address, data.size()}).Raw(data);
        };
        if (kind == 1) {
            for (const Rom rom : {Rom::kRecovery, Rom::kMain, Rom::kRam}) {
                if (IsRomImage(GetImage(rom))) {
                    record(BaseOf(rom), DescribeImage(GetImage(rom), BaseOf(rom)));
                }
            }
        } else if (kind == 2) {
            record(kRamBase + 0x100, Builder()
                                         .Words({0xB007, 1, BaseOf(fRunning), 0, 0, 0, fBootCount, 0, kTop - kRamBase})
                                         .Fit(52)
                                         .Build());
        } else if (kind == 3) {
            record(kRamBase + 0x200, Builder().Words({kRamBase, kRamBase + 0x100}).Fit(48).Words({kTop}).Build());
        } else if (kind == 4) {
            record(0x1F00,
                   Builder()
                       .Words({0xF1A5, kMainBase, 0, 1, kHeaderSize, kFileSystemBase, fFileSystem.size(), kRamBase, 0})
                       .Build());
        }
    }
    return list.Words({0}).Build();
}

}  // namespace velmor::sim
