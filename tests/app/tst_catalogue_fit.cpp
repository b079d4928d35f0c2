// Every language fits the widgets it is shown in: the settings cards, the
// usage-data notice, the drawer's task rows, its header with the longest
// planned time and the hints of the header's, bottom bar's and rows' buttons
// in all ten languages, the task editor, the drawer's bottom bar and the
// quick-task dial in German and Japanese, drawn with the catalogues as
// lrelease compiled them for the app, and every text they draw checked for an
// ellipsis it had to add or an edge it ran past. Pictures of each view in
// each language go to <build>/tests/app/artifacts.

#include "FitChecks.h"
#include "QuietOffscreen.h"
#include "SettingsCardStores.h"
#include "ai/ClaudeDelegateManager.h"
#include "ai/views/AICards.h"
#include "analytics/AnalyticsCollector.h"
#include "analytics/views/AnalyticsConsentWindow.h"
#include "calendars/CalendarRefresh.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarSyncView.h"
#include "calendars/views/HiddenItemsCardView.h"
#include "drawer/BarButton.h"
#include "drawer/DrawerFixture.h"
#include "drawer/EventViewModel.h"
#include "drawer/FooterBar.h"
#include "drawer/HeaderBar.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/RowParts.h"
#include "drawer/TaskRow.h"
#include "drawer/TimelineSymbols.h"
#include "editor/DaySlotPicker.h"
#include "editor/SubDrawerView.h"
#include "editor/TimeChoice.h"
#include "grid/TimeGridStack.h"
#include "grid/TimeGridView.h"
#include "hotkeys/HotKeyManager.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/views/TodoistCardView.h"
#include "language/AppLanguageManager.h"
#include "model/Formatters.h"
#include "model/SmartList.h"
#include "model/TaskListManager.h"
#include "model/TaskStoreFixture.h"
#include "panes/lists/TasksListTypeSwitch.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/GlobalHotKeys.h"
#include "platform/KeychainStore.h"
#include "platform/LoginItem.h"
#include "platform/SettingsCatalog.h"
#include "schedule/week/CalendarDayColumn.h"
#include "schedule/week/WeekCalendarGridView.h"
#include "settings/AppearanceCardView.h"
#include "settings/SettingsAutostartCard.h"
#include "settings/SettingsCardHost.h"
#include "settings/SettingsNotificationsCard.h"
#include "settings/SettingsShortcutsCard.h"
#include "settings/SettingsStorageCard.h"
#include "settings/SettingsView.h"
#include "settings/SyncStatusCard.h"
#include "settings/panel/SettingsPanelModel.h"
#include "support/Catalogue.h"
#include "support/DrawnText.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "ui/AppWindowMode.h"
#include "ui/CardGroup.h"
#include "ui/CustomThemeColors.h"
#include "ui/FaceWidgets.h"
#include "ui/SmartTooltipWrapper.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <memory>

namespace {

using namespace fitchecks;

// What is wrong with a header row: its `title` cut, run past its label or
// lying over one of `buttons`, or two neighbours in the row closer than
// `spacing`; one line each. `row` lists the header's widgets in order.
QStringList headerProblems(QWidget* root, QLabel* title, const QList<QWidget*>& row, int spacing)
{
    // Problems are collected rather than asserted, so one run can report everything wrong with a
    // header instead of stopping at the first fault.
    QStringList problems;
    // A missing title would be dereferenced below, and a hidden one has no place on screen worth
    // measuring, so both end the check at once with a single line.
    if (!title || !title->isVisible())
        return { QStringLiteral("no title shown") };
    // The widgets of a row may sit in different parents, so their own geometry() values cannot be
    // compared. Mapping each to `root` puts them in one coordinate system; mapTo() needs `root` to
    // be an ancestor of each of them.
    const auto placed = [root](const QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    for (const QString& problem : cutTexts(title))
        problems << problem;
    // Every line of the title whole inside its label.
    for (const QString& problem : textsOutside(title, title->contentsRect()))
        problems << QStringLiteral("title clipped: ") + problem;
    // Null and hidden widgets drop out, which makes the next visible widget the neighbour. A
    // header whose back button is hidden is thus measured from title to close button alone.
    QList<QWidget*> shown;
    for (QWidget* widget : row)
        if (widget && widget->isVisible())
            shown << widget;
    // The comparison goes pair by pair and relies on `row` being given from left to right. With no
    // or one visible widget there is no pair, and the loop does not run.
    for (int i = 0; i + 1 < shown.size(); ++i) {
        const QRect a = placed(shown.at(i));
        const QRect b = placed(shown.at(i + 1));
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A button at 0
        // that is 36 wide has right() 35; a title starting at 44 gives 44 - 35 - 1 = 8, which just
        // meets a spacing of 8. Overlapping widgets give a negative gap, so the same test catches
        // them.
        const int gap = b.left() - a.right() - 1;
        if (gap < spacing)
            problems << QStringLiteral("%1 \"%2\" and %3 \"%4\" are %5 apart (at least %6)")
                            .arg(QString::fromLatin1(shown.at(i)->metaObject()->className()), shown.at(i)->objectName(),
                                QString::fromLatin1(shown.at(i + 1)->metaObject()->className()),
                                shown.at(i + 1)->objectName())
                            .arg(gap)
                            .arg(spacing);
    }
    return problems;
}

// The bubble of `hint` as it shows over its anchor: every line inside the
// bubble, none cut short, and on one line when the text fits on one within
// the width its window leaves it; one line each.
QStringList hintProblems(SmartTooltipWrapper& hint, Defaults& defaults, const QString& where)
{
    // The hint is shown, measured against its own bubble, compared with a second bubble that has
    // no width limit set here, and hidden again.
    QStringList problems;
    const QString name = QStringLiteral("%1 hint \"%2\"").arg(where, hint.text());
    // The bubble is asked for after the hint is told to show; a hint that yields none is reported,
    // since there would be nothing to measure.
    hint.setShow(true);
    HintBubble* bubble = hint.bubble();
    if (!bubble)
        return { name + QStringLiteral(": no bubble") };
    // The function handed over answers with the hint's text for whatever widget it is asked about,
    // so what the bubble drew is compared with the whole hint.
    for (const QString& problem : cutTexts(bubble, [&hint](const QWidget*) { return hint.text(); }))
        problems << name + QStringLiteral(": ") + problem;
    for (const QString& problem : textsOutside(bubble, bubble->bubbleRect()))
        problems << name + QStringLiteral(": clipped: ") + problem;
    // This bubble is a yardstick that is not shown: it gets the same text and tells how wide the
    // hint would like to be.
    HintBubble unbounded(defaults, nullptr);
    unbounded.setText(hint.text());
    // Breaking into lines is wrong only if one line would have done. With a natural width of 180
    // and a maximum of 240, two drawn lines are a problem; with a natural width of 300 they are
    // expected. A width equal to the maximum counts as fitting.
    if (drawnLineCount(bubble) > 1 && unbounded.bubbleSize().width() <= bubble->maximumBubbleWidth())
        problems << name + QStringLiteral(": breaks into %1 lines, though it fits on one").arg(drawnLineCount(bubble));
    // The same hints are measured again after their buttons change state, so each measurement
    // leaves its hint hidden for the next one.
    hint.setShow(false);
    return problems;
}

// Where a card draws: the left and right ends of its texts and shapes (its
// own background, which fills the card, left out), in the card's
// coordinates.
std::pair<double, double> inkSpan(QWidget* card)
{
    // The device stands in for a picture: painting into it leaves a list of text items and shapes
    // with their rectangles. It takes the card's size and resolution so that those rectangles
    // match the card on screen.
    DrawnTextDevice device(card->size(), card->logicalDpiX(), card->logicalDpiY());
    // Passing DrawChildren alone leaves out DrawWindowBackground, which render() would otherwise
    // include and which would cover the card from edge to edge.
    card->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    // The span starts inside out, left at the far right and right at 0, so the first rectangle
    // taken sets both ends. A card that draws nothing countable keeps these values: at a width of
    // 300 the caller gets margins of 300 and 300.
    double left = card->width();
    double right = 0;
    const auto take = [&](const QRectF& r) {
        // A rectangle at least as wide as the card less one pixel is taken for a background and
        // ignored, because it would bring both margins to about 0. In a card 300 wide, a shape of
        // 299 is skipped and one of 268 counts. Empty rectangles have no ink.
        if (r.width() >= card->width() - 1 || r.isEmpty())
            return;
        left = std::min(left, r.left());
        right = std::max(right, r.right());
    };
    // Texts and shapes both count, so a button's frame can set the margin even where its text
    // begins further in.
    for (const DrawnTextEngine::Item& item : device.items())
        take(item.rect);
    for (const QRectF& shape : device.shapes())
        take(shape);
    // These are positions, not margins: the caller still has to subtract the right end from the
    // card's width.
    return { left, right };
}

} // namespace

// Qt Test pairs each slot with the `_data` slot of the same name and runs it once for each row.
// The layout tests build their widgets after the catalogue is in place, gather faults in
// `problems` and assert that the list is empty at the end, so one failing run names all the faults
// it found for that language.
class CatalogueFitTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each of its data rows, so
    // the call is repeated for each language.
    void init() { quietOffscreenPlatform(); }

    // This tests the checker itself. If cutTexts() stopped finding anything, the other tests would
    // pass whatever the widgets looked like.
    void theCheckSeesCutAndClippedTexts()
    {
        QWidget window;
        window.resize(200, 100);
        PillLook look;
        look.text = QStringLiteral("A length far too long");
        look.font = QFont();
        // The fixed size of 40 by 30 is far too narrow for the text, which forces the pill to
        // shorten it.
        look.fixedSize = QSize(40, 30);
        auto* pill = new Pill(look, &window);
        auto* label = new QLabel(QStringLiteral("A label far wider than its room"), &window);
        // A plain label without word wrap does not shorten its text but draws on beyond its 50
        // pixels, so this is the other kind of fault: run past rather than cut.
        label->setGeometry(0, 40, 50, 20);
        // The counterexample: 100 pixels hold this word, so it must not be reported. The count of
        // exactly two below depends on it.
        auto* fits = new QLabel(QStringLiteral("Fits"), &window);
        fits->setGeometry(0, 70, 100, 20);
        window.show();
        // The window has to be on screen before it is checked, so that the widgets have their
        // final sizes and have been painted.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList problems = cutTexts(&window, fullTextOf);
        // QCOMPARE leaves the function on failure, which also protects the at(0) and at(1) that
        // follow. Their order matters: the pill was created first and is expected first.
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems.at(0).startsWith(QStringLiteral("Pill")) && problems.at(0).contains(QStringLiteral(" cut ")),
            qPrintable(problems.at(0)));
        QVERIFY2(
            problems.at(1).startsWith(QStringLiteral("QLabel")) && problems.at(1).contains(QStringLiteral("run past")),
            qPrintable(problems.at(1)));
        Q_UNUSED(pill);
    }

    // The rows come from the shared list of languages, which has to provide the `language` column
    // that the test fetches.
    void cardTitlesFitBesideTheirButtons_data() { allLanguages(); }

    // Every settings card's title, the Hidden Items card's with its Unhide
    // All, and the calendar sync page's and its Microsoft sheet's: whole,
    // wrapped where a line cannot hold it, clear of the back and close
    // buttons, and the buttons their spacing apart.
    void cardTitlesFitBesideTheirButtons()
    {
        QFETCH(QString, language);
        // The catalogue must be in place before any card is built, because widgets take their
        // texts as they are made, and it stays alive until the test returns.
        const Catalogue catalogue(language);
        // Without this check a missing catalogue would go unnoticed: Qt falls back to the source
        // texts, and the test would measure English under another language's name.
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        QStringList problems;
        // The prefix of language and place is what makes a line in the joined report traceable to
        // one view, for example "de-calendar-sync: ...".
        const auto note = [&](const QString& where, const QStringList& found) {
            for (const QString& problem : found)
                problems << QStringLiteral("%1-%2: %3").arg(language, where, problem);
        };

        SettingsCardStores s;
        // The cards come from the settings' own order, so a card added there is covered here
        // without a change to this loop.
        for (SettingsCard card : settingscards::order()) {
            Host host(SettingsView::cardSize, theme);
            // Only the frame with its title is built, not the card's contents, since the header is
            // all that is measured here.
            auto* frame = new SettingsCardFrame(settingsCardTitle(card), s.context(card, theme));
            const QString name = QStringLiteral("title-") + settingscards::viewName(card);
            host.show(frame, language + QLatin1Char('-') + name, problems);
            auto* header = frame->findChild<CardHeader*>();
            // The header is dereferenced while the row is put together, so its absence has to end
            // the test first.
            QVERIFY(header);
            // The row is named from left to right, as headerProblems() expects, and 8 is the least
            // number of pixels between neighbours.
            note(name,
                headerProblems(&host.window, header->findChild<QLabel*>(QStringLiteral("CardTitle")),
                    { header->backButton(), header->findChild<QLabel*>(QStringLiteral("CardTitle")),
                        header->closeButton() },
                    8));
        }

        {
            // The entry is written before the store is built over the same defaults, so that it is
            // there from the start. It matters for the Unhide All button: a button that is not
            // visible is dropped from the row, and the gaps around it would go unmeasured.
            s.defaults.set(QString::fromLatin1(HiddenEventsStore::key), QVariantList { QStringLiteral("a") });
            HiddenEventsStore hidden(s.defaults);
            Host host(SettingsView::cardSize, theme);
            auto* card = new HiddenItemsCardView(
                {}, SettingsView::cardSize.width(), SettingsView::cardSize.height(), theme, hidden);
            host.show(card, language + QStringLiteral("-title-hidden-items"), problems);
            auto* title = card->findChild<QLabel*>(QStringLiteral("HiddenItemsTitle"));
            // With all four widgets visible this measures three gaps: back to title, title to
            // Unhide All, and Unhide All to close.
            note(QStringLiteral("hidden-items"),
                headerProblems(&host.window, title,
                    { card->findChild<QWidget*>(QStringLiteral("HiddenItemsBack")), title,
                        card->findChild<QWidget*>(QStringLiteral("UnhideAllButton")),
                        card->findChild<QWidget*>(QStringLiteral("HiddenItemsClose")) },
                    8));
        }

        {
            // The keychain works on a memory backend, so the test neither reads nor changes the
            // keyring of the desktop it runs on. The keychain and the manager are declared before
            // the host, so they outlive the window and what it holds.
            KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
            OutlookOAuthManager outlook(s.defaults, s.clock, keychain);
            CalendarSyncView::Dependencies d;
            d.outlook = &outlook;
            d.defaults = &s.defaults;
            d.theme = theme;
            // This page is measured at 410 by 700 rather than at the settings' card size used
            // above.
            Host host(QSize(410, 700), theme);
            auto* page = new CalendarSyncView(d);
            host.show(page, language + QStringLiteral("-title-calendar-sync"), problems);
            auto* title = page->findChild<QLabel*>(QStringLiteral("CalendarSyncTitle"));
            note(QStringLiteral("calendar-sync"),
                headerProblems(&host.window, title,
                    { page->findChild<QWidget*>(QStringLiteral("CalendarSyncBack")), title,
                        page->findChild<QWidget*>(QStringLiteral("CalendarSyncClose")) },
                    8));

            // The page's own header has been measured by now, so the sheet cannot get in its way.
            page->showOutlookSheet();
            // Events are let through once so that the sheet is laid out and shown before it is
            // photographed and checked.
            QCoreApplication::processEvents();
            QWidget* sheet = page->outlookSheet();
            QVERIFY(sheet);
            pictures::save(
                host.window.grab(), artifactDir() + QStringLiteral("/fit-%1-title-outlook-sheet.png").arg(language));
            // The search starts at the sheet, which keeps the page behind it out of the result.
            for (const QString& problem : cutTexts(sheet, fullTextOf))
                problems << language + QStringLiteral("-outlook-sheet: ") + problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void settingsCardsFitTheirTexts_data() { allLanguages(); }

    // Each settings card at the settings' size: no text cut or run past its
    // widget, no text under its control.
    void settingsCardsFitTheirTexts()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        SettingsCardStores s;
        // The login item is pointed at a temporary directory, so the autostart card cannot touch
        // the entries of whoever runs the test. The directory is removed when this object goes, so
        // it has to outlive the cards.
        QTemporaryDir autostart;
        StorageCardView::Dependencies storage;
        storage.taskManager = &s.tasks;
        storage.syncStatusCard = new SyncStatusCard(s.engine, s.peers, s.defaults, s.clock, theme);
        // The card gets a callback to hold, but nothing happens in it: the card is only drawn and
        // measured here.
        storage.resyncAllToCloud = [] {};
        AppearanceCardView::Dependencies appearance { &s.defaults, &s.colors, &s.languages };
        // Set by hand so that the card is measured in the same state on each machine, whatever the
        // desktop there supports.
        appearance.glassAvailable = true;
        // All five cards are built here, before the first is shown, and each then gets a window of
        // its own in the loop. The names go into the problem lines and the picture files, so they
        // have to differ.
        const std::pair<const char*, QWidget*> cards[] = {
            { "storage", new StorageCardView(s.context(SettingsCard::storage, theme), storage) },
            { "autostart",
                new AutostartCardView(s.context(SettingsCard::autostart, theme),
                    LoginItem(autostart.path(), QStringLiteral("/opt/Quorent/quorent"))) },
            { "appearance", new AppearanceCardView(s.context(SettingsCard::appearance, theme), appearance) },
            { "notifications", new NotificationsCardView(s.context(SettingsCard::notifications, theme)) },
            { "shortcuts", new ShortcutsCardView(s.context(SettingsCard::shortcuts, theme), s.hotKeys) },
        };
        QStringList problems;
        for (const auto& [name, card] : cards) {
            Host host(SettingsView::cardSize, theme);
            const QString shot = QStringLiteral("%1-settings-%2").arg(language, QLatin1String(name));
            host.show(card, shot, problems);
            // Two checks on top of those made while showing the card: texts lying over one another
            // or under a control, and texts that leave the edge of the window.
            for (const QString& problem : overlaps(&host.window))
                problems << shot + QStringLiteral(": ") + problem;
            for (const QString& problem : pastTheEdge(&host.window))
                problems << shot + QStringLiteral(": past the edge: ") + problem;
            // The whole card, scrolled or not, in one picture.
            if (auto* scroll = card->findChild<QScrollArea*>(); scroll && scroll->widget())
                pictures::save(scroll->widget()->grab(), artifactDir() + QStringLiteral("/fit-%1-whole.png").arg(shot));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The Appearance card's "System" names the theme that follows the
    // desktop, and its language picker's "System" the desktop's language:
    // one English word, two texts in the other languages.
    void appearanceTellsTheTwoSystemsApart_data()
    {
        // The expected words are written out rather than looked up, since looking them up would
        // compare the catalogue with itself. A changed translation has to be changed here too.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("languageChoice");
        // English uses the same word in both places, so this row alone could not tell whether the
        // two texts are translated separately.
        QTest::newRow("en") << "en"
                            << "System"
                            << "System";
        QTest::newRow("de") << "de"
                            << "System"
                            << "Systemsprache";
        QTest::newRow("fr") << "fr"
                            << "Système"
                            << "Langue du système";
        QTest::newRow("es") << "es"
                            << "Sistema"
                            << "Idioma del sistema";
        QTest::newRow("it") << "it"
                            << "Sistema"
                            << "Lingua di sistema";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "Sistema"
                               << "Idioma do sistema";
        QTest::newRow("nl") << "nl"
                            << "Systeem"
                            << "Systeemtaal";
        QTest::newRow("ja") << "ja"
                            << "システム"
                            << "システム言語";
        QTest::newRow("ko") << "ko"
                            << "시스템"
                            << "시스템 언어";
        // Simplified Chinese also has one text for both, so the two columns are equal here as
        // well.
        QTest::newRow("zh_Hans") << "zh_Hans"
                                 << "跟随系统"
                                 << "跟随系统";
    }

    void appearanceTellsTheTwoSystemsApart()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        QFETCH(QString, languageChoice);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        SettingsCardStores s;
        AppearanceCardView::Dependencies appearance { &s.defaults, &s.colors, &s.languages };
        // The card is not shown: the test reads the texts from its widgets, which needs no layout
        // and no window.
        AppearanceCardView card(
            s.context(SettingsCard::appearance, AppTheme::named(QStringLiteral("Light"))), appearance);
        QAbstractButton* system = card.themeButton(SettingsTheme::system);
        QVERIFY(system);
        QCOMPARE(system->text(), theme);
        // The entry is found by its stored value and not by its text, because the text is what is
        // being tested. findData() gives -1 if there is no such entry, and the next line stops on
        // that.
        const int choice = card.languagePicker()->findData(applanguage::rawValue(AppLanguage::system));
        QVERIFY(choice >= 0);
        QCOMPARE(card.languagePicker()->itemText(choice), languageChoice);
    }

    // The usage-data notice at its own size: every line whole, none squeezed
    // into a row too low for it.
    void usageNoticeFitsItsTexts_data() { allLanguages(); }
    void usageNoticeFitsItsTexts()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        SettingsCardStores s;
        // The notice is a window itself, so it is shown directly at the size it chooses rather
        // than inside a host of a given size. Its callback does nothing.
        AnalyticsConsentWindow notice(theme, s.collector, s.defaults, [] {});
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QCoreApplication::processEvents();
        pictures::save(notice.grab(), artifactDir() + QStringLiteral("/fit-%1-usage-notice.png").arg(language));
        QStringList problems = cutTexts(&notice, fullTextOf);
        for (const QString& problem : pastTheEdge(&notice))
            problems << QStringLiteral("past the edge: ") + problem;
        for (QLabel* label : notice.findChildren<QLabel*>()) {
            // A wrapped label can have all its words and still be too low for them. If three lines
            // need 54 pixels at the label's width and the layout gives it 36, the label is
            // reported. Labels that do not wrap are left to the checks above.
            if (label->isVisible() && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
                problems << QStringLiteral("\"%1\" gets %2 of the %3 pixels its lines need")
                                .arg(label->text())
                                .arg(label->height())
                                .arg(label->heightForWidth(label->width()));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(language + QStringLiteral(": ") + problems.join(QLatin1Char('\n'))));
    }

    // The drawer's task rows at the drawer's width: a title wraps only when it
    // has used the room up to the times and buttons, and nothing is cut.
    void drawerTaskRowsUseTheirRoom_data() { allLanguages(); }
    void drawerTaskRowsUseTheirRoom()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        registerTimelineSymbols();
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        TimelineFixture f;
        // The titles are the same in all languages; this one is too long for one line and covers
        // the case where wrapping is right.
        const QString longTitle = QStringLiteral("Write the Q1 report outline, then send it round for comments "
                                                 "before the planning meeting on Thursday afternoon");
        // Short titles too: a word of capitals is wider than its letters count.
        const QStringList titles { QStringLiteral("Write the Q1 report outline"),
            QStringLiteral("Quartalsbericht schreiben"), QStringLiteral("週次レポートを作成する"), longTitle,
            QStringLiteral("RO task"), QStringLiteral("Go run") };
        QStringList problems;
        // Six titles at two widths make twelve rows for each language. Pictures are named by the
        // title's index, which keeps spaces and Japanese characters out of the file names.
        for (const QString& title : titles)
            for (const int width : { 720, 460 }) {
                const Task task = f.task(title, at(11, 0), at(12, 30));
                Host host(QSize(width, 120), theme);
                auto* row = new TaskRow(task, theme, false, false, {}, f.env());
                host.show(
                    row, language + QStringLiteral("-task-row-%1-%2").arg(titles.indexOf(title)).arg(width), problems);
                // The label is recognised by its text, which must be exactly the title. A row that
                // stored a shortened title would leave this null and fail at the check below the
                // loop.
                QLabel* shown = nullptr;
                for (QLabel* label : row->findChildren<QLabel*>())
                    if (label->text() == title)
                        shown = label;
                QVERIFY2(shown, qPrintable(title));
                // The left edge of the times: the room ends a spacing before it.
                int timesLeft = row->width();
                // The times are found by the text of the start time, as the row itself reports it.
                // If no visible pill shows it, the row's right edge stays the limit and the title
                // may use the full width.
                for (Pill* pill : row->findChildren<Pill*>())
                    if (pill->isVisible() && pill->look().text == row->shownTimeTexts().start)
                        timesLeft = pill->mapTo(row, QPoint(0, 0)).x();
                // The 14 is the spacing kept before the times. With the times at 560 and the title
                // starting at 60, the room is 560 - 14 - 60 = 486 pixels.
                const int room = timesLeft - 14 - shown->mapTo(row, QPoint(0, 0)).x();
                const int needed = shown->fontMetrics().horizontalAdvance(title);
                // At the largest width a widget can have, the title takes one line, so that height
                // is the measure. A greater height at the present width, say 36 against 18, means
                // the title has wrapped.
                const bool wraps = shown->heightForWidth(shown->width()) > shown->heightForWidth(QWIDGETSIZE_MAX);
                // The first fault: the title would fit on one line and was wrapped all the same,
                // as happens when a layout gives the label less than the room there is.
                if (needed <= room && wraps)
                    problems << QStringLiteral("%1: \"%2\" (%3 px) wraps at %4 px with %5 px of room")
                                    .arg(language, title)
                                    .arg(needed)
                                    .arg(shown->width())
                                    .arg(room);
                // The second fault: a title that has to wrap does so too early. It may fall short
                // of the room by up to 24 pixels; with 486 of room, a label of 462 passes and one
                // of 461 is reported.
                if (needed > room && shown->width() < room - 24)
                    problems << QStringLiteral("%1: \"%2\" wraps at %3 px, short of its %4 px of room")
                                    .arg(language, title)
                                    .arg(shown->width())
                                    .arg(room);
            }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The drawer's tab strip at the docked drawer's width: each chip, once
    // chosen, is wholly in view, and none cuts its title.
    void drawerTabStripShowsTheChosenChip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
        QTest::newRow("Japanese") << "ja";
    }

    void drawerTabStripShowsTheChosenChip()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        StoreFixture f;
        TaskListManager lists(f.defaults, *f.store);
        // Two lists of the user's own add chips to the strip, which helps to make it wider than
        // the drawer.
        lists.create(QStringLiteral("Work"), QStringLiteral("💼"), 1);
        lists.create(QStringLiteral("Errands"), QStringLiteral("🛒"), 2);
        SmartListCounts counts(f.defaults, f.clock, *f.store, lists);
        TaskPaneSelection selection;
        auto* strip = new TasksListTypeSwitch(selection, theme, lists, counts);
        Host host(QSize(720, strip->height()), theme);
        QStringList problems;
        host.show(strip, language + QStringLiteral("-tab-strip"), problems);
        // The test means something only if the strip is too wide for its window. If all chips
        // fitted, each would be in view without any scrolling.
        QVERIFY(strip->sizeHint().width() > strip->width()); // it has to scroll
        QWidget* viewport = strip->scrollArea()->viewport();
        const QList<SwitchSegment*> segments = strip->segments();
        // From the last chip to the first: the first click already needs the strip to scroll to
        // its far end, and the later ones bring it back.
        for (int i = segments.size() - 1; i >= 0; --i) {
            const QString title = strip->segments().at(i)->look().title;
            QTest::mouseClick(strip->segments().at(i), Qt::LeftButton);
            QCoreApplication::processEvents();
            // The chip is asked for again after the click, so the checks do not rely on the strip
            // keeping the same widget objects when the selection changes.
            SwitchSegment* chosen = strip->segments().at(i);
            QVERIFY(chosen->isSelected());
            // Mapping into the viewport takes the scroll position into account. A chip 90 wide at
            // 660 covers 660 to 749, which is not wholly inside a viewport of 720, so it is
            // reported.
            const QRect shown(chosen->mapTo(viewport, QPoint(0, 0)), chosen->size());
            if (!viewport->rect().contains(shown))
                problems << QStringLiteral("%1-tab-strip: \"%2\" chosen but shown at %3..%4 of %5")
                                .arg(language, title)
                                .arg(shown.left())
                                .arg(shown.right())
                                .arg(viewport->width());
            // This is the first turn of the loop, as it runs backwards: the picture shows the
            // strip scrolled to its last chip.
            if (i == segments.size() - 1)
                pictures::save(
                    host.window.grab(), artifactDir() + QStringLiteral("/fit-%1-tab-strip-last.png").arg(language));
        }
        // A drawer that opens on a chosen pane shows its chip, and keeps it in
        // view when the counts change.
        {
            TaskPaneSelection chosen;
            // The pane is chosen before the strip exists, so no click can bring the chip into
            // view: the strip has to do it on opening.
            chosen.set(TasksListSelection::Kind::templates);
            auto* reopened = new TasksListTypeSwitch(chosen, theme, lists, counts);
            Host again(QSize(720, reopened->height()), theme);
            again.show(reopened, language + QStringLiteral("-tab-strip-reopened"), problems);
            for (const bool afterCountChange : { false, true }) {
                if (afterCountChange) {
                    // A further list changes the strip's contents while the templates chip is
                    // chosen, which can move that chip.
                    lists.create(QStringLiteral("Later"), QStringLiteral("📦"), 3);
                    QCoreApplication::processEvents();
                    // processEvents() alone does not carry out deleteLater() here, outside a
                    // running event loop, so deferred deletions are sent by hand. The pass before
                    // lets the strip react to the new list, and the one after lets the layout
                    // settle without the deleted widgets.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    QCoreApplication::processEvents();
                }
                // Looked up on each turn, because the chip from before the new list may no longer
                // exist.
                SwitchSegment* templates = reopened->segment(TasksListSelection::Kind::templates);
                QWidget* port = reopened->scrollArea()->viewport();
                const QRect shown(templates->mapTo(port, QPoint(0, 0)), templates->size());
                if (!port->rect().contains(shown))
                    problems << QStringLiteral("%1-tab-strip%2: the chosen \"%3\" shown at %4..%5 of %6")
                                    .arg(language, afterCountChange ? QStringLiteral(" after a new list") : QString(),
                                        templates->look().title)
                                    .arg(shown.left())
                                    .arg(shown.right())
                                    .arg(port->width());
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The drawer's header with the longest planned time (9 h 59 min) and
    // every hint of its buttons, the bottom bar's and a task row's, at the
    // drawer's width: no text cut, no line clipped, a short hint on one line.
    void drawerHeaderAndHintsFit_data() { allLanguages(); }
    void drawerHeaderAndHintsFit()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(QStringLiteral("no compiled catalogue for ") + language));
        registerTimelineSymbols();
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        QStringList problems;

        // A running block of 9 h 59 min: the planned time's longest text.
        DrawerFixture f({ makeTask(QStringLiteral("Deep work"), at(8, 0), at(17, 59)) });
        // The clock is set to the end of the block: 8:00 to 17:59 is 9 hours and 59 minutes.
        f.store.clock.setNow(at(17, 59));
        EventViewModel events(f.google);
        auto* header = new HeaderBarSection(*f.store.store, f.store.defaults, f.ticker, events, theme, {});
        Host headerHost(QSize(720, header->sizeHint().height()), theme);
        headerHost.show(header, language + QStringLiteral("-header"), problems);
        // This makes sure the header really shows the long text, 9 * 60 + 59 = 599 minutes, in the
        // form used for durations. Otherwise the header could fit merely because it showed
        // something shorter.
        QCOMPARE(header->progressCard()->shownLabel(), formatDurationShort(9 * 60 + 59));
        const QString headerName = language + QStringLiteral("-header");
        // Both buttons are measured after each change of state below, since the refresh button's
        // text follows the calendars' round. hintProblems() reads the text afresh on each call.
        const auto headerHints = [&] {
            for (BarButton* button : { header->refreshButton(), header->quickTaskButton() })
                problems << hintProblems(*button->tooltip(), f.store.defaults, headerName);
        };
        headerHints();
        // The refresh button's hint tells how the calendars' round went.
        CalendarRefresh::shared().start({ &f.google, &f.outlook });
        // Measured while neither calendar has answered yet.
        headerHints();
        // An empty string means that the fetch ended without an error. CalendarRefresh::shared()
        // is one object for the whole run, so each round started here is also ended by an answer
        // from each of its calendars, and none is left open for the next language.
        emit f.google.todayFetchFinished(QString());
        emit f.outlook.todayFetchFinished(QString());
        headerHints();
        CalendarRefresh::shared().start({ &f.google });
        // The error is put through the catalogue and filled with the provider's name, so the hint
        // is measured with a long sentence in the language under test and not in English.
        emit f.google.todayFetchFinished(
            QCoreApplication::translate("CalendarService", "%1 sent an answer that could not be read.")
                .arg(f.google.providerName()));
        headerHints();
        // A round in which both calendars fail, so the hint has to cope with two errors at once.
        CalendarRefresh::shared().start({ &f.google, &f.outlook });
        emit f.google.todayFetchFinished(QStringLiteral("500"));
        emit f.outlook.todayFetchFinished(QStringLiteral("500"));
        headerHints();

        // The bottom bar in each of its states, docked and detached.
        for (const DrawerPresentation presentation : { DrawerPresentation::panel, DrawerPresentation::window }) {
            // The presentation is set before the bar is built, and each presentation gets a bar of
            // its own.
            f.windowMode.setPresentation(presentation);
            FooterBarSection::State state;
            state.showsTaskListTools = true;
            auto* footer = new FooterBarSection(theme, f.store.defaults, f.windowMode, {}, {}, state);
            Host footerHost(QSize(720, 64), theme);
            footerHost.show(footer, language + QStringLiteral("-footer-hints"), problems);
            // Grid and edit mode are combined freely, which makes four states for each
            // presentation and eight in all.
            for (const bool grid : { false, true })
                for (const bool edit : { false, true }) {
                    state.isGridActive = grid;
                    state.isEditMode = edit;
                    footer->setState(state);
                    // The buttons are asked for after setState(), so the list belongs to the state
                    // just set.
                    for (BarButton* button : footer->toolButtons())
                        problems << hintProblems(
                            *button->tooltip(), f.store.defaults, language + QStringLiteral("-footer"));
                }
        }

        // A task row's buttons, for a task with notes and a transcript and one without.
        settings::claudeDelegationEnabled.write(f.store.defaults, true);
        Task plain = makeTask(QStringLiteral("Review"), at(11, 0), at(12, 30));
        Task noted = plain;
        noted.notes = QStringLiteral("Agenda");
        noted.transcript = QString();
        for (const Task& task : { plain, noted }) {
            auto* row = new TaskRow(task, theme, false, false, {}, f.env());
            Host rowHost(QSize(720, 120), theme);
            rowHost.show(row, language + QStringLiteral("-task-row-hints"), problems);
            // The hints are found by type, so a button added to the row is covered too. A hint
            // without text is passed over, as it has nothing to measure.
            for (SmartTooltipWrapper* hint : row->findChildren<SmartTooltipWrapper*>())
                if (!hint->text().isEmpty())
                    problems << hintProblems(*hint, f.store.defaults, language + QStringLiteral("-task-row"));
        }
        // A hint shown in several states is told once.
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void gridBlocksAndTheEditorKeepTheirTimes_data()
    {
        // Each row has eight titles, one for each entry of `times` in the test. The two lists are
        // matched by position, so they must stay the same length.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        // The fifth title is a single long word without a space, and it belongs to the block at
        // 13:00 that has to share its width with the one at 13:30.
        QTest::newRow("de") << "de"
                            << QStringList { "Tagesbesprechung", "E-Mails", "Quartalsbericht schreiben", "Mittagessen",
                                   "Donaudampfschifffahrtsgesellschaft", "Rückruf", "Pause", "Lesen" };
        QTest::newRow("ja") << "ja"
                            << QStringList { "朝会", "メール確認", "四半期レポートを書く", "昼食",
                                   "長いタイトルのタスクを確認する", "折り返し電話", "休憩", "読書" };
    }

    // The week grid's and the day grid's blocks of 15 minutes and up, side
    // by side in time, one over another and alone: no text over another
    // block. Then a block dragged in the week grid opens in the task editor
    // on its new time.
    void gridBlocksAndTheEditorKeepTheirTimes()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        QList<Task> tasks;
        // The last two alone, with nothing below them for hours.
        const std::pair<QTime, int> times[]
            = { { QTime(9, 0), 15 }, { QTime(9, 15), 15 }, { QTime(9, 30), 30 }, { QTime(10, 0), 60 },
                  { QTime(13, 0), 90 }, { QTime(13, 30), 15 }, { QTime(16, 0), 15 }, { QTime(18, 0), 45 } };
        // The first two blocks, 9:00 to 9:15 and 9:15 to 9:30, touch end to end; the sixth, 13:30
        // to 13:45, lies inside the fifth, 13:00 to 14:30, so those two stand side by side.
        for (int i = 0; i < titles.size(); ++i) {
            const QDateTime start = at(times[i].first.hour(), times[i].first.minute());
            tasks << makeTask(titles.at(i), start, start.addSecs(times[i].second * 60));
        }
        StoreFixture f(tasks);
        QStringList problems;

        WeekCalendarGridView week(*f.store, f.defaults, f.clock);
        week.setSelectedDay(at(0, 0));
        week.resize(764, 760);
        week.show();
        QVERIFY(QTest::qWaitForWindowExposed(&week));
        // The selected day is the fixtures' day, and its tasks are read from the first column of
        // the week.
        CalendarDayColumn* monday = week.columns().at(0);
        QList<QRectF> blocks;
        // The rectangles are asked for the column's own tasks, so each of them has a block and the
        // optional can be dereferenced.
        for (const Task& task : monday->dayTasks())
            blocks << *monday->blockRect(task.id);
        for (const QString& problem : textsOverOtherBlocks(monday, blocks))
            problems << language + QStringLiteral("-week-grid: ") + problem;
        pictures::save(week.content()->grab(), artifactDir() + QStringLiteral("/fit-%1-week-grid.png").arg(language));

        TimeGridView::Dependencies d;
        d.tasks = f.store.get();
        d.defaults = &f.defaults;
        d.clock = &f.clock;
        d.theme = theme;
        // Without animation the blocks stand in their final places when they are measured.
        d.animate = false;
        TimeGridView day(d);
        day.resize(460, 700);
        day.show();
        QVERIFY(QTest::qWaitForWindowExposed(&day));
        // The week's rectangles are in another widget's coordinates and must not be compared with
        // the day grid's texts.
        blocks.clear();
        for (const Task& task : tasks)
            blocks << *day.stack()->taskBlockRect(task.id);
        for (const QString& problem : textsOverOtherBlocks(day.stack(), blocks))
            problems << language + QStringLiteral("-day-grid: ") + problem;
        pictures::save(day.stack()->grab(), artifactDir() + QStringLiteral("/fit-%1-day-grid.png").arg(language));

        // The block of 13:30, an hour down; then a tap opens it.
        const QUuid moving = tasks.at(5).id;
        std::optional<Task> tapped;
        week.setOnTaskTap([&tapped](const Task& task) { tapped = task; });
        const auto send = [monday](QEvent::Type type, QPointF pos) {
            // Qt's convention for mouse events: a move has no causing button but the left one
            // still held, and a release is caused by the left button with none held afterwards.
            // The events go straight to the column and are handled before sendEvent() returns.
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, pos, monday->mapToGlobal(pos), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(monday, &event);
        };
        // A point 20 pixels in and 5 down lies inside the block even though it is only 15 minutes
        // long.
        const QPointF from = monday->blockRect(moving)->topLeft() + QPointF(20, 5);
        send(QEvent::MouseButtonPress, from);
        // The move between press and release is what makes this a drag; the tap further down sends
        // none. The distance that counts is the release, 60 pixels down, which is one hour in this
        // grid: 13:30 becomes 14:30.
        send(QEvent::MouseMove, from + QPointF(0, 10));
        send(QEvent::MouseButtonRelease, from + QPointF(0, 60));
        QCOMPARE(f.task(moving).startTime, std::optional(at(14, 30)));
        // The block has moved, so its place is asked for again; the old point is now an hour above
        // it.
        const QPointF moved = monday->blockRect(moving)->topLeft() + QPointF(20, 5);
        send(QEvent::MouseButtonPress, moved);
        send(QEvent::MouseButtonRelease, moved);
        // The callback must have run before the task is handed on, or the editor would open
        // without one.
        QVERIFY(tapped);
        SubDrawerView::Dependencies e;
        e.store = f.store.get();
        e.theme = theme;
        // The editor gets the task as the grid passed it to the callback, so a grid still holding
        // the old time would show up in the comparisons below.
        e.task = tapped;
        Host host(QSize(460, 860), theme);
        auto* editor = new SubDrawerView(e);
        host.show(editor, language + QStringLiteral("-editor-after-week-drag"), problems);
        const TimeChoice& timing = editor->model().timing();
        const QList<TimeChoice::TimeSlot> offered = timing.availableSlots();
        // value() gives a default slot for an index outside the list, so a missing selection fails
        // the comparison instead of crashing the test.
        QCOMPARE(offered.value(timing.selectedTimeIndex()).start, at(14, 30));
        QStringList selected;
        // The selected rows are all collected, so the comparison fails both when no row is marked
        // and when a second one is.
        for (const SlotRow* row : editor->slotPicker()->slotRows())
            if (row->isSelected())
                selected << row->text();
        QCOMPARE(selected, QStringList { offered.value(timing.selectedTimeIndex()).label });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void cardsKeepTheSameSideMargins_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("ja") << "ja";
    }

    // The cards of the settings panel, of each kind of frame, at the
    // panel's size: each keeps the margins of the common card frame at both
    // sides, so none runs closer to the edge than another.
    void cardsKeepTheSameSideMargins()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(language));
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        SettingsCardStores s;
        s.defaults.set(QString::fromLatin1(HiddenEventsStore::key), QVariantList { QStringLiteral("a") });
        HiddenEventsStore hidden(s.defaults);
        // Beside the bare entry from the defaults, the card also lists an item with a title, a
        // calendar and a time.
        hidden.hide(HiddenItem { QStringLiteral("b"), QStringLiteral("Quartalsplanung"), QStringLiteral("Google"),
            QStringLiteral("9:00 – 10:00") });
        KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
        // An empty environment keeps the manager from picking up variables of the machine the test
        // runs on.
        ClaudeDelegateManager delegates(s.defaults, s.tasks, keychain, QProcessEnvironment());
        TodoistManager todoist(s.defaults, keychain);
        TodoistCardView::Dependencies todoistCard;
        todoistCard.taskManager = &s.tasks;
        todoistCard.clock = &s.clock;
        todoistCard.theme = theme;
        todoistCard.todoist = &todoist;
        const AICardContext ai { theme, SettingsView::cardSize, {} };
        // The order matters for the first entry: its margins become the measure for the others.
        const std::pair<const char*, QWidget*> cards[] = {
            { "notifications", new NotificationsCardView(s.context(SettingsCard::notifications, theme)) },
            { "hidden-items",
                new HiddenItemsCardView(
                    {}, SettingsView::cardSize.width(), SettingsView::cardSize.height(), theme, hidden) },
            { "chatgpt", new ChatGPTCardView(ai, delegates, keychain) },
            { "ai-delegation", new AIDelegationCardView(ai, s.defaults, delegates) },
            { "todoist", new TodoistCardView(todoistCard) },
        };
        QStringList problems;
        std::optional<std::pair<double, double>> common;
        for (const auto& [name, card] : cards) {
            Host host(SettingsView::cardSize, theme);
            host.show(card, QStringLiteral("%1-margins-%2").arg(language, QLatin1String(name)), problems);
            // Measured after the card has been shown, as the places of its texts and shapes depend
            // on the layout.
            const auto [left, right] = inkSpan(card);
            // Ink from 16 to 364 in a card 380 wide gives margins of 16 and 380 - 364 = 16.
            const std::pair<double, double> margins { left, card->width() - right };
            // The first, a card of the common frame, sets the margins.
            if (!common)
                common = margins;
            // The first card is compared with itself and passes. For the others one pixel of
            // difference is allowed on each side: 17 against 16 passes, 18 does not.
            if (std::abs(margins.first - common->first) > 1 || std::abs(margins.second - common->second) > 1)
                problems << QStringLiteral("%1: margins %2 and %3, where the common card has %4 and %5")
                                .arg(QLatin1String(name))
                                .arg(margins.first)
                                .arg(margins.second)
                                .arg(common->first)
                                .arg(common->second);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void viewsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Japanese") << "ja";
    }

    void viewsFitTheirTexts()
    {
        QFETCH(QString, language);
        QTranslator translator;
        // The file is looked up by language code, for example quorent_de, in the directory the
        // build passes in as QUORENT_QM_DIR.
        QVERIFY2(translator.load(QStringLiteral("quorent_") + language, QStringLiteral(QUORENT_QM_DIR)),
            qPrintable(QStringLiteral("no compiled catalogue for %1 in %2").arg(language, QUORENT_QM_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // A QLocale made without arguments is the current default, so it has to be taken before
        // the default is changed.
        const QLocale previous;
        // The translator covers only the texts; dates and numbers formatted with the default
        // locale need this as well.
        QLocale::setDefault(QLocale(language));
        // The checks leave the function on failure, so the clean-up cannot stand at its end. The
        // guard is declared after the translator and therefore runs before the translator is
        // destroyed, and the next row starts from the old locale.
        const auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&translator);
            QLocale::setDefault(previous);
        });
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        QStringList problems;

        // The task editor, for a new task and for a stored one, at the side panel's width.
        {
            // The store comes before the host in each block, so it is destroyed after the window
            // and the editor inside it.
            StoreFixture f;
            Host host(QSize(460, 860), theme);
            SubDrawerView::Dependencies d;
            d.store = f.store.get();
            d.theme = theme;
            host.show(new SubDrawerView(d, &host.window), language + QStringLiteral("-editor-new"), problems);
        }
        {
            const Task stored = makeTask(QStringLiteral("Review"), at(11, 0), at(12, 30));
            StoreFixture f({ stored });
            Host host(QSize(460, 860), theme);
            SubDrawerView::Dependencies d;
            d.store = f.store.get();
            d.theme = theme;
            // The task given here makes this the editor of a stored task; the block above leaves
            // it out and gets the editor for a new one.
            d.task = stored;
            host.show(new SubDrawerView(d, &host.window), language + QStringLiteral("-editor-stored"), problems);
        }

        // The editor in Timer mode in a docked drawer of 550 points (a screen
        // 1000 high): the big duration is drawn whole.
        {
            StoreFixture f;
            Host host(QSize(460, 550), theme);
            host.window.setFixedHeight(550); // the drawer's height, whatever the editor would like
            SubDrawerView::Dependencies d;
            d.store = f.store.get();
            d.theme = theme;
            auto* editor = new SubDrawerView(d, &host.window);
            // Timer mode is chosen before the editor is shown, so the checks made while showing it
            // already see the big duration.
            editor->model().timing().selectMode(true);
            host.show(editor, language + QStringLiteral("-editor-timer"), problems);
            for (auto* label : editor->timerCard()->findChildren<ClampedTextLabel*>()) {
                // Whole: as tall as it asks, and not clipped by a squeezed parent.
                const QRect shown = label->visibleRegion().boundingRect();
                // Two ways to lose height: a label of 40 that asks for 52 is squeezed itself,
                // while one that has its 52 may still be covered by a parent showing 30 of them.
                // visibleRegion() leaves out what the parents clip, so comparing it with the
                // label's own rectangle finds the second.
                if (label->height() < label->sizeHint().height() || shown != label->rect())
                    problems << QStringLiteral("%1-editor-timer: \"%2\" gets %3 of %4 points in height, %5 shown")
                                    .arg(language, label->text())
                                    .arg(label->height())
                                    .arg(label->sizeHint().height())
                                    .arg(shown.height());
            }
        }

        // The drawer's bottom bar, docked and detached, at the drawer's width.
        for (const DrawerPresentation presentation : { DrawerPresentation::panel, DrawerPresentation::window }) {
            // Each presentation gets fresh defaults in a temporary directory, so the mode set here
            // reaches neither the user's settings nor the next turn.
            QTemporaryDir dir;
            Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
            AppWindowMode mode(defaults);
            mode.setPresentation(presentation);
            FooterBarSection::State state;
            state.showsTaskListTools = true;
            Host host(QSize(720, 64), theme);
            host.show(new FooterBarSection(theme, defaults, mode, {}, {}, state),
                language
                    + (presentation == DrawerPresentation::panel ? QStringLiteral("-footer-docked")
                                                                 : QStringLiteral("-footer-detached")),
                problems);
        }

        // The quick-task dial, with the longest length chosen.
        {
            auto* dial = new QuickTaskDial(theme, [](int, int) {});
            Host host(dial->sizeHint(), theme);
            host.show(dial, language + QStringLiteral("-quick-dial"), problems);
            // show() has checked the dial as it opens; this click makes the text of its start
            // button longer, which needs a check of its own.
            QTest::mouseClick(dial->chip(90), Qt::LeftButton);
            QCOMPARE(dial->startText(),
                QCoreApplication::translate("QuickTaskDial", "Start %1 Now").arg(formatDurationShort(90)));
            // The longer text may change the size the dial asks for, so the window follows it
            // before the texts are checked again.
            host.window.resize(dial->sizeHint());
            for (const QString& problem : cutTexts(&host.window, fullTextOf))
                problems << language + QStringLiteral("-quick-dial (1h 30m): ") + problem;
            // The chips and the button say a length the same way.
            QVERIFY2(dial->startText().contains(dial->chip(90)->look().text), qPrintable(dial->startText()));
        }

        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// QTEST_MAIN creates the QApplication before the tests run, which the widgets need. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(CatalogueFitTest)
#include "tst_catalogue_fit.moc"
