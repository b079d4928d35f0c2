/*
 * Builds the to-do drawer once, as a header with menus, a scrolling item list or an empty state,
 * and an entry field, and then refills it from the store. User actions write to the store, whose
 * listsChanged and groupsChanged signals lead to refresh(); choosing a list also refreshes
 * directly. The view keeps the chosen list's id, not the list, and resolves it through
 * selectedList() whenever it is needed. The "New list" and "New group" popovers share one code
 * path, told apart by PopoverKind, with a separate state record for each.
 */
#include "panes/todo/TodoDrawerView.h"

#include "editor/details/DetailsWidgets.h"
#include "panes/todo/TodoItemRow.h"
#include "panes/todo/TodoListMenu.h"
#include "panes/todo/TodoNamePopover.h"
#include "todos/TodoDrawerModel.h"
#include "todos/TodoManager.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Popover.h"
#include "ui/ThemeSurfaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

using systemcolor::withOpacity;

namespace {

// A line 0.5 high across the width it is given.
class ThinLine : public QWidget {
public:
    ThinLine(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        // Widget sizes are whole numbers, so the line reserves a height of 1 and paints the upper
        // half of it.
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, 0, width(), 0.5), m_color);
    }

private:
    QColor m_color;
};

// Used for the duration menu's entries and for its button, so both show a length in the same
// words. Going through the view's tr() puts the text in that class's translation context.
QString minutesText(qint64 minutes)
{
    //: A to-do list's default task length; %1 is a number of minutes
    return TodoDrawerView::tr("%1 min").arg(minutes);
}

} // namespace

// The parts are added from top to bottom, so the order of the build calls is the order on screen.
// The store pointer must not be null, and the store has to outlive the view, which keeps a
// reference to it.
TodoDrawerView::TodoDrawerView(const Dependencies& dependencies, QWidget* parent)
    : QWidget(parent)
    , m_store(*dependencies.store)
    , m_theme(dependencies.theme)
    , m_onClose(dependencies.onClose)
{
    setObjectName(QStringLiteral("TodoDrawerView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    buildHeader(root);
    root->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.2), this));
    buildContent(root);
    root->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.2), this));
    buildEntryRow(root);

    connect(&m_store, &TodoManager::listsChanged, this, &TodoDrawerView::refresh);
    connect(&m_store, &TodoManager::groupsChanged, this, &TodoDrawerView::refresh);
    // Has to follow the build calls, since it writes to the header's buttons, the rows' layout and
    // the entry field.
    refresh();
}

TodoDrawerView::~TodoDrawerView()
{
    // A popover outlives this view by a turn of the event loop; it must not
    // report its closing back here.
    for (NamePopover* state : { &m_newList, &m_newGroup }) {
        if (Popover* popover = state->popover) {
            disconnect(popover, nullptr, this, nullptr);
            popover->dismiss();
        }
    }
}

// Creates the close button, the list menu and the duration menu. What they show depends on the
// selected list and is filled in by refreshHeader().
void TodoDrawerView::buildHeader(QVBoxLayout* root)
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("TodoHeaderBar"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);

    m_close = new SymbolButton(QStringLiteral("xmark"), m_theme.secondary, 12, m_header);
    // The host decides what closing means; without a handler the click does nothing.
    connect(m_close, &SymbolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(m_close, 0, Qt::AlignVCenter);

    m_listButton = new TodoListMenuButton(m_theme, m_header);
    // One menu object serves for the life of the view: refreshHeader() refills it, and the click
    // below merely opens it at the button's lower left corner.
    m_listMenu = themedMenu(m_theme, this);
    connect(m_listButton, &QAbstractButton::clicked, this,
        [this] { m_listMenu->popup(m_listButton->mapToGlobal(QPoint(0, m_listButton->height()))); });
    row->addWidget(m_listButton, 1, Qt::AlignVCenter | Qt::AlignLeft);
    row->addStretch(0);

    FaceButton::Face face;
    face.symbol = QStringLiteral("clock");
    face.symbolSize = 10;
    face.font = fonts::rounded(12, QFont::DemiBold);
    face.foreground = m_theme.accent;
    face.fill = withOpacity(m_theme.accent, 0.1);
    face.insets = QMargins(8, 4, 8, 4);
    face.spacing = 4;
    face.corner = 11;
    m_durationButton = new FaceButton(face, m_header);
    m_durationButton->setCursor(Qt::PointingHandCursor);
    //: Tooltip of a to-do list's default-duration menu
    m_durationButton->setToolTip(tr("Default duration when dropped on the timeline"));
    m_durationMenu = themedMenu(m_theme, this);
    // These entries are made once while the shown list changes, so the list is looked up when an
    // entry is triggered and not captured here. `minutes` is captured by value, since the loop
    // variable is gone by then.
    for (const qint64 minutes : tododrawer::durationChoices) {
        connect(m_durationMenu->addAction(minutesText(minutes)), &QAction::triggered, this, [this, minutes] {
            if (const auto shown = selectedList())
                m_store.setDefaultDuration(minutes, shown->id);
        });
    }
    connect(m_durationButton, &QAbstractButton::clicked, this,
        [this] { m_durationMenu->popup(m_durationButton->mapToGlobal(QPoint(0, m_durationButton->height()))); });
    row->addWidget(m_durationButton, 0, Qt::AlignVCenter);
    root->addWidget(m_header);
}

// Adds the scroll area and the empty state one after the other, both with stretch 1. refreshRows()
// shows one and hides the other, so the visible one gets all the height between the two dividers.
void TodoDrawerView::buildContent(QVBoxLayout* root)
{
    m_rowsHost = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(12, 8, 12, 8);
    m_rowsLayout->setSpacing(6);
    // This stretch stays at the end of the layout for good. Rows are inserted before it, which
    // packs them at the top when they do not fill the height.
    m_rowsLayout->addStretch(1);
    m_scroll = new ClearScrollArea(m_rowsHost, this);
    root->addWidget(m_scroll, 1);

    m_emptyState = new QWidget(this);
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setSpacing(16);
    empty->addStretch(1);
    empty->addWidget(
        new SymbolView(QStringLiteral("checkmark.circle"), withOpacity(m_theme.secondary, 0.4), 42, m_emptyState), 0,
        Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    //: Title of the to-do panel while the user has no to-do list
    texts->addWidget(plainwidgets::textLabel(
                         tr("No todo lists"), fonts::rounded(15, QFont::DemiBold), m_theme.secondary, m_emptyState),
        0, Qt::AlignHCenter);
    //: Hint of the empty to-do panel; the line break splits it in two centred lines
    QLabel* hint
        = plainwidgets::textLabel(tr("Create a list, add items, then drag\nthem onto the timeline to schedule."),
            fonts::system(12), withOpacity(m_theme.secondary, 0.7), m_emptyState);
    hint->setAlignment(Qt::AlignHCenter);
    texts->addWidget(hint, 0, Qt::AlignHCenter);
    empty->addLayout(texts);
    FaceButton::Face create;
    //: Button of the empty to-do panel opening the new list popover
    create.text = tr("Create a list");
    create.font = fonts::rounded(13, QFont::DemiBold);
    create.foreground = m_theme.accent;
    create.fill = Qt::transparent;
    create.insets = QMargins(6, 4, 6, 4);
    m_createListButton = new FaceButton(create, m_emptyState);
    m_createListButton->setCursor(Qt::PointingHandCursor);
    // Same entry point as the menu's new list action, so a popover that is already open is not
    // opened twice.
    connect(m_createListButton, &QAbstractButton::clicked, this, [this] { setShowNewListPopover(true); });
    empty->addWidget(m_createListButton, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    root->addWidget(m_emptyState, 1);
}

void TodoDrawerView::buildEntryRow(QVBoxLayout* root)
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    row->addWidget(new SymbolView(QStringLiteral("plus.circle.fill"), m_theme.accent, 15, panel), 0, Qt::AlignVCenter);
    m_entry = new QLineEdit(panel);
    //: Placeholder of the field adding an item to the shown to-do list
    m_entry->setPlaceholderText(tr("Add todo…"));
    details::stylePlainField(
        m_entry, fonts::rounded(13), m_theme.foreground, withOpacity(m_theme.secondary, 0.6), m_theme.accent);
    // Return is what submits an entry. refresh() disables the field while there is no list to add
    // to.
    connect(m_entry, &QLineEdit::returnPressed, this, &TodoDrawerView::submitEntry);
    row->addWidget(m_entry, 1, Qt::AlignVCenter);
    root->addWidget(panel);
}

// The result is a copy, so it stays usable after a store call has changed the list it was taken
// from.
std::optional<TodoList> TodoDrawerView::selectedList() const
{
    return tododrawer::selectedList(m_store.lists(), m_selectedListID);
}

void TodoDrawerView::selectList(const std::optional<QUuid>& listID)
{
    // Choosing the same list again skips the rebuild of all rows. An empty optional clears the
    // choice.
    if (listID == m_selectedListID)
        return;
    m_selectedListID = listID;
    refresh();
}

void TodoDrawerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // With lists present and nothing chosen yet, showing the drawer picks the first one; a choice
    // made earlier survives hiding and showing again. The emptiness test has to come before
    // first().
    if (!m_selectedListID && !m_store.lists().isEmpty())
        selectList(m_store.lists().first().id);
}

void TodoDrawerView::submitEntry()
{
    const QString title = TodoManager::trimmedBlanks(m_entry->text());
    // Blank text, or a missing list below, leaves the field as it is, so nothing typed is lost.
    if (title.isEmpty())
        return;
    const auto shown = selectedList();
    if (!shown)
        return;
    m_store.addItem(title, shown->id);
    m_entry->clear();
    // Focus goes back to the field so that several items can be typed in a row.
    m_entry->setFocus(Qt::OtherFocusReason);
}

void TodoDrawerView::refresh()
{
    // Resolved once and handed on, so header, rows and entry field all describe the same list.
    const auto shown = selectedList();
    refreshHeader(shown);
    refreshRows(shown);
    m_entry->setEnabled(shown.has_value());
}

void TodoDrawerView::refreshHeader(const std::optional<TodoList>& shown)
{
    // Stays empty when no list is shown or the list's group is not found; the button then gets the
    // list's name without a group above it.
    QString caption;
    if (shown)
        if (const auto group = m_store.group(shown->groupID))
            caption = group->name;
    //: Title of the to-do list menu while there is no list
    m_listButton->setTexts(caption, shown ? shown->name : tr("No lists"));

    // The menu is filled again on each refresh, because its entries depend on the store's lists
    // and on the one shown. The actions capture `this` and are given the list id when they run.
    TodoListMenuActions actions;
    actions.select = [this](const QUuid& id) { selectList(id); };
    actions.newList = [this] { setShowNewListPopover(true); };
    actions.newGroup = [this] { setShowNewGroupPopover(true); };
    actions.deleteList = [this](const QUuid& id) { deleteList(id); };
    fillTodoListMenu(*m_listMenu, m_store, shown, actions);

    // A default duration belongs to a list, so the button disappears when there is none.
    m_durationButton->setVisible(shown.has_value());
    if (shown)
        m_durationButton->setLabel(minutesText(shown->defaultDurationMins));
}

// Throws away the parts of the last refresh and builds new ones in the order open items, divider,
// scheduled items. Nothing is reused, so a row never has to be updated in place.
void TodoDrawerView::refreshRows(const std::optional<TodoList>& shown)
{
    const bool anyList = !m_store.lists().isEmpty();
    m_scroll->setVisible(anyList);
    m_emptyState->setVisible(!anyList);

    // Old rows may be running the click that changed the store: they go later.
    for (QWidget* part : std::as_const(m_contentParts)) {
        // Leaving the layout and hiding take effect at once, so the old parts neither take up room
        // nor show beside the new ones while they wait for deletion.
        m_rowsLayout->removeWidget(part);
        part->hide();
        part->deleteLater();
    }
    // Cleared before the early return, so the list never keeps pointers to widgets that are about
    // to be deleted.
    m_contentParts.clear();
    if (!shown)
        return;

    const auto parts = tododrawer::partition(*shown);
    const QUuid listID = shown->id;
    // Counts the parts inserted so far and so keeps them ahead of the closing stretch. Two open
    // items and one scheduled give rows at 0 and 1, the divider at 2 and a row at 3, with the
    // stretch pushed to 4.
    int at = 0;
    // The route by which parts enter the layout. It records them in m_contentParts too; a widget
    // added without that record would stay behind at the next refresh.
    const auto add = [&](QWidget* w, Qt::Alignment alignment = {}) {
        m_rowsLayout->insertWidget(at++, w, 0, alignment);
        m_contentParts.append(w);
    };
    // The note appears when both groups are empty. A list whose items are all scheduled shows the
    // divider and its rows without it.
    if (parts.open.isEmpty() && parts.scheduled.isEmpty()) {
        auto* holder = new QWidget(m_rowsHost);
        holder->setObjectName(QStringLiteral("TodoNoItems"));
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 24, 0, 0);
        //: Shown in a to-do list that has no open items
        QLabel* label = plainwidgets::textLabel(
            tr("No items yet — add one below."), fonts::system(12), withOpacity(m_theme.secondary, 0.6), holder);
        label->setAlignment(Qt::AlignHCenter);
        l->addWidget(label);
        add(holder);
    }
    const auto addRow = [&](const TodoItem& item, bool scheduled) {
        // Ids are captured instead of the item, because `parts` is gone when this method returns
        // while the row's buttons live on. The store finds the item by its id and its list's id.
        const QUuid itemID = item.id;
        TodoItemRow::Actions actions;
        actions.onToggleComplete = [this, itemID, listID] { m_store.toggleComplete(itemID, listID); };
        actions.onDelete = [this, itemID, listID] { m_store.deleteItem(itemID, listID); };
        add(new TodoItemRow(item, m_theme, scheduled, actions, m_rowsHost));
    };
    for (const TodoItem& item : parts.open)
        addRow(item, false);
    // The divider is built just when something follows it, so open items alone end without a
    // heading.
    if (!parts.scheduled.isEmpty()) {
        auto* divider = new QWidget(m_rowsHost);
        divider->setObjectName(QStringLiteral("TodoScheduledDivider"));
        auto* l = new QHBoxLayout(divider);
        l->setContentsMargins(4, 6, 4, 6);
        l->addWidget(new ThinLine(withOpacity(m_theme.secondary, 0.2), divider), 1, Qt::AlignVCenter);
        //: Divider above the to-do items already dropped on the timeline
        l->addWidget(plainwidgets::textLabel(tr("Scheduled"), fonts::rounded(10, QFont::Medium),
                         withOpacity(m_theme.secondary, 0.55), divider),
            0, Qt::AlignVCenter);
        l->addWidget(new ThinLine(withOpacity(m_theme.secondary, 0.2), divider), 1, Qt::AlignVCenter);
        add(divider);
        for (const TodoItem& item : parts.scheduled)
            addRow(item, true);
    }
}

// The cast drops the divider and the "no items" note, leaving the item rows in screen order.
QList<TodoItemRow*> TodoDrawerView::rows() const
{
    QList<TodoItemRow*> out;
    for (QWidget* part : m_contentParts)
        if (auto* row = qobject_cast<TodoItemRow*>(part))
            out.append(row);
    return out;
}

// Describes the content area as text, from top to bottom. An open item "Milk" and a scheduled
// "Call" give "open: Milk", "scheduled divider", "scheduled: Call".
QStringList TodoDrawerView::shownContent() const
{
    // isVisibleTo() asks whether the widget would show if the drawer did, so the answer is right
    // even while the drawer itself is hidden.
    if (m_emptyState->isVisibleTo(this))
        return { QStringLiteral("empty state") };
    QStringList out;
    for (QWidget* part : m_contentParts) {
        if (auto* row = qobject_cast<TodoItemRow*>(part))
            out << (row->isScheduled() ? QStringLiteral("scheduled: ") : QStringLiteral("open: ")) + row->item().title;
        else if (part->objectName() == QLatin1String("TodoScheduledDivider"))
            out << QStringLiteral("scheduled divider");
        else
            out << QStringLiteral("no items");
    }
    return out;
}

// --- The "New list" and "New group" popovers ------------------------------------

void TodoDrawerView::setShowNewListPopover(bool shown) { setPopoverShown(PopoverKind::list, shown); }

void TodoDrawerView::setShowNewGroupPopover(bool shown) { setPopoverShown(PopoverKind::group, shown); }

// Sets the stored name, which fills the field when the popover is next opened; the field of an
// open popover is not touched.
void TodoDrawerView::setNewListName(const QString& name) { m_newList.name = name; }

void TodoDrawerView::setNewGroupName(const QString& name) { m_newGroup.name = name; }

TodoNamePopoverContent* TodoDrawerView::newListPopover() const { return m_newList.content; }

TodoNamePopoverContent* TodoDrawerView::newGroupPopover() const { return m_newGroup.content; }

// Opens or closes one of the two popovers. `shown` is the guard: asking for the state it already
// has does nothing, which prevents a second popover of the same kind.
void TodoDrawerView::setPopoverShown(PopoverKind kind, bool shown)
{
    NamePopover& state = popoverState(kind);
    if (shown == state.shown)
        return;
    state.shown = shown;
    if (!shown) {
        if (Popover* popover = state.popover) {
            // Forgotten before it is dismissed, so the `closed` handler finds no current popover
            // and merely repeats the reset, whenever the signal arrives.
            state.popover = nullptr;
            popover->dismiss();
        }
        return;
    }
    TodoNamePopoverContent::Texts texts;
    if (kind == PopoverKind::list) {
        //: Title of the popover creating a to-do list
        texts.title = tr("New list");
        //: Placeholder of the name field in the new list popover
        texts.placeholder = tr("List name");
    } else {
        //: Title of the popover creating a group of to-do lists
        texts.title = tr("New group");
        //: Placeholder of the name field in the new group popover
        texts.placeholder = tr("Group name");
    }
    TodoNamePopoverContent::Actions actions;
    // Edits go straight into the state record, which outlives the popover. That is how a
    // half-typed name comes back after a click outside, through the `state.name` passed to the new
    // content below.
    actions.onEdited = [this, kind](const QString& text) { popoverState(kind).name = text; };
    actions.onCreate = [this, kind] { kind == PopoverKind::list ? createList() : createGroup(); };
    actions.onCancel = [this, kind] { cancelPopover(kind); };
    auto* popover = new Popover(m_header, m_theme);
    auto* content = new TodoNamePopoverContent(texts, state.name, m_theme, actions);
    popover->setContent(content);
    state.popover = popover;
    state.content = content;
    // Closed by a click outside: the flag drops, the typed name stays.
    connect(popover, &Popover::closed, this, [this, kind, popover] {
        NamePopover& s = popoverState(kind);
        // A popover that closes late may already have been followed by a newer one. Its report is
        // then ignored, since it would otherwise mark the newer popover as closed.
        if (s.popover != popover && s.popover)
            return;
        s.popover = nullptr;
        s.shown = false;
    });
    popover->open();
    // Focus is set after opening, so the user can type the name without clicking the field first.
    content->field()->setFocus(Qt::PopupFocusReason);
}

// Cancelling discards the typed name, unlike a click outside. It is cleared after the popover has
// been told to close.
void TodoDrawerView::cancelPopover(PopoverKind kind)
{
    setPopoverShown(kind, false);
    popoverState(kind).name.clear();
}

void TodoDrawerView::createList()
{
    const QString name = TodoManager::trimmedBlanks(m_newList.name);
    // A blank name leaves the popover open with its text, so the user can correct it.
    if (name.isEmpty())
        return;
    const auto shown = selectedList();
    // The new list joins the group of the list now shown, or no group when there is none. The
    // shown list has to be read before selectList() moves the selection to the new one.
    const QUuid id = m_store.addList(name, shown ? shown->groupID : std::nullopt);
    selectList(id);
    setShowNewListPopover(false);
    m_newList.name.clear();
}

// The shown list moves into the new group straight away; without a list the group is created
// empty. The selection does not change, so the same list stays shown under its new group's name.
void TodoDrawerView::createGroup()
{
    const QString name = TodoManager::trimmedBlanks(m_newGroup.name);
    if (name.isEmpty())
        return;
    const QUuid group = m_store.addGroup(name);
    if (const auto shown = selectedList())
        m_store.moveList(shown->id, group);
    setShowNewGroupPopover(false);
    m_newGroup.name.clear();
}

void TodoDrawerView::deleteList(const QUuid& listID)
{
    m_store.deleteList(listID);
    // Read after the deletion, so first() is a list that still exists. With the last list gone the
    // selection is cleared, and selectList() rebuilds the drawer if that changes the stored id.
    const QList<TodoList>& lists = m_store.lists();
    selectList(lists.isEmpty() ? std::nullopt : std::optional<QUuid>(lists.first().id));
}
