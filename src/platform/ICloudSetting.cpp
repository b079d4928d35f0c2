#include "platform/ICloudSetting.h"

#include "platform/Defaults.h"

bool isICloudEnabled(const Defaults& defaults)
{
    return defaults.storedBool(QString::fromLatin1(kICloudEnabledKey)).value_or(true);
}

bool isICloudEnabled()
{
    return isICloudEnabled(Defaults::standard());
}
