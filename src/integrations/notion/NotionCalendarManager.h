#pragma once

#include "integrations/common/ServiceAnswer.h"
#include "model/GoogleCalendarEvent.h"
#include "model/NotionTodo.h"
#include "model/TaskNeighbours.h"
#include "net/Client.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class Defaults;
class KeychainStore;
class TaskManager;

// One database shared with the Notion integration.
struct NotionDatabase {
    QString id;
    // Plain text; "Untitled" when the database has no title.
    QString title;

    friend bool operator==(const NotionDatabase&, const NotionDatabase&) = default;
};

// One column of the chosen Notion database.
struct NotionProperty {
    QString id;
    // The key the API lists the column under.
    QString name;
    // The API's type name: "title", "date", "checkbox", "status", ...
    QString type;

    friend bool operator==(const NotionProperty&, const NotionProperty&) = default;
};

// The Notion client. The integration token lives in the keyring; the chosen
// database and the names of its title, date and done columns in the settings,
// read afresh whenever needed. The database's open pages are to-dos, its pages
// dated on a day are calendar items (today's are the fifth calendar source of
// the timeline and the free-slot search). A task made from a page keeps the
// page id; its time, completion and notes are written back to that page.
// Answers that come after a disconnect, or for a request a newer one of the
// same kind replaced, are dropped. A list that fails to load stays as it was
// and `fetchError` says why.
class NotionCalendarManager : public QObject, public TaskNotionWriter, public CalendarEventSource {
    Q_OBJECT
public:
    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;
    using EventsCompletion = std::function<void(const QList<GoogleCalendarEvent>& events)>;

    // Without a keyring: never connected unless token() is overridden.
    NotionCalendarManager(Defaults& defaults, TaskManager& store, QObject* parent = nullptr);
    NotionCalendarManager(
        Defaults& defaults, TaskManager& store, KeychainStore& keychain, Clock& clock, QObject* parent = nullptr);
    ~NotionCalendarManager() override;

    static NotionCalendarManager& shared();

    // Where "integration_connected" goes; nothing is recorded without one.
    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    // How long a request may go without progress (60 s).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }
    // The zone days and date-only values are read in; the system's by default.
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }
    const QTimeZone& timeZone() const { return m_zone; }

    // --- Published state; stateChanged() follows every change ---
    // A token is stored: known from the launch refresh on.
    bool isConnected() const { return m_isConnected; }
    // While the launch refresh waits for the keyring to hand over the token:
    // neither connected nor signed out yet, and the card says so.
    bool isAwaitingKeyring() const { return m_keyringRead != 0 || m_readAfterMove; }
    // The token check of the card.
    bool isVerifying() const { return m_isVerifying; }
    const std::optional<QString>& verifyError() const { return m_verifyError; }
    // Databases found by the last search, by title.
    const QList<NotionDatabase>& databases() const { return m_databases; }
    bool isFetchingDatabases() const { return m_isFetchingDatabases; }
    // Columns of the chosen database, by name.
    const QList<NotionProperty>& properties() const { return m_properties; }
    // A load of the columns is under way; it ends with its answer, failed or not.
    bool isFetchingProperties() const { return m_isFetchingProperties; }
    // One line of status for the card: the database search's outcome.
    const QString& statusMessage() const { return m_statusMessage; }
    bool isFetchingPages() const { return m_isFetchingPages; }
    // Why the last database, column or page list could not be loaded; none
    // once one loaded.
    const std::optional<QString>& fetchError() const { return m_fetchError; }
    // Why the chosen database's columns, or its open pages, could not be
    // loaded; each none once its own list loaded, whatever the others did.
    const std::optional<QString>& propertiesError() const { return m_propertiesError; }
    const std::optional<QString>& todosError() const { return m_todosError; }
    QList<GoogleCalendarEvent> todaysEvents() const override { return m_todaysEvents; }
    // The database's pages that are not done, most recently edited first.
    const QList<NotionTodo>& todos() const { return m_todos; }

    // --- Settings, read afresh each time ---
    QString databaseID() const;
    // Stores the choice (an empty id removes it). The caller then loads its
    // columns with fetchProperties().
    void setDatabaseID(const QString& id);
    // The stored title column; "Name" when none was ever stored.
    QString titleProperty() const;
    QString dateProperty() const;
    QString doneProperty() const;
    // Each stores the column name (empty: unmapped); the caller then reloads
    // the pages with refreshPages().
    void setTitleProperty(const QString& name);
    void setDateProperty(const QString& name);
    void setDoneProperty(const QString& name);

    // --- Operations ---
    // At launch: moves a token left in the settings file to the keyring and,
    // with a database chosen, loads its columns and then its pages. The
    // stored token is read without waiting for the keyring; one it could not
    // read shows as verifyError().
    void refreshIfConfigured();
    // Checks the trimmed token with the service; when accepted stores it,
    // connects, searches the databases and records "integration_connected".
    // A refused token leaves `verifyError` set. A blank token does nothing.
    void verifyToken(const QString& token);
    // Stores the token in the keyring as given; connected when non-empty and
    // stored. No request.
    void saveToken(const QString& token);
    // Forgets the token, the database, the column mapping and every list.
    void disconnect();
    // Lists the databases shared with the integration (one page of 100).
    void fetchDatabases();
    // Loads the columns of `databaseID`, picks the title column when the
    // stored choice is empty, then reloads the pages.
    void fetchProperties(const QString& databaseID);
    // Loads the open pages of the chosen database as to-dos.
    void refreshPages();
    // The dated pages of the day of `day` (in timeZone()) as calendar items;
    // for today they also replace todaysEvents(). `completion` runs exactly
    // once, on this object's thread, with an empty list when nothing came.
    virtual void fetchEvents(const QDateTime& day, EventsCompletion completion);

    // Each does nothing for a missing task, a task without a page, without a
    // token, or (time, done) without the mapped property. The answer is not read.
    void writeBackTaskTime(const QUuid& taskID) override;
    void markPageDone(const QUuid& taskID) override;
    void appendNotes(const QUuid& taskID, const QString& notes) override;
    // Notion's limits: characters (UTF-16 units here, never fewer than its
    // count) of one text content, and the pieces sent of one note, which keep
    // a request well under its size limit; a longer note is cut.
    static constexpr qsizetype maxTextContent = 2000;
    static constexpr qsizetype maxNotePieces = 50;
    // `text` in pieces of at most maxTextContent, at most maxNotePieces of them.
    static QStringList richTextPieces(const QString& text);
    // PATCH /pages/{pageID} with the given properties; nothing when empty.
    void patchPage(const QString& pageID, const QJsonObject& properties);

    // --- Reading answers ---
    // An ISO date-time with or without milliseconds, or a date-only value
    // (midnight in timeZone()); none for anything else.
    std::optional<QDateTime> parseNotionDate(const QString& text) const;
    // The "plain_text" members of a rich-text list joined; none when empty.
    static std::optional<QString> plainText(const std::optional<QJsonArray>& richText);
    static std::optional<NotionDatabase> makeDatabase(const QJsonObject& result);
    // The columns of a database's "properties", by name; `skipped` counts the
    // unreadable ones.
    static QList<NotionProperty> makeProperties(const QJsonObject& columns, int& skipped);
    QString pageTitle(const QJsonObject& properties) const;
    // None for a page without id or one that is done.
    std::optional<NotionTodo> makeTodo(const QJsonObject& page) const;
    // None as above, and for a page without a readable start date.
    std::optional<GoogleCalendarEvent> makeCalendarEvent(const QJsonObject& page) const;
    // Whether a page link may be opened: http or https with a host.
    static bool isWebLink(const QString& url);
    // Whether a page or database id may go into a request path, where it is
    // percent-encoded as one segment.
    static bool isValidID(const QString& id);

signals:
    // After any published value changed.
    void stateChanged();
    void todaysEventsChanged(const QList<GoogleCalendarEvent>& events);
    void propertiesChanged(const QList<NotionProperty>& properties);
    void todosChanged(const QList<NotionTodo>& todos);

protected:
    void setTodaysEvents(QList<GoogleCalendarEvent> events);
    void setProperties(QList<NotionProperty> properties);
    void setTodos(QList<NotionTodo> todos);
    // The integration token from the keyring; none when not stored, and
    // none without asking while the launch refresh waits for the keyring.
    virtual std::optional<QString> token() const;
    // Sends a write-back to the Notion API; `path` follows the base URL. The
    // answer is not read.
    virtual void sendRequest(const QByteArray& method, const QString& path, const QJsonObject& body);

private:
    // Request slots: a newer request of a kind drops the older answer. Day
    // fetches have none: each caller waits for its own answer.
    enum class Kind { events, verify, databases, properties, pages };
    using Handler = std::function<void(const integrations::Answer&)>;

    void send(Kind kind, const QByteArray& method, const QString& path, const std::optional<QJsonObject>& body,
        const QString& token, Handler handle);
    // The launch refresh once the stored token is known.
    void refreshWith(const std::optional<QString>& stored);
    // The launch refresh's read of the stored token.
    void readStoredToken();
    // The page id of a linked task, when a token is present too.
    std::optional<QString> writablePage(const QUuid& taskID) const;
    static QString pathSegment(const QString& id);
    std::optional<QString> legacyToken() const;
    // A token left in the settings file goes to the keyring; it stays in the
    // file only while the keyring refuses it.
    void migrateLegacyToken();
    bool isDone(const QJsonObject& properties) const;
    void setFetchError(const integrations::Answer& answer, const char* what);
    void finishVerify(const QString& token, const integrations::Answer& answer);
    void finishDatabases(const integrations::Answer& answer);
    void finishProperties(const integrations::Answer& answer);
    void finishPages(const integrations::Answer& answer);
    void finishEvents(
        const QDateTime& dayStart, const integrations::Answer& answer, const EventsCompletion& completion);

    Defaults& m_defaults;
    TaskManager& m_store;
    KeychainStore* m_keychain = nullptr;
    Clock* m_clock = nullptr;
    UsageRecorder m_recordUsage;
    int m_timeoutMs = 60000;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    // Every request goes through it; disconnect() drops what is in flight.
    net::Client m_net { this };
    // Day fetches under way, each told once.
    QList<std::shared_ptr<EventsCompletion>> m_pendingDays;

    bool m_isConnected = false;
    // The launch refresh's keyring read in flight (0: none); a disconnect or
    // an accepted token makes its answer stale.
    quint64 m_keyringRead = 0;
    quint64 m_keyringReads = 0;
    // A token from the settings file on its way to the keyring, and whether
    // the launch refresh reads the stored token once it got there.
    bool m_movingLegacyToken = false;
    bool m_readAfterMove = false;
    bool m_isVerifying = false;
    std::optional<QString> m_verifyError;
    QList<NotionDatabase> m_databases;
    bool m_isFetchingDatabases = false;
    QList<NotionProperty> m_properties;
    bool m_isFetchingProperties = false;
    QString m_statusMessage;
    bool m_isFetchingPages = false;
    std::optional<QString> m_fetchError;
    std::optional<QString> m_propertiesError;
    std::optional<QString> m_todosError;
    QList<GoogleCalendarEvent> m_todaysEvents;
    QList<NotionTodo> m_todos;
};
