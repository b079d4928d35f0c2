#pragma once

#include "model/Template.h"
#include "platform/JsonCoding.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class Clock;
class DateFormat;
class Defaults;
class SyncOutbox;
class TaskManager;

// The one store of templates and routines. Keeps the list as JSON in the
// settings store, reports each change of a template (a "Template" cloud
// record) to the sync outbox, and puts active routines on their weekdays as
// ordinary tasks of the task store.
class TemplateManager : public QObject {
    Q_OBJECT
public:
    static constexpr auto storageKey = "quorent_templates_v2";
    static constexpr auto legacyStorageKey = "quorent_templates_v1";
    // Routine markers: "<template id>:<day key>" -> "1", this machine only.
    static constexpr auto scheduledKey = "quorent_routine_scheduled_v2";
    // The older markers: "<template id>" -> "<day key>"; read and pruned, never added to.
    static constexpr auto legacyScheduledKey = "quorent_routine_last_scheduled";
    static constexpr auto recordTypeName = "Template";

    // Loads the stored list, else migrates the one-block list, else shows the built-in routine.
    TemplateManager(Defaults& defaults, Clock& clock, TaskManager& tasks, QObject* parent = nullptr);
    ~TemplateManager() override;

    static TemplateManager& shared();
    // "yyyy-MM-dd-HH" in en_US_POSIX and the system time zone: the day part of marker keys.
    static const DateFormat& dayKeyFormatter();
    // The built-in sample routine, with the same ids on every machine.
    static QList<Template> defaultTemplates();
    static QUuid sampleTemplateId();

    const QList<Template>& templates() const { return m_templates; }
    // For the template drawer's own edits, such as removing a template (it then
    // calls save() and queueCloudChange()).
    void setTemplates(QList<Template> templates);

    void save();
    void addTemplate(const Template& item);
    // Replaces the template with the same id in place; an unknown id changes nothing.
    void updateTemplate(const Template& item);
    // Reports the deletion of a removed template's record.
    void queueCloudChange(const QUuid& id);
    // Where changes are reported; null reports nowhere.
    void setOutbox(SyncOutbox* outbox);

    // A template fetched from the user's other machines replaces the one of
    // its id whole, or is appended; a removal from there. Neither is reported back.
    void applyFetched(const Template& item);
    void removeFetched(const QUuid& id);

    // --- Routines (TemplateRoutines.cpp) ---
    // Puts every due routine on the logical day holding `moment`, once.
    void applyScheduledRoutines(const QDateTime& moment);
    // The same for today and the six following logical days.
    void applyUpcomingRoutines();
    // Adds one task per block on the logical day starting at `dayStart`.
    void materializeRoutine(const Template& routine, const QDateTime& dayStart);
    void setRoutineDays(const Template& routine, const QSet<qint64>& days);
    void setActive(bool active, const Template& routine);
    // Forgets the routine's markers of today and the six following days, and its legacy marker.
    void clearScheduledMarker(const Template& routine);
    // Deletes a routine's tasks from today's logical start on, on the given weekdays.
    // An empty emoji means the routine default "📋".
    void removeRoutineTasks(
        const QUuid& templateID, const QSet<qint64>& weekdays, const QString& name, const QString& emoji);

signals:
    // After every change of the list, with the new list.
    void templatesChanged(const QList<Template>& templates);

private:
    void load();
    void publish(QList<Template> templates);
    void reportChanged(const QUuid& id);
    // Starts of today's logical day and the six following ones.
    QList<QDateTime> upcomingDayStarts() const;
    QHash<QString, QString> readMap(const char* key) const;
    void writeMap(const char* key, const QHash<QString, QString>& map);

    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    SyncOutbox* m_outbox;
    QList<Template> m_templates;
    // Stored elements that did not decode, written back as they were.
    QList<json::KeptElement> m_unreadable;
};
