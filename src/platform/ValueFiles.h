#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringView>
#include <optional>

// The names of the files large settings values are kept in, one each, beside
// the settings file: "<key>.<8 hex digits>.data", the key's letters and
// digits kept and anything else written as "%" and its hex code.
namespace valuefiles {

// Whether `name` may be such a file's name (as a settings file names it).
bool isName(QStringView name);
// A fresh name for the value of `key`: never one that is taken in `folder`,
// so the file the settings file names now stays whole until the settings
// file that replaces it is written.
QString newName(const QString& key, const QString& folder);
// Whether `name` is a name newName gives the value of `key`.
bool isNameOf(const QString& name, const QString& key);
// The most recently changed file of the value of `key` in `folder` but
// `except`; none when there is no other.
std::optional<QFileInfo> newestOf(const QString& key, const QString& folder, const QString& except);

} // namespace valuefiles
