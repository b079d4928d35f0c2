#pragma once

#include "integrations/common/ServiceManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"

#include <QCoreApplication>

namespace integrations {

// The one shared manager of type T on the standard settings and keyring,
// owned by the application; `more` go to its constructor between those and
// the parent.
template <typename T, typename... More> T& sharedManager(More&... more)
{
    return sharedInstance<T>(
        [&more...] { return new T(Defaults::standard(), KeychainStore::shared(), more..., qApp); });
}

} // namespace integrations
