// Titles far longer than any window: the drawer shows a bounded part, so its
// rows, their fading and the tick cost the same for 1 KB as for 1 MB.
#include "DrawerFixture.h"
#include "drawer/RowParts.h"
#include "drawer/TaskRow.h"
#include "drawer/TimelineSymbols.h"
#include "ui/DisplayText.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

namespace {

QString wordsOfLength(qsizetype size)
{
    QString text;
    text.reserve(size + 5);
    while (text.size() < size)
        text += QStringLiteral("word ");
    text.truncate(size);
    return text;
}

struct Measured {
    qint64 msecs = 0;
    int rowHeight = 0;
    QString shownTitle;
};

// Opens the drawer on one task titled `title` and lets five ticks pass.
Measured openDrawerAndTick(const QString& title, bool past)
{
    Task task = past ? makeTask(title, at(8, 50), at(9, 30)) : makeTask(title, at(9, 50), at(10, 30));
    task.isTimerTask = !past;
    DrawerFixture f({ task });
    MainDrawerView& view = f.make();
    QElapsedTimer timer;
    timer.start();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    QCoreApplication::processEvents();
    for (int i = 0; i < 5; ++i) {
        f.store.clock.advanceSecs(1);
        QCoreApplication::processEvents();
    }
    Measured out;
    out.msecs = timer.elapsed();
    const QList<TaskRow*> rows = view.findChildren<TaskRow*>();
    if (rows.size() != 1)
        return {};
    out.rowHeight = rows.first()->height();
    for (QLabel* label : rows.first()->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("word")))
            out.shownTitle = label->text();
    return out;
}

} // namespace

class LongTitlesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerTimelineSymbols(); }

    void rowCostDoesNotGrowWithTheTitle_data()
    {
        QTest::addColumn<bool>("past");
        // A past row is faded, which draws the whole row off screen first.
        QTest::newRow("past, faded") << true;
        QTest::newRow("running timer") << false;
    }
    void rowCostDoesNotGrowWithTheTitle()
    {
        QFETCH(bool, past);
        const Measured small = openDrawerAndTick(wordsOfLength(1000), past);
        const Measured huge = openDrawerAndTick(wordsOfLength(1000 * 1000), past);
        QVERIFY(small.rowHeight > 0 && huge.rowHeight > 0);

        // The same bounded text, so the same row.
        QCOMPARE(huge.rowHeight, small.rowHeight);
        QCOMPARE(huge.shownTitle, small.shownTitle);
        QCOMPARE(huge.shownTitle.size(), displaytext::maxWrappedCharacters + 1);
        QVERIFY(huge.shownTitle.endsWith(QChar(0x2026)));
        // Before the cut, 100 KB took seconds here; the bound is generous.
        QVERIFY2(huge.msecs < 4 * small.msecs + 1500,
            qPrintable(QStringLiteral("1 KB: %1 ms, 1 MB: %2 ms").arg(small.msecs).arg(huge.msecs)));
    }

    void elidedLabelKeepsABoundedText()
    {
        ElidedLabel label(QFont(), Qt::black);
        label.resize(200, 20);
        const QString title = wordsOfLength(1000 * 1000);
        label.setText(title);
        QCOMPARE(label.text().size(), displaytext::maxShownCharacters + 1);
        QVERIFY(title.startsWith(label.text().chopped(1)));
        QVERIFY(label.toolTip().size() < 2 * displaytext::maxShownCharacters);
        QVERIFY(label.sizeHint().width() < 100 * 1000);

        label.setText(QStringLiteral("Short"));
        QCOMPARE(label.text(), QStringLiteral("Short"));
    }

    void cappedNeverSplitsACharacter()
    {
        const QString face = QStringLiteral("\U0001F600"); // two UTF-16 units
        QCOMPARE(displaytext::capped(QStringLiteral("a") + face, 2), QStringLiteral("a\u2026"));
        QCOMPARE(displaytext::capped(face + QStringLiteral("b"), 2), face + QStringLiteral("\u2026"));
        QCOMPARE(displaytext::capped(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    }
};

QTEST_MAIN(LongTitlesTest)
#include "tst_long_titles.moc"
