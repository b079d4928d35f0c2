#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcSlack)

// What the Slack client's sources share: the form encoding, Slack's
// timestamps and the rate-limit buckets of its methods.
namespace slackwire {

inline const QString product = QStringLiteral("Slack");
inline const QString historyBucket = QStringLiteral("conversations.history");
inline const QString repliesBucket = QStringLiteral("conversations.replies");
inline const QString listBucket = QStringLiteral("conversations.list");

// A form value: everything but unreserved ASCII percent-encoded.
inline QByteArray formValue(const QString& text) { return QUrl::toPercentEncoding(text); }

// A Slack timestamp ("1765800000.000100") as a pair that orders like the time
// it names; nothing for any other text.
inline std::optional<std::pair<qint64, qint64>> tsKey(const QString& ts)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,12})\\.(\\d{1,9})$"));
    const QRegularExpressionMatch m = form.match(ts);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair { m.captured(1).toLongLong(), m.captured(2).leftJustified(9, QLatin1Char('0')).toLongLong() };
}

inline bool tsBefore(const QString& a, const QString& b) { return tsKey(a) < tsKey(b); }

// A message's text as Slack returns it, with the three characters it
// escapes back as they were sent.
inline QString unescapedText(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace slackwire
