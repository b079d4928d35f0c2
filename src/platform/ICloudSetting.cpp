/*
 * Reads the sync switch from the given defaults, or from the standard ones.
 */
#include "platform/ICloudSetting.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

bool isICloudEnabled(const Defaults& defaults) { return settings::icloudEnabled.read(defaults); }

bool isICloudEnabled() { return isICloudEnabled(Defaults::standard()); }
