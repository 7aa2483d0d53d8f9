// The records in which a device describes its ROM images and its memory. Both protocols carry the same ones.

#include <cinttypes>

#include "core/ProgrammerException.h"
#include "device/DeviceProgrammer.h"

namespace velmor {
namespace {

enum RecordKind : uint32_t { kEndOfList = 0, kImageInfo = 1, kBootInfo = 2, kAreaInfo = 3, kExtendedFlashInfo = 4 };

constexpr size_t kRecordHeadSize = 12;
constexpr size_t kVersionBlockSize = 64;
constexpr uint32_t kRecoveryFlag = 2;
constexpr uint32_t kRecoveryAreaEnd = 0x2000;
constexpr uint32_t kRAMBase = 0x0C000000;

// The least data that a record of the kind must have.
size_t LayoutSize(uint32_t kind) {
    switch (kind) {
        case kImageInfo:
            return 292;
        case kBootInfo:
        case kAreaInfo:
            return 52;
        case kExtendedFlashInfo:
            return 36;
        default:
            return 0;
    }
}

struct ComponentRecord {
    explicit ComponentRecord(ByteView bytes)
        : fFlags(LoadU32(bytes, 0)),
          fPartner(LoadS32(bytes, 4)),
          fMajor(LoadU16(bytes, 8)),
          fHardware(LoadU16(bytes, 10)),
          fMinorAndBuild(LoadU32(bytes, 12)) {}

    uint32_t fFlags;
    int32_t fPartner;
    int32_t fMajor;
    int32_t fHardware;
    uint32_t fMinorAndBuild;  // The minor version in the top byte.
};

struct VersionBlock {
    explicit VersionBlock(ByteView bytes)
        : fOrigin(LoadText(bytes, 0, 24)),
          fPublished(Slice(bytes, 24, 16)),
          fRequired(Slice(bytes, 40, 16)),
          fBuildNumber(LoadS32(bytes, 56)),
          fTimestamp(LoadS32(bytes, 60)) {}

    void DecodeInto(DeviceVersion& version, DeviceProgrammer& decoder) const {
        version.fHasPublished = true;
        decoder.DecodeComponentVersion(ComponentType::kPublished, version.fPublished, fPublished);
        version.fHasRequired = true;
        decoder.DecodeComponentVersion(ComponentType::kRequired, version.fRequired, fRequired);
        version.fBuildNumber = fBuildNumber;
        version.fTimestamp = fTimestamp;
        version.fOrigin = fOrigin;
    }

    std::string fOrigin;
    ByteView fPublished;
    ByteView fRequired;
    int32_t fBuildNumber;
    int32_t fTimestamp;
};

// The fields of image_info that are more than printed.
struct ImageInfo {
    explicit ImageInfo(ByteView bytes)
        : fVersionBlock(Slice(bytes, 8, kVersionBlockSize)),
          fFlags(LoadU32(bytes, 72)),
          fImageSize(LoadS32(bytes, 76)) {}

    ByteView fVersionBlock;
    uint32_t fFlags;
    int32_t fImageSize;
};

void PrintSegments(ByteView table) {
    constexpr size_t kEntrySize = 24;
    LogMessage("\trseg {\n");
    LogMessage("\t\t    ram_base  length  rom_base  check    zcheck   flags\n");
    LogMessage("\t\t    -------- -------- -------- -------- -------- --------\n");
    for (size_t index = 0; index < table.size() / kEntrySize; ++index) {
        const ByteView entry = Slice(table, index * kEntrySize, kEntrySize);
        if (LoadU32(entry, 0) != 0) {
            LogMessage("\t\t[%zu] %08x %08x %08x %08x %08x %08x\n", index, LoadU32(entry, 0), LoadU32(entry, 4),
                       LoadU32(entry, 8), LoadU32(entry, 12), LoadU32(entry, 16), LoadU32(entry, 20));
        }
    }
    LogMessage("\t}\n");
}

ROMType ClassifyImage(uint32_t address, uint32_t flags) {
    LogMessage("Checking image at 0x%08x with flags: 0x%08x", address, flags);
    if (address >= kRAMBase) {
        LogMessage("\tRAM image - skip it!");
        return ROMType::kNone;
    }
    if ((flags & kRecoveryFlag) != 0) {
        LogMessage("It's our recovery ROM");
        return ROMType::kRecovery;
    }
    if (address < kRecoveryAreaEnd) {
        LogMessage("GetRomVersions: rom is at 0x%x but doesn't have recovery flag set", address);
        LogMessage("GetRomVersions: not setting recovery version to force upgrade");
        return ROMType::kNone;
    }
    LogMessage("It's our main ROM");
    return ROMType::kMain;
}

}  // namespace

void DeviceProgrammer::DecodeComponentVersion(ComponentType type, ComponentVersion& out, ByteView record) {
    const ComponentRecord fields(record);
    out.fType = type;
    out.fMajor = fields.fMajor;
    out.fMinor = static_cast<int32_t>(fields.fMinorAndBuild >> 24);
    out.fBuild = static_cast<int32_t>(fields.fMinorAndBuild & 0xFFFFFF);
    out.fHardwareId = fields.fHardware;
    out.fPartnerId = fields.fPartner;
    out.fFlags = fields.fFlags;
}

void DeviceProgrammer::DecodeDeviceVersion(ByteView imageInfo, DeviceVersion& out) {
    const ImageInfo image(imageInfo);
    VersionBlock(image.fVersionBlock).DecodeInto(out, *this);
    out.fImageSize = image.fImageSize;
}

void DeviceProgrammer::RequireVersionBlock(ByteView data, SourceLocation where) {
    if (data.size() < kVersionBlockSize) {
        Throw<DeviceException>("Not enough udata for component_version", where);
    }
}

void DeviceProgrammer::DecodeVersionBlock(ByteView reply, DeviceVersion& version, SourceLocation where) {
    LogMessage("GetDeviceMode: Got %zu bytes of udata at 0x%" PRIxPTR, reply.size(), AddressOf(reply.data()));
    RequireVersionBlock(reply, where);
    version.SetFirmwareType(0);
    VersionBlock(reply).DecodeInto(version, *this);
    version.fImageSize = 0;
}

void DeviceProgrammer::DecideROMType(ByteView reply, DeviceVersion& version) {
    // The reply's last byte is taken for the tag's terminator, whatever it holds.
    std::string tag;
    if (reply.size() >= kVersionBlockSize + 2) {
        tag = LoadText(reply, kVersionBlockSize, reply.size() - kVersionBlockSize - 1);
        LogMessage("Rom tag: %s\n", tag.c_str());
    }
    const bool recovery = (version.fPublished.fFlags & kRecoveryFlag) != 0 || tag == "recovery";
    LogMessage(recovery ? "GetDeviceMode: Recovery ROM" : "GetDeviceMode: Main ROM");
    version.fROMType = recovery ? ROMType::kRecovery : ROMType::kMain;
}

void DeviceProgrammer::PrintROMVersion(const char* heading, const DeviceVersion& version) {
    LogMessage("\n");
    LogMessage("%s", heading);
    version.Print();
}

void DeviceProgrammer::GetRomVersions(ByteView list, DeviceVersion& recovery, DeviceVersion& main) {
    recovery.fROMType = ROMType::kNone;
    main.fROMType = ROMType::kNone;
    while (list.size() < sizeof(RecordKind) || LoadU32(list, 0) != kEndOfList) {
        if (list.size() < kRecordHeadSize || LoadU32(list, 8) > list.size() - kRecordHeadSize) {
            LogMessage("GetRomVersions: ran past end of udata");
            return;
        }
        const uint32_t kind = LoadU32(list, 0);
        const uint32_t address = LoadU32(list, 4);
        const ByteView data = Slice(list, kRecordHeadSize, LoadU32(list, 8));
        list = list.subspan(kRecordHeadSize + data.size());

        DumpUDataRecord(kind, data, address);
        if (kind != kImageInfo || data.size() < LayoutSize(kind)) {
            continue;
        }
        if (const ROMType type = ClassifyImage(address, ImageInfo(data).fFlags); type != ROMType::kNone) {
            DeviceVersion& version = type == ROMType::kRecovery ? recovery : main;
            DecodeDeviceVersion(data, version);
            version.fROMType = type;
        }
    }
}

void DeviceProgrammer::DumpUDataRecord(uint32_t kind, ByteView data, uint32_t address) {
    if (data.size() < LayoutSize(kind)) {
        LogMessage("DumpUDataRecord: record of kind %u at 0x%08x has %zu bytes, needs %zu - skipping it", kind, address,
                   data.size(), LayoutSize(kind));
    } else if (kind == kImageInfo) {
        PrintImageInfo(data, address);
    } else if (kind == kBootInfo) {
        PrintBootInfo(data, address);
    } else if (kind == kAreaInfo) {
        PrintAreaInfo(data, address);
    } else if (kind == kExtendedFlashInfo) {
        PrintExtendedFlashInfo(data, address);
    }
}

void DeviceProgrammer::FormatComponentVersion(char* buffer, ByteView record) {
    const ComponentRecord fields(record);
    std::snprintf(buffer, 64, "%d.%d:%d.%d %08x", fields.fPartner, fields.fHardware, fields.fMajor,
                  static_cast<int32_t>(fields.fMinorAndBuild), fields.fFlags);
}

void DeviceProgrammer::PrintComponentVersion(ByteView record) {
    const ComponentRecord fields(record);
    LogMessage("\t        flags    0x%08x", fields.fFlags);
    LogMessage("\t        partner  %10d", fields.fPartner);
    LogMessage("\t        hardware %10d", fields.fHardware);
    LogMessage("\t        major    %10d", fields.fMajor);
    LogMessage("\t        minor    %10d", static_cast<int32_t>(fields.fMinorAndBuild));
}

void DeviceProgrammer::PrintVersionInfo(ByteView block) {
    const auto printComponent = [this](const char* opening, ByteView record) {
        std::array<char, 64> summary{};
        FormatComponentVersion(summary.data(), record);
        LogMessage("%s", opening);
        LogMessage("%s", summary.data());
        PrintComponentVersion(record);
        LogMessage("\t    }");
    };
    const VersionBlock fields(block);
    LogMessage("\tversion {");
    printComponent("\t    published {  ", fields.fPublished);
    printComponent("\t    required {   ", fields.fRequired);
    LogMessage("\t    origin       %-24.24s", fields.fOrigin.c_str());
    LogMessage("\t    build_number %10d", fields.fBuildNumber);
    LogMessage("\t    timestamp    %10d", fields.fTimestamp);
    LogMessage("\t}");
}

void DeviceProgrammer::PrintImageInfo(ByteView data, uint32_t address) {
    const ImageInfo image(data);
    LogMessage("image_info @ 0x%08x {\n", address);
    LogMessage("\tmagic            %-8.8s\n", std::string(LoadText(data, 0, 8)).c_str());
    PrintVersionInfo(image.fVersionBlock);
    LogMessage("\tflags            0x%08x\n", image.fFlags);
    LogMessage("\timage_size       %10d\n", image.fImageSize);
    LogMessage("\trom_length       %10d\n", LoadS32(data, 80));
    LogMessage("\thead_check       0x%08x\n", LoadU32(data, 84));
    LogMessage("\tremainder_check  0x%08x\n", LoadU32(data, 88));
    LogMessage("\tbss_addr         0x%08x\n", LoadU32(data, 92));
    LogMessage("\tbss_length       %10d\n", LoadS32(data, 96));
    PrintSegments(Slice(data, 100, 192));
    LogMessage("}\n");
}

void DeviceProgrammer::PrintBootInfo(ByteView data, uint32_t address) {
    LogMessage("boot_info @ 0x%08x {\n", address);
    LogMessage("\tmagic            0x%08x\n", LoadU32(data, 0));
    LogMessage("\tversion          0x%08x\n", LoadU32(data, 4));
    LogMessage("\trom_base         0x%08x\n", LoadU32(data, 8));
    LogMessage("\tboot_state       0x%08x\n", LoadU32(data, 12));
    LogMessage("\tprev_rom_base    0x%08x\n", LoadU32(data, 16));
    LogMessage("\tprev_boot_state  0x%08x\n", LoadU32(data, 20));
    LogMessage("\tboot_count       %10d\n", LoadS32(data, 24));
    LogMessage("\tfail_count       %10d\n", LoadS32(data, 28));
    LogMessage("\tram_size         0x%08x\n", LoadU32(data, 32));
    LogMessage("\tpersistent_base  0x%08x\n", LoadU32(data, 36));
    LogMessage("\tsquash_base      0x%08x\n", LoadU32(data, 40));
    LogMessage("\taltrom_base      0x%08x\n", LoadU32(data, 44));
    LogMessage("\tsanity           0x%08x\n", LoadU32(data, 48));
    LogMessage("}\n");
}

void DeviceProgrammer::PrintAreaInfo(ByteView data, uint32_t address) {
    LogMessage("area_info @ 0x%08x {\n", address);
    size_t offset = 0;
    for (const char* name :
         {"ram_base", "boot_info_base", "cpu_stack_base", "text_base", "romstash_base", "jvm_heap_base", "kpage_base",
          "offscreen_base", "onscreen_base", "persistent_base", "squash_base", "altrom_base", "ram_top"}) {
        LogMessage("\t%-16s 0x%08x\n", name, LoadU32(data, offset));
        offset += 4;
    }
    LogMessage("}\n");
}

void DeviceProgrammer::PrintExtendedFlashInfo(ByteView data, uint32_t address) {
    LogMessage("extended_flash_info @ 0x%08x {\n", address);
    LogMessage("\tflash_info {\n");
    LogMessage("\t    magic       0x%08x\n", LoadU32(data, 0));
    LogMessage("\t    rom_offset  0x%08x\n", LoadU32(data, 4));
    LogMessage("\t    sanity      0x%08x\n", LoadU32(data, 8));
    LogMessage("\t}\n");
    LogMessage("\tversion         0x%08x\n", LoadU32(data, 12));
    LogMessage("\tromhead_length  0x%08x\n", LoadU32(data, 16));
    LogMessage("\tfs_offset       0x%08x\n", LoadU32(data, 20));
    LogMessage("\tfs_length       0x%08x\n", LoadU32(data, 24));
    LogMessage("\tflash_top       0x%08x\n", LoadU32(data, 28));
    LogMessage("\tsanity          0x%08x\n", LoadU32(data, 32));
    LogMessage("}\n");
}

}  // namespace velmor
