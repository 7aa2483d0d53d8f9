#include "device/DeviceProgrammer.h"
#include "simulator/Wire.h"
#include "support/TestSupport.h"

namespace velmor {
namespace {

using sim::Builder;

Bytes Record(uint32_t kind, uint32_t address, const Bytes& data) {
    return Builder().Words({kind, address, data.size()}).Raw(data).Build();
}

Bytes Image(uint32_t address, uint32_t flags, uint16_t major) {
    Builder image;
    image.Text("MAGIC%s!").Text("an origin of 24 letters.");
    image.Words({0x10, 9}).Number(major, 2).Number(5, 2).Words({0x83000011}).Words({0, 8, 0x00060001, 4});
    image.Words({400, 12345, flags, 1000, 976, 0xA, 0xB, 0xC, 13}).Fit(100 + 2 * 24).Words({1, 2, 3, 4, 5, 0xAB});
    return Record(1, address, image.Fit(292).Build());
}

// Words that tell their place: 1, 2, 3 and so on.
Bytes Counting(size_t words) {
    Builder builder;
    for (size_t word = 1; word <= words; ++word) {
        builder.Words({word});
    }
    return builder.Build();
}

class SystemInformation : public testing::Test {
protected:
    // Gives the major versions of the recovery and the main ROM, with -1 for none.
    std::pair<int, int> Walk(const std::vector<Bytes>& records) {
        Builder list;
        for (const Bytes& record : records) {
            list.Raw(record);
        }
        ClearLog();
        DeviceProgrammer(nullptr).GetRomVersions(list.Build(), fRecovery, fMain);
        return {fRecovery.GetROMType() == ROMType::kRecovery ? fRecovery.fPublished.fMajor : -1,
                fMain.GetROMType() == ROMType::kMain ? fMain.fPublished.fMajor : -1};
    }

    DeviceVersion fRecovery;
    DeviceVersion fMain;
    const Bytes fEnd = Bytes(4);
};

TEST_F(SystemInformation, SortsImagesByAddressAndFlagAndSurvivesDamagedLists) {
    const char* pastEnd = "GetRomVersions: ran past end of udata";
    const Bytes main = Image(0x2000, 0, 2);
    const std::tuple<std::vector<Bytes>, std::pair<int, int>, const char*> cases[] = {
        {{Image(0, 2, 1), Record(7, 0, Bytes(5)), main, Image(0x3000, 0, 3), fEnd, main}, {1, 3}, "It's our main ROM"},
        {{Image(0x0C000000, 2, 1), fEnd}, {-1, -1}, "\tRAM image - skip it!"},
        {{Image(0x1FFF, 0, 1), fEnd}, {-1, -1}, "rom is at 0x1fff but doesn't have recovery flag set"},
        {{Record(1, 0, Bytes(291)), Record(2, 0, {}), Record(3, 0, Bytes(51)), Record(4, 0, Bytes(35)), main, fEnd},
         {-1, 2},
         "record of kind 1 at 0x00000000 has 291 bytes, needs 292"},
        {{}, {-1, -1}, pastEnd},
        {{main}, {-1, 2}, pastEnd},
        {{main, Bytes(3)}, {-1, 2}, pastEnd},
        {{main, Counting(2)}, {-1, 2}, pastEnd},
        {{Bytes(main.begin(), main.end() - 1)}, {-1, -1}, pastEnd},
        {{Builder().Words({1, 0, 0xFFFFFFF4}).Build(), main}, {-1, -1}, pastEnd},
    };
    for (const auto& [records, majors, line] : cases) {
        EXPECT_EQ(Walk(records), majors) << line;
        EXPECT_THAT(LogText(), HasSubstr(line));
        EXPECT_EQ(CountOf(LogText(), pastEnd), line == pastEnd ? 1u : 0u) << line;
    }
}

TEST_F(SystemInformation, DecodesAndLogsEveryFieldOfAnImage) {
    Walk({Image(0x2000, 0, 0x8002), fEnd});

    EXPECT_EQ(fMain.GetVersionText(), "32770.131/17");
    EXPECT_TRUE(fMain.fRequired.IsEqualTo({ComponentType::kRequired, 1, 0, 4, 6, 8, 0}));
    EXPECT_EQ(std::tie(fMain.fOrigin, fMain.fBuildNumber, fMain.fTimestamp, fMain.fImageSize, fMain.fPublished.fFlags),
              std::tuple("an origin of 24 letters.", 400, 12345, 1000, 0x10u));
    for (const char* lines :
         {"image_info @ 0x00002000 {\n\tmagic            MAGIC%s!\n\tversion {\n\t    published {  \n",
          "\t    required {   \n8.6:1.4 00000000\n\t        flags    0x00000000\n\t        partner           8\n"
          "\t        hardware          6\n\t        major             1\n\t        minor             4\n\t    }\n",
          "\trom_length              976\n\thead_check       0x0000000a\n\tremainder_check  0x0000000b\n"
          "\tbss_addr         0x0000000c\n\tbss_length               13\n",
          "--------\n\t\t[2] 00000001 00000002 00000003 00000004 00000005 000000ab\n\t}\n}\n"}) {
        EXPECT_THAT(LogText(), HasSubstr(lines));
    }
}

TEST_F(SystemInformation, LogsTheWordsOfTheOtherRecordsInOrder) {
    for (const auto& [kind, words, heading] :
         {std::tuple(2, 13, "boot_info @"), {3, 13, "area_info @"}, {4, 9, "extended_flash_info @"}}) {
        Walk({Record(kind, 0, Counting(words)), fEnd});
        std::string pattern = std::string(heading) + " 0x00000000 \\{\n(\tflash_info \\{\n)?";
        for (int word = 1; word <= words; ++word) {
            pattern += std::string("\t[a-z_ ]+ (0x0000000)?") + "0123456789abcd"[word] + "\n(\t\\}\n)?";
        }
        EXPECT_THAT(LogText(), testing::ContainsRegex(pattern + "\\}\n$"));
    }
}

}  // namespace
}  // namespace velmor
