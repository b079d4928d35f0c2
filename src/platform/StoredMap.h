#pragma once

#include "platform/JsonReader.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Reads a stored map file, {"format": …, "version": …, "<items>": {name: item, …}},
// the shape of the settings file and of the cloud cache. Nothing read is
// dropped: an item that does not decode and a member this version does not
// know come back as their stored bytes, for the next write to keep.
template <typename T> struct StoredMap {
    QHash<QString, T> items;
    QHash<QString, QByteArray> unreadable;
    QList<std::pair<QString, QByteArray>> others;
    // False when the bytes are not JSON at all.
    bool isJson = true;
    // Why the file must not be written by this version; empty when it may.
    QString problem;
    // The problem is that a later version wrote it.
    bool newerVersion = false;
};

struct StoredMapFormat {
    const char* name; // the "format" member
    qint64 version; // the "version" member this version writes
    QByteArrayView itemsKey; // the member holding the items, e.g. "values"
    QString kind; // for the problem text, e.g. "settings file"
};

// `readItem(JsonReader&, T&)` reads one item and returns false when it does not decode.
template <typename T, typename ReadItem>
StoredMap<T> readStoredMap(const QByteArray& bytes, const StoredMapFormat& form, ReadItem readItem)
{
    StoredMap<T> out;
    std::optional<QString> format;
    std::optional<qint64> version;
    bool itemsAreAnObject = true;
    bool keysAreText = true;

    JsonReader in(bytes);
    const bool isObject = in.enterObject();
    QByteArrayView key;
    while (isObject && in.nextMember(key)) {
        const JsonReader::Mark at = in.mark();
        if (key == "format") {
            QString text;
            format = in.readString(text) ? text : QStringLiteral("?");
        } else if (key == "version") {
            qint64 n = 0;
            version = in.readInteger(n) ? n : -1;
        } else if (key == form.itemsKey) {
            itemsAreAnObject = in.enterObject();
            QByteArrayView itemKey;
            while (itemsAreAnObject && in.nextMember(itemKey)) {
                QString name;
                keysAreText = JsonReader::keyText(itemKey, name) && keysAreText;
                const JsonReader::Mark itemAt = in.mark();
                T item;
                if (readItem(in, item)) {
                    out.unreadable.remove(name);
                    out.items.insert(name, std::move(item));
                    continue;
                }
                if (in.failed())
                    break;
                in.reset(itemAt);
                if (!in.skip())
                    break;
                out.items.remove(name);
                out.unreadable.insert(name, in.slice(itemAt.position, in.offset()).toByteArray());
            }
            if (itemsAreAnObject)
                continue;
        } else {
            QString name;
            keysAreText = JsonReader::keyText(key, name) && keysAreText;
            if (in.skip())
                out.others.append({ name, in.slice(at.position, in.offset()).toByteArray() });
            continue;
        }
        // Whatever the reads above left unread.
        if (!in.failed() && in.offset() == at.position)
            in.skip();
    }
    if (!isObject && !in.failed())
        in.skip();
    if (in.failed() || !in.atEnd()) {
        out = {};
        out.isJson = false;
        return out;
    }

    if (!isObject || (format && *format != QLatin1String(form.name))) {
        out.problem = QStringLiteral("is not a %1 of a format this version knows").arg(form.kind);
    } else if (version.value_or(form.version) > form.version) {
        out.problem = QStringLiteral("was written by a newer version");
        out.newerVersion = true;
    } else if (version.value_or(form.version) != form.version)
        out.problem = QStringLiteral("is of a version this version does not know");
    else if (!itemsAreAnObject)
        out.problem = QStringLiteral("holds its %1 in a shape this version does not know")
                          .arg(QString::fromLatin1(form.itemsKey.data(), form.itemsKey.size()));
    else if (!keysAreText)
        out.problem = QStringLiteral("holds keys that are not text");
    return out;
}
