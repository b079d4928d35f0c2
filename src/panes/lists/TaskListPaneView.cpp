/*
 * Shows a smart list, the overview of the user's lists, or a single list in one pane. The
 * selection sets the kind, and changes of tasks, lists, counts or the day start lead to refresh,
 * which rebuilds the header and then picks a page of the stacked detail area. Header and overview
 * widgets are made anew rather than updated, so pointers to them hold only until the next rebuild.
 * User actions go to TaskListPaneState or the list manager, whose signals bring the result back.
 * The state also drives the editor popover and the delete dialog.
 */
#include "panes/lists/TaskListPaneView.h"

#include "model/Formatters.h"
#include "model/SmartList.h"
#include "model/TaskListManager.h"
#include "model/TaskManager.h"
#include "panes/lists/ListEditor.h"
#include "panes/lists/ListPaneSymbols.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Popover.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using systemcolor::withOpacity;

// The label's "symbol" property keeps the name of the drawn symbol, so it can be read back from
// the widget later.
QLabel* symbolLabel(const QString& symbol, int size, const QColor& color, QWidget* parent)
{
    QLabel* label = plainwidgets::symbolLabel(symbol, color, size, parent, plainwidgets::pixelRatio(parent));
    label->setProperty("symbol", symbol);
    return label;
}

// Plain titles, for a pane built without the drawer's rows.
TaskRows plainRows(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(14, 0, 14, 0);
    // The returned function can outlive the widget. The layout belongs to the widget, so this one
    // guard covers both captured pointers.
    QPointer<QWidget> guard(widget);
    return { widget, [guard, layout](const QList<Task>& tasks) {
                if (!guard)
                    return;
                while (QLayoutItem* item = layout->takeAt(0)) {
                    // Deleting a layout item does not delete the widget it holds, so both are
                    // deleted, the widget first while the item can still name it.
                    delete item->widget();
                    delete item;
                }
                for (const Task& task : tasks) {
                    auto* label = new QLabel(guard);
                    // A title such as <b>Call</b> is shown as typed instead of being read as
                    // markup.
                    label->setTextFormat(Qt::PlainText);
                    label->setText(task.title);
                    layout->addWidget(label);
                }
            } };
}

} // namespace

// --- Count badge ------------------------------------------------------------

CountBadge::CountBadge(qint64 count, const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
    , m_tint(tint)
{
    // The size is fixed for the count given here. A badge never changes its number; rebuildHeader
    // makes a new one.
    setFixedSize(sizeHint());
}

QSize CountBadge::sizeHint() const
{
    const QFontMetrics metrics(fonts::monospaced(10, QFont::Bold));
    // The width follows the digits, with 6 pixels spare on either side. The font must be the one
    // paintEvent uses, or the number would no longer fit its capsule.
    return { metrics.horizontalAdvance(QString::number(m_count)) + 12, metrics.height() + 2 };
}

void CountBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF r = rect();
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(capsule, withOpacity(m_tint, 0.15));
    p.setFont(fonts::monospaced(10, QFont::Bold));
    p.setPen(m_tint);
    p.drawText(r, Qt::AlignCenter, QString::number(m_count));
}

// --- Overview row -----------------------------------------------------------

OverviewRow::OverviewRow(const TaskList& list, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(list.name);
}

void OverviewRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the middle of the 1 pixel border on pixel centres, so the line
    // stays crisp and is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, 10, 10);
    p.fillPath(shape, withOpacity(m_color, 0.13));
    p.setPen(QPen(withOpacity(m_color, 0.22), 1));
    p.drawPath(shape);
    QPainterPath bar;
    // The bar leaves 18 pixels free above and below: a row 60 high gets a bar 24 high. The row's
    // layout keeps these 3 pixels at the left clear.
    bar.addRoundedRect(QRectF(0, 18, 3, height() - 36), 2, 2);
    p.fillPath(bar, m_color);
}

void OverviewRow::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // An accepted press makes this row the receiver of the matching release and keeps the press
    // from the widgets behind it.
    event->accept();
}

void OverviewRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press that began on this row and a left release inside it, so dragging
    // off the row before letting go cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset before the signal, because its handler may lead to a rebuild that discards this row.
    m_pressed = false;
    if (click)
        emit clicked();
}

// --- Pane -------------------------------------------------------------------

TaskListPaneView::TaskListPaneView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_selection(*d.selection)
    , m_theme(d.appTheme)
    , m_tasks(*d.taskManager)
    , m_lists(*d.listManager)
    , m_counts(*d.counts)
    , m_defaults(*d.defaults)
    , m_clock(d.clock ? *d.clock : d.taskManager->clock())
    , m_makeTaskRows(d.makeTaskRows ? d.makeTaskRows : TaskRowsMaker(&plainRows))
{
    // Must come before the refresh at the end, which already draws some of these symbols.
    registerListPaneSymbols();
    setObjectName(QStringLiteral("TaskListPaneView"));
    m_state = new TaskListPaneState(m_lists, m_selection, this);
    // A selection that maps to no kind leaves m_kind at its initial value; the handler of later
    // selection changes ignores such values in the same way.
    if (const auto kind = Kind::forSelection(m_selection.value()))
        m_kind = *kind;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("ListPaneHeader"));
    m_header = new QHBoxLayout(header);
    m_header->setContentsMargins(14, 11, 14, 11);
    m_header->setSpacing(8);
    column->addWidget(header);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, withOpacity(m_theme.secondary, 0.2));
    divider->setPalette(line);
    column->addWidget(divider);

    auto* detail = new QWidget(this);
    m_detail = new QStackedLayout(detail);
    column->addWidget(detail, 1);

    auto* rowsContent = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsContent);
    rowsColumn->setContentsMargins(0, 6, 0, 12);
    rowsColumn->setSpacing(0);
    // The maker supplies both the widget and the setTasks function that fills it. From here on the
    // pane only talks to the rows through these two.
    m_rows = m_makeTaskRows(rowsContent);
    rowsColumn->addWidget(m_rows.widget);
    rowsColumn->addStretch(1);
    m_rowsScroll = new ClearScrollArea(rowsContent, detail);
    m_detail->addWidget(m_rowsScroll);

    // One empty page serves smart lists and single lists; showEmpty swaps its icon and texts. The
    // overview builds its own empty state, since that one also has a button.
    m_empty = new QWidget(detail);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, 48, 0, 48);
    emptyColumn->setSpacing(10);
    emptyColumn->addStretch(1);
    m_emptyIcon = new QLabel(m_empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    m_emptyTitle = plainwidgets::textLabel({}, fonts::rounded(13, QFont::DemiBold), m_theme.secondary, m_empty);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyMessage = plainwidgets::textLabel({}, fonts::system(11), withOpacity(m_theme.secondary, 0.6), m_empty);
    m_emptyMessage->setAlignment(Qt::AlignCenter);
    m_emptyMessage->setWordWrap(true);
    m_emptyMessage->setContentsMargins(34, 0, 34, 0);
    emptyColumn->addWidget(m_emptyIcon);
    emptyColumn->addWidget(m_emptyTitle);
    emptyColumn->addWidget(m_emptyMessage);
    emptyColumn->addStretch(1);
    m_detail->addWidget(m_empty);

    auto* overviewContent = new QWidget;
    m_overview = new QVBoxLayout(overviewContent);
    m_overview->setContentsMargins(12, 10, 12, 10);
    m_overview->setSpacing(6);
    m_overviewScroll = new ClearScrollArea(overviewContent, detail);
    m_detail->addWidget(m_overviewScroll);

    // The slot takes no account of which source changed. Each one can alter both the header's
    // count and the detail, so everything is rebuilt.
    connect(&m_tasks, &TaskManager::tasksChanged, this, &TaskListPaneView::refresh);
    connect(&m_lists, &TaskListManager::listsChanged, this, &TaskListPaneView::refresh);
    connect(&m_counts, &SmartListCounts::smartChanged, this, &TaskListPaneView::refresh);
    connect(&m_counts, &SmartListCounts::customChanged, this, &TaskListPaneView::refresh);
    connect(&m_counts, &SmartListCounts::unlistedChanged, this, &TaskListPaneView::refresh);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        // Of the settings, only the start of the day bears on what is shown here: it is part of
        // the context that smart lists are evaluated with.
        if (key == settings::dayStartMinutes.key())
            refresh();
    });
    connect(&m_selection, &TaskPaneSelection::changed, this, [this](const TasksListSelection& selection) {
        if (const auto kind = Kind::forSelection(selection))
            setKind(*kind);
    });
    connect(m_state, &TaskListPaneState::editorChanged, this, &TaskListPaneView::editorShownChanged);
    connect(m_state, &TaskListPaneState::deleteConfirmChanged, this, &TaskListPaneView::deleteConfirmChanged);
    // Runs last, because it fills the header and the detail pages created above.
    refresh();
}

TaskListPaneView::~TaskListPaneView()
{
    if (m_popover)
        m_popover->deleteLater();
}

// Selecting the kind already shown costs nothing; a new one replaces the header and the detail
// together.
void TaskListPaneView::setKind(const Kind& kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    refresh();
}

// An index outside the palette yields no colour, and the theme's accent stands in, so callers
// always get a colour to paint with.
QColor TaskListPaneView::listColor(const TaskList& list) const
{
    return paletteColor(list.colorIndex).value_or(m_theme.accent);
}

void TaskListPaneView::refresh()
{
    // A rebuild would take an open ⋯ menu down with its button: it waits
    // until the menu closes, then runs once.
    if (QMenu* open = openMenu()) {
        // The flag allows one waiting refresh at a time. If tasks, lists and counts all change
        // while the menu is open, the first change makes the connection and the other two simply
        // return.
        if (!m_refreshDeferred) {
            m_refreshDeferred = true;
            connect(
                open, &QMenu::aboutToHide, this,
                [this] {
                    // aboutToHide is sent while the menu still counts as visible, so a direct call
                    // would find it open again. The queued call runs once control is back in the
                    // event loop.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            m_refreshDeferred = false;
                            // Goes through refresh rather than rebuilding directly, so if another
                            // menu has been opened in the meantime, the rebuild waits for that one
                            // too.
                            refresh();
                        },
                        Qt::QueuedConnection);
                },
                Qt::SingleShotConnection);
        }
        return;
    }
    rebuildHeader();
    showDetail();
}

// The search is recursive, so it finds the menus owned by the header button and by the buttons in
// the overview rows. Returns null when none is visible.
QMenu* TaskListPaneView::openMenu() const
{
    const QList<QMenu*> menus = findChildren<QMenu*>();
    const auto open = std::find_if(menus.cbegin(), menus.cend(), [](const QMenu* menu) { return menu->isVisible(); });
    return open == menus.cend() ? nullptr : *open;
}

// Empties a layout but keeps the layout itself, so it can be filled again. Nested layouts are
// emptied first and then deleted as items of their parent; spacers have neither widget nor layout
// and are just deleted.
void TaskListPaneView::clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Later: a menu of the row may be the very sender of this change.
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so without hiding, the old widgets would stay on
            // screen beside their replacements until then.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

// --- Header -----------------------------------------------------------------

void TaskListPaneView::rebuildHeader()
{
    clearLayout(m_header);
    // The old widgets are on their way out, so the pointers are cleared at once. Those the current
    // kind does not create stay null: the overview has no back button, a smart list no menu
    // button.
    m_headerBadge = nullptr;
    m_newListButton = nullptr;
    m_backButton = nullptr;
    m_headerMenuButton = nullptr;
    QWidget* host = m_header->parentWidget();
    const QFont titleFont = fonts::rounded(13, QFont::DemiBold);

    const auto addBackButton = [&] {
        m_backButton = new QToolButton(host);
        m_backButton->setObjectName(QStringLiteral("BackToLists"));
        m_backButton->setAutoRaise(true);
        m_backButton->setIcon(Symbols::icon(QStringLiteral("chevron.left"), m_theme.secondary, 11));
        m_backButton->setFixedSize(26, 26);
        m_backButton->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 13px; background: %1; }")
                                        .arg(withOpacity(m_theme.foreground, 0.08).name(QColor::HexArgb)));
        //: Help text of the back button of a task list
        m_backButton->setToolTip(tr("Back to Lists"));
        m_backButton->setAccessibleName(m_backButton->toolTip());
        connect(m_backButton, &QToolButton::clicked, this, [this] { m_state->backToLists(); });
        m_header->addWidget(m_backButton);
    };

    switch (m_kind.value()) {
    case Kind::Case::smart: {
        const SmartList list = *m_kind.smartList();
        m_header->addWidget(symbolLabel(listpane::smartSymbol(list), 13, m_theme.accent, host));
        m_header->addWidget(plainwidgets::textLabel(list.title(), titleFont, m_theme.foreground, host));
        // A list without an entry in the counts shows 0.
        m_headerBadge = new CountBadge(m_counts.smart().value(list, 0), m_theme.accent, host);
        m_header->addWidget(m_headerBadge);
        m_header->addStretch(1);
        //: Caption of a smart list's header: its content follows the tasks by itself
        m_header->addWidget(plainwidgets::textLabel(
            tr("Updates itself"), fonts::rounded(11, QFont::Medium), withOpacity(m_theme.secondary, 0.7), host));
        break;
    }
    case Kind::Case::overview: {
        m_header->addWidget(symbolLabel(QStringLiteral("folder"), 13, m_theme.accent, host));
        //: Header of the overview of the user's task lists
        m_header->addWidget(plainwidgets::textLabel(tr("Lists"), titleFont, m_theme.foreground, host));
        m_headerBadge = new CountBadge(m_lists.lists().size(), m_theme.accent, host);
        m_header->addWidget(m_headerBadge);
        m_header->addStretch(1);
        //: Button that opens the editor for a new task list
        m_newListButton = new QPushButton(tr("New List"), host);
        m_newListButton->setObjectName(QStringLiteral("NewListButton"));
        m_newListButton->setIcon(Symbols::icon(QStringLiteral("plus"), Qt::white, 10));
        m_newListButton->setFont(titleFont);
        m_newListButton->setCursor(Qt::PointingHandCursor);
        m_newListButton->setStyleSheet(
            QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 8px; "
                           "padding: 6px 12px; }")
                .arg(m_theme.accent.name()));
        connect(m_newListButton, &QPushButton::clicked, this, [this] { m_state->beginNewList(); });
        m_header->addWidget(m_newListButton);
        break;
    }
    case Kind::Case::custom:
        // The list is looked up on every rebuild, so a new name or emoji shows up, and a list
        // deleted in the meantime takes the other branch.
        if (const auto list = m_lists.list(m_kind.listID())) {
            m_header->addWidget(
                plainwidgets::textLabel(listpane::shownEmoji(*list), fonts::system(14), m_theme.foreground, host));
            m_header->addWidget(plainwidgets::textLabel(list->name, titleFont, m_theme.foreground, host));
            m_headerBadge = new CountBadge(m_counts.custom().value(list->id, 0), listColor(*list), host);
            m_header->addWidget(m_headerBadge);
            m_header->addStretch(1);
            m_headerMenuButton = makeMenuButton(*list, host);
            m_header->addWidget(m_headerMenuButton);
        } else {
            //: Header of a task list that was deleted while shown
            m_header->addWidget(
                plainwidgets::textLabel(tr("This list no longer exists"), titleFont, m_theme.secondary, host));
            m_header->addStretch(1);
        }
        // Added in both branches, so the user can also leave a list that no longer exists. Being
        // added after the stretch, it sits at the right end.
        addBackButton();
        break;
    }
}

QToolButton* TaskListPaneView::makeMenuButton(const TaskList& list, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("ListMenuButton"));
    button->setIcon(Symbols::icon(QStringLiteral("ellipsis"), m_theme.secondary, 13));
    button->setFixedSize(28, 28);
    // A press opens the menu directly; the button has no click action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 7px; background: %1; } "
                                         "QToolButton::menu-indicator { image: none; width: 0; }")
                              .arg(withOpacity(m_theme.card, 0.5).name(QColor::HexArgb)));
    //: Accessible name of a task list's menu button
    button->setAccessibleName(tr("List actions"));
    // Owned by the button, so the menu goes away with it, and openMenu can reach it as a
    // descendant of the pane.
    auto* menu = new QMenu(button);
    // Only the id is captured. The name and position may change between making the button and
    // opening its menu.
    const QUuid id = list.id;
    // Built when it opens, from the lists as they are then.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, id] {
        if (const auto current = m_lists.list(id))
            fillListMenu(menu, *current);
    });
    button->setMenu(menu);
    return button;
}

// Unlike the menu behind the button, this one is filled at once and does not follow later changes
// to the lists. It belongs to the given parent.
QMenu* TaskListPaneView::listMenu(const TaskList& list, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    fillListMenu(menu, list);
    return menu;
}

void TaskListPaneView::fillListMenu(QMenu* menu, const TaskList& list)
{
    // makeMenuButton runs this on every opening, so without clearing, each action would appear
    // once more each time.
    menu->clear();
    const listpane::ListMoves moves = listpane::listMoves(m_lists.lists(), list.id);
    //: Task list menu: opens the list editor
    menu->addAction(tr("Edit list…"), this, [this, list] { m_state->beginEditList(list); });
    const QUuid id = list.id;
    // A move that is not possible is left out of the menu rather than shown disabled.
    if (moves.earlier)
        //: Task list menu: moves the list one place up in the user's order
        menu->addAction(tr("Move earlier"), this, [this, id] { m_lists.move(id, true); });
    if (moves.later)
        //: Task list menu: moves the list one place down in the user's order
        menu->addAction(tr("Move later"), this, [this, id] { m_lists.move(id, false); });
    menu->addSeparator();
    //: Task list menu: asks before the list is deleted
    QAction* remove = menu->addAction(tr("Delete list"), this, [this, list] { m_state->requestDeleteList(list); });
    remove->setProperty("destructive", true);
}

// --- Detail -----------------------------------------------------------------

void TaskListPaneView::showDetail()
{
    switch (m_kind.value()) {
    case Kind::Case::smart: {
        const SmartList list = *m_kind.smartList();
        // The time and the start of the day are read afresh for each rebuild, so the tasks are
        // chosen by the values in force now, not those at construction.
        const SmartListContext context(m_clock.now(), settings::dayStartMinutes.read(m_defaults));
        const QList<Task> tasks = list.tasks(m_tasks.tasks(), context);
        if (tasks.isEmpty())
            //: Title of an empty smart list
            showEmpty(listpane::smartSymbol(list), tr("Nothing here"), list.emptyMessage());
        else
            showRows(tasks);
        break;
    }
    case Kind::Case::custom: {
        const QUuid id = *m_kind.listID();
        // Checked before the tasks are filtered, so a deleted list is told apart from one that
        // exists but has no tasks.
        if (!m_lists.list(id)) {
            //: Title of the empty state shown when a task list no longer exists
            showEmpty(QStringLiteral("folder.badge.questionmark"), tr("List not found"),
                //: Empty state shown when a task list no longer exists
                tr("It may have been deleted on another computer. Its tasks are still safe."));
            break;
        }
        const QList<Task> tasks = listpane::customListTasks(m_tasks.tasks(), id);
        if (tasks.isEmpty())
            //: Title of the empty state of a task list with no tasks
            showEmpty(QStringLiteral("tray"), tr("This list is empty"),
                //: Empty state for a task list with no tasks. “Move to list” is the wording of a menu item elsewhere in
                //: the app — keep the two translations identical.
                tr("Open the ⋯ menu on any task and choose “Move to list” to add it here."));
        else
            showRows(tasks);
        break;
    }
    case Kind::Case::overview:
        showOverview();
        break;
    }
}

void TaskListPaneView::showRows(const QList<Task>& tasks)
{
    // m_content records which page is up, and m_shownTasks keeps the tasks behind it; both change
    // together with the current widget.
    m_content = Content::rows;
    m_shownTasks = tasks;
    m_rows.setTasks(tasks);
    m_detail->setCurrentWidget(m_rowsScroll);
}

void TaskListPaneView::showEmpty(const QString& icon, const QString& title, const QString& message)
{
    m_content = Content::empty;
    m_shownTasks.clear();
    // The rows page is emptied even though it is about to be hidden, so it holds no widgets for
    // tasks that are no longer shown.
    m_rows.setTasks({});
    m_emptyState = { icon, title, message };
    // Drawn at the screen's pixel ratio, so the 34 point icon stays sharp on dense displays.
    m_emptyIcon->setPixmap(Symbols::pixmap(icon, withOpacity(m_theme.secondary, 0.35), 34, devicePixelRatioF()));
    m_emptyIcon->setProperty("symbol", icon);
    m_emptyTitle->setText(title);
    m_emptyMessage->setText(message);
    m_detail->setCurrentWidget(m_empty);
}

// m_emptyState keeps its last value when another page takes over, so m_content decides whether it
// still applies.
std::optional<TaskListPaneView::EmptyState> TaskListPaneView::emptyState() const
{
    if (m_content != Content::empty)
        return std::nullopt;
    return m_emptyState;
}

// Collects the label texts from left to right. Spacers have no widget, and the count badge and the
// buttons are not labels, so none of them adds a text; labels without text are skipped.
QStringList TaskListPaneView::headerTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_header->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(m_header->itemAt(i)->widget()))
            if (!label->text().isEmpty())
                texts << label->text();
    return texts;
}

void TaskListPaneView::showOverview()
{
    m_content = Content::overview;
    m_shownTasks.clear();
    m_rows.setTasks({});
    clearLayout(m_overview);
    // The rows were just handed over for deletion, so this list and the pointers below must let go
    // of them before new ones are made.
    m_overviewRows.clear();
    m_listsEmpty = nullptr;
    m_unfiledLabel = nullptr;
    m_createFirst = nullptr;
    QWidget* host = m_overview->parentWidget();

    const QList<TaskList> lists = TaskListManager::sortedLists(m_lists.lists());
    for (const TaskList& list : lists) {
        const QColor color = listColor(list);
        auto* row = new OverviewRow(list, color, host);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 10, 0, 10);
        layout->setSpacing(0);
        // 3 pixels for the bar that OverviewRow paints at its left edge, then a gap of 10.
        layout->addSpacing(3 + 10);
        layout->addWidget(
            plainwidgets::textLabel(listpane::shownEmoji(list), fonts::system(16), m_theme.foreground, row));
        layout->addSpacing(10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        texts->addWidget(
            plainwidgets::textLabel(list.name, fonts::rounded(13, QFont::DemiBold), m_theme.foreground, row));
        const qint64 count = m_counts.custom().value(list.id, 0);
        //: Number of tasks in a task list, under its name in the overview
        texts->addWidget(plainwidgets::textLabel(
            tr("%n tasks", nullptr, int(count)), fonts::rounded(11, QFont::Medium), m_theme.secondary, row));
        layout->addLayout(texts);
        layout->addStretch(1);
        layout->addSpacing(8);
        // The button takes left presses itself, so opening the menu does not also open the list
        // through the row's click.
        layout->addWidget(makeMenuButton(list, row));
        layout->addSpacing(10);
        layout->addWidget(symbolLabel(QStringLiteral("chevron.right"), 10, withOpacity(m_theme.secondary, 0.5), row));
        layout->addSpacing(10);
        const QUuid id = list.id;
        // Looks the list up by id when clicked, so openList gets its present data, and a click on
        // a list that is already gone does nothing.
        connect(row, &OverviewRow::clicked, this, [this, id] {
            if (const auto current = m_lists.list(id))
                m_state->openList(*current);
        });
        m_overview->addWidget(row);
        m_overviewRows << row;
    }
    if (lists.isEmpty()) {
        m_listsEmpty = new QWidget(host);
        m_listsEmpty->setObjectName(QStringLiteral("ListsEmptyState"));
        auto* column = new QVBoxLayout(m_listsEmpty);
        column->setContentsMargins(0, 44, 0, 44);
        column->setSpacing(10);
        // Created under host, but adding it to the column makes it a child of m_listsEmpty. The
        // same goes for the widgets below, so one deletion in clearLayout removes the whole block.
        QLabel* icon = symbolLabel(QStringLiteral("folder.badge.plus"), 34, withOpacity(m_theme.secondary, 0.35), host);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        //: Title of the overview of task lists when there is none
        QLabel* title
            = plainwidgets::textLabel(tr("No lists yet"), fonts::rounded(13, QFont::DemiBold), m_theme.secondary, host);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        QLabel* message = plainwidgets::textLabel(
            //: Explanation in the overview of task lists when there is none
            tr("Lists group tasks that belong together — Work, Errands, a side project. Today, Upcoming, Overdue and "
               "Completed stay automatic."),
            fonts::system(11), withOpacity(m_theme.secondary, 0.6), host);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        message->setContentsMargins(30, 0, 30, 0);
        column->addWidget(message);
        //: Button in the overview of task lists when there is none
        m_createFirst = new QPushButton(tr("Create your first list"), host);
        m_createFirst->setObjectName(QStringLiteral("CreateFirstList"));
        m_createFirst->setFlat(true);
        m_createFirst->setCursor(Qt::PointingHandCursor);
        m_createFirst->setFont(fonts::rounded(12, QFont::DemiBold));
        m_createFirst->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding-top: 2px; }").arg(m_theme.accent.name()));
        connect(m_createFirst, &QPushButton::clicked, this, [this] { m_state->beginNewList(); });
        column->addWidget(m_createFirst, 0, Qt::AlignHCenter);
        // With nothing unfiled the line is left out and m_unfiledLabel stays null; with 3 such
        // tasks it appears and names that number.
        if (m_counts.unlisted() >= 1) {
            m_unfiledLabel = plainwidgets::textLabel(
                //: Under the empty overview of task lists: tasks that belong to no list
                tr("%n tasks are waiting to be filed.", nullptr, int(m_counts.unlisted())),
                fonts::rounded(11, QFont::Medium), withOpacity(m_theme.secondary, 0.55), host);
            m_unfiledLabel->setAlignment(Qt::AlignCenter);
            column->addWidget(m_unfiledLabel);
        }
        m_overview->addWidget(m_listsEmpty);
    }
    // clearLayout removed the previous stretch as well, so it is added on each rebuild. It keeps a
    // short set of rows at the top.
    m_overview->addStretch(1);
    m_detail->setCurrentWidget(m_overviewScroll);
}

// --- Editor and dialog ------------------------------------------------------

void TaskListPaneView::editorShownChanged()
{
    // editorChanged also arrives for each edit of the draft. As long as the state and the popover
    // agree on being open or closed, nothing is done here, so typing does not recreate the form.
    if (m_state->showListEditor() == bool(m_popover))
        return;
    if (!m_state->showListEditor()) {
        m_popover->dismiss();
        return;
    }
    auto* popover = new Popover(this, m_theme);
    auto* editor = new ListEditor(*m_state, m_theme);
    popover->setContent(editor);
    // Stored before open(), so a further editorChanged finds the popover in place and does not
    // build a second one.
    m_popover = popover;
    m_editor = editor;
    // Closed by a click outside, Escape, Cancel or Save alike.
    connect(popover, &Popover::closed, this, [this] { m_state->closeListEditor(); });
    popover->open();
    // The name field gets the focus, so a new list can be named without a click first.
    editor->nameField()->setFocus();
}

void TaskListPaneView::deleteConfirmChanged(bool shown)
{
    // Hiding needs no work, as the dialog closes itself when a button is pressed. A second request
    // while it is still up does not stack another dialog.
    if (!shown || m_deleteDialog)
        return;
    auto* dialog = new QMessageBox(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setIcon(QMessageBox::Warning);
    dialog->setTextFormat(Qt::PlainText);
    dialog->setText(m_state->deleteDialogTitle());
    //: Message of the confirmation before a task list is deleted
    dialog->setInformativeText(tr("The tasks in this list are kept — they just stop belonging to a list."));
    //: Confirmation button that deletes a task list
    QPushButton* remove = dialog->addButton(tr("Delete List"), QMessageBox::DestructiveRole);
    //: Button that keeps the task list
    dialog->addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Only the delete button confirms; every other button counts as cancelling.
    connect(dialog, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton* button) {
        if (button == remove)
            m_state->confirmDeleteList();
        else
            m_state->cancelDeleteList();
    });
    // finished is sent however the dialog ends, so the state hears of the closing apart from the
    // button that was chosen.
    connect(dialog, &QMessageBox::finished, this, [this] { m_state->deleteDialogClosed(); });
    m_deleteDialog = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    // Returns at once instead of blocking like exec(), so the outcome arrives through the two
    // connections above. The modality set before it blocks just this window.
    dialog->open();
}
