// The floating notes window of one task: what it opens with, its 0.8 s
// autosave on the store's clock, and what closing writes and announces to
// the task's linked chat threads and page.

#include "DetailsFixture.h"
#include "editor/details/TaskNotesWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

// closingResults carries std::optional<QString> through QTest's data table, which stores its
// values by metatype, so the type has to be made known to Qt first.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Adds one linked task to the store of DetailsFixture and opens notes windows on it. The windows
// work on this fixture's store and clock, so the fixture has to outlive them; tests declare it
// first for that reason.
struct NotesFixture : DetailsFixture {
    Task task;

    // Passing std::nullopt gives a task without notes, which is not the same as empty notes. The
    // write count is cleared last, so adding the task does not show up in the counts that tests
    // check.
    explicit NotesFixture(const std::optional<QString>& notes = QStringLiteral("first"))
    {
        task = linkedTask(QStringLiteral("Write report"), at(9, 0), at(10, 0), true, true, true);
        task.emoji = QStringLiteral("📝");
        task.notes = notes;
        tasks().addTask(task);
        writes.clear();
    }
    std::unique_ptr<TaskNotesWindow> open() { return std::make_unique<TaskNotesWindow>(task, detailsTheme(), tasks()); }
    std::optional<QString> storedNotes() const { return store.task(task.id).notes; }
    // Notes posts to Slack, Discord and Notion together.
    int posts() const
    {
        // One announcement adds one entry to each list, so a sum of 3 means a single full round
        // and 0 means that nobody was told.
        return int(store.slack.notesPosts.size() + store.discord.notesPosts.size() + store.notion.notesAppended.size());
    }
};

// Sends real key events after moving the cursor to the end, so the text is appended: "first" plus
// "!" gives "first!".
void type(QPlainTextEdit* editor, const QString& text)
{
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
}

} // namespace

class TaskNotesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheTasksNotes()
    {
        NotesFixture f;
        auto window = f.open();
        QCOMPARE(window->windowTitle(), QStringLiteral("📝 Write report"));
        QCOMPARE(window->editor()->toPlainText(), QStringLiteral("first"));
        QCOMPARE(window->size(), QSize(380, 300));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window->taskID(), f.task.id);
        // The window keeps 40 px from the right edge and 80 px from the top: 1440 - 380 - 40 puts
        // x at 1020.
        QCOMPARE(TaskNotesWindow::initialPosition(QRect(0, 0, 1440, 900)), QPoint(1440 - 380 - 40, 80));
        // A second screen starts at x 1920, and the offset counts from that screen's own right
        // edge: 3200 - 420 gives 2780.
        QCOMPARE(TaskNotesWindow::initialPosition(QRect(1920, 0, 1280, 1024)), QPoint(1920 + 1280 - 420, 80));

        NotesFixture empty(std::nullopt);
        QCOMPARE(empty.open()->editor()->toPlainText(), QString());
    }

    // The first pause of 500 ms is shorter than the delay, and the second burst of typing starts
    // the delay anew. One millisecond before its end the store still holds the old notes; the next
    // one brings a single write with both bursts in it.
    void autosaveWritesAfterThePause()
    {
        NotesFixture f;
        auto window = f.open();
        type(window->editor(), QStringLiteral(", then"));
        f.clock().advance(500);
        // Typing on postpones the write.
        type(window->editor(), QStringLiteral(" more"));
        f.clock().advance(TaskNotesView::saveDelayMs - 1);
        QCOMPARE(f.storedNotes(), QStringLiteral("first"));
        f.clock().advance(1);
        QCOMPARE(f.storedNotes(), QStringLiteral("first, then more"));
        QCOMPARE(f.writes.count(), 1);
        // The autosave alone tells no one.
        QCOMPARE(f.posts(), 0);
    }

    // An untouched window must not write its text back, or it would undo notes that reached the
    // store while it was open.
    void closeWithoutEditsWritesNothing()
    {
        NotesFixture f;
        auto window = f.open();
        window->show();
        // Notes that arrived from a chat reply while the window stood open.
        f.tasks().updateNotes(f.task.id, QStringLiteral("from Slack"));
        f.writes.clear();
        window->close();
        // Runs well past the autosave delay, so a save still waiting would be caught by the checks
        // below.
        f.clock().advance(5000);
        QCOMPARE(f.storedNotes(), QStringLiteral("from Slack"));
        QCOMPARE(f.writes.count(), 0);
        QCOMPARE(f.posts(), 0);
    }

    // Closes 300 ms after the key, before the autosave is due, so the write seen here comes from
    // closing itself.
    void closeAfterAnEditWritesAndNotifiesOnce()
    {
        NotesFixture f;
        auto window = f.open();
        window->show();
        type(window->editor(), QStringLiteral("!"));
        f.clock().advance(300);
        window->close();
        QCOMPARE(f.storedNotes(), QStringLiteral("first!"));
        QCOMPARE(f.writes.count(), 1);
        QCOMPARE(f.store.slack.notesPosts.size(), 1);
        QCOMPARE(f.store.slack.notesPosts.first().lines, QStringList { QStringLiteral("first!") });
        QCOMPARE(f.store.discord.notesPosts.size(), 1);
        QCOMPARE(f.store.notion.notesAppended.size(), 1);
        // The pending autosave was dropped, and a second close adds nothing.
        f.clock().advance(5000);
        window->close();
        QCOMPARE(f.writes.count(), 1);
        QCOMPARE(f.posts(), 3);
    }

    // Once the window holds an edit, its text wins over what was stored in the meantime, the
    // reverse of the untouched window above.
    void closeAfterAnEditOverwritesNotesFromElsewhere()
    {
        NotesFixture f;
        auto window = f.open();
        type(window->editor(), QStringLiteral(" draft"));
        f.tasks().updateNotes(f.task.id, QStringLiteral("typed in the task editor"));
        window->close();
        QCOMPARE(f.storedNotes(), QStringLiteral("first draft"));
    }

    void closingResults_data()
    {
        QTest::addColumn<std::optional<QString>>("notesAtOpen");
        QTest::addColumn<QString>("finalText");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<int>("posts");

        const std::optional<QString> none;
        QTest::newRow("changed and changed back: nothing posted")
            << std::optional<QString>(QStringLiteral("first")) << "first"
            << std::optional<QString>(QStringLiteral("first")) << 0;
        // Cleared text is stored as no notes at all, not as an empty string.
        QTest::newRow("cleared: notes removed, nothing posted")
            << std::optional<QString>(QStringLiteral("first")) << "" << none << 0;
        QTest::newRow("first notes of a task without any")
            << none << "call Ann" << std::optional<QString>(QStringLiteral("call Ann")) << 3;
        QTest::newRow("rewritten") << std::optional<QString>(QStringLiteral("first")) << "second"
                                   << std::optional<QString>(QStringLiteral("second")) << 3;
    }

    void closingResults()
    {
        QFETCH(std::optional<QString>, notesAtOpen);
        QFETCH(QString, finalText);
        QFETCH(std::optional<QString>, stored);
        QFETCH(int, posts);

        NotesFixture f(notesAtOpen);
        auto window = f.open();
        QCOMPARE(window->view()->notesAtOpen(), notesAtOpen.value_or(QString()));
        // An edit of some kind first, then the final text.
        type(window->editor(), QStringLiteral("x"));
        // The "x" has already marked the window as edited, so the row that returns to "first"
        // shows that closing compares texts and does not go by the mere fact of an edit.
        window->editor()->setPlainText(finalText);
        window->close();
        QCOMPARE(f.storedNotes(), stored);
        QCOMPARE(f.posts(), posts);
        // One write on close; text that ends as it was stored changes nothing.
        QCOMPARE(f.writes.count(), stored == notesAtOpen ? 0 : 1);
    }

    void takenDownWithoutCloseKeepsTheEdit()
    {
        NotesFixture f;
        auto window = f.open();
        type(window->editor(), QStringLiteral(" kept"));
        // Destroys the window without close(), so its teardown has to do the write and the posts.
        // The later clock advance shows that no autosave of the destroyed window still fires.
        window.reset();
        QCOMPARE(f.storedNotes(), QStringLiteral("first kept"));
        QCOMPARE(f.posts(), 3);
        f.clock().advance(5000);
        QCOMPARE(f.writes.count(), 1);
    }

    // With the task gone, the pending edit has nowhere to go: closing neither writes nor posts,
    // and the clock advance rules out a late autosave.
    void taskDeletedMeanwhile()
    {
        NotesFixture f;
        auto window = f.open();
        type(window->editor(), QStringLiteral("?"));
        f.tasks().deleteTasks({ f.task.id });
        f.writes.clear();
        window->close();
        f.clock().advance(5000);
        QCOMPARE(f.writes.count(), 0);
        QCOMPARE(f.posts(), 0);
    }
};

QTEST_MAIN(TaskNotesWindowTest)
#include "tst_task_notes_window.moc"
