// The real quorent binary launched more than once on one home folder: one
// process runs, later launches hand over to it, a lock left by a killed
// process is taken over, and a relaunch waits for the lock. The settings
// folder reached through links is one folder, and another user holding the
// name the app listens on keeps no launch out.
#include "instance/SingleInstance.h"
#include "support/AppHome.h"
#include "support/ForeignName.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

namespace {

constexpr qint64 kReferenceDateEpoch = 978307200; // 2001-01-01 UTC

// A launch of the binary with its output collected.
class Launch {
public:
    Launch(const AppHome& home, const QString& runtimeDir, const QString& taskTitle, const QStringList& arguments = {},
        const QString& homeSpelled = {})
    {
        QProcessEnvironment env = home.offscreenEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        if (!homeSpelled.isEmpty())
            env.insert(QStringLiteral("HOME"), homeSpelled);
        if (!taskTitle.isEmpty())
            env.insert(QStringLiteral("QUORENT_TEST_ADD_TASK"), taskJson(taskTitle));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(QUORENT_BINARY), arguments);
    }

    ~Launch()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess& process() { return m_process; }
    QByteArray output()
    {
        m_output += m_process.readAll();
        return m_output;
    }
    int count(const char* line) { return int(output().count(line)); }

    // SIGTERM and a normal exit.
    bool stop()
    {
        m_process.terminate();
        return m_process.waitForFinished(15000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }

private:
    static QString taskJson(const QString& title)
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const double start = double(now.addSecs(60 * 60).toSecsSinceEpoch() - kReferenceDateEpoch);
        const QJsonObject task {
            { QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() },
            { QStringLiteral("title"), title },
            { QStringLiteral("emoji"), QString() },
            { QStringLiteral("colorIndex"), 1 },
            { QStringLiteral("durationIndex"), 1 },
            { QStringLiteral("timeIndex"), 0 },
            { QStringLiteral("createdAt"), start },
            { QStringLiteral("startTime"), start },
            { QStringLiteral("endTime"), start + 1800 },
        };
        return QString::fromUtf8(QJsonDocument(task).toJson(QJsonDocument::Compact));
    }

    QProcess m_process;
    QByteArray m_output;
};

const char* const kLaunched = "[AppDelegate] launched with";
const char* const kTaskAdded = "[Test] task added";
const char* const kDrawerShown = "[Drawer] showing on screen";
const char* const kHandedOver = "[SingleInstance] handed over to the running instance";

// A second home, or a link to the first: each a way the one settings folder is reached.
enum class Spelling { homeThroughLink, settingsLinkedFromAnotherHome };

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppHome> m_home;
    QString m_runtimeDir;

private slots:
    void init()
    {
        m_home = std::make_unique<AppHome>();
        QVERIFY(m_home->isValid());
        // The user's own runtime folder, as the desktop session gives it.
        m_runtimeDir = m_home->filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(m_runtimeDir));
        QVERIFY(QFile::setPermissions(m_runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup() { m_home.reset(); }

    void secondLaunchHandsOverAndExits()
    {
        Launch first(*m_home, m_runtimeDir, QStringLiteral("Task of the first launch"));
        QTRY_VERIFY(first.count(kLaunched) == 1 && first.count(kTaskAdded) == 1);
        QCOMPARE(first.count(kDrawerShown), 0);

        QElapsedTimer timer;
        timer.start();
        Launch second(*m_home, m_runtimeDir, QStringLiteral("Task of the second launch"));
        QVERIFY2(second.process().waitForFinished(10000), second.output().constData());
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.process().exitCode() == 0, second.output().constData());
        QVERIFY2(second.output().contains(kHandedOver), second.output().constData());
        QVERIFY2(!second.output().contains(kLaunched), second.output().constData());

        // The running one comes forward and takes the second launch's task.
        QTRY_VERIFY(first.count(kDrawerShown) == 1 && first.count(kTaskAdded) == 2);
        QCOMPARE(first.process().state(), QProcess::Running);

        QVERIFY2(first.stop(), first.output().constData());
        const QByteArray tasks = m_home->savedTasks();
        QVERIFY2(tasks.contains("Task of the first launch"), tasks.constData());
        QVERIFY2(tasks.contains("Task of the second launch"), tasks.constData());
    }

    void lockOfAKilledInstanceIsTakenOver()
    {
        {
            Launch crashed(*m_home, m_runtimeDir, QString());
            QTRY_VERIFY(crashed.count(kLaunched) == 1);
            crashed.process().kill();
            QVERIFY(crashed.process().waitForFinished(5000));
        }
        // Its lock file and socket stay behind.
        QVERIFY(QFile::exists(m_home->filePath(QStringLiteral(".config/Quorent/quorent.lock"))));

        Launch next(*m_home, m_runtimeDir, QStringLiteral("Task after the crash"));
        QTRY_VERIFY(next.count(kLaunched) == 1 && next.count(kTaskAdded) == 1);
        // And it answers on the socket the killed one left.
        Launch another(*m_home, m_runtimeDir, QString());
        QVERIFY2(another.process().waitForFinished(10000), another.output().constData());
        QVERIFY2(
            another.process().exitCode() == 0 && another.output().contains(kHandedOver), another.output().constData());
        QTRY_COMPARE(next.count(kDrawerShown), 1);
        QVERIFY2(next.stop(), next.output().constData());
    }

    void relaunchStartsOnlyAfterTheLockIsReleased()
    {
        // The instance being replaced, still quitting: it holds the lock and
        // answers nobody.
        const QString folder = m_home->filePath(QStringLiteral(".config/Quorent"));
        auto old = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("quorent.lock")));
        QVERIFY(old->tryLock(0));

        Launch relaunched(*m_home, m_runtimeDir, QString(), { QStringLiteral("--relaunched") });
        QVERIFY(relaunched.process().waitForStarted(10000));
        QTest::qWait(2500);
        QCOMPARE(relaunched.process().state(), QProcess::Running);
        QVERIFY2(!relaunched.output().contains(kLaunched), relaunched.output().constData());

        old.reset();
        QTRY_VERIFY(relaunched.count(kLaunched) == 1);
        // The new one is the instance now: a later launch hands over to it.
        Launch later(*m_home, m_runtimeDir, QString());
        QVERIFY2(later.process().waitForFinished(10000), later.output().constData());
        QVERIFY2(later.process().exitCode() == 0 && later.output().contains(kHandedOver), later.output().constData());
        QVERIFY2(relaunched.stop(), relaunched.output().constData());
    }

    // The settings folder reached by two paths (the home through a link, as
    // /home -> /var/home; or two homes sharing it through a link): one copy,
    // the second launch hands over to the first.
    void oneSettingsFolderUnderTwoNamesIsOneCopy_data()
    {
        QTest::addColumn<int>("spelling");
        QTest::newRow("the home through a link") << int(Spelling::homeThroughLink);
        QTest::newRow("two homes, one settings folder through a link") << int(Spelling::settingsLinkedFromAnotherHome);
    }

    void oneSettingsFolderUnderTwoNamesIsOneCopy()
    {
        QFETCH(int, spelling);
        QTemporaryDir elsewhere;
        QString otherHome = elsewhere.filePath(QStringLiteral("home"));
        if (Spelling(spelling) == Spelling::homeThroughLink) {
            QVERIFY(QFile::link(m_home->path(), otherHome));
        } else {
            QVERIFY(QDir().mkpath(otherHome + QStringLiteral("/.config")));
            QVERIFY(QFile::link(
                m_home->filePath(QStringLiteral(".config/Quorent")), otherHome + QStringLiteral("/.config/Quorent")));
        }
        Launch first(*m_home, m_runtimeDir, QStringLiteral("Task of the first launch"));
        QTRY_VERIFY(first.count(kLaunched) == 1 && first.count(kTaskAdded) == 1);

        Launch second(*m_home, m_runtimeDir, QStringLiteral("Task of the second launch"), {}, otherHome);
        QVERIFY2(second.process().waitForFinished(10000), second.output().constData());
        QVERIFY2(
            second.process().exitCode() == 0 && second.output().contains(kHandedOver), second.output().constData());
        QVERIFY2(!second.output().contains(kLaunched), second.output().constData());
        QTRY_VERIFY(first.count(kDrawerShown) == 1 && first.count(kTaskAdded) == 2);
        QVERIFY2(first.stop(), first.output().constData());
    }

    // Another user binds the name the app would listen on, and fills its
    // queue: the app runs all the same, and a second launch reaches it
    // through the settings folder (which the drawer coming forward shows).
    void aNameHeldByAnotherUserKeepsNoLaunchOut_data()
    {
        QTest::addColumn<int>("queue");
        QTest::newRow("its queue full") << int(ForeignName::Queue::full);
        QTest::newRow("answering") << int(ForeignName::Queue::open);
    }

    void aNameHeldByAnotherUserKeepsNoLaunchOut()
    {
        QFETCH(int, queue);
        const QString folder = m_home->filePath(QStringLiteral(".config/Quorent"));
        ForeignName squatter(
            SingleInstance::serverNameFor(folder).toLatin1(), ForeignName::As::anotherUser, ForeignName::Queue(queue));
        QUORENT_REQUIRE_HELD(squatter);

        Launch first(*m_home, m_runtimeDir, QStringLiteral("Task of the first launch"));
        QTRY_VERIFY2(first.count(kLaunched) == 1 && first.count(kTaskAdded) == 1, first.output().constData());
        QVERIFY2(first.output().contains(
                     QStringLiteral("held by another user (user id %1)").arg(ForeignName::otherUser).toUtf8()),
            first.output().constData());

        Launch second(*m_home, m_runtimeDir, QStringLiteral("Task of the second launch"));
        QVERIFY2(second.process().waitForFinished(10000), second.output().constData());
        QVERIFY2(
            second.process().exitCode() == 0 && second.output().contains(kHandedOver), second.output().constData());
        QTRY_VERIFY(first.count(kDrawerShown) == 1 && first.count(kTaskAdded) == 2);
        QVERIFY2(first.stop(), first.output().constData());
        // Its socket file goes with it.
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("quorent.sock"))));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
