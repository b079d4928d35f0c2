#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One event of any outside calendar (Google, Apple Calendar, Microsoft 365,
// Calendly, Notion). `id` is unique across sources; rows are keyed by it,
// but two events are equal only when all seven fields are.
struct GoogleCalendarEvent {
    QString id;
    std::optional<QString> summary;
    QDateTime start;
    QDateTime end;
    QString calendarId;
    std::optional<QString> calendarName;
    std::optional<QString> calendarColor;

    QJsonObject toJson() const;
    // Needs "id", "start", "end" and "calendarId"; the rest may be missing.
    static std::optional<GoogleCalendarEvent> fromJson(const QJsonValue& value);

    friend bool operator==(const GoogleCalendarEvent&, const GoogleCalendarEvent&) = default;
};
size_t qHash(const GoogleCalendarEvent& event, size_t seed = 0) noexcept;
