// A list of keyed rows inside a scrolling page: which rows a new set of keys
// remakes, and that the list makes only the rows in the page's view.
#include "ui/KeyedRowList.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Runs = QList<QPair<int, int>>;

QStringList keys(int n, const QString& prefix = QStringLiteral("k"))
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << prefix + QString::number(i);
    return out;
}

} // namespace

class TestKeyedRowList : public QObject {
    Q_OBJECT

private slots:
    void changedKeysTellTheirRows_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<Runs>("changed"); // runs, first and last
        QTest::addColumn<bool>("reset");
        QTest::newRow("same") << keys(4) << keys(4) << Runs {} << false;
        QTest::newRow("two runs") << keys(6) << QStringList { "k0", "x", "y", "k3", "k4", "z" }
                                  << Runs { { 1, 2 }, { 5, 5 } } << false;
        QTest::newRow("another count") << keys(4) << keys(5) << Runs {} << true;
    }
    void changedKeysTellTheirRows()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(Runs, changed);
        QFETCH(bool, reset);
        RowKeyModel model;
        model.setKeys(before);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setKeys(after);
        QCOMPARE(model.keys(), after);
        QCOMPARE(resets.size(), reset ? 1 : 0);
        Runs runs;
        for (const QList<QVariant>& args : changes)
            runs.append({ args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row() });
        QCOMPARE(runs, changed);
    }

    // In a scrolling page 300 px high, 2,000 rows of 30 px: the list stands
    // as high as all of them and makes those in view (and a margin) only;
    // scrolling the page brings the others, and unchanged keys keep a row.
    void makesOnlyTheRowsInView()
    {
        int made = 0;
        QStringList shown = keys(2000);
        auto* list = new KeyedRowList(
            [&](int row, QWidget* parent) {
                ++made;
                auto* w = new QWidget(parent);
                w->setFixedHeight(30);
                w->setObjectName(shown.at(row));
                return w;
            },
            AppTheme::named(QStringLiteral("Dark")));
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addSpacing(100);
        list->attach(column);
        column->addStretch(1);
        QScrollArea area;
        area.setWidgetResizable(true);
        area.setWidget(content);
        area.resize(400, 300);
        list->setKeys(shown);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // A pixel above each row for its hairline.
        QTRY_COMPARE(list->height(), 2000 * 30 + 2000);
        QVERIFY2(list->rowWidgets().size() < 30, qPrintable(QString::number(list->rowWidgets().size())));
        QVERIFY(list->rowWidget(0));
        QVERIFY(!list->rowWidget(1999));

        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QTRY_VERIFY(list->rowWidget(1999));
        QVERIFY(!list->rowWidget(0));
        QVERIFY(list->rowWidgets().size() < 30);

        // A refresh that changes one row in view remakes that row only.
        QWidget* kept = list->rowWidget(1998);
        QWidget* replaced = list->rowWidget(1999);
        QVERIFY(kept && replaced);
        made = 0;
        shown[1999] = QStringLiteral("changed");
        list->setKeys(shown);
        QCOMPARE(list->rowWidget(1998), kept);
        QVERIFY(list->rowWidget(1999) != replaced);
        QCOMPARE(list->rowWidget(1999)->objectName(), QStringLiteral("changed"));
        QCOMPARE(made, 1);
    }
};

QTEST_MAIN(TestKeyedRowList)
#include "tst_keyedrowlist.moc"
