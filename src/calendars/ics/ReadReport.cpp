#include "calendars/ics/ReadReport.h"

namespace calendarfolder {

namespace {
    constexpr qsizetype namesKept = 3;

    // The kinds of what is left out, in the order a line tells them.
    const QString kLarge = QStringLiteral("large");
    const QString kUnread = QStringLiteral("unread");
    const QString kNotCalendar = QStringLiteral("not a calendar");
    const QString kCut = QStringLiteral("cut");
    const QString kTooLong = QStringLiteral("too long");
    const QString kOccurrences = QStringLiteral("occurrences");
    const QString kRules = QStringLiteral("rules");
} // namespace

QString firstNames(const QStringList& names, qsizetype count, qsizetype shown)
{
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (count > shown)
        text += QStringLiteral(" and %1 more").arg(count - shown);
    return text;
}

void CalendarReport::add(const QString& kind, const QString& name, qsizetype count)
{
    Kind& k = m_kinds[kind];
    k.count += count;
    ++k.named;
    if (k.names.size() < namesKept)
        k.names << name;
}

void CalendarReport::largeFile(const QString& name, qint64 bytes, qint64 maxBytes)
{
    m_maxBytes = maxBytes;
    add(kLarge, QStringLiteral("%1 (%2 bytes)").arg(name).arg(bytes));
}

void CalendarReport::unreadFile(const QString& name, const QString& reason)
{
    add(kUnread, QStringLiteral("%1: %2").arg(name, reason));
}

void CalendarReport::cutFile(const QString& name) { add(kCut, name); }

void CalendarReport::notes(const QString& name, const FileNotes& notes)
{
    if (notes.notACalendar)
        add(kNotCalendar, name);
    if (notes.cutTitles > 0 || notes.skippedComponents > 0) {
        m_cutTitles += notes.cutTitles;
        m_skippedComponents += notes.skippedComponents;
        add(kTooLong, name);
    }
    if (notes.cappedEvents > 0) {
        m_maxOccurrences = notes.maxOccurrences;
        add(kOccurrences, name, notes.cappedEvents);
    }
    if (notes.refusedRules > 0)
        add(kRules, name, notes.refusedRules);
    for (const QString& zone : notes.unknownZones) {
        if (m_unknownZones.contains(zone) || m_unknownZones.size() >= 4096)
            continue;
        m_unknownZones.insert(zone);
        if (m_unknownZonesShown.size() < namesKept)
            m_unknownZonesShown << QStringLiteral("%1 (%2)").arg(zone, name);
    }
    for (const QString& note : notes.zoneNotes) {
        if (m_zoneNotes.size() < namesKept)
            m_zoneNotes << note;
        else
            ++m_moreZoneNotes;
    }
}

void CalendarReport::capped(
    qsizetype listed, const QString& what, const QStringList& cutAtCap, qsizetype notRead, qsizetype dropped)
{
    QStringList parts;
    if (!cutAtCap.isEmpty())
        parts << QStringLiteral("the rest of %1").arg(firstNames(cutAtCap, cutAtCap.size()));
    if (notRead > 0)
        parts << QStringLiteral("%1 file(s) not read").arg(notRead);
    if (dropped > 0)
        parts << QStringLiteral("%1 %2 due later").arg(dropped).arg(what);
    if (parts.isEmpty())
        parts << QStringLiteral("more %1 than one calendar lists").arg(what);
    m_capped = QStringLiteral("listed only %1 %2, leaving out %3")
                   .arg(listed)
                   .arg(what, parts.join(QStringLiteral(" and ")));
}

std::optional<QString> CalendarReport::line() const
{
    QStringList parts;
    const auto names = [this](const QString& kind) {
        const Kind k = m_kinds.value(kind);
        return firstNames(k.names, k.named);
    };
    const auto count = [this](const QString& kind) { return m_kinds.value(kind).count; };
    if (count(kLarge) > 0)
        parts << QStringLiteral("skipped %1 file(s) larger than the limit of %2 bytes: %3")
                     .arg(count(kLarge))
                     .arg(m_maxBytes)
                     .arg(names(kLarge));
    if (count(kUnread) > 0)
        parts
            << QStringLiteral("skipped %1 file(s) that could not be read: %2").arg(count(kUnread)).arg(names(kUnread));
    if (count(kNotCalendar) > 0)
        parts << QStringLiteral("skipped %1 file(s) that do not parse: %2")
                     .arg(count(kNotCalendar))
                     .arg(names(kNotCalendar));
    if (count(kCut) > 0)
        parts << QStringLiteral("skipped the rest of %1 file(s) that need more work than their size allows: %2")
                     .arg(count(kCut))
                     .arg(names(kCut));
    if (count(kTooLong) > 0)
        parts << QStringLiteral("cut %1 titles and skipped %2 components too long to read, of %3")
                     .arg(m_cutTitles)
                     .arg(m_skippedComponents)
                     .arg(names(kTooLong));
    if (count(kOccurrences) > 0)
        parts << QStringLiteral("listed only the first %1 occurrences of %2 event(s), of %3")
                     .arg(m_maxOccurrences)
                     .arg(count(kOccurrences))
                     .arg(names(kOccurrences));
    if (count(kRules) > 0)
        parts << QStringLiteral("read %1 events without their repeat rule, which could not be read, of %2")
                     .arg(count(kRules))
                     .arg(names(kRules));
    if (!m_unknownZones.isEmpty())
        parts << QStringLiteral("read the times in the time zone(s) %1 as local time: neither the files nor the "
                                "system have a zone of that name")
                     .arg(firstNames(m_unknownZonesShown, m_unknownZones.size()));
    parts << m_zoneNotes;
    if (m_moreZoneNotes > 0)
        parts << QStringLiteral("%1 more time zone(s) not read from their definitions").arg(m_moreZoneNotes);
    if (!m_capped.isEmpty())
        parts << m_capped;
    if (parts.isEmpty())
        return std::nullopt;
    return QStringLiteral("[AppleCalendarManager] In %1: %2").arg(m_calendarId, parts.join(QStringLiteral("; ")));
}

} // namespace calendarfolder
