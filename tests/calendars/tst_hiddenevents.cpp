// Reading the hidden items from the settings store, in both stored forms,
// and what hiding a calendar event stores whatever the interface language.

#include "calendars/hidden/EventRowText.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "platform/Defaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Builds the event the tests hide, fixed but for its title and calendar name. An empty optional in
// either place is what makes the row use its own fallback word. The times 14:00 to 15:30 matter:
// the stored subtitle "2:00 PM – 3:30 PM" expected further down comes from them.
GoogleCalendarEvent calendarEvent(std::optional<QString> summary, std::optional<QString> calendarName)
{
    const QDate day(2026, 3, 2);
    // The braces fill the event's members by position, so a member added or moved in
    // GoogleCalendarEvent has to be followed here.
    return GoogleCalendarEvent { QStringLiteral("apple-standup"), std::move(summary), QDateTime(day, QTime(14, 0)),
        QDateTime(day, QTime(15, 30)), QStringLiteral("work"), std::move(calendarName), std::nullopt };
}

// The app's catalogue of one language, installed while it lives, with the
// locale that language's desktop has.
class Interface {
public:
    // Takes the path of a compiled catalogue, or an empty string for the untranslated source
    // texts, which are English. The locale is set in both cases, even when the catalogue failed to
    // load, so a test checks `loaded` before it trusts the language.
    explicit Interface(const QString& qm, const QLocale& locale)
    {
        if (!qm.isEmpty()) {
            // The order counts: a catalogue that did not load is not installed, and `loaded` then
            // stays false.
            loaded = m_translator.load(qm) && QCoreApplication::installTranslator(&m_translator);
        } else {
            loaded = true;
        }
        // The default locale is global to the process, so it reaches code that asks for a default
        // QLocale while this object lives.
        QLocale::setDefault(locale);
    }
    // Undoes the language at the end of the scope, also when a failed check returns early from the
    // test. It sets the C locale and not the one found before, so two of these must not be nested.
    ~Interface()
    {
        // Without a catalogue nothing was installed; the call then finds nothing to remove and
        // does no harm.
        QCoreApplication::removeTranslator(&m_translator);
        QLocale::setDefault(QLocale::c());
    }
    // One object stands for one installation; a copy's destructor would end the language while the
    // first object still lives.
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    // A constructor cannot fail a test, so the result is kept here for the test body to verify.
    bool loaded = false;

private:
    // The application keeps a pointer to the installed translator, not a copy, so it has to live
    // as long as the language does.
    QTranslator m_translator;
};

// The bytes hiding the event writes into a fresh settings store.
QByteArray storedAfterHiding(const GoogleCalendarEvent& event)
{
    // A directory of its own for each call keeps the German and the English run from seeing each
    // other's records. Declared first, it is deleted last, after the store and the settings are
    // gone.
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    HiddenEventsStore store(defaults);
    store.hide(eventrow::hiddenItem(event));
    // Asked of the same Defaults object that was written, so no flush is needed before reading.
    return defaults.data(QString::fromLatin1(HiddenEventsStore::key));
}

} // namespace

// Qt Test runs the slots in the order declared, and a slot ending in `_data` fills the table for
// the slot of the same name without it. Each test opens its settings in a temporary directory of
// its own, so no test depends on what another one stored.
class TestHiddenEvents : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void unreadableValueIsKeptAside();
    void operations_data();
    void operations();
    void corruptValueIsReplacedByFirstHide();
    void hiddenEventIsStoredAlikeInEveryLanguage_data();
    void hiddenEventIsStoredAlikeInEveryLanguage();
    void fallbacksAreShownInTheLanguage_data();
    void fallbacksAreShownInTheLanguage();
    void realNamesAreShownAsStored_data();
    void realNamesAreShownAsStored();
};

// Each row gives a raw stored value and the ids and names the store should read from it, in order
// and with duplicates. An unreadable value is expected to read as two empty lists.
void TestHiddenEvents::load_data()
{
    // A QVariant, because the two forms differ in type: JSON text is a QByteArray, the older form
    // a list of strings.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("absent") << QVariant() << QStringList() << QStringList();
    // The second object has its members in another order, so they must be found by name and not by
    // position.
    QTest::newRow("current form") << QVariant(
        QByteArray(R"([{"id":"primary:abc","name":"Standup","source":"Work",)"
                   R"("subtitle":"9:00 AM – 9:15 AM"},)"
                   R"({"subtitle":"No due date","source":"Notion","name":"Taxes","id":"todo-42"}])"))
                                  << QStringList { "primary:abc", "todo-42" } << QStringList { "Standup", "Taxes" };
    // A mark that is no bool reads as none, the item as before the marks.
    QTest::newRow("current form, fallback marks")
        << QVariant(QByteArray(R"([{"id":"a","name":"Calendar Event","nameIsFallback":true,"source":"Calendar",)"
                               R"("sourceIsFallback":"yes","subtitle":""}])"))
        << QStringList { "a" } << QStringList { "Calendar Event" };
    // The older form holds ids alone, so the id also serves as the name. The repeated id stays in
    // the list of three, while the set of hidden ids has two.
    QTest::newRow("older form, an id twice")
        << QVariant(QVariantList { QStringLiteral("apple-1"), QStringLiteral("todo-9"), QStringLiteral("apple-1") })
        << QStringList { "apple-1", "todo-9", "apple-1" } << QStringList { "apple-1", "todo-9", "apple-1" };
    // The item lacks "subtitle" and so is not read at all, even though its id and name are there.
    QTest::newRow("a member missing") << QVariant(QByteArray(R"([{"id":"a","name":"A","source":""}])")) << QStringList()
                                      << QStringList();
    QTest::newRow("not JSON") << QVariant(QByteArray("[{")) << QStringList() << QStringList();
    // One element of the wrong type spoils the whole value: the valid "a" before the number is not
    // read either.
    QTest::newRow("older form with a number")
        << QVariant(QVariantList { QStringLiteral("a"), qint64(3) }) << QStringList() << QStringList();
}

// Puts the row's value under the key, opens a store on it and compares the list, the set and the
// single lookups. At the end the key must still hold the very value that was put there.
void TestHiddenEvents::load()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);

    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    // An invalid QVariant stands for a key that was never written, so nothing is set for it.
    if (stored.isValid())
        defaults.set(QString::fromLatin1(HiddenEventsStore::key), stored);
    HiddenEventsStore store(defaults);

    QStringList loadedIDs, loadedNames;
    for (const HiddenItem& item : store.items()) {
        loadedIDs << item.id;
        loadedNames << item.name;
    }
    QCOMPARE(loadedIDs, ids);
    QCOMPARE(loadedNames, names);
    QCOMPARE(store.hiddenIDs(), QSet<QString>(ids.cbegin(), ids.cend()));
    for (const QString& id : ids)
        QVERIFY(store.isHidden(id));
    // Exact comparison: another letter case is not hidden.
    for (const QString& id : ids)
        QVERIFY(!store.isHidden(id.toUpper()) || id.toUpper() == id);
    // Reading writes nothing back.
    QCOMPARE(defaults.value(QString::fromLatin1(HiddenEventsStore::key)), stored);
}

// Opens a store on bytes that are not JSON. The name of the copy's key is not known beforehand
// beyond its prefix, so it is taken from the change signal.
void TestHiddenEvents::unreadableValueIsKeptAside()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    const QString key = QString::fromLatin1(HiddenEventsStore::key);
    defaults.set(key, QByteArray("{broken"));
    // Created after the test's own write, which would otherwise be counted, and before the store,
    // whose copy it has to catch.
    QSignalSpy changed(&defaults, &Defaults::changed);

    HiddenEventsStore store(defaults);
    QVERIFY(store.hiddenIDs().isEmpty());
    // Nothing is hidden, but a copy of the bytes is kept beside the key,
    // so the first hide cannot destroy them.
    QCOMPARE(changed.count(), 1);
    // The signal's first argument is the key that changed; the one change seen must be the copy.
    const QString sibling = changed.at(0).at(0).toString();
    QVERIFY(sibling.startsWith(key + QStringLiteral(".unreadable-")));
    QCOMPARE(defaults.data(sibling), QByteArray("{broken"));
    // The original stays in place as well, so until something is hidden the bytes exist twice.
    QCOMPARE(defaults.data(key), QByteArray("{broken"));
}

// Each step is "hide:<id>", "unhide:<id>" or "unhideAll"; a hidden item is named "<id> name".
void TestHiddenEvents::operations_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");
    // How often itemsChanged is emitted over all the steps. A step that leaves the list as it was
    // emits nothing.
    QTest::addColumn<int>("announcements");
    // Whether any step writes to the key, which decides between the two checks at the end of the
    // test.
    QTest::addColumn<bool>("writes");

    const QVariant none;
    // Holds apple-1 twice, so the rows show how each operation treats duplicates.
    const QVariant older(
        QVariantList { QStringLiteral("apple-1"), QStringLiteral("todo-9"), QStringLiteral("apple-1") });
    // Three steps but two announcements: the second "hide:a" finds the id already there.
    QTest::newRow("hide twice keeps one")
        << none << QStringList { "hide:a", "hide:a", "hide:b" } << QStringList { "a", "b" }
        << QStringList { "a name", "b name" } << 2 << true;
    // Three hides and one unhide are four announcements, and c moves up behind a.
    QTest::newRow("unhide keeps the order of the rest")
        << none << QStringList { "hide:a", "hide:b", "hide:c", "unhide:b" } << QStringList { "a", "c" }
        << QStringList { "a name", "c name" } << 4 << true;
    QTest::newRow("older form: unhiding a duplicate removes both")
        << older << QStringList { "unhide:apple-1" } << QStringList { "todo-9" } << QStringList { "todo-9" } << 1
        << true;
    // Nothing leaves the list, so nothing is announced, yet the value is rewritten as JSON with
    // all three entries, the duplicate included.
    QTest::newRow("older form: unhiding an unknown id writes the new form")
        << older << QStringList { "unhide:nope" } << QStringList { "apple-1", "todo-9", "apple-1" }
        << QStringList { "apple-1", "todo-9", "apple-1" } << 0 << true;
    // The id is already hidden, so the value is not touched and stays in the older form.
    QTest::newRow("older form: hiding a duplicate id adds nothing")
        << older << QStringList { "hide:apple-1" } << QStringList { "apple-1", "todo-9", "apple-1" }
        << QStringList { "apple-1", "todo-9", "apple-1" } << 0 << false;
    // One announcement for x and one for emptying the list, however many items it held.
    QTest::newRow("unhide all") << older << QStringList { "hide:x", "unhideAll" } << QStringList() << QStringList() << 2
                                << true;
    // "EVENT-1" matches neither stored id, so the last step removes nothing and the count stays at
    // two.
    QTest::newRow("case differs: not the same id")
        << none << QStringList { "hide:Event-1", "hide:event-1", "unhide:EVENT-1" }
        << QStringList { "Event-1", "event-1" } << QStringList { "Event-1 name", "event-1 name" } << 2 << true;
}

// Plays the steps on one store, then reads the file through a second pair of Defaults and store,
// so both the state in memory and the state on disk are checked.
void TestHiddenEvents::operations()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    QFETCH(int, announcements);
    QFETCH(bool, writes);

    QTemporaryDir dir;
    const QString key = QString::fromLatin1(HiddenEventsStore::key);
    {
        // The block ends the first Defaults before the second one opens the same file.
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        if (stored.isValid())
            defaults.set(key, stored);
        HiddenEventsStore store(defaults);
        QSignalSpy changed(&store, &HiddenEventsStore::itemsChanged);
        for (const QString& step : steps) {
            // Takes all that follows the first colon, so an id with a colon in it would stay
            // whole. For "unhideAll" it is empty and not used.
            const QString id = step.section(QLatin1Char(':'), 1);
            // This does not catch "unhide:b", since the match is made at the start of the step.
            if (step.startsWith(QStringLiteral("hide:")))
                store.hide(
                    HiddenItem { id, id + QStringLiteral(" name"), QStringLiteral("Work"), QStringLiteral("9:00 AM") });
            else if (step.startsWith(QStringLiteral("unhide:")))
                store.unhide(id);
            else
                store.unhideAll();
        }
        QCOMPARE(changed.count(), announcements);
        QCOMPARE(store.hiddenIDs(), QSet<QString>(ids.cbegin(), ids.cend()));
        // Puts what is still held in memory into the file, which the second Defaults reads.
        defaults.flush();
    }

    // What was written is what a relaunch reads.
    Defaults reread(dir.filePath(QStringLiteral("defaults.json")));
    HiddenEventsStore again(reread);
    QStringList loadedIDs, loadedNames;
    for (const HiddenItem& item : again.items()) {
        loadedIDs << item.id;
        loadedNames << item.name;
    }
    QCOMPARE(loadedIDs, ids);
    QCOMPARE(loadedNames, names);
    // Every write is the JSON form (an empty list after Unhide All), never
    // the older string array; a step that changed nothing wrote nothing.
    if (writes) {
        const QJsonDocument doc = QJsonDocument::fromJson(reread.data(key));
        QVERIFY(doc.isArray());
        // Counts entries and not distinct ids: three for the row where the older form is rewritten
        // with its duplicate.
        QCOMPARE(doc.array().size(), ids.size());
    } else {
        QCOMPARE(reread.value(key), stored);
    }
}

// The value is well-formed JSON, but its id is a number where a string is needed. It reads as no
// items, and the first hide then leaves a list with the new item alone.
void TestHiddenEvents::corruptValueIsReplacedByFirstHide()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    const QString key = QString::fromLatin1(HiddenEventsStore::key);
    defaults.set(key, QByteArray(R"([{"id":1}])"));
    HiddenEventsStore store(defaults);
    QVERIFY(store.items().isEmpty());
    // The null subtitle is stored as an empty string. The two fallback marks are not given, and
    // the expected record has no members for them.
    store.hide(HiddenItem { QStringLiteral("todo-7"), QStringLiteral("Taxes"), QStringLiteral("Notion"), QString() });
    // Compared as parsed JSON, so spacing and the order of members do not matter here.
    QCOMPARE(QJsonDocument::fromJson(defaults.data(key)).array(),
        QJsonArray(
            { QJsonObject { { "id", "todo-7" }, { "name", "Taxes" }, { "source", "Notion" }, { "subtitle", "" } } }));
}

void TestHiddenEvents::hiddenEventIsStoredAlikeInEveryLanguage_data()
{
    QTest::addColumn<GoogleCalendarEvent>("event");
    // The exact bytes are expected. QJsonObject writes its members sorted by name, hence id, name,
    // nameIsFallback and so on.
    QTest::addColumn<QByteArray>("stored");

    // Both names are missing, so the English fallback words are stored and each is marked true.
    QTest::newRow("no title, no calendar name")
        << calendarEvent(std::nullopt, std::nullopt)
        << QByteArray(R"([{"id":"apple-standup","name":"Calendar Event","nameIsFallback":true,"source":"Calendar",)"
                      R"("sourceIsFallback":true,"subtitle":"2:00 PM – 3:30 PM"}])");
    // Both marks are written even though they are false; this tells a real name from a record made
    // before there were marks.
    QTest::newRow("titled, in a named calendar")
        << calendarEvent(QStringLiteral("Standup"), QStringLiteral("Work"))
        << QByteArray(R"([{"id":"apple-standup","name":"Standup","nameIsFallback":false,"source":"Work",)"
                      R"("sourceIsFallback":false,"subtitle":"2:00 PM – 3:30 PM"}])");
}

// The stored record is data, not text for the user: a German interface
// stores the same bytes as an English one.
void TestHiddenEvents::hiddenEventIsStoredAlikeInEveryLanguage()
{
    QFETCH(GoogleCalendarEvent, event);
    QFETCH(QByteArray, stored);

    QByteArray german;
    {
        // Lives to the end of the block, so the event is hidden with the German catalogue and
        // locale in force.
        const Interface de(QStringLiteral(QUORENT_GERMAN_QM), QLocale(QLocale::German, QLocale::Germany));
        QVERIFY2(de.loaded, QUORENT_GERMAN_QM);
        // The catalogue has the fallbacks in German, so the row would differ if it stored them translated.
        QCOMPARE(QCoreApplication::translate("EventRowText", "Calendar Event"), QStringLiteral("Kalendertermin"));
        german = storedAfterHiding(event);
    }
    QByteArray english;
    {
        // The empty path installs no catalogue, which leaves the English source texts.
        const Interface en(QString(), QLocale(QLocale::English, QLocale::UnitedStates));
        english = storedAfterHiding(event);
    }
    // The languages are compared with each other first, so a failure here means that the interface
    // language leaked into the record. Decoding from UTF-8 keeps the dash legible in the message.
    QCOMPARE(QString::fromUtf8(german), QString::fromUtf8(english));
    QCOMPARE(QString::fromUtf8(english), QString::fromUtf8(stored));
}

void TestHiddenEvents::fallbacksAreShownInTheLanguage_data()
{
    QTest::addColumn<HiddenItem>("stored");
    QTest::addColumn<HiddenItem>("shown");

    // Stored before the fallbacks were marked: the English words are taken for them.
    QTest::newRow("calendar event's fallbacks, unmarked") << HiddenItem { "apple-1", "Calendar Event", "Calendar",
        "2:00 PM – 3:30 PM" } << HiddenItem { "apple-1", "Kalendertermin", "Kalender", "2:00 PM – 3:30 PM" };
    // With the marks set, the words are translated and the marks come through unchanged.
    QTest::newRow("calendar event's fallbacks, marked")
        << HiddenItem { "apple-1", "Calendar Event", "Calendar", "2:00 PM – 3:30 PM", true, true }
        << HiddenItem { "apple-1", "Kalendertermin", "Kalender", "2:00 PM – 3:30 PM", true, true };
    // The same words as in the row above, but marked as real names, so they stay in English.
    QTest::newRow("real names that read like the fallbacks")
        << HiddenItem { "apple-1", "Calendar Event", "Calendar", "2:00 PM – 3:30 PM", false, false }
        << HiddenItem { "apple-1", "Calendar Event", "Calendar", "2:00 PM – 3:30 PM", false, false };
    QTest::newRow("named event in a named calendar") << HiddenItem { "apple-1", "Standup", "Work",
        "2:00 PM – 3:30 PM" } << HiddenItem { "apple-1", "Standup", "Work", "2:00 PM – 3:30 PM" };
    // A to-do's name is left alone even when it equals the event fallback; its subtitle is what
    // gets translated.
    QTest::newRow("Notion to-do without due date")
        << HiddenItem { "todo-7", "Calendar Event", "Notion", "No due date" }
        << HiddenItem { "todo-7", "Calendar Event", "Notion", QString::fromUtf8("Kein Fälligkeitsdatum") };
    // The day word alone changes; the time behind it stays as stored.
    QTest::newRow("Notion to-do due today") << HiddenItem { "todo-7", "Plan", "Notion", "Today 3:30 PM" }
                                            << HiddenItem { "todo-7", "Plan", "Notion", "Heute 3:30 PM" };
    QTest::newRow("Notion to-do due tomorrow") << HiddenItem { "todo-7", "Plan", "Notion", "Tomorrow 9:00 AM" }
                                               << HiddenItem { "todo-7", "Plan", "Notion", "Morgen 9:00 AM" };
    // A written-out date has no word to replace and keeps its English weekday and month.
    QTest::newRow("Notion to-do due on a date") << HiddenItem { "todo-7", "Plan", "Notion", "Tue, Mar 10" }
                                                << HiddenItem { "todo-7", "Plan", "Notion", "Tue, Mar 10" };
}

void TestHiddenEvents::fallbacksAreShownInTheLanguage()
{
    QFETCH(HiddenItem, stored);
    QFETCH(HiddenItem, shown);

    const Interface de(QStringLiteral(QUORENT_GERMAN_QM), QLocale(QLocale::German, QLocale::Germany));
    QVERIFY2(de.loaded, QUORENT_GERMAN_QM);
    // The conversion runs while the catalogue is installed, as the translation is looked up at the
    // time of showing.
    QCOMPARE(eventrow::shownItem(stored), shown);
}

void TestHiddenEvents::realNamesAreShownAsStored_data()
{
    // An empty optional means that the event came without a title or calendar name.
    QTest::addColumn<std::optional<QString>>("summary");
    QTest::addColumn<std::optional<QString>>("calendarName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    // The default calendar of some services is named so.
    QTest::newRow("a calendar named Calendar")
        << std::optional<QString>(QStringLiteral("Standup")) << std::optional<QString>(QStringLiteral("Calendar"))
        << QStringLiteral("Standup") << QStringLiteral("Calendar");
    QTest::newRow("an event titled Calendar Event")
        << std::optional<QString>(QStringLiteral("Calendar Event")) << std::optional<QString>(QStringLiteral("Work"))
        << QStringLiteral("Calendar Event") << QStringLiteral("Work");
    QTest::newRow("both") << std::optional<QString>(QStringLiteral("Calendar Event"))
                          << std::optional<QString>(QStringLiteral("Calendar")) << QStringLiteral("Calendar Event")
                          << QStringLiteral("Calendar");
    QTest::newRow("neither: the fallbacks, translated")
        << std::optional<QString>() << std::optional<QString>() << QStringLiteral("Kalendertermin")
        << QStringLiteral("Kalender");
    // The two names are judged separately: the title is real and kept, while the missing calendar
    // name becomes the German fallback.
    QTest::newRow("a title but no calendar name")
        << std::optional<QString>(QStringLiteral("Calendar Event")) << std::optional<QString>()
        << QStringLiteral("Calendar Event") << QStringLiteral("Kalender");
}

// A real name that reads like a fallback is shown as stored under a German
// interface, also once read back from the settings file; only the row's own
// fallbacks are translated.
void TestHiddenEvents::realNamesAreShownAsStored()
{
    QFETCH(std::optional<QString>, summary);
    QFETCH(std::optional<QString>, calendarName);
    QFETCH(QString, name);
    QFETCH(QString, source);

    // German is in force from hiding to showing, so a translation made too early would be caught
    // too.
    const Interface de(QStringLiteral(QUORENT_GERMAN_QM), QLocale(QLocale::German, QLocale::Germany));
    QVERIFY2(de.loaded, QUORENT_GERMAN_QM);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defaults.json"));
    {
        // The first Defaults is flushed and gone before the file is read again, so the marks must
        // have survived in the file.
        Defaults defaults(file);
        HiddenEventsStore store(defaults);
        store.hide(eventrow::hiddenItem(calendarEvent(summary, calendarName)));
        QVERIFY(defaults.flush());
    }
    Defaults defaults(file);
    const HiddenEventsStore reread(defaults);
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(reread.items().size(), 1);
    const HiddenItem shown = eventrow::shownItem(reread.items().first());
    QCOMPARE(shown.name, name);
    QCOMPARE(shown.source, source);
}

// Makes a main() with a QCoreApplication and no GUI; installing translators needs the application
// object.
QTEST_GUILESS_MAIN(TestHiddenEvents)
#include "tst_hiddenevents.moc"
