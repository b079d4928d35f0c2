// The app hands the timeline's task rows the real transcript panel, over
// the shared task store.

#include "app/shell/ShellViews.h"
#include "drawer/RowPanels.h"
#include "drawer/RowParts.h"
#include "drawer/TaskRow.h"
#include "drawer/TimelineEnvironment.h"
#include "editor/transcript/TranscriptView.h"
#include "model/TaskManager.h"

#include <QAbstractButton>
#include <QTest>

class TranscriptPanelWiringTest : public QObject {
    Q_OBJECT
private slots:
    void rowShowsTheTranscriptPanel();
};

// Works on the application-wide instances, so the panel and the checks at the end meet in the same
// store. installShellViews() must run before the row opens its popover, because it puts the
// transcript panel into RowPanels::shared().
void TranscriptPanelWiringTest::rowShowsTheTranscriptPanel()
{
    ShellViews views;
    installShellViews(views);
    QVERIFY(RowPanels::shared().transcript);

    Task task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Interview");
    task.emoji = QStringLiteral("🎙️");
    TaskManager::shared().addTask(task);

    TimelineEnvironment env;
    // The row gets the shared store's own clock and the shared panels, as no other environment is
    // set up here.
    env.clock = &TaskManager::shared().clock();
    env.panels = &RowPanels::shared();
    TaskRow row(task, AppTheme::system(), false, false, {}, env);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    QTest::mouseClick(row.buttons()->button(TaskRow::Button::transcript), Qt::LeftButton);
    QCOMPARE(row.buttons()->openPopoverKind(), TaskRow::PopoverKind::transcript);
    // The cast yields null for any other widget, so this tells the real panel from a different
    // popover content.
    auto* panel = qobject_cast<TranscriptView*>(row.buttons()->popover()->content());
    QVERIFY(panel);
    QCOMPARE(panel->task().id, task.id);

    // Save writes to the shared store and closes the row's popover.
    panel->setText(QStringLiteral("Q1: background"));
    panel->saveButton()->click();
    // Read back by id from the store, not from the panel, so an unsaved text could not pass.
    QCOMPARE(TaskManager::shared().task(task.id)->transcript, std::optional<QString>(QStringLiteral("Q1: background")));
    QCOMPARE(row.buttons()->openPopoverKind(), TaskRow::PopoverKind::none);
}

QTEST_MAIN(TranscriptPanelWiringTest)
#include "tst_transcriptpanelwiring.moc"
