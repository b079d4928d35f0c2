/*
 * Drives the one-second ticker, the popover, the hint bubble, the toggle, the face button and the
 * wrapping label from code, then reads back their state, geometry or painted pixels. Placement
 * rules are checked as plain arithmetic on made-up rectangles, while behaviour is checked on
 * windows that are shown and waited for first. The ticker runs on a clock moved by hand, so its
 * tests wait for no real time; fades, slides and self-deletion do need the event loop and are
 * polled with the QTRY macros. Tests that need settings keep them in a temporary directory of
 * their own, so nothing carries over from one to the next.
 */
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "support/DrawnText.h"
#include "ui/AppTheme.h"
#include "ui/FaceWidgets.h"
#include "ui/Popover.h"
#include "ui/SecondTicker.h"
#include "ui/SmartTooltipWrapper.h"
#include "ui/ToggleSwitch.h"
#include "ui/WrapLabel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

// QFETCH and addColumn carry values through QVariant, which needs these types declared to the
// meta-type system. The macro has to stand outside any namespace and ahead of the first use in a
// test table.
Q_DECLARE_METATYPE(HintEdge)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// A window with a button in its middle to hang hints on, over settings of its own.
struct AnchorWindow {
    // The order of these members matters: defaults takes its path from dir, and anchor takes
    // window as its parent, so each must follow what it uses. Destruction runs backwards, so the
    // directory goes last, after the settings that live in it.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("d.json")) };
    QWidget window;
    // Owned by the window through Qt's parent link; the plain pointer is only a handle and must
    // not be deleted separately.
    QPushButton* anchor = new QPushButton(QStringLiteral("?"), &window);
    AnchorWindow()
    {
        window.resize(400, 300);
        anchor->setGeometry(180, 150, 28, 28);
    }
    // Gives false when the window isn't exposed in time. Callers wrap it in QVERIFY, because a
    // failed check in here could only leave this function and not the test.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

// Qt Test runs the private slots as tests in the order declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name, which then runs once for
// each row.
class SharedWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    // The one-second ticker.
    void tickerRunsOnlyWhileSubscribed();
    void tickerLandsOnWholeSeconds();

    // The popover.
    void popoverPlacement_data();
    void popoverPlacement();
    void popoverClosesOnOutsideClickOnly();
    void popoverSurvivesModalDialog();
    void popoverClosesOnEscapeOnce();
    void popoverGoesWithItsAnchor();
    void popoverSurface_data();
    void popoverSurface();

    // The hint bubble.
    void hintPlacement_data();
    void hintPlacement();
    void hintShowsAtOnceAndFadesOut();
    void longHintWrapsInsideANarrowWindow_data();
    void longHintWrapsInsideANarrowWindow();
    void shortHintStaysOnOneLine_data();
    void shortHintStaysOnOneLine();
    void hintFollowsStoredTheme();
    void hintFollowsAScrolledAnchor();
    void hintOrNativeTooltipNeverBoth_data();
    void hintOrNativeTooltipNeverBoth();

    void toggleSwitch();
    void faceTrailingSymbolFollowsText_data();
    void faceTrailingSymbolFollowsText();
    void wrapLabelHeldNarrowKeepsItsLines_data();
    void wrapLabelHeldNarrowKeepsItsLines();
};

void SharedWidgetsTest::tickerRunsOnlyWhileSubscribed()
{
    // Declared before the ticker, which is given a reference to it, so the clock is still there
    // when the ticker is destroyed.
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    SecondTicker ticker(clock);
    QVERIFY(!ticker.isRunning());
    QList<QDateTime> a;
    QList<QDateTime> b;
    // On the heap, unlike the second listener, so that it can be deleted halfway through while the
    // ticker is still running.
    auto* first = new QObject;
    QObject second;
    ticker.subscribe(first, [&](const QDateTime& now) { a << now; });
    ticker.subscribe(&second, [&](const QDateTime& now) { b << now; });
    QVERIFY(ticker.isRunning());
    // Subscribing again replaces the callback rather than adding one.
    ticker.subscribe(&second, [&](const QDateTime& now) { b << now; });
    // Two listeners, one of them subscribed twice, still share a single pending timer on the
    // clock.
    QCOMPARE(clock.pendingCount(), 1);

    // One jump of three seconds must deliver three separate ticks, each with its own time, not one
    // tick for the whole jump: the last one recorded reads 9:00:03.
    clock.advanceSecs(3);
    QCOMPARE(a.size(), 3);
    QCOMPARE(b.size(), 3);
    QCOMPARE(a.last(), QDateTime(QDate(2026, 3, 2), QTime(9, 0, 3)));

    delete first; // its lifetime ends its subscription
    clock.advanceSecs(1);
    QCOMPARE(a.size(), 3);
    QCOMPARE(b.size(), 4);
    // With the first listener deleted and the second unsubscribed nobody is left, so the ticker
    // must also take its timer off the clock. A timer left behind would show as a pending count of
    // 1.
    ticker.unsubscribe(&second);
    QVERIFY(!ticker.isRunning());
    QCOMPARE(clock.pendingCount(), 0);
    clock.advanceSecs(5);
    QCOMPARE(b.size(), 4);
}

void SharedWidgetsTest::tickerLandsOnWholeSeconds()
{
    // Starting a quarter of a second past the whole second makes the first wait 750 ms rather than
    // 1000. After 749 ms nothing has come, one more millisecond brings 9:00:01.000, and the next
    // 2000 ms bring :02 and :03, three ticks in all. A ticker that merely counted 1000 ms from the
    // subscription would stay 250 ms off.
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 250)));
    SecondTicker ticker(clock);
    QObject listener;
    QList<QDateTime> ticks;
    ticker.subscribe(&listener, [&](const QDateTime& now) { ticks << now; });
    clock.advance(749);
    QVERIFY(ticks.isEmpty());
    clock.advance(1);
    QCOMPARE(ticks, QList<QDateTime> { QDateTime(QDate(2026, 3, 2), QTime(9, 0, 1)) });
    clock.advance(2000);
    QCOMPARE(ticks.size(), 3);
    QCOMPARE(ticks.last(), QDateTime(QDate(2026, 3, 2), QTime(9, 0, 3)));
}

void SharedWidgetsTest::popoverPlacement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("size");
    // Held as an int, as the enum isn't declared as a meta-type here; the test casts the result
    // the same way.
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("topLeft");

    const QSize size(220, 200);
    // The size includes the shadow's margin on each side, so the expected corners are shifted by m
    // to bring the visible body, not the shadow, to the anchor. In the first row the anchor ends
    // at 100 + 28 = 128, giving x = 128 - m. Its middle is y = 313, as QRect::center rounds down,
    // and half the height of 200 puts the top at 213.
    const int m = Popover::shadowMargin;
    // Screen 0,0 1000x800.
    QTest::newRow("room on the trailing side")
        << QRect(100, 300, 28, 28) << size << int(Popover::Side::trailing) << QPoint(128 - m, 313 - 100);
    // To the right only 1000 - 988 = 12 px are left, so the popover goes to the other side. Its
    // right edge lands at 740 + m + 220 = 960 + m, which lets the shadow overlap the anchor while
    // the body ends at 960.
    QTest::newRow("anchor at the right screen edge flips to leading")
        << QRect(960, 300, 28, 28) << size << int(Popover::Side::leading) << QPoint(960 - 220 + m, 213);
    // Centred on the anchor it would reach far below 800. It is pushed up until the body touches
    // the screen's edge, and only the shadow's m pixels may hang over; the next row is the same at
    // the top, where y becomes -m.
    QTest::newRow("near the bottom: kept on screen")
        << QRect(100, 780, 20, 20) << size << int(Popover::Side::trailing) << QPoint(120 - m, 800 - 200 + m);
    QTest::newRow("near the top: kept on screen")
        << QRect(100, 0, 20, 20) << size << int(Popover::Side::trailing) << QPoint(120 - m, -m);
}

void SharedWidgetsTest::popoverPlacement()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, size);
    QFETCH(int, side);
    QFETCH(QPoint, topLeft);
    // The screen is passed in as a rectangle, so the rows hold whatever screen the test really
    // runs on.
    const Popover::Placement p = Popover::place(anchor, size, QRect(0, 0, 1000, 800));
    QCOMPARE(int(p.side), side);
    QCOMPARE(p.topLeft, topLeft);
    // The arrow points at the anchor's middle whenever the body reaches it.
    const int arrowGlobal = p.topLeft.y() + p.arrowY;
    // arrowY counts from the popover's own top, hence the sum above to get a screen coordinate.
    // The second half of the condition accepts an arrow at its highest place, just below the
    // shadow, the rounded corner and its own length, where it can't go further up to meet the
    // anchor.
    QVERIFY(arrowGlobal >= anchor.top() - 1
        || p.arrowY == Popover::shadowMargin + Popover::cornerRadius + Popover::arrowLength);
}

void SharedWidgetsTest::popoverClosesOnOutsideClickOnly()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* anchor = new QPushButton(QStringLiteral("anchor"));
    auto* other = new QPushButton(QStringLiteral("other"));
    layout->addWidget(anchor);
    layout->addWidget(other);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A QPointer, because the popover deletes itself after closing and the last check needs to see
    // that happen; a plain pointer would be left dangling.
    QPointer<Popover> popover = new Popover(anchor, AppTheme::named(QStringLiteral("Dark")));
    auto* inside = new QPushButton(QStringLiteral("inside"));
    popover->setContent(inside);
    QSignalSpy closed(popover.data(), &Popover::closed);
    popover->open();
    QVERIFY(popover->isVisible());

    // Clicks that must not close it come first, while it is still open. The one outside click then
    // has to account for the whole count of 1.
    QTest::mouseClick(inside, Qt::LeftButton);
    QTest::mouseClick(anchor, Qt::LeftButton); // the anchor's own business
    QVERIFY(popover->isOpen());
    QCOMPARE(closed.count(), 0);

    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!popover->isVisible());
    // The deletion is waited for because it comes after the closing, once the event loop runs;
    // straight after the click the object still exists.
    QTRY_VERIFY(popover.isNull()); // deletes itself
}

void SharedWidgetsTest::popoverSurvivesModalDialog()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* anchor = new QPushButton(QStringLiteral("anchor"));
    auto* other = new QPushButton(QStringLiteral("other"));
    layout->addWidget(anchor);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QPointer<Popover> popover = new Popover(anchor, AppTheme::named(QStringLiteral("Light")));
    auto* content = new QLabel(QStringLiteral("content"));
    popover->setContent(content);
    QSignalSpy closed(popover.data(), &Popover::closed);
    popover->open();

    // A file chooser opened from the content: modal, a child of the popover.
    auto* dialog = new QDialog(content);
    // Connected to nothing, so clicking it leaves the dialog up and the next click is still made
    // with a modal dialog open.
    auto* ok = new QPushButton(QStringLiteral("ok"), dialog);
    dialog->setModal(true);
    // open() returns at once, where exec() would hold the test in a loop of its own until the
    // dialog closed.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(other, Qt::LeftButton); // blocked by the dialog
    QCOMPARE(closed.count(), 0);
    QVERIFY(popover->isOpen());

    dialog->close();
    // The dialog has to be gone as the active modal widget before the next part, or it would still
    // be in the way of the later clicks.
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // A modal dialog that is nobody's child (a platform file chooser):
    // clicks inside it do not close the popover either.
    QDialog chooser;
    // Set before show(), since changing the modality of a window already visible has no effect.
    chooser.setWindowModality(Qt::ApplicationModal);
    auto* choose = new QPushButton(QStringLiteral("choose"), &chooser);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QTest::mouseClick(choose, Qt::LeftButton);
    QCOMPARE(closed.count(), 0);
    chooser.close();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The same click that did nothing under the first dialog now closes the popover. This shows
    // that the dialog held it off, and that the popover goes on watching for outside clicks after
    // both dialogs.
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
}

void SharedWidgetsTest::popoverClosesOnEscapeOnce()
{
    QWidget window;
    auto* anchor = new QPushButton(QStringLiteral("anchor"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* popover = new Popover(anchor, AppTheme::named(QStringLiteral("Nord")));
    auto* content = new QPushButton(QStringLiteral("x"));
    popover->setContent(content);
    QSignalSpy closed(popover, &Popover::closed);
    popover->open();
    // The key is sent to the content, not to the popover, so Escape has to work while a child
    // widget has the focus.
    QTest::keyClick(content, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    // Closing again, however it comes, sends nothing more.
    popover->dismiss();
    popover->close();
    QCOMPARE(closed.count(), 1);
}

void SharedWidgetsTest::popoverGoesWithItsAnchor()
{
    QWidget window;
    auto* anchor = new QPushButton(QStringLiteral("anchor"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* first = new Popover(anchor, AppTheme::named(QStringLiteral("Light")));
    first->setContent(new QLabel(QStringLiteral("x")));
    QSignalSpy firstClosed(first, &Popover::closed);
    first->open();
    // Hiding the window only hides the anchor along with it; the popover must close without any
    // click or key, and before hide() returns, as the count is read straight away.
    window.hide(); // the drawer slides away
    QCOMPARE(firstClosed.count(), 1);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* second = new Popover(anchor, AppTheme::named(QStringLiteral("Light")));
    second->setContent(new QLabel(QStringLiteral("y")));
    QSignalSpy secondClosed(second, &Popover::closed);
    second->open();
    // Harder than hiding, as the anchor is now destroyed while the popover still refers to it.
    // Deleting a child also takes it out of its window, so the window won't delete it a second
    // time.
    delete anchor; // its row was rebuilt away
    QCOMPARE(secondClosed.count(), 1);
}

void SharedWidgetsTest::hintPlacement_data()
{
    QTest::addColumn<QRectF>("anchor");
    QTest::addColumn<bool>("hasWindow");
    QTest::addColumn<HintEdge>("requested");
    QTest::addColumn<HintEdge>("edge");
    // The shift rows work with a bubble 160 wide, 80 on each side of the anchor's middle, kept 8
    // px inside the window. For the anchor at x 450 the middle is 460 and the right end 540, but
    // the limit is 500 - 8 = 492, so the shift is -48. For the one at x 110 the left end is 40 and
    // the limit 108, so it is +68.
    QTest::addColumn<qreal>("shift");

    // Window 100,100 to 500,700.
    QTest::newRow("bottom with room stays below")
        << QRectF(280, 300, 28, 28) << true << HintEdge::bottom << HintEdge::bottom << 0.0;
    // The anchor ends at 617 + 28 = 645, leaving 700 - 645 = 55 px below it. The row after has 56
    // and stays, so the limit itself counts as enough room; the two rows for the top edge check
    // the same limit from above.
    QTest::newRow("bottom 55 above the window's bottom flips up")
        << QRectF(280, 617, 28, 28) << true << HintEdge::bottom << HintEdge::top << 0.0;
    QTest::newRow("bottom exactly 56 above stays below")
        << QRectF(280, 616, 28, 28) << true << HintEdge::bottom << HintEdge::bottom << 0.0;
    QTest::newRow("top 55 below the window's top flips down")
        << QRectF(280, 155, 28, 28) << true << HintEdge::top << HintEdge::bottom << 0.0;
    QTest::newRow("top exactly 56 below stays above")
        << QRectF(280, 156, 28, 28) << true << HintEdge::top << HintEdge::top << 0.0;
    QTest::newRow("near the right edge moves left")
        << QRectF(450, 300, 20, 28) << true << HintEdge::top << HintEdge::top << qreal(492 - (460 + 80));
    QTest::newRow("near the left edge moves right")
        << QRectF(110, 300, 20, 28) << true << HintEdge::top << HintEdge::top << qreal(108 - (120 - 80));
    // This anchor would be flipped and shifted if measured against the window of the other rows:
    // it starts 1 px below the top and lies close to the right edge. Without a window there is
    // nothing to measure against, so the request stands.
    QTest::newRow("no window keeps the edge, no shift")
        << QRectF(480, 101, 20, 28) << false << HintEdge::top << HintEdge::top << 0.0;
    // Only top and bottom flip. The anchor's bottom, at 718, is already past the window's 700, and
    // the leading edge is kept all the same.
    QTest::newRow("leading is left as asked")
        << QRectF(280, 690, 28, 28) << true << HintEdge::leading << HintEdge::leading << 0.0;
}

void SharedWidgetsTest::hintPlacement()
{
    QFETCH(QRectF, anchor);
    QFETCH(bool, hasWindow);
    QFETCH(HintEdge, requested);
    QFETCH(HintEdge, edge);
    QFETCH(qreal, shift);
    const std::optional<QRectF> window = hasWindow ? std::optional<QRectF>(QRectF(100, 100, 400, 600)) : std::nullopt;
    const HintPlacement placement = placeHint(anchor, window, requested);
    QCOMPARE(placement.edge, edge);
    QCOMPARE(placement.shift, shift);
}

void SharedWidgetsTest::hintShowsAtOnceAndFadesOut()
{
    AnchorWindow w;
    QVERIFY(w.show());

    // Declared after the window and settings it is given, so it is destroyed before them; the
    // other hint tests keep the same order.
    SmartTooltipWrapper hint(
        w.anchor, QStringLiteral("A rather long hint that stays on one line"), HintEdge::top, w.defaults);
    QVERIFY(!hint.bubble());
    hint.setShow(true);
    QVERIFY(hint.bubble());
    QVERIFY(hint.bubble()->isVisible());
    // Read with no event loop run since setShow, so the bubble must appear at full opacity at once
    // rather than fade in.
    QCOMPARE(hint.bubble()->opacity(), 1.0);
    // Wider than the anchor, one line, above it, never taking the pointer.
    const QSize bubble = hint.bubble()->bubbleSize();
    QVERIFY(bubble.width() > 160);
    QVERIFY(bubble.height() < 30);
    // The widget is larger than the visible bubble by the shadow's margin on each side. Taking it
    // off gives the frame that can be compared with the anchor's top at 150; both are in the
    // window's coordinates.
    const QRect frame = hint.bubble()->geometry().marginsRemoved(QMargins(
        HintBubble::shadowMargin, HintBubble::shadowMargin, HintBubble::shadowMargin, HintBubble::shadowMargin));
    QCOMPARE(frame.top(), 150 - SmartTooltipWrapper::verticalOffset);
    QVERIFY(hint.bubble()->testAttribute(Qt::WA_TransparentForMouseEvents));

    hint.setShow(false);
    QVERIFY(hint.bubble()); // still fading
    // The bubble goes only when the fade is over, and the fade needs the event loop, so this is
    // polled.
    QTRY_VERIFY(!hint.bubble());
}

// A long hint at the edge of a narrow window (the docked drawer) wraps and
// stays inside it, growing away from its anchor.
void SharedWidgetsTest::longHintWrapsInsideANarrowWindow_data()
{
    // In a window 360 wide the 36 px anchor ends 4 px from the right edge when placed at 320, and
    // starts 4 px from the left edge when placed at 4. A bubble merely centred on it would hang
    // out of the window either way.
    QTest::addColumn<int>("anchorX");
    QTest::addColumn<HintEdge>("edge");
    QTest::newRow("at the right edge, below") << 320 << HintEdge::bottom;
    QTest::newRow("at the left edge, above") << 4 << HintEdge::top;
}

void SharedWidgetsTest::longHintWrapsInsideANarrowWindow()
{
    QFETCH(int, anchorX);
    QFETCH(HintEdge, edge);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    QWidget window;
    window.resize(360, 400);
    auto* anchor = new QPushButton(QStringLiteral("?"), &window);
    anchor->setGeometry(anchorX, 180, 36, 36);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString text
        = QStringLiteral("Calendar refresh failed: Google Calendar answered with error 500. Try again later.");
    SmartTooltipWrapper hint(anchor, text, edge, defaults);
    hint.setShow(true);
    HintBubble* bubble = hint.bubble();
    QVERIFY(bubble);
    QCOMPARE(bubble->text(), text);
    const QRect frame = bubble->geometry().marginsRemoved(QMargins(
        HintBubble::shadowMargin, HintBubble::shadowMargin, HintBubble::shadowMargin, HintBubble::shadowMargin));
    // QRect::right() is the last column inside the rectangle, left + width - 1, so it has to be
    // strictly less than the window's width.
    QVERIFY2(frame.left() >= 0 && frame.right() < window.width(),
        qPrintable(QStringLiteral("%1..%2 in %3").arg(frame.left()).arg(frame.right()).arg(window.width())));
    QVERIFY(frame.height() > bubble->oneLineHeight());
    // Every line inside the bubble, none cut off.
    QVERIFY(drawnLineCount(bubble) > 1);
    const QStringList outside = textsOutside(bubble, bubble->bubbleRect());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    // Clear of the anchor, on the side asked for.
    if (edge == HintEdge::bottom)
        QVERIFY(frame.top() > anchor->geometry().bottom());
    else
        QVERIFY(frame.bottom() < anchor->geometry().top());
    // One row is enough for a picture to look at. The directory is made first because saving an
    // image doesn't create missing folders.
    if (QTest::currentDataTag() == QByteArrayLiteral("at the right edge, below")) {
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts"));
        QVERIFY(window.grab().save(
            QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/hint-wraps-in-narrow-window.png")));
    }
}

// The drawer's short hints, in a window wide enough for them: one line, in
// a bubble of one line's height, drawn whole.
void SharedWidgetsTest::shortHintStaysOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : { "New Task", "Select Tasks", "List View", "Grid View", "Settings", "AI Delegate",
             "Refreshing calendars\u2026", "Quick Task", "Refresh Calendar", "Detach Window" })
        QTest::newRow(text) << QString::fromUtf8(text);
}

void SharedWidgetsTest::shortHintStaysOnOneLine()
{
    QFETCH(QString, text);
    AnchorWindow w;
    QVERIFY(w.show());
    SmartTooltipWrapper hint(w.anchor, text, HintEdge::top, w.defaults);
    hint.setShow(true);
    HintBubble* bubble = hint.bubble();
    QVERIFY(bubble);
    // Exact equality, so a bubble that reserved room for a second line would fail even if the text
    // were drawn on one.
    QCOMPARE(bubble->bubbleSize().height(), bubble->oneLineHeight());
    QCOMPARE(drawnLineCount(bubble), 1);
    const QStringList outside = textsOutside(bubble, bubble->bubbleRect());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
}

void SharedWidgetsTest::hintFollowsStoredTheme()
{
    AnchorWindow w;
    Defaults& defaults = w.defaults;
    defaults.set(settings::selectedTheme.key(), QStringLiteral("Dark"));
    QVERIFY(w.show());
    SmartTooltipWrapper hint(w.anchor, QStringLiteral("Hint"), HintEdge::bottom, defaults);
    hint.setShow(true);

    // Grabs the bubble afresh on each call and reads a point 3 px inside the card's left edge at
    // half its height, clear of the shadow and the rounded corners.
    auto cardPixel = [&] {
        const QImage img = hint.bubble()->grab().toImage();
        const int y = HintBubble::shadowMargin + hint.bubble()->bubbleSize().height() / 2;
        return QColor(img.pixel(HintBubble::shadowMargin + 3, y * img.height() / hint.bubble()->height()));
    };
    QCOMPARE(cardPixel().rgb(), AppTheme::named(QStringLiteral("Dark")).card.rgb());
    // Whatever the surrounding view uses, a change of the setting recolours it.
    defaults.set(settings::selectedTheme.key(), QStringLiteral("Solarized Light"));
    // No event loop runs between the change of the setting and this grab, so the bubble has to
    // take up the new theme during set() itself.
    QCOMPARE(cardPixel().rgb(), AppTheme::named(QStringLiteral("Solarized Light")).card.rgb());
}

void SharedWidgetsTest::hintFollowsAScrolledAnchor()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    QWidget window;
    window.resize(400, 300);
    // The anchor sits in a list that scrolls: its parent moves, it does not.
    auto* list = new QWidget(&window);
    // Taller than the window, as a scrolled list is. Moving it changes the anchor's place in the
    // window but not the anchor's own geometry, so the anchor itself gets no move event.
    list->setGeometry(0, 0, 400, 600);
    auto* anchor = new QPushButton(QStringLiteral("?"), list);
    anchor->setGeometry(180, 150, 28, 28);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SmartTooltipWrapper hint(anchor, QStringLiteral("Notes"), HintEdge::top, defaults);
    hint.setShow(true);
    const QPoint before = hint.bubble()->pos();
    // The anchor's top goes from 150 to 90, still beyond the 56 px a top hint needs, so the bubble
    // just moves along by 60. At -120 the top is at 30, too little, and the hint flips.
    list->move(0, -60);
    QCOMPARE(hint.bubble()->pos(), before - QPoint(0, 60));
    // Scrolled up against the window's top, it flips below the anchor.
    list->move(0, -120);
    QCOMPARE(hint.placement().edge, HintEdge::bottom);
    // A narrower window slides it back inside.
    list->move(0, 0);
    // The anchor's middle is at 180 + 14 = 194. With 80 px on each side the bubble would reach
    // 274, past the 212 that a window 220 wide allows, hence a shift to the left.
    window.resize(220, 300);
    QVERIFY(hint.placement().shift < 0);
    hint.setShow(false);
    QTRY_VERIFY(!hint.bubble());
    // Once gone, the list's moves no longer reach the wrapper.
    list->move(0, -30);
    QVERIFY(!hint.bubble());
}

void SharedWidgetsTest::popoverSurface_data()
{
    QTest::addColumn<std::optional<bool>>("compositing");
    QTest::addColumn<int>("surface");
    QTest::newRow("X11 with a compositor: translucent, with a shadow")
        << std::optional<bool>(true) << int(Popover::Surface::translucent);
    QTest::newRow("X11 without one: an opaque card") << std::optional<bool>(false) << int(Popover::Surface::opaqueCard);
    // An empty optional means there is no X11 to ask, which is a different answer from X11 saying
    // false.
    QTest::newRow("not X11: always composited") << std::optional<bool>() << int(Popover::Surface::translucent);
}

void SharedWidgetsTest::popoverSurface()
{
    QFETCH(std::optional<bool>, compositing);
    QFETCH(int, surface);
    // The choice depends only on the value passed in, so all three cases can be checked on
    // whichever platform runs the test.
    QCOMPARE(int(Popover::surfaceFor(compositing)), surface);
}

void SharedWidgetsTest::hintOrNativeTooltipNeverBoth_data()
{
    QTest::addColumn<bool>("bubble");
    QTest::addColumn<QString>("native");
    QTest::newRow("hint bubble up: no native tooltip") << true << "";
    QTest::newRow("hints off: the native tooltip") << false << "Settings";
}

void SharedWidgetsTest::hintOrNativeTooltipNeverBoth()
{
    QFETCH(bool, bubble);
    QFETCH(QString, native);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    QWidget window;
    window.resize(400, 300);
    auto* anchor = new QPushButton(QStringLiteral("?"), &window);
    anchor->setGeometry(180, 150, 28, 28);
    anchor->setToolTip(QStringLiteral("Settings"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SmartTooltipWrapper hint(anchor, QStringLiteral("Settings"), HintEdge::top, defaults);
    hint.setShow(bubble);

    // What the pointer resting on the control asks for.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), anchor->mapToGlobal(QPoint(5, 5)));
    // Sent straight to the control, so the test needn't wait for the delay before a tooltip or
    // move a real pointer.
    QApplication::sendEvent(anchor, &help);
    // A tooltip that isn't visible counts as empty text, so that one column can describe both
    // outcomes.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), native);
    QCOMPARE(hint.bubble() != nullptr, bubble);
    // Qt's tooltip belongs to the whole application, so it is dismissed here rather than left up
    // for the tests that follow.
    QToolTip::hideText();
}

void SharedWidgetsTest::toggleSwitch()
{
    ToggleSwitch toggle(AppTheme::named(QStringLiteral("Light")));
    // The toggle is never laid out or shown, so it is given its size by hand; the click below
    // lands in the middle of that size.
    toggle.resize(toggle.sizeHint());
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    toggle.setChecked(true); // from code: no slide
    QCOMPARE(toggle.knobPosition(), 1.0);
    QCOMPARE(toggled.count(), 1);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(!toggle.isChecked());
    QCOMPARE(toggled.count(), 2);
    // A click slides the knob, so unlike after setChecked the position is polled. The checked
    // state and the signal don't wait for the slide and are compared at once.
    QTRY_COMPARE(toggle.knobPosition(), 0.0);
}

void SharedWidgetsTest::faceTrailingSymbolFollowsText_data()
{
    // A menu label with a chevron after its text, at its own size or wider.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("extraWidth");
    QTest::newRow("short label") << "Day" << 5 << 0;
    QTest::newRow("long label") << "Month" << 5 << 0;
    QTest::newRow("wider than its content") << "Week" << 5 << 40;
    QTest::newRow("wide spacing") << "List" << 12 << 0;
}

void SharedWidgetsTest::faceTrailingSymbolFollowsText()
{
    QFETCH(QString, text);
    QFETCH(int, spacing);
    QFETCH(int, extraWidth);
    FaceButton::Face face;
    face.text = text;
    // Black text, a red symbol and a white fill let the pixels be told apart by colour. Red over
    // white keeps its red channel high even at soft edges, so the chevron's outline is never taken
    // for text.
    face.font = QFont(QApplication::font().family(), 13, QFont::DemiBold);
    face.foreground = Qt::black;
    face.trailingSymbol = QStringLiteral("chevron.down");
    face.trailingSymbolSize = 9;
    face.trailingColor = Qt::red;
    face.fill = Qt::white;
    face.insets = QMargins(12, 7, 12, 7);
    face.spacing = spacing;
    FaceButton button(face);
    button.resize(button.sizeHint() + QSize(extraWidth, 0));
    const QImage picture = button.grab().toImage();

    // The last column with text ink and the first with chevron ink.
    int textEnd = -1;
    // Starts at the far side so that qMin can only bring it down, as the ends start at -1 for
    // qMax. The two checks after the loops make sure both kinds of ink were found before the gap
    // is measured.
    int chevronStart = picture.width();
    int chevronEnd = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() < 128 && c.green() < 128)
                textEnd = qMax(textEnd, x);
            else if (c.red() > 200 && c.green() < 128) {
                chevronStart = qMin(chevronStart, x);
                chevronEnd = qMax(chevronEnd, x);
            }
        }
    QVERIFY(textEnd >= 0);
    QVERIFY(chevronEnd >= 0);
    // Counts the columns strictly between the two inks: text ending at 40 and a chevron starting
    // at 46 give 5. The range allowed below leaves room for the blank space that glyphs carry at
    // their sides, so a spacing of 5 passes with 4 to 9.
    const int gap = chevronStart - textEnd - 1;
    QVERIFY2(gap >= spacing - 1 && gap <= spacing + 4, qPrintable(QStringLiteral("gap %1").arg(gap)));
    // The content stays centred: the chevron ends as far from the right
    // edge as the text starts from the left one, give or take a glyph's bearing.
    QVERIFY(chevronEnd < picture.width() - face.insets.right() + 2 + extraWidth / 2);
}

void SharedWidgetsTest::wrapLabelHeldNarrowKeepsItsLines_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("alignment");
    QTest::newRow("fixed width, centred") << true << int(Qt::AlignHCenter);
    QTest::newRow("greatest width, at the start") << false << int(Qt::AlignLeft);
}

// A wrapping label held narrower than its column (an explanation under an
// empty state) is as tall as its lines at its own width, not at the
// column's: the last line is not left out.
void SharedWidgetsTest::wrapLabelHeldNarrowKeepsItsLines()
{
    QFETCH(bool, fixed);
    QFETCH(int, alignment);
    QWidget window;
    window.resize(900, 300);
    auto* column = new QVBoxLayout(&window);
    auto* label = new WrapLabel(
        QStringLiteral("Hover over a calendar event or Notion item and click Hide to remove it from your timeline."));
    if (fixed)
        label->setFixedWidth(300);
    else
        label->setMaximumWidth(300);
    // The stretches above and below take the spare height, so the label gets only what it asks
    // for. Without them a label asking for too little could be stretched, and the missing line
    // would go unnoticed.
    column->addStretch(1);
    column->addWidget(label, 0, Qt::Alignment(alignment));
    column->addStretch(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The text is long enough to fill the greatest width, so both rows end up at 300 and the line
    // counts below apply to both.
    QCOMPARE(label->width(), 300);
    const QStringList lines = label->shownLines();
    // More lines at its own width than the column's would take.
    QVERIFY(lines.size() > label->linesFor(column->contentsRect().width()).size());
    // Ties the lines the label reports to those really drawn; the check after it makes sure that
    // none of them falls outside the label's own rectangle.
    QCOMPARE(drawnLineCount(label), int(lines.size()));
    const QStringList outside = textsOutside(label, QRectF(label->rect()));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
}

QTEST_MAIN(SharedWidgetsTest)
#include "tst_shared_widgets.moc"
