#pragma once

#include <string_view>

/// The vocabulary of the settings file: elements (Tag), attributes (Attribute) and words (Value), all matched exactly.
/// A text that several elements use has a constant for each. Messages name an attribute by its constant.
namespace velmor::SettingsKeys {

// The root element.
inline constexpr std::string_view kFactoryProgrammerSettingsTag = "ProgrammerSettings";
inline constexpr std::string_view kFactoryProgrammerClassAttribute = "Class";
inline constexpr std::string_view kTarrowProgrammerValue = "TarrowProgrammer";
inline constexpr std::string_view kLabelPrinterValue = "LabelPrinter";
inline constexpr std::string_view kBuildSelectionModeAttribute = "BuildSelectionMode";
inline constexpr std::string_view kFirstEntryValue = "FirstEntry";
inline constexpr std::string_view kUserSerialNumberValue = "UserSerialNumber";
inline constexpr std::string_view kBuildDialogValue = "BuildDialog";
inline constexpr std::string_view kStartupBuildDialogValue = "StartupBuildDialog";
inline constexpr std::string_view kConfirmBuildSelectionAttribute = "ConfirmBuildSelection";
inline constexpr std::string_view kCustomOptionsAttribute = "CustomOptions";
inline constexpr std::string_view kCorbelValue = "Corbel";
inline constexpr std::string_view kStationNumberAttribute = "StationNumber";

// The database.
inline constexpr std::string_view kDatabaseTypeAttribute = "Type";
inline constexpr std::string_view kDatabaseSettingsTag = "DatabaseSettings";
inline constexpr std::string_view kDBParamsTag = "DBParams";
inline constexpr std::string_view kDatabaseNoneValue = "None";
inline constexpr std::string_view kODBCValue = "ODBC";
inline constexpr std::string_view kDatabaseNameAttribute = "DBName";
inline constexpr std::string_view kDatabaseUserNameAttribute = "UserName";
inline constexpr std::string_view kDatabasePasswordAttribute = "Password";

// A build.
inline constexpr std::string_view kBuildSettingsTag = "BuildSettings";
inline constexpr std::string_view kBuildSettingsNameAttribute = "Name";
inline constexpr std::string_view kBuildSettingsBuildCodeAttribute = "BuildCode";
inline constexpr std::string_view kBuildSettingDeviceNameAttribute = "DeviceName";
inline constexpr std::string_view kBuildSettingsBuildPhaseAttribute = "BuildPhase";
inline constexpr std::string_view kBuildSettingsModelNumberAttribute = "ModelNumber";
inline constexpr std::string_view kBuildSettingsSupplierCodeAttribute = "SupplierCode";
inline constexpr std::string_view kBuildSettingsRevisionCodeAttribute = "RevisionCode";
inline constexpr std::string_view kBuildSettingsCarrierAttribute = "Carrier";
inline constexpr std::string_view kArvenaCarrierValue = "Arvena";
inline constexpr std::string_view kArvenaDECarrierValue = "ArvenaDE";
inline constexpr std::string_view kBrelliCarrierValue = "Brelli";
inline constexpr std::string_view kCossaCarrierValue = "Cossa";
inline constexpr std::string_view kDunmereCarrierValue = "Dunmere";
inline constexpr std::string_view kDunmereTavCarrierValue = "Dunmere-Tavra";
inline constexpr std::string_view kFenwoldCarrierValue = "Fenwold";
inline constexpr std::string_view kEMarroCarrierValue = "eMarro";
inline constexpr std::string_view kKELDACarrierValue = "KELDA";
inline constexpr std::string_view kGlimmarCarrierValue = "Glimmar";
inline constexpr std::string_view kWRNXCarrierValue = "WRNX";
inline constexpr std::string_view kZOLCarrierValue = "ZOL";

// A build's IMEIs.
inline constexpr std::string_view kIMEISettingsTag = "IMEISettings";
inline constexpr std::string_view kBeginIMEIAttribute = "BeginIMEI";
inline constexpr std::string_view kEndIMEIAttribute = "EndIMEI";
inline constexpr std::string_view kTestIMEIAttribute = "TestIMEI";
inline constexpr std::string_view kCheckSerialNumberAttribute = "CheckSerialNumber";
inline constexpr std::string_view kIMEIRangeCodeAttribute = "IMEIRangeCode";
inline constexpr std::string_view kUnknownIMEIAttribute = "UnknownIMEI";
inline constexpr std::string_view kSelectIMEIAttribute = "SelectIMEI";
inline constexpr std::string_view kDBSelectIMEIValue = "DB";
inline constexpr std::string_view kDBLookupSelectIMEIValue = "DBLookup";
inline constexpr std::string_view kUserSelectIMEIValue = "User";
inline constexpr std::string_view kDeviceSelectIMEIValue = "Device";
inline constexpr std::string_view kRendalSelectIMEIValue = "Rendal";
inline constexpr std::string_view kDBUserSerialSelectIMEIValue = "DBUserSerial";

// The operation list.
inline constexpr std::string_view kProgrammerOperationListTag = "ProgrammerOperationList";
inline constexpr std::string_view kPhaseAttribute = "Phase";        // Not read.
inline constexpr std::string_view kFunctionAttribute = "Function";  // Not read.

// ROM operations.
inline constexpr std::string_view kVerifyDeviceTypeTag = "VerifyDeviceType";
inline constexpr std::string_view kPublishedPartnerIdAttribute = "PublishedPartnerId";
inline constexpr std::string_view kPublishedHardwareIdAttribute = "PublishedHardwareId";
inline constexpr std::string_view kValidateDeviceROMTag = "ValidateDeviceROM";
inline constexpr std::string_view kDeviceROMTag = "DeviceROM";
inline constexpr std::string_view kDeviceROMTypeAttribute = "Type";
inline constexpr std::string_view kRecoveryROMValue = "Recovery";
inline constexpr std::string_view kMainROMValue = "Main";
inline constexpr std::string_view kComponentVersionTag = "ComponentVersion";
inline constexpr std::string_view kHardwareIdAttribute = "HardwareId";
inline constexpr std::string_view kPartnerIdAttribute = "PartnerId";
inline constexpr std::string_view kMajorAttribute = "Major";
inline constexpr std::string_view kMinorAttribute = "Minor";
inline constexpr std::string_view kBuildNumberAttribute = "BuildNumber";
inline constexpr std::string_view kOriginAttribute = "Origin";
inline constexpr std::string_view kFlagsAttribute = "Flags";
inline constexpr std::string_view kFileAttribute = "File";
inline constexpr std::string_view kComponentVersionTypeAttribute = "Type";
inline constexpr std::string_view kPublishedValue = "Published";
inline constexpr std::string_view kRequiredValue = "Required";
inline constexpr std::string_view kUpdateDeviceROMTag = "UpdateDeviceROM";
inline constexpr std::string_view kForceROMUpdateAttribute = "ForceUpdate";

// Checksums and the flash image.
inline constexpr std::string_view kVerifyDeviceCRCTag = "VerifyDeviceCRC";
inline constexpr std::string_view kCRCBaseAddressAttribute = "BaseAddress";
inline constexpr std::string_view kCRCLengthAttribute = "Length";
inline constexpr std::string_view kCRCValueAttribute = "CRC";
inline constexpr std::string_view kVerifyFileSystemCRCTag = "VerifyFileSystemCRC";
inline constexpr std::string_view kFileSystemCRCAttribute = "CRC";
inline constexpr std::string_view kUpdateDeviceFlashTag = "UpdateDeviceFlash";
inline constexpr std::string_view kDeviceFlashImageTag = "DeviceFlashImage";
inline constexpr std::string_view kForceFlashUpdateAttribute = "ForceUpdate";
inline constexpr std::string_view kFileCRCValueAttribute = "FileCRC";
inline constexpr std::string_view kRomSizeMBAttribute = "RomSizeMB";  // Not read.
inline constexpr std::string_view kDeviceROMCRCAttribute = "RomCRC";
inline constexpr std::string_view kNoWaitAttribute = "NoWait";

// The radio.
inline constexpr std::string_view kUpdateRadioFirmwareTag = "UpdateRadioFirmware";
inline constexpr std::string_view kForceRadioUpdateAttribute = "ForceUpdate";  // Not read.
inline constexpr std::string_view kReadRadioVersionTag = "ReadRadioVersion";
inline constexpr std::string_view kExpectedVersionAttribute = "ExpectedVersion";
inline constexpr std::string_view kRadioFirmwareTag = "RadioFirmware";
inline constexpr std::string_view kRadioFirmwareTypeAttribute = "Type";
inline constexpr std::string_view kR31Value = "R31";
inline constexpr std::string_view kR36Value = "R36";
inline constexpr std::string_view kR42Value = "R42";
inline constexpr std::string_view kNVMemValue = "NVMem";
inline constexpr std::string_view kEnforaValue = "Enfora";
inline constexpr std::string_view kEnforaRev4Value = "EnforaRev4";
inline constexpr std::string_view kRadioFirmwareVersionAttribute = "Version";
inline constexpr std::string_view kRadioFirmwareFileAttribute = "File";
inline constexpr std::string_view kEraseRadioNVMemTag = "EraseRadioNVMem";

// ROMs that run from memory.
inline constexpr std::string_view kActivateFProtocolTag = "ActivateFProtocol";
inline constexpr std::string_view kSetupBootstrapTag = "SetupBootstrap";
inline constexpr std::string_view kBootstrapBuildNumberAttribute = "BuildNumber";  // Not read.

// IMEI and personalization operations.
inline constexpr std::string_view kProgramIMEITag = "ProgramIMEI";
inline constexpr std::string_view kValidateIMEIAttribute = "ValidateIMEI";
inline constexpr std::string_view kReplacePriorIMEIAttribute = "ReplacePriorIMEI";
inline constexpr std::string_view kYesValue = "yes";
inline constexpr std::string_view kNoValue = "no";
inline constexpr std::string_view kAskValue = "ask";  // Not read.
inline constexpr std::string_view kForceIMEIToAttribute = "ForceIMEIto";
inline constexpr std::string_view kReadOnlyAttribute = "ReadOnly";
inline constexpr std::string_view kReserveIMEITag = "ReserveIMEI";
inline constexpr std::string_view kReserveIMEICountAttribute = "ReserveCount";
inline constexpr std::string_view kProgramNetPersonalizationTag = "ProgramNetPersonalization";
inline constexpr std::string_view kCarrierNetPersonalizationAttribute = "Carrier";
inline constexpr std::string_view kSetNetPersonalizationLockCodeTag = "SetNetPersonalizationLockCode";
inline constexpr std::string_view kOldLockCodeAttribute = "OldLockCode";
inline constexpr std::string_view kNewLockCodeAttribute = "NewLockCode";
inline constexpr std::string_view kLockNetPersonalizationTag = "LockNetPersonalization";
inline constexpr std::string_view kUnlockNetPersonalizationTag = "UnlockNetPersonalization";

// Labels.
inline constexpr std::string_view kPrintLabelTag = "PrintLabel";
inline constexpr std::string_view kBuildCodeSourceAttribute = "BuildCodeSource";
inline constexpr std::string_view kDeviceBuildCodeSourceValue = "Device";
inline constexpr std::string_view kSettingsBuildCodeSourceValue = "Settings";
inline constexpr std::string_view kBartenderModeAttribute = "BartenderMode";
inline constexpr std::string_view kCommandLineValue = "CommandLine";
inline constexpr std::string_view kCOMValue = "COM";
inline constexpr std::string_view kTextFileValue = "TextFile";
inline constexpr std::string_view kPromptValue = "Prompt";
inline constexpr std::string_view kBartenderTextFileNameAttribute = "TextFileName";
inline constexpr std::string_view kShowWantLabelQueryAttribute = "ShowWantLabelQuery";
inline constexpr std::string_view kSerialNumberOnlyAttribute = "SerialNumberOnly";
inline constexpr std::string_view kCommandLineOptionsTag = "CommandLineOptions";
inline constexpr std::string_view kCommandLineAppPathAttribute = "AppPath";
inline constexpr std::string_view kCommandLineOptionsAttribute = "Options";
inline constexpr std::string_view kCarrierLabelTag = "CarrierLabel";
inline constexpr std::string_view kLabelBuildCodeAttribute = "BuildCode";
inline constexpr std::string_view kLabelFormatFileAttribute = "FormatFile";
inline constexpr std::string_view kLabelPrinterNameAttribute = "PrinterName";

// Finishing.
inline constexpr std::string_view kFinishProgrammingTag = "FinishProgramming";
inline constexpr std::string_view kRemoveAltROMAttribute = "RemoveAltROM";
inline constexpr std::string_view kRemoveSettingsAttribute = "RemoveSettings";
inline constexpr std::string_view kRebootModeAttribute = "RebootMode";
inline constexpr std::string_view kRebootNoneValue = "None";
inline constexpr std::string_view kRebootValue = "Reboot";
inline constexpr std::string_view kQuickRebootValue = "QuickReboot";
inline constexpr std::string_view kRebootDisconnectValue = "RebootDisconnect";
inline constexpr std::string_view kPowerOffValue = "PowerOff";
inline constexpr std::string_view kRebootAndAskForNextValue = "RebootAndAskForNext";
inline constexpr std::string_view kAskForNextValue = "AskForNext";  // Not read.

// The settings file of an export, which the station does not read.
inline constexpr std::string_view kExporterSettingsTag = "ExporterSettings";
inline constexpr std::string_view kMarkRowsExportedAttribute = "MarkRowsExported";
inline constexpr std::string_view kExportBuildCodeAttribute = "BuildCode";
inline constexpr std::string_view kExportCustomerAttribute = "Customer";
inline constexpr std::string_view kExportBuildPhaseAttribute = "BuildPhase";
inline constexpr std::string_view kExportAllAttribute = "ExportAll";
inline constexpr std::string_view kAutoQuitAttribute = "AutoQuit";
inline constexpr std::string_view kExportTag = "Export";
inline constexpr std::string_view kExportNameAttribute = "Name";
inline constexpr std::string_view kTextEncoderTag = "TextEncoder";
inline constexpr std::string_view kSeperatorAttribute = "Seperator";
inline constexpr std::string_view kTabValue = "Tab";
inline constexpr std::string_view kCommaValue = "Comma";
inline constexpr std::string_view kHeaderRowAttribute = "HeaderRow";
inline constexpr std::string_view kFieldTag = "Field";
inline constexpr std::string_view kFieldNameAttribute = "FieldName";
inline constexpr std::string_view kFieldValueAttribute = "FieldValue";
inline constexpr std::string_view kUnknownFieldValue = "Unknown";
inline constexpr std::string_view kDeviceIDFieldValue = "DeviceID";
inline constexpr std::string_view kSerialNumberFieldValue = "SerialNumber";
inline constexpr std::string_view kIMEIFieldValue = "IMEI";
inline constexpr std::string_view kUnlockCodeFieldValue = "UnlockCode";
inline constexpr std::string_view kModelNumberFieldValue = "ModelNumber";
inline constexpr std::string_view kHardwareVersionFieldValue = "HardwareVersion";
inline constexpr std::string_view kMainROMVersionFieldValue = "MainROMVersion";
inline constexpr std::string_view kRecoveryVersionFieldValue = "RecoveryVersion";
inline constexpr std::string_view kRadioVersionFieldValue = "RadioVersion";
inline constexpr std::string_view kFlashLockedFieldValue = "FlashLocked";
inline constexpr std::string_view kCreatedFieldValue = "Created";
inline constexpr std::string_view kExportedFieldValue = "Exported";
inline constexpr std::string_view kCustomerFieldValue = "Customer";
inline constexpr std::string_view kBuildPhaseFieldValue = "BuildPhase";
inline constexpr std::string_view kBuildCodeFieldValue = "BuildCode";
inline constexpr std::string_view kSequenceFieldValue = "Sequence";
inline constexpr std::string_view kDataProcessorsTag = "DataProcessors";
inline constexpr std::string_view kZIPCompressionTag = "ZIPCompression";
inline constexpr std::string_view kEncryptionTag = "Encryption";
inline constexpr std::string_view kEncryptionKeyAttribute = "Key";
inline constexpr std::string_view kTransportsTag = "Transports";
inline constexpr std::string_view kEmailTransportTag = "EmailTransport";
inline constexpr std::string_view kSMTPServerAttribute = "SMTPServer";
inline constexpr std::string_view kEmailAddressAttribute = "EmailAddress";
inline constexpr std::string_view kFileNameTag = "FileName";
inline constexpr std::string_view kRawStringTag = "RawString";
inline constexpr std::string_view kFormatAttribute = "Format";
inline constexpr std::string_view kSourceAttribute = "Source";
inline constexpr std::string_view kCurrentDateValue = "CurrentDate";
inline constexpr std::string_view kExportDateValue = "ExportDate";
inline constexpr std::string_view kDateStringTag = "DateString";
inline constexpr std::string_view kMessageBodyStringTag = "MessageBodyString";
inline constexpr std::string_view kMessageSubjectStringTag = "MessageSubjectString";
inline constexpr std::string_view kHTTPTransportTag = "HTTPTransport";
inline constexpr std::string_view kFTPTransportTag = "FTPTransport";
inline constexpr std::string_view kXMLRPCEncoderTag = "XML-RPCEncoder";
inline constexpr std::string_view kXMLRPCTransportTag = "XML-RPCTransport";
inline constexpr std::string_view kSCPTransportTag = "SCPTransport";
inline constexpr std::string_view kSCPCommandAttribute = "Command";
inline constexpr std::string_view kSCPAddressAttribute = "Address";
inline constexpr std::string_view kSCPArgumentsAttribute = "Arguments";
inline constexpr std::string_view kSFXCLTransportTag = "SFXCLTransport";
inline constexpr std::string_view kSFXCLCommandAttribute = "Command";
inline constexpr std::string_view kSFXCLDestinationAttribute = "Destination";
inline constexpr std::string_view kSFXCLArgumentsAttribute = "Arguments";
inline constexpr std::string_view kFileTransportTag = "FileTransport";
inline constexpr std::string_view kFileTransportPathAttribute = "Path";

}  // namespace velmor::SettingsKeys
