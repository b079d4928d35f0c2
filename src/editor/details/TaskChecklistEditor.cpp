/*
 * Shows a task's checklist as a header with a progress badge, a scrolling list of editable rows
 * and a field that adds steps. Edits go from the row callbacks and the field through m_steps to
 * the store; its tasksChanged signal then runs refresh, which brings the widgets in line with the
 * stored list. Rows are kept in a map by step id and reused, while the layout alone holds their
 * order.
 */
#include "editor/details/TaskChecklistEditor.h"

#include "editor/details/ChecklistItemRow.h"
#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/DetailsSymbols.h"
#include "editor/details/DetailsWidgets.h"
#include "model/TaskManager.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/ThemeSurfaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

using details::faded;

namespace {

// The new-step field's background: the shared card surface.
class CardPanel : public QWidget {
public:
    CardPanel(qreal radius, const AppTheme& theme, QWidget* parent)
        : QWidget(parent)
        , m_radius(radius)
        , m_theme(theme)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCardBackground(p, QRectF(rect()), m_radius, m_theme);
    }

private:
    qreal m_radius;
    // A copy, so painting does not depend on how long the theme passed in lives.
    AppTheme m_theme;
};

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Stops QLabel from guessing the format, so text that looks like markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

} // namespace

TaskChecklistEditor::TaskChecklistEditor(const QUuid& taskID, const AppTheme& appTheme, TaskManager& taskManager,
                                         const QString& draft, QWidget* parent)
    : QWidget(parent)
    , m_steps(taskManager, taskID)
    , m_theme(appTheme)
{
    // Runs before the header and the new-step row are built, since both name symbols.
    registerDetailsSymbols();
    setObjectName(QStringLiteral("TaskChecklistEditor"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(buildHeader());

    m_listContent = new QWidget;
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(4);
    m_listLayout->addStretch(1);
    m_scroll = new ClearScrollArea(m_listContent, this);
    layout->addWidget(m_scroll);

    layout->addWidget(buildNewStepRow());
    // The field exists only once buildNewStepRow has run, so the draft cannot be set earlier.
    m_field->setText(draft);

    // The connection is kept so that the destructor can cut this one link before it commits
    // pending renames.
    m_storeConnection = connect(&taskManager, &TaskManager::tasksChanged, this, &TaskChecklistEditor::refresh);
    refresh();
}

TaskChecklistEditor::~TaskChecklistEditor()
{
    // A rename still waiting for its delay is written, not lost; the store's
    // answer no longer reaches this editor.
    disconnect(m_storeConnection);
    // This has to happen in the destructor's body: the rows' callbacks use m_steps, which is
    // destroyed before the base class deletes the child rows. Looping over a copy of the pointers
    // keeps the iteration off m_rows while the commits call out.
    const QList<ChecklistItemRow*> open = m_rows.values();
    for (ChecklistItemRow* r : open)
        r->commitPending();
}

QWidget* TaskChecklistEditor::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(5);
    row->addWidget(new SymbolView(QStringLiteral("checklist"), m_theme.secondary, 13, header), 0, Qt::AlignVCenter);
    //: Header of the checklist editor
    row->addWidget(textLabel(tr("Checklist"), fonts::rounded(12, QFont::DemiBold), m_theme.secondary, header), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    // Starts hidden with placeholder counts; refresh sets the real ones and shows it once there is
    // progress to report.
    m_badge = new ChecklistProgressBadge(0, 0, m_theme, DueDateBadge::Surface::row, header);
    m_badge->setVisible(false);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    return header;
}

QWidget* TaskChecklistEditor::buildNewStepRow()
{
    auto* panel = new CardPanel(10, m_theme, this);
    m_field = details::fillNewStepRow(panel, m_theme, QStringLiteral("plus.circle"), 13, 13, QMargins(9, 7, 9, 7), 8,
                                      //: Placeholder of the field that adds a checklist step
                                      tr("Add step…"));
    connect(m_field, &QLineEdit::returnPressed, this, &TaskChecklistEditor::addStep);
    return panel;
}

QString TaskChecklistEditor::draft() const
{
    return m_field->text();
}

void TaskChecklistEditor::setDraft(const QString& draft)
{
    m_field->setText(draft);
}

void TaskChecklistEditor::addStep()
{
    // Read before the clear, as the field is the only place that holds the text. It is passed on
    // as typed, blank or not.
    const QString draft = m_field->text();
    // Cleared first: the store's answer redraws the list inside the call.
    m_field->clear();
    m_steps.add(draft);
}

void TaskChecklistEditor::renameStep(const QUuid& itemID, const QString& title)
{
    m_steps.rename(itemID, title);
}

void TaskChecklistEditor::deleteStep(const QUuid& itemID)
{
    m_steps.remove(itemID);
}

void TaskChecklistEditor::moveStep(const QUuid& draggedID, const QUuid& ontoID)
{
    m_steps.move(draggedID, ontoID);
}

bool TaskChecklistEditor::dropOnto(const QMimeData* mime, const QUuid& targetID)
{
    // A payload without a step id is refused with false. True means the drop was accepted, not
    // that the order changed, since moveStep reports nothing back.
    const std::optional<QUuid> dragged = ChecklistSteps::droppedID(mime);
    if (!dragged)
        return false;
    moveStep(*dragged, targetID);
    return true;
}

// Display order comes from the layout because m_rows is keyed by id. The closing stretch has no
// widget, so the cast gives null and skips it.
QList<ChecklistItemRow*> TaskChecklistEditor::rows() const
{
    QList<ChecklistItemRow*> ordered;
    for (int i = 0; i < m_listLayout->count(); ++i)
        if (auto* r = qobject_cast<ChecklistItemRow*>(m_listLayout->itemAt(i)->widget()))
            ordered.append(r);
    return ordered;
}

ChecklistItemRow* TaskChecklistEditor::makeRow(const ChecklistItem& item)
{
    // The callbacks capture the id, not the item or a position: the item belongs to a list local
    // to refresh, and rows can move.
    const QUuid id = item.id;
    ChecklistItemRow::Callbacks callbacks;
    callbacks.onToggle = [this, id] { m_steps.toggle(id); };
    callbacks.onCommitTitle = [this, id](const QString& title) { renameStep(id, title); };
    callbacks.onDelete = [this, id] { deleteStep(id); };
    callbacks.onDrop = [this, id](const QMimeData* mime) { return dropOnto(mime, id); };
    return new ChecklistItemRow(item, m_theme, taskManager().clock(), callbacks, m_listContent);
}

void TaskChecklistEditor::refresh()
{
    const Task* task = m_steps.task();
    // Without a task the list is empty, so all rows are removed below and both the scroll area and
    // the badge are hidden.
    const QList<ChecklistItem> items = task ? task->checklist : QList<ChecklistItem>{};

    // Rows are kept by step id, so a row being edited keeps its text.
    QSet<QUuid> present;
    for (const ChecklistItem& item : items)
        present.insert(item.id);
    // There is no step in the loop header because erase returns the next position; advancing an
    // erased iterator would be invalid.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        ChecklistItemRow* gone = it.value();
        // A rename still waiting must not fire for a step that is no longer in the list.
        gone->cancelPending();
        m_listLayout->removeWidget(gone);
        gone->hide();
        // Possibly inside one of its own button handlers.
        gone->deleteLater();
        it = m_rows.erase(it);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ChecklistItem& item = items.at(i);
        // An unknown id gives null, which is what marks a step as needing a new row.
        ChecklistItemRow* r = m_rows.value(item.id);
        if (!r) {
            r = makeRow(item);
            m_rows.insert(item.id, r);
        } else {
            r->setItem(item);
        }
        // Going from the front, the positions before i are already right, so few rows move. If
        // rows A, B, C must become C, A, B, only C is taken out and put at 0; A and B then match.
        // A new row has index -1 and is always inserted.
        if (m_listLayout->indexOf(r) != int(i)) {
            m_listLayout->removeWidget(r);
            m_listLayout->insertWidget(int(i), r);
        }
        // Qt does not show a child at once when it is created under a visible parent, so new rows
        // need this.
        r->show();
    }

    const int count = int(items.size());
    m_scroll->setVisible(count > 0);
    // Grows by rowPitch per step up to maxListHeight; longer lists scroll inside that height.
    m_scroll->setFixedHeight(qMin(rowPitch * count, maxListHeight));

    const std::optional<ChecklistProgress> progress = task ? checklistProgress(*task) : std::nullopt;
    m_badge->setVisible(progress.has_value());
    // The counts may be read only when the optional holds a value; otherwise the badge was just
    // hidden and keeps its old ones.
    if (progress)
        m_badge->set(progress->done, progress->total, m_theme, DueDateBadge::Surface::row);
}
