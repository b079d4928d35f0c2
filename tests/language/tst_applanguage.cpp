/*
 * Checks how a language choice is stored, announced, applied by a relaunch and turned into texts
 * at the next start. Each test gets a fresh settings file in its own temporary folder, and
 * managers built on that store record their usage events in a shared list. The manager tests set a
 * selection and then look at the two stored keys, the events and the relaunch flag. The relaunch
 * tests swap in hooks for saving, starting and quitting to see the order of steps and where they
 * stop. The last group skips the manager and writes the pinned language list straight into the
 * store.
 */
#include "language/AppLanguageManager.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

using Event = std::pair<QString, QMap<QString, QString>>;

// Builds the one event expected per real change of language, with the raw code as its single
// property, so that whole event lists can be compared.
Event languageEvent(const QString& code)
{
    return { QStringLiteral("app_language_changed"), { { QStringLiteral("language"), code } } };
}

// Looks the text up at each call, so the result follows whichever translator is installed at that
// moment. With none installed, Qt returns the source text "System".
QString systemText() { return QCoreApplication::translate("AppLanguage", "System", "language"); }

} // namespace

class TestAppLanguage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir and so destroyed before it: the store goes away while its folder still
    // exists.
    std::unique_ptr<Defaults> m_defaults;
    QList<Event> m_events;

    // Also used to open a second Defaults on the same file, which shows what has reached the disk
    // rather than what m_defaults holds in memory.
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("defaults.json")); }

    // Builds a manager on the store m_defaults points to at this moment, so a test that replaces
    // the store has to do so first. The recorder appends to m_events through this object, which
    // outlives the managers local to the tests.
    std::unique_ptr<AppLanguageManager> makeManager()
    {
        auto manager = std::make_unique<AppLanguageManager>(*m_defaults);
        manager->setUsageRecorder([this](const QString& name, const QMap<QString, QString>& properties) {
            m_events.append({ name, properties });
        });
        return manager;
    }

private slots:
    // Qt Test runs this before every test function and every data row. One test object serves them
    // all, so without the reset a choice or an event from one row would show up in the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<Defaults>(settingsPath());
        m_events.clear();
    }

    // --- The choices ---

    void choices_data()
    {
        // The position in allCases() is part of what is checked: reordering the list breaks these
        // rows even if codes and names stay right.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("name");
        QTest::newRow("system") << 0 << "system"
                                << "System";
        QTest::newRow("english") << 1 << "en"
                                 << "English";
        QTest::newRow("french") << 2 << "fr"
                                << "Français";
        QTest::newRow("german") << 3 << "de"
                                << "Deutsch";
        QTest::newRow("spanish") << 4 << "es"
                                 << "Español";
        QTest::newRow("italian") << 5 << "it"
                                 << "Italiano";
        QTest::newRow("portuguese") << 6 << "pt-BR"
                                    << "Português (BR)";
        QTest::newRow("dutch") << 7 << "nl"
                               << "Nederlands";
        QTest::newRow("japanese") << 8 << "ja"
                                  << "日本語";
        QTest::newRow("korean") << 9 << "ko"
                                << "한국어";
        QTest::newRow("chinese") << 10 << "zh-Hans"
                                 << "简体中文";
    }
    void choices()
    {
        QFETCH(int, index);
        QFETCH(QString, raw);
        QFETCH(QString, name);
        const QList<AppLanguage> all = applanguage::allCases();
        // QCOMPARE leaves the function on failure, so a shorter list stops here and at(index) is
        // not reached with an index out of range.
        QCOMPARE(all.size(), 11);
        const AppLanguage language = all.at(index);
        QCOMPARE(applanguage::rawValue(language), raw);
        QCOMPARE(applanguage::displayName(language), name);
        // The way back from code to language must give the same case, because the stored choice is
        // the raw code: "pt-BR" has to lead to the entry at index 6 again.
        QCOMPARE(applanguage::fromRawValue(raw), std::optional<AppLanguage>(language));
    }

    void onlyExactCodesAreLanguages_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::newRow("upper case") << "EN";
        QTest::newRow("lower-case region") << "pt-br";
        QTest::newRow("underscore") << "pt_BR";
        QTest::newRow("capitalised system") << "System";
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "xx";
    }
    void onlyExactCodesAreLanguages()
    {
        QFETCH(QString, raw);
        // Matching is exact, with no folding of case and no swap of underscore for hyphen. The
        // empty string also gives no language instead of standing for the system one.
        QVERIFY(!applanguage::fromRawValue(raw));
    }

    // --- The manager ---

    void creationReadsTheChoiceAndWritesNothing_data()
    {
        // Holds a QVariant so that rows can also store a number, or an invalid value for a choice
        // that was never made.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("selection");
        QTest::newRow("unset") << QVariant() << int(AppLanguage::system);
        QTest::newRow("unknown code") << QVariant(QStringLiteral("xx")) << int(AppLanguage::system);
        QTest::newRow("wrong case") << QVariant(QStringLiteral("KO")) << int(AppLanguage::system);
        QTest::newRow("a number") << QVariant(5) << int(AppLanguage::system);
        QTest::newRow("german") << QVariant(QStringLiteral("de")) << int(AppLanguage::german);
        QTest::newRow("chinese") << QVariant(QStringLiteral("zh-Hans")) << int(AppLanguage::simplifiedChinese);
    }
    void creationReadsTheChoiceAndWritesNothing()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, selection);
        m_defaults->set(settings::appLanguageChoice.key(), stored);
        // The list holds "fr", which matches no row's choice, so a manager that brought the list
        // into line with the choice on creation would be caught below.
        m_defaults->set(QLatin1String(AppLanguageManager::platformLanguagesKey), QVariantList { QStringLiteral("fr") });
        QVERIFY(m_defaults->flush());

        // The spy starts after the setup writes, so the count of 0 covers only what creating the
        // manager does.
        QSignalSpy writes(m_defaults.get(), &Defaults::changed);
        const auto manager = makeManager();
        QCOMPARE(int(manager->selection()), selection);
        QVERIFY(!manager->needsRelaunch());
        QCOMPARE(writes.size(), 0);
        QVERIFY(m_events.isEmpty());
        // A value that is not understood reads as the system language but stays stored as it was:
        // "xx" is still "xx" afterwards, not replaced by "system".
        QCOMPARE(m_defaults->value(settings::appLanguageChoice.key()), stored);
        QCOMPARE(m_defaults->array(QLatin1String(AppLanguageManager::platformLanguagesKey)),
            QVariantList { QStringLiteral("fr") });
    }

    void choosingKoreanThenSystem()
    {
        const auto manager = makeManager();
        QSignalSpy relaunchNeeded(manager.get(), &AppLanguageManager::needsRelaunchChanged);

        manager->setSelection(AppLanguage::korean);
        QCOMPARE(m_defaults->array(QLatin1String(AppLanguageManager::platformLanguagesKey)),
            QVariantList { QStringLiteral("ko") });
        QCOMPARE(m_defaults->string(settings::appLanguageChoice.key()), std::optional<QString>(QStringLiteral("ko")));
        QVERIFY(manager->needsRelaunch());
        QCOMPARE(m_events, QList<Event> { languageEvent(QStringLiteral("ko")) });

        manager->setSelection(AppLanguage::system);
        // Following the system means having no list at all, so the key is removed rather than set
        // to an empty list. The choice itself is still stored, as "system".
        QVERIFY(!m_defaults->contains(QLatin1String(AppLanguageManager::platformLanguagesKey)));
        QCOMPARE(
            m_defaults->string(settings::appLanguageChoice.key()), std::optional<QString>(QStringLiteral("system")));
        // The extra parentheses keep the comma between the two events from being read by the
        // preprocessor as one between macro arguments.
        QCOMPARE(
            m_events, (QList<Event> { languageEvent(QStringLiteral("ko")), languageEvent(QStringLiteral("system")) }));
        // Going back to the choice the manager started with does not take the flag back. It went
        // from false to true once, with Korean, hence the single signal.
        QVERIFY(manager->needsRelaunch());
        QCOMPARE(relaunchNeeded.size(), 1);

        // The next launch restores the choice.
        QVERIFY(m_defaults->flush());
        // A second store on the same file stands for the next launch. It can only see the choice
        // because of the flush just before.
        Defaults reread(settingsPath());
        QCOMPARE(AppLanguageManager(reread).selection(), AppLanguage::system);
    }

    // The system language is left out because choosing it pins nothing. A row is made for each
    // other entry of allCases(), so a new language is covered without a change here.
    void pinnedLanguageIsTheOnlyEntry_data()
    {
        QTest::addColumn<int>("language");
        for (AppLanguage language : applanguage::allCases())
            if (language != AppLanguage::system)
                QTest::addRow("%s", qPrintable(applanguage::rawValue(language))) << int(language);
    }
    void pinnedLanguageIsTheOnlyEntry()
    {
        QFETCH(int, language);
        const auto manager = makeManager();
        manager->setSelection(AppLanguage(language));
        const QString raw = applanguage::rawValue(AppLanguage(language));
        QCOMPARE(m_defaults->array(QLatin1String(AppLanguageManager::platformLanguagesKey)), QVariantList { raw });
        QCOMPARE(m_events, QList<Event> { languageEvent(raw) });
    }

    void choosingTheCurrentLanguageChangesNothing()
    {
        const auto fresh = makeManager();
        QSignalSpy writes(m_defaults.get(), &Defaults::changed);
        // With nothing stored the selection is already the system language. Setting it again must
        // not even write "system" to the store.
        fresh->setSelection(AppLanguage::system);
        QCOMPARE(writes.size(), 0);
        QVERIFY(!fresh->needsRelaunch());
        QVERIFY(m_events.isEmpty());

        fresh->setSelection(AppLanguage::german);
        // Choosing German did write and record an event. Both lists are emptied so that only the
        // repeated choice is counted, while the relaunch flag from the first one must remain.
        writes.clear();
        m_events.clear();
        fresh->setSelection(AppLanguage::german);
        QCOMPARE(writes.size(), 0);
        QVERIFY(m_events.isEmpty());
        QVERIFY(fresh->needsRelaunch());
    }

    // --- Relaunch ---

    void relaunchSavesThenStartsThenQuits()
    {
        const auto manager = makeManager();
        manager->setSelection(AppLanguage::german);
        QStringList steps;
        // The hook's result decides whether relaunch() goes on: true lets it continue, false stops
        // it before anything is started.
        manager->setSaveHook([&](QString*) {
            steps << QStringLiteral("save");
            return true;
        });
        manager->setProcessStarter([&](const QString& program, const QStringList& arguments, QString*) {
            // The new instance must find the choice on disk.
            Defaults onDisk(settingsPath());
            // Reading the file inside the starter proves that the settings were flushed before the
            // start. Had they not been, the list would be empty, value(0) would give an invalid
            // QVariant and the step would end in "with " instead of "with de".
            steps << QStringLiteral("start %1 [%2] with %3")
                         .arg(program, arguments.join(QLatin1Char(' ')),
                             onDisk.array(QLatin1String(AppLanguageManager::platformLanguagesKey)).value(0).toString());
            return true;
        });
        manager->setQuitHandler([&] { steps << QStringLiteral("quit"); });

        manager->relaunch();
        // The whole list is compared, so a missing, repeated or misplaced step fails. No
        // application path was set, so the program is the running executable itself.
        QCOMPARE(steps,
            (QStringList { QStringLiteral("save"),
                QStringLiteral("start %1 [--relaunched] with de").arg(QCoreApplication::applicationFilePath()),
                QStringLiteral("quit") }));
        QVERIFY(manager->relaunchError().isEmpty());
    }

    void relaunchKeepsRunningWhenAStepFails_data()
    {
        // Names the step that is made to fail. The reason is only the start of the expected error,
        // since the system's own wording can differ: the flush row gives just the prefix, and the
        // empty one accepts whatever text there is.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stores not saved") << "save"
                                          << "Your data could not be saved: disk full";
        QTest::newRow("settings not written") << "flush"
                                              << "Your data could not be saved: ";
        QTest::newRow("program missing") << "program"
                                         << "";
    }
    void relaunchKeepsRunningWhenAStepFails()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        if (failure == QLatin1String("flush")) {
            // A settings file whose folder cannot exist: its parent is a file.
            QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            // Replaced before makeManager(), so that the manager works on the store that cannot be
            // written.
            m_defaults = std::make_unique<Defaults>(m_dir->filePath(QStringLiteral("blocker/defaults.json")));
        }
        const auto manager = makeManager();
        manager->setSelection(AppLanguage::japanese);
        bool started = false;
        int quits = 0;
        manager->setSaveHook([&](QString* error) {
            if (failure != QLatin1String("save"))
                return true;
            *error = QStringLiteral("disk full");
            return false;
        });
        // This row keeps the built-in starter, because a stub that returns true would hide that
        // the program does not exist. In the other two rows the stub shows that nothing was
        // started.
        if (failure == QLatin1String("program")) {
            manager->setApplicationPath(m_dir->filePath(QStringLiteral("no-such-program")));
        } else {
            manager->setProcessStarter([&](const QString&, const QStringList&, QString*) {
                started = true;
                return true;
            });
        }
        manager->setQuitHandler([&] { ++quits; });
        QSignalSpy errors(manager.get(), &AppLanguageManager::relaunchErrorChanged);

        // Has to be registered before the call. It also makes the warning a requirement: Qt Test
        // fails the test if the expected message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Language\\] relaunch failed: ")));
        manager->relaunch();
        QVERIFY(!started);
        QCOMPARE(quits, 0);
        QVERIFY(!manager->relaunchError().isEmpty());
        QVERIFY2(manager->relaunchError().startsWith(reason), qPrintable(manager->relaunchError()));
        QCOMPARE(errors.size(), 1);
        // The choice has still not taken effect, so the flag must stay set after a failed attempt.
        QVERIFY(manager->needsRelaunch());
    }

    // Uses the built-in starter and sets no save hook, so relaunch() has to succeed without one.
    // Only quitting is replaced, as it would end the test run.
    void relaunchStartsTheProgramForReal()
    {
        // A stand-in for the app that leaves a mark when it runs.
        const QString program = m_dir->filePath(QStringLiteral("quorent"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // In the script $0 is the path it was started by, so the mark lands next to it, under the
        // program's path with ".ran" added.
        script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
        // Closing writes the buffered text out. It also comes before the start because Linux
        // refuses to execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const auto manager = makeManager();
        manager->setApplicationPath(program);
        int quits = 0;
        manager->setQuitHandler([&] { ++quits; });
        manager->relaunch();
        QVERIFY2(manager->relaunchError().isEmpty(), qPrintable(manager->relaunchError()));
        QCOMPARE(quits, 1);
        // The script runs as a process of its own and may finish after relaunch() has returned, so
        // the check is repeated until the file appears or the time runs out.
        QTRY_VERIFY(QFile::exists(program + QStringLiteral(".ran")));
    }

    // --- Loading the catalogue at start ---

    void translatorFollowsThePinnedLanguage_data()
    {
        QTest::addColumn<QVariant>("pinned");
        QTest::addColumn<QString>("system");
        // The plural text for a count of 1. It tells a loaded English catalogue from none at all:
        // the bare source text "%n days" would come out as "1 days", not "1 day".
        QTest::addColumn<QString>("oneDay");
        QTest::newRow("german") << QVariant(QVariantList { QStringLiteral("de") }) << "Systemsprache"
                                << "1 Tag";
        QTest::newRow("portuguese, file name with underscore")
            << QVariant(QVariantList { QStringLiteral("pt-BR") }) << "Sistema"
            << "1 dia";
        QTest::newRow("chinese script") << QVariant(QVariantList { QStringLiteral("zh-Hans") }) << "系统"
                                        << "1 天";
        // Without a catalogue of its own the English one gives the plural forms.
        QTest::newRow("no catalogue for it") << QVariant(QVariantList { QStringLiteral("ko") }) << "System"
                                             << "1 day";
        QTest::newRow("unknown code") << QVariant(QVariantList { QStringLiteral("xx") }) << "System"
                                      << "1 day";
        // A plain string is not taken as a list of one, so "de" stored this way gives English
        // texts.
        QTest::newRow("not a list") << QVariant(QStringLiteral("de")) << "System"
                                    << "1 day";
        // The test runs in the C locale, for which there is no catalogue.
        QTest::newRow("system language") << QVariant() << "System"
                                         << "1 day";
    }
    void translatorFollowsThePinnedLanguage()
    {
        QFETCH(QVariant, pinned);
        QFETCH(QString, system);
        QFETCH(QString, oneDay);
        m_defaults->set(QLatin1String(AppLanguageManager::platformLanguagesKey), pinned);
        // The caller owns the returned translator, and the unique_ptr deletes it even when a check
        // below leaves the function early.
        std::unique_ptr<QTranslator> translator(applanguage::installTranslator(
            *QCoreApplication::instance(), *m_defaults, QStringLiteral(QUORENT_TEST_QM_DIR)));
        QVERIFY(translator);
        QCOMPARE(systemText(), system);
        // The name of the system entry is looked up when asked for, so it changes with the
        // catalogue, unlike the names of the languages.
        QCOMPARE(applanguage::displayName(AppLanguage::system), system);
        QCOMPARE(QCoreApplication::translate("Fixture", "%n days", nullptr, 1), oneDay);
        // A language's own name never goes through the catalogue.
        QCOMPARE(applanguage::displayName(AppLanguage::portugueseBR), QStringLiteral("Português (BR)"));
        // Installed translators apply to the whole application. One left in place would change the
        // texts that later rows and tests compare.
        QCoreApplication::removeTranslator(translator.get());
    }

    // What services are asked to answer in follows the same choice.
    void interfaceLanguageTag_data()
    {
        QTest::addColumn<QVariant>("pinned");
        // Empty: the system locale's.
        QTest::addColumn<QString>("tag");
        // The pinned code comes back whole, so region and script survive. Values that name no
        // known language, or are not a list, fall back to the system locale.
        QTest::newRow("german") << QVariant(QVariantList { QStringLiteral("de") }) << "de";
        QTest::newRow("portuguese keeps its region") << QVariant(QVariantList { QStringLiteral("pt-BR") }) << "pt-BR";
        QTest::newRow("chinese keeps its script") << QVariant(QVariantList { QStringLiteral("zh-Hans") }) << "zh-Hans";
        QTest::newRow("unknown code") << QVariant(QVariantList { QStringLiteral("xx") }) << QString();
        QTest::newRow("not a list") << QVariant(QStringLiteral("de")) << QString();
        QTest::newRow("system language") << QVariant() << QString();
    }
    void interfaceLanguageTag()
    {
        QFETCH(QVariant, pinned);
        QFETCH(QString, tag);
        // The expected tag is worked out here because it depends on the machine: a locale named
        // "de_DE" gives "de-DE".
        if (tag.isEmpty())
            tag = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
        m_defaults->set(QLatin1String(AppLanguageManager::platformLanguagesKey), pinned);
        QCOMPARE(applanguage::interfaceLanguageTag(*m_defaults), tag);
    }

    void noCatalogueAtAllLeavesTheSourceTexts()
    {
        std::unique_ptr<QTranslator> translator(applanguage::installTranslator(*QCoreApplication::instance(),
            *m_defaults, QDir::temp().filePath(QStringLiteral("quorent-no-catalogues"))));
        // With no catalogue to load, not even the English one, the result is null and texts stay
        // as written in the source.
        QVERIFY(!translator);
        QCOMPARE(systemText(), QStringLiteral("System"));
    }
};

// Creates a QCoreApplication without a GUI, which translate(), instance() and
// applicationFilePath() rely on here. The moc include below is needed because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestAppLanguage)
#include "tst_applanguage.moc"
