// The app tells the user of a settings file it leaves alone and of each
// streak of failed saves, once, and takes the message away on recovery; of a
// damaged task list it says what is true of it: what is wrong with its file,
// how many tasks (exactly, about or at least) and whether a copy is kept.
// Each message gives the true reason: a newer version, an unknown form, a
// folder in the file's place, the system's refusal; and a folder nothing can
// be saved in is told before the first change, told anew when its reason
// changes, and no longer once it can be written. Files that cannot be saved
// for one reason share one window, and no window opens on top of another.

#include "app/StorageAlerts.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

class TestStorageAlerts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readOnlyFileIsShownAtOnce();
    void leftAloneFileSaysWhy_data();
    void leftAloneFileSaysWhy();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void folderNothingCanBeSavedInIsTold_data();
    void folderNothingCanBeSavedInIsTold();
    void oneMessagePerFailureStreak();
    void folderMessageFollowsTheFolder();
    void oneCauseIsOneWindow();
    void windowsOpenApart();
    void damagedTaskListIsToldOnce_data();
    void damagedTaskListIsToldOnce();
    void aListReadFromAnotherFileIsTold();
    void damagedListSaysWhatIsTrue_data();
    void damagedListSaysWhatIsTrue();

private:
    struct Shown {
        QString path;
        std::optional<StorageAlerts::Message> message;
    };
    static StorageAlerts::Presenter recordInto(QList<Shown>& shown)
    {
        return [&shown](const QString& path, const std::optional<StorageAlerts::Message>& message) {
            shown.append({ path, message });
        };
    }
    // The settings file at `path` with the stored task list `value` (its JSON).
    static bool writeSettings(const QString& path, const QByteArray& value)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly)
            && f.write(R"({"format":"quorent-defaults","version":1,"values":{"LocalTasksStorage":)" + value + "}}") > 0;
    }
    // A launch: the stores over the settings file, with the task alerts recorded.
    struct Launch {
        Launch(const QString& path, ManualClock& clock)
            : defaults(path)
            , tasks((defaults.setClock(&clock), defaults), clock)
        {
            alerts.setPresenter(recordInto(shown));
            alerts.watchTasks(tasks, path);
        }
        Defaults defaults;
        TaskManager tasks;
        QList<Shown> shown;
        StorageAlerts alerts;
    };
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    // English as the app speaks it: "1 stored task", not "1 stored task(s)".
    QTranslator m_english;
};

void TestStorageAlerts::initTestCase()
{
    QVERIFY2(m_english.load(QStringLiteral(QUORENT_ENGLISH_QM)), QUORENT_ENGLISH_QM);
    QVERIFY(QCoreApplication::installTranslator(&m_english));
}

void TestStorageAlerts::readOnlyFileIsShownAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray newer = R"({"format":"quorent-defaults","version":9,"values":{}})";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(newer);
    }
    Defaults defaults(path);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().path, path);
    QVERIFY(shown.first().message);
    QCOMPARE(shown.first().message->title,
        StorageAlerts::readOnlyMessage(path, StoredFile::LeftAlone::newerVersion, {}).title);
    defaults.set(QStringLiteral("k"), true);
    QVERIFY(!defaults.flush());
    QCOMPARE(shown.size(), 1);
}

namespace {

QString systemReason(int code) { return QString::fromLocal8Bit(::strerror(code)); }

// Whether this user is kept out by a file's mode (root is not).
bool modesApply(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/mode-probe");
    {
        QFile f(probe);
        if (!f.open(QIODevice::WriteOnly))
            return true;
    }
    QFile::setPermissions(probe, QFileDevice::Permissions());
    QFile f(probe);
    const bool kept = !f.open(QIODevice::ReadOnly);
    f.close();
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(probe);
    return kept;
}

const QString kLeftAlone
    = QStringLiteral(" It is left as it is: changes you make now are kept until you quit but not saved.");
const QString kPromise = QStringLiteral("\nYour changes are kept while Quorent runs. Saving is tried again until you "
                                        "quit, and once more as Quorent quits; what cannot be saved then is lost.");

} // namespace

// The file as found at launch: the message says what is true of it, never
// that a newer version wrote what is a folder or a file it may not read.
void TestStorageAlerts::leftAloneFileSaysWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    // "folder", or "unreadable" for content the user may not read.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    // With {path} for the file's path.
    QTest::addColumn<QString>("says");
    const QString readOnly = QStringLiteral("Your data is opened read-only");
    const QString cannotRead = QStringLiteral("Quorent cannot read your data");
    QTest::newRow("newer version") << QByteArray(R"({"format":"quorent-defaults","version":9,"values":{}})")
                                   << QString() << readOnly
                                   << QStringLiteral("{path} was written by a newer version of Quorent.") + kLeftAlone;
    QTest::newRow("unknown format") << QByteArray(R"({"format":"something-else","version":1,"values":{}})") << QString()
                                    << readOnly
                                    << QStringLiteral("{path} is in a form this version of Quorent does not know.")
            + kLeftAlone;
    QTest::newRow("values not an object")
        << QByteArray(R"({"format":"quorent-defaults","version":1,"values":[]})") << QString() << readOnly
        << QStringLiteral("{path} is in a form this version of Quorent does not know.") + kLeftAlone;
    QTest::newRow("folder in its place") << QByteArray() << QStringLiteral("folder") << cannotRead
                                         << QStringLiteral("Where {path} should be, there is a folder.") + kLeftAlone;
    QTest::newRow("not readable by the user")
        << QByteArray(R"({"format":"quorent-defaults","version":1,"values":{}})") << QStringLiteral("unreadable")
        << cannotRead << QStringLiteral("{path} cannot be read: %1.").arg(systemReason(EACCES)) + kLeftAlone;
}

void TestStorageAlerts::leftAloneFileSaysWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    if (form == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    if (form == QLatin1String("unreadable")) {
        if (!modesApply(dir.path()))
            QSKIP("this user reads a file whatever its mode (root)");
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    Defaults defaults(path);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);
    QCOMPARE(shown.first().message->title, title);
    QCOMPARE(shown.first().message->text, says.replace(QStringLiteral("{path}"), path));
}

// A save that the file system refuses: the message names the file that
// failed and why, in words and in the system's.
void TestStorageAlerts::failedWriteSaysWhy_data()
{
    QTest::addColumn<QString>("blocker");
    // With {file} for the file that failed.
    QTest::addColumn<QString>("says");
    QTest::newRow("folder in the file's place")
        << QStringLiteral("folder")
        << QStringLiteral("{file} could not be written: there is a folder in its place (%1).")
               .arg(systemReason(EISDIR));
    QTest::newRow("file in place of its folder")
        << QStringLiteral("file")
        << QStringLiteral("{file} could not be written: a file stands where one of its folders should be (%1).")
               .arg(systemReason(ENOTDIR));
    QTest::newRow("folder the user may not write")
        << QStringLiteral("mode")
        << QStringLiteral("{file} could not be written: you have no permission to write "
                          "there (%1).")
               .arg(systemReason(EACCES));
}

void TestStorageAlerts::failedWriteSaysWhy()
{
    QFETCH(QString, blocker);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/settings.json");
    Defaults defaults(path);
    defaults.setClock(&m_clock);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    // Made after the launch read nothing there.
    if (blocker == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (blocker == QLatin1String("file")) {
        QVERIFY(QDir(folder).removeRecursively());
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        if (!modesApply(dir.path()))
            QSKIP("this user writes a folder whatever its mode (root)");
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    defaults.set(QStringLiteral("k"), 1);
    QVERIFY(!defaults.flush());
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);
    QCOMPARE(shown.first().message->title, QStringLiteral("Quorent cannot save your data"));
    QCOMPARE(shown.first().message->text, says.replace(QStringLiteral("{file}"), path) + kPromise);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Before any change, a folder nothing can be saved in is told with the
// reason; a folder that takes a file is not.
void TestStorageAlerts::folderNothingCanBeSavedInIsTold_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("says");
    QTest::newRow("writable folder") << QString() << QString();
    QTest::newRow("missing folder that can be made") << QStringLiteral("missing") << QString();
    QTest::newRow("file in the folder's place")
        << QStringLiteral("file")
        << QStringLiteral("Nothing can be saved in {folder}: a file stands where one of its folders should be (%1).")
               .arg(systemReason(ENOTDIR));
    QTest::newRow("folder the user may not write")
        << QStringLiteral("mode")
        << QStringLiteral("Nothing can be saved in {folder}: you have no permission to write there (%1).")
               .arg(systemReason(EACCES));
}

void TestStorageAlerts::folderNothingCanBeSavedInIsTold()
{
    QFETCH(QString, blocker);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config"));
    const QString path = folder + QStringLiteral("/settings.json");
    if (blocker.isEmpty() || blocker == QLatin1String("mode"))
        QVERIFY(QDir().mkpath(folder));
    if (blocker == QLatin1String("file")) {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (blocker == QLatin1String("mode")) {
        if (!modesApply(dir.path()))
            QSKIP("this user writes a folder whatever its mode (root)");
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QList<Shown> shown;
    {
        Defaults defaults(path);
        StorageAlerts alerts;
        alerts.setPresenter(recordInto(shown));
        alerts.watch(defaults.file());
        QSignalSpy checked(&alerts, &StorageAlerts::folderChecked);
        alerts.checkFolder(defaults.file());
        QVERIFY(checked.wait(quorent_test::waitDeadlineMs));
        QCOMPARE(checked.first().at(0).toString(), folder);
        QCOMPARE(checked.first().at(1).toInt() == 0, says.isEmpty());
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (says.isEmpty()) {
        QCOMPARE(shown.size(), 0);
        // Made owner-only, and nothing left in it.
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);
    QCOMPARE(shown.first().message->title, QStringLiteral("Quorent cannot save your data"));
    QCOMPARE(shown.first().message->text, says.replace(QStringLiteral("{folder}"), folder) + kPromise);
}

void TestStorageAlerts::oneMessagePerFailureStreak()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("config"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Defaults defaults(blocker + QStringLiteral("/settings.json"));
    defaults.setClock(&m_clock);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QVERIFY(shown.isEmpty());

    for (int i = 0; i < 3; ++i) {
        defaults.set(QStringLiteral("k"), i);
        QVERIFY(!defaults.flush());
        m_clock.advance(StoredFile::firstRetryMs << i);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);

    QVERIFY(QFile::remove(blocker));
    m_clock.advance(StoredFile::longestRetryMs);
    QTRY_COMPARE(shown.size(), 2);
    QVERIFY(!shown.last().message);
}

namespace {

// A folder nothing can be saved in, as the test sets it: "file" in its
// place (ENOTDIR), "loop", a link that leads to itself (ELOOP), or nothing
// in its way.
void block(const QString& folder, const QString& how)
{
    if (!QFile::remove(folder))
        QDir(folder).removeRecursively();
    if (how == QLatin1String("file")) {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (how == QLatin1String("loop")) {
        const QByteArray name = QFile::encodeName(folder);
        QCOMPARE(::symlink(name.constData(), name.constData()), 0);
    }
}

// As the app says it: in the user's words where it has them (a file in a
// folder's place), else the system's alone.
QString cannotSaveIn(const QString& folder, int code)
{
    if (code == ENOTDIR)
        return QStringLiteral("Nothing can be saved in %1: a file stands where one of its folders should be (%2).")
            .arg(folder, systemReason(code));
    return QStringLiteral("Nothing can be saved in %1: %2.").arg(folder, systemReason(code));
}

} // namespace

// The start's message about a folder follows the folder: it says the new
// reason when that changes, and goes once a file can be written there,
// though nothing was saved meanwhile.
void TestStorageAlerts::folderMessageFollowsTheFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config"));
    block(folder, QStringLiteral("file"));
    Defaults defaults(folder + QStringLiteral("/settings.json"));
    defaults.setClock(&m_clock);
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setClock(&m_clock);
    alerts.setPresenter(recordInto(shown));
    alerts.watch(defaults.file());
    QSignalSpy checked(&alerts, &StorageAlerts::folderChecked);
    alerts.checkFolder(defaults.file());
    QVERIFY(checked.wait(quorent_test::waitDeadlineMs));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].path, StorageAlerts::cannotSaveWindow(ENOTDIR));
    QVERIFY(shown[0].message);

    // Another reason now: the old message goes, the new one says it.
    block(folder, QStringLiteral("loop"));
    m_clock.advance(StorageAlerts::folderRecheckMs);
    QTRY_COMPARE(shown.size(), 3);
    QCOMPARE(shown[1].path, StorageAlerts::cannotSaveWindow(ENOTDIR));
    QVERIFY(!shown[1].message);
    QCOMPARE(shown[2].path, StorageAlerts::cannotSaveWindow(ELOOP));
    QVERIFY(shown[2].message);
    QCOMPARE(shown[2].message->text, cannotSaveIn(folder, ELOOP) + kPromise);

    // Writable again: it goes, and is not looked at again.
    block(folder, QString());
    m_clock.advance(StorageAlerts::folderRecheckMs);
    QTRY_COMPARE(shown.size(), 4);
    QCOMPARE(shown[3].path, StorageAlerts::cannotSaveWindow(ELOOP));
    QVERIFY(!shown[3].message);
    QVERIFY(QFileInfo(folder).isDir());
    block(folder, QStringLiteral("loop"));
    m_clock.advance(StorageAlerts::folderRecheckMs);
    QTest::qWait(100);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(checked.size(), 1);
}

// Two stores whose folders fail for one reason (as the settings and the
// synced settings do on a full disk): one window names both; as each folder
// comes back, the window names what is left, then goes.
void TestStorageAlerts::oneCauseIsOneWindow()
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString data = dir.filePath(QStringLiteral("data"));
    block(config, QStringLiteral("file"));
    block(data, QStringLiteral("file"));
    Defaults settings(config + QStringLiteral("/settings.json"));
    Defaults synced(data + QStringLiteral("/cloud.json"));
    QList<Shown> shown;
    StorageAlerts alerts;
    alerts.setClock(&m_clock);
    alerts.setPresenter(recordInto(shown));
    QSignalSpy checked(&alerts, &StorageAlerts::folderChecked);
    alerts.checkFolder(settings.file());
    alerts.checkFolder(synced.file());
    QTRY_COMPARE(checked.size(), 2);
    const QString window = StorageAlerts::cannotSaveWindow(ENOTDIR);
    QVERIFY(std::all_of(shown.cbegin(), shown.cend(), [&](const Shown& s) { return s.path == window; }));
    QVERIFY(shown.last().message);
    // In the order the checks answered.
    const QString first = checked[0].at(0).toString();
    const QString second = checked[1].at(0).toString();
    QCOMPARE(
        shown.last().message->text, cannotSaveIn(first, ENOTDIR) + u'\n' + cannotSaveIn(second, ENOTDIR) + kPromise);

    block(config, QString());
    m_clock.advance(StorageAlerts::folderRecheckMs);
    QTRY_VERIFY(shown.last().message && !shown.last().message->text.contains(config));
    QCOMPARE(shown.last().path, window);
    QCOMPARE(shown.last().message->text, cannotSaveIn(data, ENOTDIR) + kPromise);

    block(data, QString());
    m_clock.advance(StorageAlerts::folderRecheckMs);
    QTRY_VERIFY(!shown.last().message);
    QCOMPARE(shown.last().path, window);
}

// As the app shows them: one box per cause, each where no other box is.
void TestStorageAlerts::windowsOpenApart()
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString cache = dir.filePath(QStringLiteral("cache"));
    block(config, QStringLiteral("file"));
    block(data, QStringLiteral("loop"));
    block(cache, QStringLiteral("file"));
    Defaults settings(config + QStringLiteral("/settings.json"));
    Defaults synced(data + QStringLiteral("/cloud.json"));
    Defaults cached(cache + QStringLiteral("/cache.json"));
    StorageAlerts alerts;
    alerts.setClock(&m_clock);
    QSignalSpy checked(&alerts, &StorageAlerts::folderChecked);
    for (Defaults* store : { &settings, &synced, &cached })
        alerts.checkFolder(store->file());
    QTRY_COMPARE(checked.size(), 3);
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            boxes.append(box);
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[0]->pos() != boxes[1]->pos(), "two boxes opened on top of each other");
    const QString both
        = boxes[0]->informativeText().contains(cache) ? boxes[0]->informativeText() : boxes[1]->informativeText();
    QVERIFY2(both.contains(config) && both.contains(cache), qPrintable(both));
}

void TestStorageAlerts::damagedTaskListIsToldOnce_data()
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Readable");
    task.createdAt = m_clock.now();
    Task other = task;
    other.id = QUuid::createUuid();
    const QByteArray base64 = Task::listToJson({ task, other }).toBase64();
    QByteArray changed = base64;
    changed[base64.size() - 10] = '*';

    QTest::addColumn<QByteArray>("value");
    // What the message says, and whether it names a kept copy.
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("namesCopy");
    QTest::newRow("one task garbled") << QByteArray(R"({"type":"data","value":")" + changed + R"("})")
                                      << QStringLiteral("1 stored task") << true;
    QTest::newRow("no list at all") << QByteArray(R"({"type":"bool","value":true})")
                                    << QStringLiteral("The stored task list could not be read.") << true;
    QTest::newRow("an element that is no task")
        << QByteArray(R"({"type":"data","value":")" + QByteArray(R"([{"unknown":1}])").toBase64() + R"("})")
        << QStringLiteral("1 stored task") << false;
}

void TestStorageAlerts::damagedTaskListIsToldOnce()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, says);
    QFETCH(bool, namesCopy);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QVERIFY(writeSettings(path, value));
    for (int launch = 0; launch < 2; ++launch) {
        Launch app(path, m_clock);
        const QList<Shown>& shown = app.shown;
        if (launch == 1) {
            // The value was replaced by a readable one; only a kept element is told again.
            QCOMPARE(shown.size(), namesCopy ? 0 : 1);
            break;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().message);
        const QString text = shown.first().message->text;
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(text.contains(path), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("LocalTasksStorage.unreadable-")), namesCopy);
        Task added;
        added.id = QUuid::createUuid();
        added.title = QStringLiteral("Added");
        added.createdAt = m_clock.now();
        app.tasks.addTask(added);
        app.tasks.saveNow();
        QVERIFY(app.defaults.flush());
    }
}

// The settings file names a list file that is missing (it was brought back
// from a backup): the newest list file, read instead, is named, once.
void TestStorageAlerts::aListReadFromAnotherFileIsTold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QVERIFY(writeSettings(path, R"({"type":"data","file":"LocalTasksStorage.0000000a.data","size":2})"));
    const QString used = dir.filePath(QStringLiteral("settings.values/LocalTasksStorage.1234abcd.data"));
    QVERIFY(QDir().mkpath(QFileInfo(used).path()));
    Task task;
    task.id = QUuid::createUuid();
    task.createdAt = m_clock.now();
    QFile file(used);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Task::listToJson({ task })) > 0);
    file.close();
    for (int launch = 0; launch < 2; ++launch) {
        Launch app(path, m_clock);
        QCOMPARE(app.tasks.tasks().size(), launch + 1);
        if (launch == 1) {
            QVERIFY(app.shown.isEmpty());
            break;
        }
        QCOMPARE(app.shown.size(), 1);
        QCOMPARE(app.shown.first().message->title, QStringLiteral("Your task list was read from another file"));
        const QString text = app.shown.first().message->text;
        for (const QString& named :
            { path, dir.filePath(QStringLiteral("settings.values/LocalTasksStorage.0000000a.data")), used })
            QVERIFY2(text.contains(named), qPrintable(text));
        task.id = QUuid::createUuid();
        app.tasks.addTask(task);
        app.tasks.saveNow();
        QVERIFY(app.defaults.flush());
    }
}

namespace {

constexpr int kListed = 300;

// How the list's own file is found at launch.
enum class Side { none, bytes, missing, folder, unopenable };

} // namespace

// Each way the stored list can be found damaged, and the whole message: a
// file that held nothing of the list is not said to be kept; a count
// reckoned from a cut file's size is "about"; one cut off in the settings
// file, whose length is unknown, "at least".
void TestStorageAlerts::damagedListSaysWhatIsTrue_data()
{
    // Tasks of one length, so what a cut file lost is known exactly.
    QList<Task> tasks;
    for (int i = 0; i < kListed; ++i) {
        Task task;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Task %1").arg(i, 4, 10, QLatin1Char('0'));
        task.createdAt = m_clock.now();
        tasks << task;
    }
    const QByteArray list = Task::listToJson(tasks);
    const qsizetype element = (list.size() - 1) / kListed; // with its comma or bracket
    const qsizetype cutAt = list.size() / 10;
    const int wholeBeforeCut = int((cutAt - 1) / element);
    QByteArray badByte = list;
    badByte[list.size() / 2] = '\x01';
    QByteArray inlineCut = list.toBase64();
    inlineCut.truncate(inlineCut.size() / 2 / 4 * 4);

    QTest::addColumn<int>("side");
    QTest::addColumn<QByteArray>("bytes");
    // The size the settings file names for the list's file.
    QTest::addColumn<qint64>("size");
    // With {file}, {path}, {key} for the list's file, the settings file and the copy's key.
    QTest::addColumn<QString>("says");

    const QString kept = QStringLiteral(
        " An untouched copy of the stored list is kept in {path} under the key \u201c{key}\u201d; adding or changing "
        "tasks does not touch it.");
    const qint64 size = list.size();
    QTest::newRow("file missing") << int(Side::missing) << QByteArray() << size
                                  << "The file holding your task list, {file}, is missing. "
                                     "The stored task list could not be read.";
    QTest::newRow("file empty") << int(Side::bytes) << QByteArray() << size
                                << "The file holding your task list, {file}, is empty. "
                                   "The stored task list could not be read.";
    QTest::newRow("a folder in the file's place")
        << int(Side::folder) << QByteArray() << size
        << "Where the file holding your task list should be, {file}, there is a folder. "
           "The stored task list could not be read.";
    QTest::newRow("file cut at 10 %") << int(Side::bytes) << list.left(cutAt) << size
                                      << QStringLiteral("The file holding your task list, {file}, is cut short. "
                                                        "About %1 stored tasks could not be read.")
                                             .arg(kListed - wholeBeforeCut)
            + kept;
    QTest::newRow("one bad byte in the file")
        << int(Side::bytes) << badByte << size
        << QStringLiteral("The file holding your task list, {file}, is damaged. 1 stored task could not be read.")
            + kept;
    QTest::newRow("file that cannot be opened")
        << int(Side::unopenable) << list << size
        << QStringLiteral("The file holding your task list, {file}, could not be opened. "
                          "The stored task list could not be read.")
            + kept;
    QTest::newRow("cut in the settings file") << int(Side::none) << inlineCut << qint64(0)
                                              << QStringLiteral("At least 1 stored task could not be read.") + kept;
}

void TestStorageAlerts::damagedListSaysWhatIsTrue()
{
    QFETCH(int, side);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, says);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QString name = QStringLiteral("LocalTasksStorage.0badf11e.data");
    const QString file = dir.filePath(QStringLiteral("settings.values/") + name);
    QVERIFY(writeSettings(path,
        Side(side) == Side::none
            ? R"({"type":"data","value":")" + bytes + R"("})"
            : R"({"type":"data","file":")" + name.toLatin1() + R"(","size":)" + QByteArray::number(size) + "}"));
    if (Side(side) == Side::folder)
        QVERIFY(QDir().mkpath(file));
    if (Side(side) == Side::bytes || Side(side) == Side::unopenable) {
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (Side(side) == Side::unopenable) {
            QVERIFY(f.setPermissions(QFileDevice::Permissions()));
            if (QFile probe(file); probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads a file whatever its mode (root)");
        }
    }

    const Launch app(path, m_clock);
    const QList<Shown>& shown = app.shown;
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().message);
    QVERIFY(app.tasks.loadDamage());
    const QString key = app.tasks.loadDamage()->copyKey;
    QVERIFY(key.startsWith(QStringLiteral("LocalTasksStorage.unreadable-")));
    says.replace(QStringLiteral("{file}"), file).replace(QStringLiteral("{path}"), path);
    says.replace(QStringLiteral("{key}"), key);
    QCOMPARE(shown.first().message->text, says);
}

QTEST_MAIN(TestStorageAlerts)
#include "tst_storagealerts.moc"
