#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: an application object (timers, file
// locations and the logging categories need one), quiet logs, so the
// decoders' warnings about bad input do not slow each run, and the local
// zone read once.
namespace fuzz {

inline void setUp()
{
    // As the app does at start (localzone::pin): with TZ unset the C library
    // looks the zone up at every conversion and frees and makes a copy of its
    // name each time, which libFuzzer takes for a possible leak on every run.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    static int argc = 1;
    static char name[] = "quorent-fuzz";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The JSON document in `bytes` as a value; null when it is none.
inline QJsonValue json(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return {};
}

// Calls `visit` on every value of a JSON tree, depth first, at most `budget`
// values, so each decoder sees every shape nested anywhere in the answer.
template <typename Visit> void walk(const QJsonValue& value, Visit&& visit, int& budget)
{
    if (--budget < 0)
        return;
    visit(value);
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            walk(element, visit, budget);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            walk(it.value(), visit, budget);
    }
}

} // namespace fuzz
