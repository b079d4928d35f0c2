#pragma once

#include "platform/Setting.h"

#include <QString>
#include <QUrl>

class Defaults;

// Addresses of outside services: https anywhere, plain http only to this
// machine, so tokens never cross a network in clear.
namespace serviceurl {

// Why `text` cannot be a service address; empty when it can. No user name or
// password in it, no query or fragment; a path is a prefix.
QString problem(const QString& text);

// The address with no trailing "/", or an empty URL when problem() refuses it.
QUrl checked(const QString& text);

// The setting's address: the stored one when it passes the check, else an
// empty URL (and a warning), so a refused address sends nothing anywhere.
QUrl read(const Setting<QString>& setting, const Defaults& defaults);

// The base with `path` (starting with "/", percent-encoded as it is to be
// sent) appended to its path prefix.
QUrl join(const QUrl& base, const QString& path);

} // namespace serviceurl
