#include "support/SettingsTest.h"

namespace velmor {
namespace {

using std::tuple;

class Example : public SettingsTest {
protected:
    Example() : fRoot(Load(ReadFile("VelmorSettings.xml"))) {}

    template <typename Class>
    const Class& At(int build, size_t index) {
        return OperationAt<Class>(*fRoot.GetBuildSettings(build), index);
    }

    template <typename Holder>
    static bool Holds(const Holder& holder, const std::string& image) {
        return std::string(holder.GetImage(), holder.GetImage() + holder.GetImageLength()) ==
               ReadFile("images/" + image);
    }

    const ProgrammerSettings& fRoot;
};

TEST_F(Example, GivesTheStationAndItsDatabaseAndLogsNoSecret) {
    EXPECT_EQ(tuple(fRoot.GetProgrammerClass(), fRoot.GetBuildSelectionMode(), fRoot.GetConfirmBuildSelection(),
                    fRoot.GetCustomOptions(), fRoot.GetStationNumber()),
              tuple(ProgrammerClass{1}, BuildSelectionMode{4}, true, CustomOptions{0}, '3'));
    const DatabaseSettings& database = *fRoot.GetDatabaseSettings();
    EXPECT_EQ(
        tuple(database.GetDatabaseType(), database.GetDatabaseName(), database.GetUserName(), database.GetPassword()),
        tuple(DatabaseType{1}, "VelmorFactory", "station3", "example-password"));

    EXPECT_THAT(LogText(), HasSubstr("fPassword: ******\n"));
    EXPECT_THAT(LogText(), Not(testing::ContainsRegex("example-password|73019264")));
}

TEST_F(Example, GivesEachBuildsValuesAndIMEIs) {
    const BuildSettings& build = *fRoot.GetBuildSettings(0);
    EXPECT_EQ(tuple(build.GetName(), build.GetBuildCode(), build.GetDeviceName(), build.GetBuildPhase(),
                    build.GetCarrier(), build.GetModelNumber(), build.GetSupplierCode(), build.GetRevisionCode()),
              tuple("Tarrow 2 for Arvena", "T2-ARV", "Tarrow 2", "MP", "Arvena", "TR200", "K", "B"));

    const auto imeisOf = [&](int index) {
        const IMEISettings& imeis = *fRoot.GetBuildSettings(index)->GetIMEISettings();
        return tuple(imeis.GetBeginIMEI(), imeis.GetEndIMEI(), imeis.GetIMEIRangeCode(), imeis.GetTestIMEI(),
                     imeis.GetCheckSerialNumber(), imeis.GetUnknownIMEI().GetText(),
                     imeis.GetUnknownIMEI().IsTestIMEI());
    };
    EXPECT_EQ(imeisOf(0), tuple("00440000100000", "00440000199999", "ARV-1", false, true, "012345678901234", false));
    EXPECT_EQ(imeisOf(1), tuple("00440000200000", "00440000200999", "RWK-1", true, false, "000000000000000", false));
}

TEST_F(Example, HasAllNineteenOperationsInFileOrder) {
    std::vector<std::vector<int>> codes;
    for (const auto& build : fRoot.GetBuilds()) {
        codes.emplace_back();
        for (const auto& operation : build->GetOperationList().GetOperations()) {
            codes.back().push_back(static_cast<int>(operation->GetOperationType()));
        }
    }
    EXPECT_THAT(codes, ElementsAre(ElementsAre(3, 1, 4, 4, 7, 5, 6, 12, 14, 15, 16, 19),
                                   ElementsAre(2, 11, 17, 10, 8, 9, 14, 19), ElementsAre(13, 18)));
}

TEST_F(Example, LooksBuildsUpAndListsTheirDistinctValues) {
    const auto& builds = fRoot.GetBuilds();
    EXPECT_EQ(fRoot.GetBuildSettings("T2-RWK"), builds[1].get());
    EXPECT_EQ(fRoot.GetBuildSettings("t2-rwk"), nullptr);
    EXPECT_EQ(fRoot.GetBuildSettingsForModelNumber("TR110"), builds[2].get());
    EXPECT_EQ(fRoot.GetBuildSettingsForModelNumber("TR"), nullptr);
    EXPECT_EQ(fRoot.GetBuildSettingsForCarrierBuildPhase("Arvena", "Tarrow Mini", "MP"), builds[2].get());
    EXPECT_EQ(fRoot.GetBuildSettingsForCarrierBuildPhase("Arvena", "Tarrow Mini", ""), nullptr);
    EXPECT_THROW(fRoot.GetBuildSettings(-1), SettingsException);
    EXPECT_THROW(fRoot.GetBuildSettings(3), SettingsException);

    EXPECT_THAT(fRoot.GetCarrierList("", ""), ElementsAre("Arvena", "Dunmere-Tavra"));
    EXPECT_THAT(fRoot.GetCarrierList("Rework", "Tarrow 2"), ElementsAre("Dunmere-Tavra"));
    EXPECT_THAT(fRoot.GetBuildPhaseList("Arvena", "Tarrow 2"), ElementsAre("MP"));
    EXPECT_THAT(fRoot.GetDeviceNameList("Arvena", "MP"), ElementsAre("Tarrow 2", "Tarrow Mini"));
}

TEST_F(Example, GivesItsROMsWithTheirVersionsAndImages) {
    const auto& type = At<VerifyDeviceTypeSettings>(0, 0);
    EXPECT_EQ(tuple(type.GetPublishedPartnerId(), type.GetPublishedHardwareId()), tuple(9, 5));
    EXPECT_TRUE(Holds(At<ActivateFProtocolSettings>(0, 1).GetDeviceROMSpecification(), "programmer.rom"));
    EXPECT_TRUE(Holds(At<BootstrapImageSettings>(1, 1).GetDeviceROMSpecification(), "bootstrap.rom"));
    EXPECT_TRUE(At<BootstrapImageSettings>(1, 1).GetForceUpdate());

    const auto& recovery = At<UpdateDeviceROMSettings>(0, 2);
    const DeviceVersion& first = recovery.GetDeviceROMSpecification().GetDeviceVersion();
    EXPECT_EQ(tuple(recovery.GetForceUpdate(), first.GetROMType(), first.fPublished.fFlags, first.fHasRequired),
              tuple(false, ROMType::kRecovery, 2u, false));

    const auto& main = At<UpdateDeviceROMSettings>(0, 3);
    const DeviceVersion& second = main.GetDeviceROMSpecification().GetDeviceVersion();
    EXPECT_EQ(tuple(main.GetForceUpdate(), second.GetROMType(), second.fBuildNumber, second.fOrigin),
              tuple(true, ROMType::kMain, 217, "example"));
    EXPECT_TRUE(second.fHasPublished && second.fPublished.IsEqualTo({ComponentType::kPublished, 3, 1, 217, 5, 9}));
    EXPECT_TRUE(second.fHasRequired && second.fRequired.IsEqualTo({ComponentType::kRequired, 1, 0, 0, 5, 9}));

    const auto& accepted = At<ValidateDeviceROMSettings>(1, 0).GetDeviceROMSpecifications();
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_EQ(accepted[1]->GetDeviceVersion().GetVersionText(), "3.1/217");
    EXPECT_EQ(accepted[1]->GetImage(), nullptr);
}

TEST_F(Example, GivesItsFlashImageAndRadioFirmware) {
    const auto& flash = At<UpdateDeviceFlashSettings>(0, 4);
    EXPECT_TRUE(Holds(flash, "filesystem.img"));
    EXPECT_EQ(tuple(flash.GetFileName(), flash.GetFileCRC(), flash.GetForceUpdate(), flash.GetNoWait()),
              tuple("images/filesystem.img", 0xBC97D4B7, false, false));

    const auto& update = At<UpdateRadioFirmwareSettings>(1, 4);
    const RadioFirmwareSpecification& zelmo = *update.GetFirmwareList().at(1);
    EXPECT_FALSE(update.GetForceUpdate());
    EXPECT_EQ(update.GetFirmware(RadioType::kR42), &zelmo);
    EXPECT_EQ(update.GetFirmware(RadioType::kR36), nullptr);
    EXPECT_TRUE(Holds(zelmo, "zelmo (3.4.17).bin"));
    EXPECT_EQ(tuple(zelmo.GetFirmwareVersion().GetStringVersion(), zelmo.GetFileName()),
              tuple("(3.4.17)", "images/zelmo (3.4.17).bin"));
    EXPECT_TRUE(At<EraseRadioNVMemSettings>(1, 3).GetForceUpdate());
    EXPECT_EQ(At<ReadRadioVersionSettings>(1, 5).GetExpectedVersion(), "(5.2.14)");
}

TEST_F(Example, GivesTheValuesOfItsOtherOperations) {
    EXPECT_TRUE(At<ProgramIMEISettings>(0, 7).GetValidateIMEI());
    EXPECT_EQ(At<ReserveIMEISettings>(2, 0).GetReserveCount(), 1u);
    EXPECT_EQ(At<NetPersonalizationSettings>(0, 8).GetCarrier(), CarrierCode::kUnknownCarrierCode);
    const auto& codes = At<SetLockCodeSettings>(0, 9);
    EXPECT_EQ(tuple(codes.GetOldLockCode(), codes.GetNewLockCode()), tuple("", "73019264"));
    const auto& finish = At<FinishProgrammingSettings>(0, 11);
    EXPECT_EQ(tuple(finish.GetRemoveAltROM(), finish.GetRemoveSettings()), tuple(true, false));

    const auto& label = At<LabelPrinterSettings>(2, 1);
    EXPECT_EQ(tuple(label.GetBuildCodeSource(), label.GetPrintMode(), label.GetAppPath(), label.GetOptions(),
                    label.GetShowWantLabelQuery(), label.GetSerialNumberOnly()),
              tuple(BuildCodeSource{2}, PrintMode{1}, "labels/print-label", "/P /X", true, false));
    EXPECT_EQ(label.FindCarrierLabel("tm-lbl"), nullptr);
    const CarrierLabelSpecification& box = *label.FindCarrierLabel("TM-LBL");
    EXPECT_EQ(tuple(box.GetFormatFile(), box.GetPrinterName()), tuple("labels/arvena-box.btw", "Packing line"));
}

}  // namespace
}  // namespace velmor
