#pragma once

// The settings classes of all operations, for code that dispatches on OperationType.

#include "settings/operations/ActivateFProtocolSettings.h"
#include "settings/operations/BootstrapImageSettings.h"
#include "settings/operations/EraseRadioNVMemSettings.h"
#include "settings/operations/FinishProgrammingSettings.h"
#include "settings/operations/LabelPrinterSettings.h"
#include "settings/operations/LockNetPersonalizationSettings.h"
#include "settings/operations/NetPersonalizationSettings.h"
#include "settings/operations/ProgramIMEISettings.h"
#include "settings/operations/ReadRadioVersionSettings.h"
#include "settings/operations/ReserveIMEISettings.h"
#include "settings/operations/SetLockCodeSettings.h"
#include "settings/operations/UnlockNetPersonalizationSettings.h"
#include "settings/operations/UpdateDeviceFlashSettings.h"
#include "settings/operations/UpdateDeviceROMSettings.h"
#include "settings/operations/UpdateRadioFirmwareSettings.h"
#include "settings/operations/ValidateDeviceROMSettings.h"
#include "settings/operations/VerifyDeviceCRCSettings.h"
#include "settings/operations/VerifyDeviceTypeSettings.h"
#include "settings/operations/VerifyFileSystemCRCSettings.h"
