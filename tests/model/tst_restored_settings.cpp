// The settings file kept in a dotfiles repository (as stow, chezmoi or yadm
// keep it: a link into a git working copy) and brought back with git: an
// older version checked out, or another machine's version pulled. The file
// then names a task list file that a later run replaced, or that only the
// other machine has. The newest task list of this machine is read instead
// and said so; no task list file is deleted that this run did not replace
// itself.

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kTasks = 3000;

QList<Task> manyTasks(const QString& machine, int count)
{
    QList<Task> tasks;
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("%1 task %2").arg(machine).arg(i);
        t.createdAt = start;
        t.startTime = start.addSecs(i * 60);
        t.endTime = start.addSecs(i * 60 + 45);
        tasks << t;
    }
    return tasks;
}

// One machine: a home whose settings file is a link into its working copy
// of the dotfiles repository, as stow leaves it.
struct Machine {
    QString name;
    QString settings;
    QString values;
    QString repo;
};

} // namespace

class RestoredSettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ManualClock m_clock;

    // Runs git in `repo` with its own empty configuration; its output on failure.
    QString git(const QString& repo, const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        env.insert(QStringLiteral("GIT_AUTHOR_NAME"), QStringLiteral("Test"));
        env.insert(QStringLiteral("GIT_AUTHOR_EMAIL"), QStringLiteral("test@example.com"));
        env.insert(QStringLiteral("GIT_COMMITTER_NAME"), QStringLiteral("Test"));
        env.insert(QStringLiteral("GIT_COMMITTER_EMAIL"), QStringLiteral("test@example.com"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(repo);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("git"), arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("git %1: %2").arg(arguments.join(u' '), QString::fromUtf8(p.readAll()));
        return {};
    }

    Machine machine(const QString& name, const QString& repo)
    {
        const QString home = m_dir.filePath(name);
        const QString config = home + QStringLiteral("/.config/Quorent");
        QDir().mkpath(config);
        const QString kept = repo + QStringLiteral("/quorent/defaults.json");
        QDir().mkpath(QFileInfo(kept).path());
        if (!QFileInfo::exists(kept)) {
            QFile seed(kept);
            if (seed.open(QIODevice::WriteOnly))
                seed.write("{\"format\":\"quorent-defaults\",\"version\":1,\"values\":{}}");
        }
        const QString settings = config + QStringLiteral("/defaults.json");
        QFile::link(kept, settings);
        return { name, settings, config + QStringLiteral("/defaults.values"), repo };
    }

    // The number of task list files in the machine's folder beside its settings file.
    static int listFiles(const Machine& m)
    {
        return int(QDir(m.values).entryList({ QStringLiteral("LocalTasksStorage.*") }, QDir::Files).size());
    }

    // A run of the app on `m`: the store loads, `change` runs on it, and its save is written.
    template <typename Change> void run(const Machine& m, Change change)
    {
        Defaults defaults(m.settings);
        defaults.setClock(&m_clock);
        TaskManager store(defaults, m_clock);
        change(store);
        store.saveNow();
        QVERIFY(defaults.flush());
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
            QSKIP("git is not installed");
        QVERIFY(m_dir.isValid());
    }

    // An older settings file checked out of the repository names a task list
    // file a later run replaced: the newest list is read, all 3,000 tasks,
    // and the next change keeps them.
    void anOlderSettingsFileCheckedOut()
    {
        const QString repo = m_dir.filePath(QStringLiteral("dotfiles"));
        QDir().mkpath(repo);
        QCOMPARE(git(repo, { QStringLiteral("init"), QStringLiteral("-q") }), QString());
        const Machine m = machine(QStringLiteral("laptop"), repo);
        const auto commit = [&](const QString& message) {
            QCOMPARE(git(repo, { QStringLiteral("add"), QStringLiteral("-A") }), QString());
            QCOMPARE(git(repo, { QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message }),
                QString());
        };

        run(m, [](TaskManager& store) {
            TaskManager::Batch batch(store);
            for (const Task& t : manyTasks(QStringLiteral("first"), kTasks - 1000))
                store.addTask(t);
        });
        commit(QStringLiteral("2,000 tasks"));
        run(m, [](TaskManager& store) {
            QCOMPARE(store.tasks().size(), kTasks - 1000);
            TaskManager::Batch batch(store);
            for (const Task& t : manyTasks(QStringLiteral("later"), 1000))
                store.addTask(t);
        });
        // The list of 2,000 was replaced by this run's own newer file: gone.
        QCOMPARE(listFiles(m), 1);

        QCOMPARE(git(repo,
                     { QStringLiteral("checkout"), QStringLiteral("HEAD"), QStringLiteral("--"),
                         QStringLiteral("quorent/defaults.json") }),
            QString());
        QVERIFY(QFileInfo(m.settings).isSymLink());
        const Task added = manyTasks(QStringLiteral("after"), 1).first();
        run(m, [&](TaskManager& store) {
            QCOMPARE(store.tasks().size(), kTasks);
            QVERIFY(!store.loadDamage());
            const auto substitute = store.listFileSubstitute();
            QVERIFY(substitute);
            QVERIFY(!QFileInfo::exists(substitute->missing));
            QVERIFY(QFileInfo::exists(substitute->used));
            store.addTask(added);
        });
        run(m, [&](TaskManager& store) {
            QCOMPARE(store.tasks().size(), kTasks + 1);
            QVERIFY(store.task(added.id));
            QVERIFY(!store.listFileSubstitute());
        });
        QCOMPARE(listFiles(m), 1);
    }

    // Two machines share the repository, each with its own task list file:
    // the settings file pulled from the other machine names a file only that
    // one has. Each keeps its own tasks; no file is deleted on a guess.
    void twoMachinesShareTheRepository()
    {
        const QString origin = m_dir.filePath(QStringLiteral("origin.git"));
        QDir().mkpath(origin);
        QCOMPARE(git(origin, { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("--bare") }), QString());
        const QString repoA = m_dir.filePath(QStringLiteral("dotfiles-a"));
        const QString repoB = m_dir.filePath(QStringLiteral("dotfiles-b"));
        for (const QString& repo : { repoA, repoB })
            QCOMPARE(git(m_dir.path(), { QStringLiteral("clone"), QStringLiteral("-q"), origin, repo }), QString());

        // The travel machine keeps a list of its own before it takes up the shared settings.
        const Machine b = machine(QStringLiteral("travel"), repoB);
        run(b, [](TaskManager& store) {
            TaskManager::Batch batch(store);
            for (const Task& t : manyTasks(QStringLiteral("travel"), kTasks + 1))
                store.addTask(t);
        });

        const Machine a = machine(QStringLiteral("desk"), repoA);
        run(a, [](TaskManager& store) {
            TaskManager::Batch batch(store);
            for (const Task& t : manyTasks(QStringLiteral("desk"), kTasks))
                store.addTask(t);
        });
        QCOMPARE(git(repoA, { QStringLiteral("add"), QStringLiteral("-A") }), QString());
        QCOMPARE(git(repoA,
                     { QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("desk") }),
            QString());
        QCOMPARE(git(repoA,
                     { QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("origin"),
                         QStringLiteral("HEAD:refs/heads/main") }),
            QString());

        // Its own settings file makes way for the shared one.
        QVERIFY(QFile::remove(repoB + QStringLiteral("/quorent/defaults.json")));
        QCOMPARE(
            git(repoB,
                { QStringLiteral("pull"), QStringLiteral("-q"), QStringLiteral("origin"), QStringLiteral("main") }),
            QString());
        QVERIFY(QFileInfo(b.settings).isSymLink());

        run(b, [](TaskManager& store) {
            // Its own newest list, not the other machine's it cannot find.
            QCOMPARE(store.tasks().size(), kTasks + 1);
            QVERIFY(store.tasks().first().title.startsWith(QLatin1String("travel")));
            QVERIFY(!store.loadDamage());
            QVERIFY(store.listFileSubstitute());
            store.addTask(manyTasks(QStringLiteral("travel, later"), 1).first());
        });
        run(b, [](TaskManager& store) { QCOMPARE(store.tasks().size(), kTasks + 2); });
        QCOMPARE(listFiles(b), 1);
        // The desk's list stays whole on the desk.
        run(a, [](TaskManager& store) { QCOMPARE(store.tasks().size(), kTasks); });
    }
};

QTEST_GUILESS_MAIN(RestoredSettingsTest)
#include "tst_restored_settings.moc"
