// Pictures of the task-detail views in two themes, for a look by eye:
// <build>/tests/editor/details/artifacts/*.png. The checks here are only
// that every picture was made and that nothing in it was squeezed below
// its natural size.

#include "DetailsFixture.h"
#include "editor/details/ChecklistItemRow.h"
#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/ChecklistView.h"
#include "editor/details/DueDateBadge.h"
#include "editor/details/TaskNotesWindow.h"
#include "model/Formatters.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The theme's window background around a view.
class Backdrop : public QWidget {
public:
    // The layout reparents the content to the backdrop, so the view is deleted together with it.
    // The margins take 32 pixels off the fixed width: a backdrop of 360 leaves 328 for the view.
    Backdrop(const QColor& fill, QWidget* content, int width)
        : m_fill(fill)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(content);
        setFixedWidth(width);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_fill);
    }

private:
    QColor m_fill;
};

// A task block of the time grid, filled with the task's colour.
class Block : public QWidget {
public:
    explicit Block(const QColor& fill)
        : m_fill(fill)
    {
    }

protected:
    // With no pen there is no outline, and the corners outside the rounded rectangle are left
    // unpainted, so the backdrop's colour shows through them.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    QColor m_fill;
};

// Sizes, shows, saves and then measures the widget, in that order, since the width check needs a
// finished layout. A failing QVERIFY in here returns from this helper and not from the test, so
// the tests call it as their last step.
void shoot(QWidget& widget, const QString& name)
{
    // Takes the size the layout asks for before showing; the events processed next deliver the
    // pending layout and polish work, so the picture has its final geometry.
    widget.adjustSize();
    widget.show();
    QCoreApplication::processEvents();
    // Saving a pixmap does not create folders. mkpath makes the missing parents too and succeeds
    // when the folder is already there.
    QDir().mkpath(QStringLiteral(ARTIFACTS_DIR));
    const QString path = QStringLiteral(ARTIFACTS_DIR "/") + name + QStringLiteral(".png");
    QVERIFY(widget.grab().save(path));
    // Every label and badge got at least the room it asked for.
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        // Hidden children are skipped, because a layout gives them no room and their width says
        // nothing about squeezing.
        if (!child->isVisible())
            continue;
        // Compares widths, not heights. The message joins the picture's name and the child's
        // object name, to find the squeezed widget from the test log.
        if (qobject_cast<QLabel*>(child) || qobject_cast<SymbolBadge*>(child))
            QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(name + ": " + child->objectName()));
    }
}

} // namespace

// Each picture test runs once per theme row and puts the lower-case theme into the file name, for
// example checklist-editor-dark.png. The clock stands still at 3 March 2025, 10:00, so day words
// and overdue states do not change with the day the tests are run.
class DetailsViewshotTest : public QObject {
    Q_OBJECT

    ManualClock m_today { QDateTime(QDate(2025, 3, 3), QTime(10, 0)) };

private slots:
    // Runs once before the tests, so locale and clock are fixed before any view is built and the
    // pictures do not depend on the machine's settings.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Clock::setShared(&m_today);
    }
    // The shared clock is a plain pointer to a member of this object, so it is taken back before
    // the member goes away.
    void cleanupTestCase() { Clock::setShared(nullptr); }

    // The one list of themes: the other data functions call this one, so a row added here adds a
    // picture to each test.
    void checklistEditor_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "Dark";
        QTest::newRow("light") << "Light";
        QTest::newRow("nord") << "Nord";
    }

    void checklistEditor()
    {
        QFETCH(QString, theme);
        const AppTheme t = AppTheme::named(theme);
        // One finished step, one with a long title, one with an empty title and a plain one, so a
        // single picture shows all four cases.
        const Task task = taskWithSteps(QStringLiteral("Launch"),
            { step(QStringLiteral("Draft the announcement"), true),
                step(QStringLiteral("Review the changelog with the team before Friday")), step(QString()),
                step(QStringLiteral("Publish")) });
        DetailsFixture f({ task });
        // Created without a parent and handed to the backdrop, which then owns it. The fixture is
        // declared before the backdrop, so it is destroyed after it and the tasks outlive the
        // editor.
        auto* editor = new TaskChecklistEditor(task.id, t, f.tasks());
        Backdrop shot(t.background, editor, 360);
        editor->newStepField()->setText(QString());
        // The enter event is made by hand and sent straight to the second row, so the hovered
        // state does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(editor->rows().at(1), &enter);
        shoot(shot, QStringLiteral("checklist-editor-") + theme.toLower());
    }

    void compactChecklist_data() { checklistEditor_data(); }

    void compactChecklist()
    {
        QFETCH(QString, theme);
        const AppTheme t = AppTheme::named(theme);
        const Task task = taskWithSteps(QStringLiteral("Launch"),
            { step(QStringLiteral("Draft the announcement"), true),
                step(QStringLiteral("Review the changelog with the team before Friday")), step(QString()),
                step(QStringLiteral("Publish")) });
        // A task without any steps, so the picture also shows what the compact view does with an
        // empty checklist. The extra column is needed because a backdrop takes a single widget.
        const Task bare = taskWithSteps(QStringLiteral("Bare"), {});
        DetailsFixture f({ task, bare });
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(new CompactTaskChecklist(task.id, t, {}, f.tasks()));
        layout->addWidget(new CompactTaskChecklist(bare.id, t, {}, f.tasks()));
        Backdrop shot(t.background, column, 300);
        shoot(shot, QStringLiteral("compact-checklist-") + theme.toLower());
    }

    void badges_data() { checklistEditor_data(); }

    void badges()
    {
        QFETCH(QString, theme);
        const AppTheme t = AppTheme::named(theme);
        const QDateTime now = m_today.now();
        // Day comes first, then month, and the time is the last minute of that day.
        auto day = [](int d, int m, int y = 2025) { return QDateTime(QDate(y, m, d), QTime(23, 59)); };
        struct Due {
            QDateTime deadline;
            bool completed;
        };
        // Seen from 3 March, 10:00, these are due later today, overdue since 8:00 today, due
        // tomorrow, overdue since yesterday, due later this month, due next year, and completed
        // after its deadline day has passed.
        const QList<Due> dues { { day(3, 3), false }, { QDateTime(QDate(2025, 3, 3), QTime(8, 0)), false },
            { day(4, 3), false }, { day(2, 3), false }, { day(20, 3), false }, { day(5, 1, 2026), false },
            { day(1, 2), true } };

        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);

        auto* rowLine = new QHBoxLayout;
        rowLine->setSpacing(8);
        for (const Due& d : dues)
            rowLine->addWidget(new DueDateBadge(d.deadline, d.completed, t, now, DueDateBadge::Surface::row));
        rowLine->addStretch(1);
        layout->addLayout(rowLine);

        auto* progressLine = new QHBoxLayout;
        progressLine->setSpacing(8);
        progressLine->addWidget(new ChecklistProgressBadge(1, 3, t, DueDateBadge::Surface::row));
        progressLine->addWidget(new ChecklistProgressBadge(3, 3, t, DueDateBadge::Surface::row));
        progressLine->addStretch(1);
        layout->addLayout(progressLine);

        // Walks the first five task colours, so the list must hold at least five. Even blocks show
        // progress 1/2 and odd ones 2/2. The deadline index wraps at four: blocks 0 to 3 take the
        // first four deadlines, block 4 takes the first again, and the completed one stays out.
        for (int colour = 0; colour < 5; ++colour) {
            auto* block = new Block(taskColors().at(colour));
            auto* blockLine = new QHBoxLayout(block);
            blockLine->setContentsMargins(10, 8, 10, 8);
            blockLine->setSpacing(6);
            auto* title = new QLabel(QStringLiteral("Deep work"));
            QPalette pal = title->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            title->setPalette(pal);
            blockLine->addWidget(title);
            blockLine->addWidget(new ChecklistProgressBadge(colour % 2 ? 2 : 1, 2, t, DueDateBadge::Surface::block));
            const Due& d = dues.at(colour % 4);
            blockLine->addWidget(new DueDateBadge(d.deadline, d.completed, t, now, DueDateBadge::Surface::block));
            // The stretch takes the spare width, so title and badges stay at the left in their
            // natural size.
            blockLine->addStretch(1);
            layout->addWidget(block);
        }
        Backdrop shot(t.background, column, 640);
        shoot(shot, QStringLiteral("badges-") + theme.toLower());
    }

    void notesWindow_data() { checklistEditor_data(); }

    // Does not go through the shared helper, because adjustSize there could change the window's
    // own size, which is checked here to be 380 by 300.
    void notesWindow()
    {
        QFETCH(QString, theme);
        DetailsFixture f;
        Task task = makeTask(QStringLiteral("Write report"), std::nullopt, std::nullopt);
        task.emoji = QStringLiteral("📝");
        task.notes = QStringLiteral("Outline:\n- numbers from March\n- the two open questions\n\n"
                                    "Ask Ann about the chart before sending.");
        // Emoji and notes are filled in before the task is added, so the store and the window are
        // given the same content.
        f.tasks().addTask(task);
        TaskNotesWindow window(task, AppTheme::named(theme), f.tasks());
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), QSize(380, 300));
        QDir().mkpath(QStringLiteral(ARTIFACTS_DIR));
        QVERIFY(window.grab().save(QStringLiteral(ARTIFACTS_DIR "/notes-window-") + theme.toLower() + ".png"));
        window.hide();
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(DetailsViewshotTest)
#include "tst_details_viewshot.moc"
