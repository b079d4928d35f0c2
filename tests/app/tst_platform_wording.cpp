// The settings cards and the usage-data notice in English and German, as the
// app builds them with its compiled catalogues: no text on them names another
// desktop's places or keys (this also catches texts that never went through
// the catalogue), and key bindings read as Qt writes them in that language.
// Pictures of each go to <build>/tests/app/artifacts/wording-<card>-<lang>.png.

#include "SettingsCardStores.h"
#include "analytics/AnalyticsCollector.h"
#include "analytics/views/AnalyticsConsentWindow.h"
#include "hotkeys/HotKeyManager.h"
#include "language/AppLanguageManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/GlobalHotKeys.h"
#include "platform/LoginItem.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/SettingsAutostartCard.h"
#include "settings/SettingsNotificationsCard.h"
#include "settings/SettingsShortcutsCard.h"
#include "settings/SettingsStorageCard.h"
#include "settings/SettingsView.h"
#include "settings/SyncStatusCard.h"
#include "settings/panel/SettingsPanelModel.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "ui/CustomThemeColors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

// Builds the settings cards and the notice under one language's translators, shows each in turn,
// gathers its texts, matches them against a single pattern and saves a picture. The translators go
// in before the stores and widgets are built, because texts are translated when they are fetched.
// Wording faults are collected across the cards and reported together after the loop, while a
// failed layout or picture check ends that language's run at once. The comparison of key names
// comes last, since it alone depends on Qt's own catalogue.
const AppTheme kTheme = AppTheme::named(QStringLiteral("Light"));

// Words of the other desktop; the catalogue check holds the same list.
const QRegularExpression kForeignWords(
    QStringLiteral("\\bMacs?\\b|\\bmac\\s?OS\\b|iCloud|\\bFinder\\b|\\bmenu\\s?bar\\b|"
                   "\\bNotification Cent(er|re)\\b|\\bSystem (Settings|Preferences)\\b|"
                   "\\bKeychain\\b|[\u2318\u2325\u2303\u21e7]"),
    QRegularExpression::CaseInsensitiveOption);

// Every text a user can read on the widget and its children.
QStringList textsOf(const QWidget& root)
{
    QStringList texts { root.windowTitle(), root.toolTip() };
    // findChildren searches the whole tree and returns hidden children too, so a text that is not
    // showing at the moment is still checked. Another kind of widget that carries text needs a
    // loop of its own here.
    for (const QLabel* label : root.findChildren<QLabel*>())
        texts << label->text() << label->toolTip();
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    // Takes the whole list, not only the current choice: the other entries appear once the box is
    // opened.
    for (const QComboBox* box : root.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    texts.removeAll(QString());
    return texts;
}

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    // The result is not checked here; without the folder, saving the picture fails and the test
    // reports that.
    QDir().mkpath(dir);
    return dir;
}

// The card stores, with the test's theme and a sync card in a failed state.
struct Stores : SettingsCardStores {
    // This one-argument overload hides the base's context(), so the call has to be qualified;
    // unqualified, it would find only this function and not compile.
    SettingsCardContext context(SettingsCard card) { return SettingsCardStores::context(card, kTheme); }

    SyncStatusCard* syncCard()
    {
        // Each call makes a new widget, so the card handed to the storage card and the one shown
        // by itself are separate.
        auto* card = new SyncStatusCard(engine, peers, defaults, clock, kTheme);
        // The message is looked up in the "CloudSyncEngine" context when this runs, so the app's
        // translator must be installed by then; otherwise the English source text comes back. The
        // time passed is five minutes before the stores' clock.
        card->showStatus(
            CloudSyncEngine::Status::failed(QCoreApplication::translate("CloudSyncEngine", "Sync storage is full")),
            clock.now().addSecs(-300));
        return card;
    }
};

// A card shown at the settings' size on the theme's background.
std::unique_ptr<QWidget> shown(QWidget* card, QSize size = SettingsView::cardSize)
{
    // Takes ownership at once: the widget is destroyed when the caller's pointer goes out of
    // scope.
    std::unique_ptr<QWidget> owned(card);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, kTheme.background);
    card->setPalette(palette);
    card->setAutoFillBackground(true);
    // A default QSize() is invalid and leaves the widget at its own size.
    if (size.isValid())
        card->resize(size);
    card->show();
    return owned;
}

} // namespace

class PlatformWordingTest : public QObject {
    Q_OBJECT

private slots:
    void cardsNameNoOtherDesktop_data()
    {
        // Qt Test runs the slot of the same name once for each row added here. Column names must
        // match the QFETCH names, and the language code also completes the catalogue names, as in
        // quorent_de and qtbase_de.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("toggleBinding");
        QTest::newRow("English") << "en"
                                 << "Ctrl+Alt+Space";
        QTest::newRow("German") << "de"
                                << "Strg+Alt+Leertaste";
    }
    void cardsNameNoOtherDesktop()
    {
        QFETCH(QString, language);
        QFETCH(QString, toggleBinding);

        QTranslator app;
        QVERIFY2(app.load(QStringLiteral("quorent_") + language, QStringLiteral(QUORENT_QM_DIR)), QUORENT_QM_DIR);
        QVERIFY(QCoreApplication::installTranslator(&app));
        // Qt's own key names come from its catalogue (qt6-translations-l10n).
        QTranslator qt;
        // English needs no catalogue, so nothing is loaded for it. For another language a failed
        // load is only remembered here, so that the wording and layout checks still run.
        const bool qtNames = language == QLatin1String("en")
            || qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (language != QLatin1String("en") && qtNames)
            QCoreApplication::installTranslator(&qt);
        // Runs on every way out, including a failed QVERIFY, so the next row starts without this
        // row's language. Removing a translator that was never installed just returns false.
        // Declared before the stores, the guard fires after they are destroyed.
        const auto removeTranslators = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&qt);
            QCoreApplication::removeTranslator(&app);
        });

        Stores s;
        settings::localNetworkSyncEnabled.write(s.defaults, true);
        QTemporaryDir autostart;

        StorageCardView::Dependencies storage;
        storage.taskManager = &s.tasks;
        storage.syncStatusCard = s.syncCard();
        storage.resyncAllToCloud = [] {};
        AppearanceCardView::Dependencies appearance { &s.defaults, &s.colors, &s.languages };
        appearance.glassAvailable = true;

        // These are plain pointers until the loop passes each one to shown(), which then owns it.
        // The name goes into the picture's file name and also selects the special cases in the
        // loop.
        const std::pair<const char*, QWidget*> cards[] = {
            { "storage", new StorageCardView(s.context(SettingsCard::storage), storage) },
            { "sync", s.syncCard() },
            { "autostart",
                new AutostartCardView(s.context(SettingsCard::autostart),
                    LoginItem(autostart.path(), QStringLiteral("/opt/Quorent/quorent"))) },
            { "appearance", new AppearanceCardView(s.context(SettingsCard::appearance), appearance) },
            { "notifications", new NotificationsCardView(s.context(SettingsCard::notifications)) },
            { "shortcuts", new ShortcutsCardView(s.context(SettingsCard::shortcuts), s.hotKeys) },
            { "consent", new AnalyticsConsentWindow(kTheme, s.collector, s.defaults, [] {}) },
        };
        QStringList faults;
        for (const auto& [name, widget] : cards) {
            // qstrcmp gives 0 for equal strings. The notice keeps its own size, while the sync
            // card gets the cards' width and the height it asks for.
            const bool isCard = qstrcmp(name, "consent") != 0 && qstrcmp(name, "sync") != 0;
            const auto card = shown(widget, isCard ? SettingsView::cardSize : QSize());
            if (qstrcmp(name, "sync") == 0)
                card->resize(SettingsView::cardSize.width(), card->sizeHint().height());
            QVERIFY(QTest::qWaitForWindowExposed(card.get()));
            // Delivers the pending layout requests of all widgets now, so the widths and heights
            // measured below are final.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The notice's lines are read whole: none is cut at the window's edge.
            if (qstrcmp(name, "consent") == 0)
                for (const QLabel* label : card->findChildren<QLabel*>())
                    if (label->isVisible() && !label->text().isEmpty())
                        QVERIFY2(label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                   : label->sizeHint().width() <= label->width(),
                            qPrintable(label->text()));
            // Key fields are wide enough for the bindings as this language writes them.
            if (const auto* shortcuts = qobject_cast<ShortcutsCardView*>(card.get())) {
                const KeyRecorderButton* field = shortcuts->recorder(ShortcutAction::togglePanel);
                // Compares the field with its text in the field's own font: "Strg+Alt+Leertaste"
                // has 18 characters where "Ctrl+Alt+Space" has 14.
                QVERIFY(field->width() >= QFontMetrics(field->font()).horizontalAdvance(field->bindingText()));
            }
            for (const QString& text : textsOf(*card))
                if (text.contains(kForeignWords))
                    faults << QStringLiteral("%1: \"%2\"").arg(QLatin1String(name), text);
            QVERIFY(card->grab().save(
                artifactDir() + QStringLiteral("/wording-%1-%2.png").arg(QLatin1String(name), language)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        const QString shownBinding = s.hotKeys.binding(ShortcutAction::togglePanel).displayString();
        QVERIFY2(!shownBinding.contains(kForeignWords), qPrintable(shownBinding));
        // Without Qt's catalogue the German row could not match "Strg+Alt+Leertaste". With CI set
        // to exactly "true" that is a failure; elsewhere the row is skipped, after its other
        // checks have run.
        if (!qtNames) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("Qt's catalogues are missing (install qt6-translations-l10n)");
            QSKIP("Qt's catalogues are missing (install qt6-translations-l10n): key names stay English");
        }
        QCOMPARE(shownBinding, toggleBinding);
    }
};

// Creates the QApplication that widgets need. The moc include follows because the Q_OBJECT class
// is defined in this source file, not in a header.
QTEST_MAIN(PlatformWordingTest)

#include "tst_platform_wording.moc"
