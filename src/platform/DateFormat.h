#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <optional>

// LDML date patterns ("h:mm a", "EEE, MMM d") and skeletons ("hmm") through
// ICU, so patterns work as written. Copies share one formatter; format and
// parse may be called from any thread.
class DateFormat {
public:
    // `localeName` is an ICU name such as "en_US_POSIX" or "de_DE".
    static DateFormat withPattern(
        const QString& pattern, const QString& localeName, const QTimeZone& zone = QTimeZone::systemTimeZone());
    static DateFormat withPattern(
        const QString& pattern, const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The locale's own pattern for `skeleton`, or `fallbackPattern` when it has none.
    static DateFormat withSkeleton(const QString& skeleton, const QString& fallbackPattern,
        const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The locale's pattern for a skeleton; empty when ICU yields none.
    static QString bestPattern(const QString& skeleton, const QLocale& locale);
    static QString icuLocaleName(const QLocale& locale);

    QString pattern() const;
    QString format(const QDateTime& date) const;
    // Strict parse. Fields missing from the pattern take their 1970-01-01 values.
    std::optional<QDateTime> parse(const QString& text) const;

private:
    struct Impl;
    explicit DateFormat(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> d;
};

// ISO-8601 date-times as exchanged with web services and the local API.
class IsoDateFormatter {
public:
    enum class Kind { InternetDateTime, FractionalSeconds, DateOnly };
    explicit IsoDateFormatter(Kind kind)
        : m_kind(kind)
    {
    }

    // Always written in UTC with a "Z".
    QString format(const QDateTime& date) const;
    // Accepts "Z" or a numeric offset; a fraction only for FractionalSeconds.
    std::optional<QDateTime> parse(QStringView text) const;

private:
    Kind m_kind;
};

// The five shared ISO-8601 formatters.
const IsoDateFormatter& isoFormatter();
const IsoDateFormatter& isoInternetFormatter();
const IsoDateFormatter& isoFractionalFormatter();
const IsoDateFormatter& isoUTCFormatter();
const IsoDateFormatter& isoDateOnlyFormatter();

// The instant a wall-clock time names on a date in `zone`: in a daylight-saving
// gap the first existing time after the gap, for a repeated time the first one.
QDateTime wallTime(QDate date, QTime time, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The same, for a caller that knows whether `zone` is the system's (asking costs a file lookup).
QDateTime wallTime(QDate date, QTime time, const QTimeZone& zone, bool isLocal);

// "2 minutes ago", "yesterday", "in 3 hours": the time from one moment to
// another in words, with the largest unit that fits (truncated), named days
// and "now" where the locale has them.
class RelativeDateTimeFormatter {
public:
    explicit RelativeDateTimeFormatter(const QLocale& locale = QLocale());
    ~RelativeDateTimeFormatter();
    RelativeDateTimeFormatter(const RelativeDateTimeFormatter&) = delete;
    RelativeDateTimeFormatter& operator=(const RelativeDateTimeFormatter&) = delete;

    QString localizedString(const QDateTime& date, const QDateTime& relativeTo) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
