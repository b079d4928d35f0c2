// The calendar event row (hover card, Hide), the Notion to-do row and the
// hidden items card.
// Pictures for review go to <build>/tests/calendars/views/artifacts.

#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/EventRowText.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarEventTaskRow.h"
#include "calendars/views/HiddenItemsCardView.h"
#include "calendars/views/HideButton.h"
#include "calendars/views/NotionTodoRow.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Animations.h"
#include "support/Catalogue.h"
#include "ui/FaceWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

GoogleCalendarEvent makeEvent(std::optional<QString> summary, std::optional<QString> calendarName,
    std::optional<QString> color, QTime from = QTime(14, 0), QTime to = QTime(15, 30), int days = 0)
{
    const QDate day(2026, 3, 2);
    return GoogleCalendarEvent { QStringLiteral("apple-standup"), summary, QDateTime(day, from),
        QDateTime(day.addDays(days), to), QStringLiteral("work"), calendarName, color };
}

void hover(QWidget* widget)
{
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(widget, &enter);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

struct Store {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    HiddenEventsStore hidden { defaults };
};

QStringList rowNames(const HiddenItemsCardView& card)
{
    QStringList names;
    for (QWidget* row : card.rows())
        names << row->findChild<ClampedTextLabel*>(QStringLiteral("HiddenItemName"))->text();
    return names;
}

// A row's second line, as the labels show it.
QString secondLine(QWidget* row)
{
    QStringList parts;
    for (QLabel* label : row->findChildren<QLabel*>())
        if (label->isVisibleTo(row) && !label->text().isEmpty())
            parts << label->text();
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestCalendarViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eventRow_data();
    void eventRow();
    void hoverShowsDetailsAndHide();
    void detailsNameTheAccount_data();
    void detailsNameTheAccount();
    void detailsOfALocalEventNameItsCalendar();
    void detailsCardLinesFitTheirNames_data();
    void detailsCardLinesFitTheirNames();
    void detailsCardGoesWhenTheRowScrollsAway_data();
    void detailsCardGoesWhenTheRowScrollsAway();
    void hideTwiceStoresOnce();
    void hiddenItemsCard();
    void hiddenItemsRows_data();
    void hiddenItemsRows();
    void hiddenItemsCardShowsFallbacksInTheLanguage_data();
    void hiddenItemsCardShowsFallbacksInTheLanguage();
    void todoRowDue_data();
    void todoRowDue();
    void hiddenTodoIsStoredInEnglish_data() { todoRowDue_data(); }
    void hiddenTodoIsStoredInEnglish();
    void todoRowLink_data();
    void todoRowLink();
    void todoRowHideTwiceStoresOnce();
    void screenshots();
};

namespace {
// The text with each 12-hour time written on the 24-hour clock ("2:00 PM" to "14:00").
QString clockForms(QString text)
{
    static const QRegularExpression twelve(QStringLiteral("(\\d{1,2}):(\\d{2}) ([AP])M"));
    QRegularExpressionMatch m;
    while ((m = twelve.match(text)).hasMatch()) {
        const int hour = m.captured(1).toInt() % 12 + (m.captured(3) == QLatin1String("P") ? 12 : 0);
        text.replace(m.capturedStart(), m.capturedLength(),
            QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(m.captured(2)));
    }
    return text;
}
} // namespace

void TestCalendarViews::initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

void TestCalendarViews::eventRow_data()
{
    QTest::addColumn<GoogleCalendarEvent>("shown");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<HiddenItem>("stored");

    const AppTheme theme = AppTheme::named(QStringLiteral("System"));
    QTest::newRow("all fields") << makeEvent("Standup", "Work", "#3A87AD") << "Standup"
                                << "2:00 PM – 3:30 PM" << QColor(0x3A, 0x87, 0xAD)
                                << HiddenItem { "apple-standup", "Standup", "Work", "2:00 PM – 3:30 PM", false, false };
    QTest::newRow("no summary, no calendar name, no colour")
        << makeEvent(std::nullopt, std::nullopt, std::nullopt) << "(No title)"
        << "2:00 PM – 3:30 PM" << theme.accent
        << HiddenItem { "apple-standup", "Calendar Event", "Calendar", "2:00 PM – 3:30 PM", true, true };
    QTest::newRow("malformed colour") << makeEvent("Standup", "Work", "#12345") << "Standup"
                                      << "2:00 PM – 3:30 PM" << theme.accent
                                      << HiddenItem { "apple-standup", "Standup", "Work", "2:00 PM – 3:30 PM", false,
                                             false };
    QTest::newRow("empty summary stays empty")
        << makeEvent("", "Work", "#ff0000") << ""
        << "2:00 PM – 3:30 PM" << QColor(Qt::red)
        << HiddenItem { "apple-standup", "", "Work", "2:00 PM – 3:30 PM", false, false };
    QTest::newRow("over midnight: times only")
        << makeEvent("Night", "Work", std::nullopt, QTime(23, 0), QTime(1, 15), 1) << "Night"
        << "11:00 PM – 1:15 AM" << theme.accent
        << HiddenItem { "apple-standup", "Night", "Work", "11:00 PM – 1:15 AM", false, false };
}

void TestCalendarViews::eventRow()
{
    QFETCH(GoogleCalendarEvent, shown);
    QFETCH(QString, title);
    QFETCH(QString, time);
    QFETCH(QColor, color);
    QFETCH(HiddenItem, stored);

    Store store;
    const AppTheme theme = AppTheme::named(QStringLiteral("System"));
    {
        CalendarEventTaskRow on12(shown, theme, store.hidden, {});
        QCOMPARE(on12.timeText(), time);
    }
    // The row follows the 24-hour clock; what hiding stores does not.
    settings::use24HourClock.write(store.defaults, true);
    CalendarEventTaskRow row(shown, theme, store.hidden, {});
    QCOMPARE(row.title(), title);
    QCOMPARE(clockForms(row.timeText()), clockForms(time));
    QCOMPARE(row.calendarColor(), color);

    row.show();
    hover(&row);
    QTest::mouseClick(row.hideButton(), Qt::LeftButton);
    QCOMPARE(store.hidden.items(), QList<HiddenItem> { stored });
}

// Each provider names the account its event came from; another's event
// or an unknown one says "Unknown".
void TestCalendarViews::detailsNameTheAccount_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("calendarId");
    QTest::addColumn<QString>("email");

    QTest::newRow("Google, by its calendar list") << "work:e1"
                                                  << "work"
                                                  << "ada@example.com";
    QTest::newRow("Microsoft 365") << "outlook-e1"
                                   << "cal1"
                                   << "grace@example.com";
    QTest::newRow("Calendly") << "calendly-e1"
                              << "calendly"
                              << "ada@calendly.example";
    QTest::newRow("no provider's") << "apple-e1"
                                   << "home"
                                   << "Unknown";
}

void TestCalendarViews::detailsNameTheAccount()
{
    QFETCH(QString, id);
    QFETCH(QString, calendarId);
    QFETCH(QString, email);
    Store store;
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
    // Nothing listens there: what the restore asks for ends quietly.
    settings::calendlyBaseUrl.write(store.defaults, QStringLiteral("http://127.0.0.1:9"));
    GoogleAccountsManager(store.defaults).addAccount(QStringLiteral("acc"), QStringLiteral("ada@example.com"));
    GoogleOAuthManager google(store.defaults, clock, keychain);
    google.cacheCalendars({ GoogleCalendar { QStringLiteral("work"), QStringLiteral("Work"), true, std::nullopt } },
        QStringLiteral("acc"));
    store.defaults.set(OutlookOAuthManager::accountsKey,
        QJsonDocument(QJsonArray { QJsonObject { { "id", "u1" }, { "email", "grace@example.com" } } }).toJson());
    OutlookOAuthManager outlook(store.defaults, clock, keychain);
    outlook.restore();
    keychain.saveString(QLatin1String(KeychainStore::service), QStringLiteral("calendly_pat"), QStringLiteral("t"));
    settings::calendlyUserUri.write(store.defaults, QStringLiteral("https://api.calendly.com/users/A"));
    settings::calendlyUserEmail.write(store.defaults, QStringLiteral("ada@calendly.example"));
    CalendlyManager calendly(store.defaults, clock, keychain);
    calendly.restore();

    GoogleCalendarEvent event = makeEvent("Standup", "Work", std::nullopt);
    event.id = id;
    event.calendarId = calendarId;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* row = new CalendarEventTaskRow(
        event, AppTheme::named(QStringLiteral("System")), store.hidden, { &google, &outlook, &calendly });
    column->addWidget(row);
    window.resize(420, 260);
    window.show();
    hover(row);
    QVERIFY(row->detailsCard());
    QCOMPARE(row->detailsCard()->email(), email);
}

// The local calendar folder has no accounts: the details of one of its
// events name the calendar it came from where an account would stand.
void TestCalendarViews::detailsOfALocalEventNameItsCalendar()
{
    Store store;
    ManualClock clock(QDateTime(QDate(2024, 3, 31), QTime(12, 0)));
    settings::localCalendarFolder.write(store.defaults, QStringLiteral(QUORENT_CALENDAR_FIXTURE));
    settings::localCalendarEventsAccess.write(store.defaults, true);
    AppleCalendarManager local(store.defaults, clock);
    QTRY_COMPARE(local.availableCalendars().size(), 3);
    local.setSelectedCalendarIDs({ QStringLiteral("work") });
    local.fetchTodaysEvents();
    QTRY_VERIFY(!local.todaysEvents().isEmpty());
    const GoogleCalendarEvent event = local.todaysEvents().first();
    QCOMPARE(event.calendarName, std::optional<QString>(QStringLiteral("Work")));

    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* row = new CalendarEventTaskRow(event, AppTheme::named(QStringLiteral("System")), store.hidden, { &local });
    // An event the folder did not give is not its to name.
    GoogleCalendarEvent foreign = makeEvent("Standup", "Team", std::nullopt);
    foreign.id = QStringLiteral("work:e1");
    auto* other
        = new CalendarEventTaskRow(foreign, AppTheme::named(QStringLiteral("System")), store.hidden, { &local });
    column->addWidget(row);
    column->addWidget(other);
    window.resize(420, 360);
    window.show();
    hover(row);
    QVERIFY(row->detailsCard());
    QCOMPARE(row->detailsCard()->email(), QStringLiteral("Work"));
    QCOMPARE(row->detailsCard()->calendarName(), QStringLiteral("Work"));
    leave(row);
    hover(other);
    QVERIFY(other->detailsCard());
    QCOMPARE(other->detailsCard()->email(), QStringLiteral("Unknown"));
}

// The details card lies over the window, not in the list: it follows its
// row while the list scrolls, and goes once the row is scrolled partly out
// of view, or the list is hidden, instead of staying where it was shown.
void TestCalendarViews::detailsCardGoesWhenTheRowScrollsAway_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : { "en", "de", "ja" })
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestCalendarViews::detailsCardGoesWhenTheRowScrollsAway()
{
    QFETCH(QString, language);
    const Catalogue catalogue(language);
    QVERIFY2(catalogue.loaded, qPrintable(language));
    Store store;
    QWidget window;
    window.resize(420, 300);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 60, 0, 0);
    auto* list = new QScrollArea(&window);
    list->setWidgetResizable(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 40, 0, 0);
    auto* row = new CalendarEventTaskRow(
        makeEvent("Standup", "Work", std::nullopt), AppTheme::named(QStringLiteral("System")), store.hidden, {});
    rows->addWidget(row);
    auto* filler = new QWidget;
    filler->setFixedHeight(900);
    rows->addWidget(filler);
    list->setWidget(content);
    column->addWidget(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    hover(row);
    animations::finish(row);
    QPointer<EventDetailsCard> card = row->detailsCard();
    QVERIFY(card);
    const QPoint shown = card->pos();
    // A little: the row is still wholly in view, and the card goes with it.
    list->verticalScrollBar()->setValue(20);
    QCOMPARE(row->detailsCard(), card.data());
    QCOMPARE(card->pos(), shown - QPoint(0, 20));
    QVERIFY(QDir().mkpath(QStringLiteral("artifacts")));
    QVERIFY(window.grab().save(QStringLiteral("artifacts/event-details-scrolled-%1.png").arg(language)));
    // Further: the row's top leaves the view, and the card goes.
    list->verticalScrollBar()->setValue(60);
    QVERIFY(!row->detailsCard());
    QVERIFY(!row->isHovering());
    QTRY_VERIFY(!card);

    // Back in view and hovered again, then the list is hidden: gone at once.
    list->verticalScrollBar()->setValue(0);
    hover(row);
    card = row->detailsCard();
    QVERIFY(card);
    list->hide();
    QVERIFY(!row->detailsCard());
    QTRY_VERIFY(!card);
}

void TestCalendarViews::detailsCardLinesFitTheirNames_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<bool>("wraps");
    // A local event names its calendar on both lines.
    QTest::newRow("local event, short calendar name") << "Work Cal"
                                                      << "Work Cal" << false;
    QTest::newRow("short account, short calendar") << "Unknown"
                                                   << "Team" << false;
    QTest::newRow("e-mail, short calendar") << "ada.lovelace@example.com"
                                            << "Work Cal" << false;
    QTest::newRow("long calendar name wraps within the card")
        << "Unknown"
        << "Quarterly planning and review meetings of the whole department" << true;
}

// The details card's lines are as wide as their names, up to the card's
// limit: a short name stays on one line, a long one wraps inside the card.
void TestCalendarViews::detailsCardLinesFitTheirNames()
{
    QFETCH(QString, email);
    QFETCH(QString, calendar);
    QFETCH(bool, wraps);
    QWidget window;
    window.resize(420, 300);
    auto* card = new EventDetailsCard(email, calendar, &window);
    card->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    card->show();
    const auto label = [card](const QString& text) -> const QLabel* {
        for (const QLabel* label : card->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    };
    const auto lines = [](const QLabel* label) {
        const int spacing = QFontMetrics(label->font()).lineSpacing();
        return (label->height() + spacing / 2) / spacing;
    };
    QVERIFY(label(email) && label(calendar));
    QCOMPARE(lines(label(email)), 1);
    if (wraps) {
        // Over the whole width the card allows, not a narrow part of it.
        QVERIFY(lines(label(calendar)) > 1);
        QVERIFY(label(calendar)->width() >= 260 - 19 - 2);
    } else {
        QCOMPARE(lines(label(calendar)), 1);
    }
    // Every line inside the card, which stays within its limit.
    QVERIFY(card->width() <= 260 + 2 * 24);
    for (const QLabel* label : card->findChildren<QLabel*>())
        QVERIFY(card->rect().contains(label->geometry()));
}

void TestCalendarViews::hoverShowsDetailsAndHide()
{
    Store store;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* row = new CalendarEventTaskRow(
        makeEvent("Standup", std::nullopt, "#3A87AD"), AppTheme::named(QStringLiteral("System")), store.hidden, {});
    column->addWidget(row);
    column->addStretch(1);
    window.resize(420, 260);
    window.show();

    QVERIFY(!row->detailsCard());
    QVERIFY(!row->hideButton()->isVisible());
    hover(row);
    QVERIFY(row->isHovering());
    QVERIFY(row->hideButton()->isVisible());
    QCOMPARE(row->hideButton()->toolTip(), QStringLiteral("Hide this item"));
    EventDetailsCard* details = row->detailsCard();
    QVERIFY(details && details->isVisible());
    // Both come in together over 0.13 s: clear and small at first, whole at the end.
    const auto opacity
        = [](QWidget* w) { return qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect())->opacity(); };
    QCOMPARE(animations::named(row, QStringLiteral("eventRowHover"))->duration(), 130);
    animations::stepTo(row, 0);
    QCOMPARE(row->hideButton()->appearance(), 0.0);
    QCOMPARE(opacity(details), 0.0);
    animations::finish(row);
    QCOMPARE(row->hideButton()->appearance(), 1.0);
    QCOMPARE(opacity(details), 1.0);
    // No provider to ask: "Unknown".
    QCOMPARE(details->email(), QStringLiteral("Unknown"));
    QCOMPARE(details->calendarName(), QStringLiteral("Unknown Calendar"));
    // Below the row's top, over what follows it.
    QCOMPARE(details->parentWidget(), &window);
    QVERIFY(details->geometry().top() > row->geometry().top());

    leave(row);
    QVERIFY(!row->isHovering());
    QVERIFY(!row->detailsCard());
    // Leaving, they fade out before they go.
    animations::stepTo(row, 65);
    QCOMPARE(row->leavingDetailsCard(), details);
    QVERIFY(row->hideButton()->isVisible());
    QVERIFY(row->hideButton()->appearance() > 0.0 && row->hideButton()->appearance() < 1.0);
    animations::finish(row);
    QVERIFY(!row->leavingDetailsCard());
    QVERIFY(!row->hideButton()->isVisible());
    hover(row);
    QVERIFY(row->detailsCard());
    // Back before the fade ends: the same card comes back, no second one.
    leave(row);
    animations::stepTo(row, 30);
    details = row->leavingDetailsCard();
    hover(row);
    QCOMPARE(row->detailsCard(), details);
    QVERIFY(!row->leavingDetailsCard());
    const QList<EventDetailsCard*> cards = window.findChildren<EventDetailsCard*>();
    QCOMPARE(std::count_if(cards.begin(), cards.end(), [](QWidget* c) { return c->isVisible(); }), 1);
}

void TestCalendarViews::hideTwiceStoresOnce()
{
    Store store;
    const GoogleCalendarEvent shown = makeEvent("Standup", "Work", std::nullopt);
    // Two rows of one event: the second hide changes nothing and writes nothing.
    CalendarEventTaskRow first(shown, AppTheme::named(QStringLiteral("System")), store.hidden, {});
    CalendarEventTaskRow second(shown, AppTheme::named(QStringLiteral("System")), store.hidden, {});
    first.show();
    second.show();
    hover(&first);
    hover(&second);
    QSignalSpy changed(&store.hidden, &HiddenEventsStore::itemsChanged);
    QTest::mouseClick(first.hideButton(), Qt::LeftButton);
    QSignalSpy writes(&store.defaults, &Defaults::changed);
    QTest::mouseClick(second.hideButton(), Qt::LeftButton);
    QTest::mouseClick(first.hideButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(store.hidden.items().size(), 1);
}

void TestCalendarViews::hiddenItemsCard()
{
    Store store;
    bool showing = true;
    HiddenItemsCardView card(
        [&showing](bool on) { showing = on; }, 420, 520, AppTheme::named(QStringLiteral("System")), store.hidden);
    card.show();
    QVERIFY(card.showsEmptyState());
    QVERIFY(!card.unhideAllButton()->isVisible());

    store.hidden.hide(HiddenItem { "apple-1", "Standup", "Work", "9:00 AM – 9:15 AM" });
    store.hidden.hide(HiddenItem { "todo-7", "Taxes", "Notion", "No due date" });
    QVERIFY(!card.showsEmptyState());
    QVERIFY(card.unhideAllButton()->isVisible());
    QCOMPARE(rowNames(card), QStringList({ "Standup", "Taxes" }));

    // Unhide on a row removes that entry at once.
    auto* unhide = card.rows().first()->findChild<QAbstractButton*>(QStringLiteral("UnhideButton"));
    QTest::mouseClick(unhide, Qt::LeftButton);
    QCOMPARE(store.hidden.items().size(), 1);
    QCOMPARE(rowNames(card), QStringList({ "Taxes" }));

    // Unhide All, without asking: the empty state, and the button leaves.
    QTest::mouseClick(card.unhideAllButton(), Qt::LeftButton);
    QVERIFY(store.hidden.items().isEmpty());
    QVERIFY(card.showsEmptyState());
    QVERIFY(!card.unhideAllButton()->isVisible());

    QTest::mouseClick(card.backButton(), Qt::LeftButton);
    QVERIFY(!showing);
    showing = true;
    QTest::mouseClick(card.closeButton(), Qt::LeftButton);
    QVERIFY(!showing);
}

void TestCalendarViews::hiddenItemsRows_data()
{
    QTest::addColumn<HiddenItem>("item");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("line");

    QTest::newRow("event: source · subtitle")
        << HiddenItem { "apple-1", "Standup", "Work", "9:00 AM – 9:15 AM" } << "calendar"
        << "Work · 9:00 AM – 9:15 AM";
    QTest::newRow("to-do") << HiddenItem { "todo-7", "Taxes", "Notion", "No due date" } << "note.text"
                           << "Notion · No due date";
    QTest::newRow("older form: id as name, empty line") << HiddenItem { "apple-9", "apple-9", "", "" } << "calendar"
                                                        << "";
    QTest::newRow("source without subtitle: no dot") << HiddenItem { "a", "A", "Work", "" } << "calendar"
                                                     << "Work";
    QTest::newRow("subtitle without source: no dot") << HiddenItem { "b", "B", "", "9:00 AM" } << "calendar"
                                                     << "9:00 AM";
}

void TestCalendarViews::hiddenItemsRows()
{
    QFETCH(HiddenItem, item);
    QFETCH(QString, icon);
    QFETCH(QString, line);

    Store store;
    store.hidden.hide(item);
    HiddenItemsCardView card([](bool) {}, 420, 520, AppTheme::named(QStringLiteral("System")), store.hidden);
    card.show();
    QCOMPARE(card.rows().size(), 1);
    QWidget* row = card.rows().first();
    QVERIFY(row->findChild<QWidget*>(icon));
    QCOMPARE(secondLine(row), line);
}

// A calendar event hidden without title and calendar name is stored in
// English; the card shows those two words in the interface language. An
// event's own title and calendar name show as they are, also when they read
// like those words.
void TestCalendarViews::hiddenItemsCardShowsFallbacksInTheLanguage_data()
{
    QTest::addColumn<std::optional<QString>>("summary");
    QTest::addColumn<std::optional<QString>>("calendarName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("no title, no calendar name")
        << std::optional<QString>() << std::optional<QString>() << QStringLiteral("Kalendertermin")
        << QStringLiteral("Kalender · 2:00 PM – 3:30 PM");
    QTest::newRow("a calendar named Calendar, an event titled Calendar Event")
        << std::optional<QString>(QStringLiteral("Calendar Event"))
        << std::optional<QString>(QStringLiteral("Calendar")) << QStringLiteral("Calendar Event")
        << QStringLiteral("Calendar · 2:00 PM – 3:30 PM");
}

void TestCalendarViews::hiddenItemsCardShowsFallbacksInTheLanguage()
{
    QTranslator german;
    QVERIFY2(german.load(QStringLiteral(QUORENT_GERMAN_QM)), QUORENT_GERMAN_QM);
    QVERIFY(QCoreApplication::installTranslator(&german));
    QFETCH(std::optional<QString>, summary);
    QFETCH(std::optional<QString>, calendarName);
    QFETCH(QString, name);
    QFETCH(QString, line);
    Store store;
    store.hidden.hide(eventrow::hiddenItem(makeEvent(summary, calendarName, std::nullopt)));
    HiddenItemsCardView card([](bool) {}, 420, 520, AppTheme::named(QStringLiteral("System")), store.hidden);
    card.show();
    const QStringList names = rowNames(card);
    const QString shownLine = secondLine(card.rows().first());
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(store.hidden.items().first().name, QStringLiteral("Calendar Event"));
    QCOMPARE(names, QStringList { name });
    QCOMPARE(shownLine, line);
}

namespace {

// Monday 2 March 2026, 10:00 local time.
const QDateTime kTodoNow(QDate(2026, 3, 2), QTime(10, 0));

NotionTodo makeTodo(const QDateTime& due, std::optional<QString> url = std::nullopt)
{
    NotionTodo todo { QStringLiteral("abc"), QStringLiteral("Plan the week"), std::nullopt, std::move(url) };
    if (due.isValid())
        todo.dueDate = due;
    return todo;
}

} // namespace

void TestCalendarViews::todoRowDue_data()
{
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("subtitle");

    const QDate today = kTodoNow.date();
    QTest::newRow("today, already passed")
        << QDateTime(today, QTime(9, 5)) << "Today 9:05 AM" << true << "Today 9:05 AM";
    QTest::newRow("later today") << QDateTime(today, QTime(15, 30)) << "Today 3:30 PM" << false << "Today 3:30 PM";
    QTest::newRow("midnight today") << QDateTime(today, QTime(0, 0)) << "Today 12:00 AM" << true << "Today 12:00 AM";
    QTest::newRow("tomorrow evening") << QDateTime(today.addDays(1), QTime(18, 0)) << "Tomorrow 6:00 PM" << false
                                      << "Tomorrow 6:00 PM";
    QTest::newRow("yesterday: date only")
        << QDateTime(today.addDays(-1), QTime(18, 0)) << "Sun, Mar 1" << true << "Sun, Mar 1";
    QTest::newRow("last year: no year") << QDateTime(QDate(2025, 3, 3), QTime(12, 0)) << "Mon, Mar 3" << true
                                        << "Mon, Mar 3";
    QTest::newRow("next week") << QDateTime(today.addDays(8), QTime(9, 0)) << "Tue, Mar 10" << false << "Tue, Mar 10";
    QTest::newRow("no due date") << QDateTime() << "No due date" << false << "No due date";
    // A UTC value due at 09:05 local time reads in local time.
    QTest::newRow("due in UTC") << QDateTime(today, QTime(9, 5)).toUTC() << "Today 9:05 AM" << true << "Today 9:05 AM";
}

void TestCalendarViews::todoRowDue()
{
    QFETCH(QDateTime, due);
    QFETCH(QString, text);
    QFETCH(bool, red);
    QFETCH(QString, subtitle);

    Store store;
    ManualClock clock(kTodoNow);
    const AppTheme theme = AppTheme::named(QStringLiteral("System"));
    {
        NotionTodoRow on12(makeTodo(due), theme, store.hidden, &clock);
        QCOMPARE(on12.dueLabelText(), text);
    }
    // The row follows the 24-hour clock; what hiding stores does not.
    settings::use24HourClock.write(store.defaults, true);
    NotionTodoRow row(makeTodo(due), theme, store.hidden, &clock);
    QCOMPARE(row.dueLabelText(), clockForms(text));
    QCOMPARE(row.dueColor() != theme.secondary, red);

    row.show();
    hover(&row);
    QTest::mouseClick(row.hideButton(), Qt::LeftButton);
    const HiddenItem stored { "todo-abc", "Plan the week", "Notion", subtitle };
    QCOMPARE(store.hidden.items(), QList<HiddenItem> { stored });
}

// The stored entry is data: a German desktop stores what an English one does.
void TestCalendarViews::hiddenTodoIsStoredInEnglish()
{
    QFETCH(QDateTime, due);
    QFETCH(QString, subtitle);

    QTranslator german;
    QVERIFY2(german.load(QStringLiteral(QUORENT_GERMAN_QM)), QUORENT_GERMAN_QM);
    QVERIFY(QCoreApplication::installTranslator(&german));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const HiddenItem item = NotionTodoRow::hiddenItem(makeTodo(due), kTodoNow);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(item, (HiddenItem { "todo-abc", "Plan the week", "Notion", subtitle }));
}

void TestCalendarViews::todoRowLink_data()
{
    QTest::addColumn<QString>("pageURL");
    QTest::addColumn<QString>("opened");

    QTest::newRow("absent") << QString() << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("no address") << "Plan the week" << QString();
    QTest::newRow("script") << "javascript:alert(1)" << QString();
    QTest::newRow("local file") << "file:///etc/passwd" << QString();
    QTest::newRow("other scheme") << "notion://www.notion.so/abc" << QString();
    QTest::newRow("no host") << "https://" << QString();
    QTest::newRow("https page") << "https://www.notion.so/Plan-abc"
                                << "https://www.notion.so/Plan-abc";
    QTest::newRow("http page") << "http://notion.example/page"
                               << "http://notion.example/page";
}

void TestCalendarViews::todoRowLink()
{
    QFETCH(QString, pageURL);
    QFETCH(QString, opened);

    Store store;
    ManualClock clock(kTodoNow);
    std::optional<QString> url;
    if (!pageURL.isNull())
        url = pageURL;
    NotionTodoRow row(makeTodo(QDateTime(), url), AppTheme::named(QStringLiteral("System")), store.hidden, &clock);
    QStringList calls;
    row.setUrlOpener([&calls](const QUrl& target) { calls << target.toString(); });
    row.show();
    if (opened.isEmpty()) {
        QVERIFY(!row.openButton());
        return;
    }
    // There without hovering; a click opens the page and hides nothing.
    QVERIFY(row.openButton() && row.openButton()->isVisible());
    QVERIFY(!row.hideButton()->isVisible());
    QCOMPARE(row.openButton()->toolTip(), QStringLiteral("Open in Notion"));
    QTest::mouseClick(row.openButton(), Qt::LeftButton);
    QCOMPARE(calls, QStringList { opened });
    QVERIFY(store.hidden.items().isEmpty());
}

void TestCalendarViews::todoRowHideTwiceStoresOnce()
{
    Store store;
    ManualClock clock(kTodoNow);
    const AppTheme theme = AppTheme::named(QStringLiteral("System"));
    // Two rows of one to-do drawn before the timeline redrew.
    NotionTodoRow first(makeTodo(QDateTime()), theme, store.hidden, &clock);
    NotionTodoRow second(makeTodo(QDateTime()), theme, store.hidden, &clock);
    first.show();
    second.show();
    QVERIFY(!first.hideButton()->isVisible());
    hover(&first);
    hover(&second);
    QVERIFY(first.isHovering() && first.hideButton()->isVisible());
    QCOMPARE(animations::named(&first, QStringLiteral("notionTodoRowHover"))->duration(), 130);
    QTest::mouseClick(first.hideButton(), Qt::LeftButton);
    QSignalSpy writes(&store.defaults, &Defaults::changed);
    QTest::mouseClick(second.hideButton(), Qt::LeftButton);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(store.hidden.items().size(), 1);
    QVERIFY(store.hidden.isHidden(QStringLiteral("todo-abc")));
    leave(&first);
    animations::finish(&first);
    QVERIFY(!first.hideButton()->isVisible());
}

void TestCalendarViews::screenshots()
{
    Store store;
    const AppTheme theme = AppTheme::named(QStringLiteral("System"));
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, theme.background);
    window.setPalette(palette);
    auto* column = new QVBoxLayout(&window);
    auto* row = new CalendarEventTaskRow(makeEvent("Design review", "Work", "#3A87AD"), theme, store.hidden, {});
    column->addWidget(row);
    column->addWidget(new CalendarEventTaskRow(
        makeEvent("Dentist", "misc", std::nullopt, QTime(16, 0), QTime(17, 0)), theme, store.hidden, {}));
    column->addStretch(1);
    window.resize(440, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    hover(row);
    QVERIFY(window.grab().save(artifactsDir() + QStringLiteral("/event-row-hovered.png")));

    ManualClock clock(kTodoNow);
    NotionTodo longTodo { QStringLiteral("t1"),
        QStringLiteral("<b>Not bold</b> & a long title that must stay on one line however long it runs"),
        QDateTime(kTodoNow.date(), QTime(9, 5)), QStringLiteral("https://www.notion.so/t1") };
    QWidget todos;
    todos.setAutoFillBackground(true);
    todos.setPalette(palette);
    auto* todoColumn = new QVBoxLayout(&todos);
    auto* todoRow = new NotionTodoRow(longTodo, theme, store.hidden, &clock);
    todoColumn->addWidget(todoRow);
    todoColumn->addWidget(
        new NotionTodoRow(makeTodo(QDateTime(kTodoNow.date().addDays(1), QTime(18, 0))), theme, store.hidden, &clock));
    todoColumn->addWidget(new NotionTodoRow(makeTodo(QDateTime()), theme, store.hidden, &clock));
    todoColumn->addStretch(1);
    todos.resize(440, 340);
    todos.show();
    QVERIFY(QTest::qWaitForWindowExposed(&todos));
    hover(todoRow);
    animations::finish(todoRow);
    QVERIFY(todos.grab().save(artifactsDir() + QStringLiteral("/notion-todo-rows.png")));
    // One line, however long the title.
    QVERIFY(todoRow->height() < 120);

    store.hidden.hide(eventrow::hiddenItem(makeEvent("Design review", "Work", "#3A87AD")));
    store.hidden.hide(HiddenItem { "todo-7", "File the quarterly taxes", "Notion", "No due date" });
    store.hidden.hide(HiddenItem { "apple-old", "apple-old", "", "" });
    HiddenItemsCardView card([](bool) {}, 420, 520, theme, store.hidden);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(card.grab().save(artifactsDir() + QStringLiteral("/hidden-items-card.png")));
    store.hidden.unhideAll();
    QVERIFY(card.grab().save(artifactsDir() + QStringLiteral("/hidden-items-card-empty.png")));
}

QTEST_MAIN(TestCalendarViews)
#include "tst_calendarviews.moc"
