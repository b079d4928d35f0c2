// The details card of a hovered calendar event row: where it opens in a
// list with a bottom bar under it, and what it says of an account no
// connected calendar knows, in each language. Pictures go to
// <build>/tests/calendars/views/artifacts.

#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/views/CalendarEventTaskRow.h"
#include "platform/Defaults.h"
#include "support/Animations.h"
#include "support/Catalogue.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The card's own rectangle: its shadow lies outside it.
constexpr int kShadow = 7;

GoogleCalendarEvent event(int n)
{
    const QDate day(2026, 3, 2);
    return GoogleCalendarEvent { QStringLiteral("event-%1").arg(n), QStringLiteral("Standup %1").arg(n),
        QDateTime(day, QTime(9 + n, 0)), QDateTime(day, QTime(9 + n, 30)), QStringLiteral("work"),
        QStringLiteral("Quarterly planning and review meetings of the whole department"), std::nullopt };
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

QRect inWindow(const QWidget* widget) { return { widget->mapTo(widget->window(), QPoint(0, 0)), widget->size() }; }

// A list of event rows over a bottom bar, as the drawer shows them.
struct Drawer {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    HiddenEventsStore hidden { defaults };
    QWidget window;
    QScrollArea* list = new QScrollArea;
    QWidget* footer = new QWidget;
    QList<CalendarEventTaskRow*> rows;

    explicit Drawer(int count)
    {
        window.resize(420, 520);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        list->setWidgetResizable(true);
        list->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* rowsColumn = new QVBoxLayout(content);
        for (int i = 0; i < count; ++i) {
            rows << new CalendarEventTaskRow(event(i), AppTheme::named(QStringLiteral("Light")), hidden, {});
            rowsColumn->addWidget(rows.last());
        }
        rowsColumn->addStretch(1);
        list->setWidget(content);
        column->addWidget(list, 1);
        footer->setObjectName(QStringLiteral("FooterBar"));
        footer->setFixedHeight(64);
        footer->setAutoFillBackground(true);
        column->addWidget(footer);
    }
};

} // namespace

class TestEventDetails : public QObject {
    Q_OBJECT

private slots:
    void cardKeepsOffTheBottomBar_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("scrolled");
        for (const char* language : { "en", "de", "ja" }) {
            QTest::addRow("%s", language) << QString::fromLatin1(language) << false;
            QTest::addRow("%s, scrolled to the end", language) << QString::fromLatin1(language) << true;
        }
    }

    // A row opens its card below its title where the list has room for it
    // there; the last row at the list's end opens it above itself. Neither
    // lies over the bar.
    void cardKeepsOffTheBottomBar()
    {
        QFETCH(QString, language);
        QFETCH(bool, scrolled);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(language));
        Drawer d(scrolled ? 9 : 4);
        d.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        if (scrolled)
            d.list->verticalScrollBar()->setValue(d.list->verticalScrollBar()->maximum());
        // The rows wholly in view, top to bottom.
        QList<CalendarEventTaskRow*> shown;
        const QRect view = inWindow(d.list->viewport());
        for (CalendarEventTaskRow* row : std::as_const(d.rows))
            if (view.contains(inWindow(row)))
                shown << row;
        QVERIFY(shown.size() >= 2);
        const QRect bar = inWindow(d.footer);

        CalendarEventTaskRow* first = shown.first();
        hover(first);
        animations::finish(first);
        QVERIFY(first->detailsCard());
        const QRect firstCard = inWindow(first->detailsCard()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        QVERIFY2(
            firstCard.top() > inWindow(first).top() + first->findChild<QWidget*>("EventTitle")->geometry().bottom(),
            "the card of a row near the top opens below its title");
        leave(first);
        animations::finish(first);

        CalendarEventTaskRow* last = shown.last();
        hover(last);
        animations::finish(last);
        QVERIFY(last->detailsCard());
        const QRect card = inWindow(last->detailsCard()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        QVERIFY(QDir().mkpath(QStringLiteral("artifacts")));
        QVERIFY(d.window.grab().save(QStringLiteral("artifacts/event-details-last-row-%1%2.png")
                                         .arg(language, scrolled ? QStringLiteral("-scrolled") : QString())));
        QVERIFY2(!card.intersects(bar),
            qPrintable(
                QStringLiteral("card at %1..%2 over the bar at %3").arg(card.top()).arg(card.bottom()).arg(bar.top())));
        if (scrolled)
            QVERIFY2(card.bottom() < inWindow(last).top() + 4, "the card of the row at the list's end opens above it");
        else
            QCOMPARE(card.top(), firstCard.top() - inWindow(first).top() + inWindow(last).top());
        QVERIFY(view.contains(card));
    }

    void unknownAccountInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : { "en", "de", "fr", "es", "it", "pt_BR", "nl", "ja", "ko", "zh_Hans" })
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // An event no connected calendar claims: its card says so in the app's language.
    void unknownAccountInTheLanguage()
    {
        QFETCH(QString, language);
        const Catalogue catalogue(language);
        QVERIFY2(catalogue.loaded, qPrintable(language));
        Drawer d(1);
        d.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        hover(d.rows.first());
        QVERIFY(d.rows.first()->detailsCard());
        const QString shown = d.rows.first()->detailsCard()->email();
        QCOMPARE(shown, QCoreApplication::translate("CalendarEventTaskRow", "Unknown"));
        if (language != QLatin1String("en"))
            QVERIFY2(shown != QLatin1String("Unknown"), qPrintable(shown));
    }
};

QTEST_MAIN(TestEventDetails)
#include "tst_eventdetails.moc"
