/*
 * Shows the completed tasks or to-do items in a drawer, with a source switch, a search field and,
 * for tasks, mode chips. The model holds the source, filter mode and search text: the setters here
 * change it and then call refresh(), which copies its state back into the controls. Changes in the
 * managers reach the model through the reload functions, and a model reset leads to refresh()
 * again. Rows come from makeRow() when the row list asks for them, and which task is expanded is
 * kept in the view, not in the model.
 */
#include "analytics/drawer/HistoryDrawerView.h"

#include "analytics/drawer/AnalyticsWidgets.h"
#include "analytics/drawer/HistoryRows.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/LazyRowList.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using analyticsui::plainLabel;
using analyticsui::symbolLabel;
using systemcolor::withOpacity;

HistoryDrawerView::HistoryDrawerView(const Dependencies& dependencies, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*dependencies.tasks)
    , m_todos(*dependencies.todos)
    , m_clock(*dependencies.clock)
    , m_theme(dependencies.theme)
    , m_onClose(dependencies.onClose)
{
    // Comes before any label or row is built, as those may ask for one of these symbols.
    analyticsui::registerSymbols();
    setObjectName(QStringLiteral("HistoryDrawerView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    buildHeader(root);
    buildControls(root);

    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(16, 0, 16, 0);
    dividerRow->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.25), this));
    root->addLayout(dividerRow);

    // The empty state and the row list both have stretch 1 in the same layout. refresh() hides one
    // of them, and the other gets all the remaining height.
    m_emptyState = new QWidget(this);
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(0, 60, 0, 0);
    empty->setSpacing(10);
    m_emptySymbol = new QLabel(m_emptyState);
    m_emptySymbol->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_emptySymbol, 0, Qt::AlignHCenter);
    m_emptyText = plainLabel(QString(), fonts::rounded(14, QFont::Medium), m_theme.secondary, m_emptyState);
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    empty->addWidget(m_emptyText);
    empty->addStretch(1);
    root->addWidget(m_emptyState, 1);

    m_rows = new LazyRowList(
        &m_model, [this](int row, QWidget* parent) { return makeRow(row, parent); }, this);
    m_rows->setPadding(QMargins(12, 10, 12, 10));
    m_rows->setSpacing(5);
    root->addWidget(m_rows, 1);

    // Connected before the first setTasks(), but the refresh() at the end is still called
    // directly, so the labels are filled without relying on a reset signal. To-dos are not loaded
    // here; setSource() fetches them on a switch to the lists when m_todosStale is set.
    connect(&m_tasks, &TaskManager::tasksChanged, this, &HistoryDrawerView::reloadTasks);
    connect(&m_todos, &TodoManager::listsChanged, this, &HistoryDrawerView::reloadTodos);
    connect(&m_todos, &TodoManager::groupsChanged, this, &HistoryDrawerView::reloadTodos);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &HistoryDrawerView::refresh);
    m_model.setTasks(m_tasks.tasks());
    refresh();
}

void HistoryDrawerView::buildHeader(QVBoxLayout* root)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 20, 20, 14);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    //: Title of the panel that lists completed blocks and to-do items
    titles->addWidget(plainLabel(
        QCoreApplication::translate("Logbook", "Logbook"), fonts::rounded(22, QFont::Bold), m_theme.foreground, this));
    // Created empty; refresh() writes the count.
    m_count = plainLabel(QString(), fonts::rounded(12, QFont::Medium), m_theme.secondary, this);
    m_count->setObjectName(QStringLiteral("countLine"));
    titles->addWidget(m_count);
    row->addLayout(titles);
    row->addStretch(1);
    FaceButton* close
        = analyticsui::closeButton(withOpacity(m_theme.foreground, 0.7), withOpacity(m_theme.foreground, 0.08), this);
    connect(close, &QAbstractButton::clicked, this, [this] {
        // The callback is optional; without one the button does nothing.
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(close, 0, Qt::AlignVCenter);
    root->addLayout(row);
}

// The segments follow the order of allSources() and allFilterModes(). The click handlers turn an
// index back into a value with the same lists, and refresh() does the reverse, so each list must
// return the same order on every call.
void HistoryDrawerView::buildControls(QVBoxLayout* root)
{
    // Source switch on a card.
    QStringList sources;
    for (Source source : logbook::allSources())
        sources << logbook::title(source);
    analyticsui::SegmentBar::Style style;
    style.font = fonts::rounded(13, QFont::Medium);
    style.selectedFont = fonts::rounded(13, QFont::Bold);
    style.text = withOpacity(m_theme.foreground, 0.55);
    style.selectedFill = m_theme.accent;
    style.segmentRadius = 9;
    style.verticalPadding = 7;
    auto* switchCard = new analyticsui::CardFrame(m_theme.card, 12, this);
    auto* switchLayout = new QHBoxLayout(switchCard);
    switchLayout->setContentsMargins(3, 3, 3, 3);
    m_sourceSwitch = new analyticsui::SegmentBar(sources, style, switchCard);
    m_sourceSwitch->setObjectName(QStringLiteral("sourceSwitch"));
    switchLayout->addWidget(m_sourceSwitch);
    connect(m_sourceSwitch, &analyticsui::SegmentBar::selected, this,
        [this](int index) { setSource(logbook::allSources().value(index)); });
    auto* switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(16, 0, 16, 10);
    switchRow->addWidget(switchCard);
    root->addLayout(switchRow);

    // Search field on a card.
    auto* searchCard = new analyticsui::CardFrame(m_theme.card, 12, this);
    auto* search = new QHBoxLayout(searchCard);
    search->setContentsMargins(12, 9, 12, 9);
    search->setSpacing(8);
    search->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), m_theme.secondary, 13, searchCard));
    m_search = new QLineEdit(searchCard);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setFrame(false);
    m_search->setFont(fonts::rounded(14));
    QPalette pal = m_search->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, m_theme.foreground);
    pal.setColor(QPalette::PlaceholderText, withOpacity(m_theme.secondary, 0.8));
    pal.setColor(QPalette::Highlight, m_theme.accent);
    m_search->setPalette(pal);
    // textEdited fires for the user's edits only, unlike textChanged. The setText() in refresh()
    // therefore does not come back into setSearchText().
    connect(m_search, &QLineEdit::textEdited, this, &HistoryDrawerView::setSearchText);
    search->addWidget(m_search, 1);
    FaceButton::Face clear;
    clear.symbol = QStringLiteral("xmark.circle.fill");
    clear.symbolSize = 13;
    clear.foreground = withOpacity(m_theme.secondary, 0.6);
    clear.fill = Qt::transparent;
    m_clear = new FaceButton(clear, searchCard);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    // Clears the model's text, not the field; refresh() then empties the field and hides this
    // button.
    connect(m_clear, &QAbstractButton::clicked, this, [this] { setSearchText(QString()); });
    search->addWidget(m_clear);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(searchCard);
    root->addLayout(searchRow);

    // Mode chips, only for tasks.
    QStringList modes;
    for (FilterMode mode : logbook::allFilterModes())
        modes << logbook::title(mode);
    analyticsui::SegmentBar::Style chip;
    chip.font = fonts::rounded(12, QFont::Medium);
    chip.selectedFont = fonts::rounded(12, QFont::Bold);
    chip.text = withOpacity(m_theme.foreground, 0.6);
    chip.selectedFill = m_theme.accent;
    chip.segmentRadius = 8;
    chip.verticalPadding = 5;
    chip.horizontalPadding = 12;
    chip.expands = false;
    chip.spacing = 6;
    // A widget of its own around the chips, so that hiding it removes the margins along with them.
    m_chipRow = new QWidget(this);
    auto* chipLayout = new QHBoxLayout(m_chipRow);
    chipLayout->setContentsMargins(16, 10, 16, 10);
    m_chips = new analyticsui::SegmentBar(modes, chip, m_chipRow);
    m_chips->setObjectName(QStringLiteral("modeChips"));
    chipLayout->addWidget(m_chips);
    connect(m_chips, &analyticsui::SegmentBar::selected, this,
        [this](int index) { setFilterMode(logbook::allFilterModes().value(index)); });
    root->addWidget(m_chipRow);
    root->addSpacing(4);
}

// Pressing the current segment again ends at the first check. To-dos that changed while the tasks
// were showing are loaded before the switch, so the lists never open on outdated items.
void HistoryDrawerView::setSource(Source source)
{
    if (m_model.source() == source)
        return;
    if (source == Source::lists && m_todosStale) {
        m_todosStale = false;
        m_model.setTodos(m_todos.completedTodos());
    }
    m_model.setSource(source);
    refresh();
}

void HistoryDrawerView::setFilterMode(FilterMode mode)
{
    if (m_model.filterMode() == mode)
        return;
    m_model.setFilterMode(mode);
    refresh();
}

// Shared by typing and the clear button. When the user types, the field already holds the text by
// the time refresh() compares it, so it is left alone.
void HistoryDrawerView::setSearchText(const QString& text)
{
    if (m_model.searchText() == text)
        return;
    m_model.setSearchText(text);
    refresh();
}

void HistoryDrawerView::toggleExpanded(const QUuid& taskID)
{
    // Kept because the next lines overwrite it, and the row that closes must be remade too. With A
    // open, pressing B remakes A and B; pressing A remakes only A; with nothing open, pressing A
    // remakes only A. The new value has to be in place before remakeRow(), as makeRow() reads it.
    const std::optional<QUuid> before = m_expandedTaskID;
    if (m_expandedTaskID == taskID)
        m_expandedTaskID.reset();
    else
        m_expandedTaskID = taskID;
    // Only the rows that open or close are made again.
    if (before)
        m_rows->remakeRow(m_model.rowOf(*before));
    if (m_expandedTaskID)
        m_rows->remakeRow(m_model.rowOf(*m_expandedTaskID));
}

// Does not call refresh() itself; that is left to the modelReset connection.
void HistoryDrawerView::reloadTasks() { m_model.setTasks(m_tasks.tasks()); }

// While the tasks are showing, a change only sets the mark. However many changes arrive,
// completedTodos() is then called once, at the next switch to the lists.
void HistoryDrawerView::reloadTodos()
{
    if (m_model.source() != Source::lists) {
        m_todosStale = true;
        return;
    }
    m_model.setTodos(m_todos.completedTodos());
}

// The row number counts within the model's current source, so the source decides which accessor
// may be used.
QWidget* HistoryDrawerView::makeRow(int row, QWidget* parent)
{
    // Relative times are taken when a row is made.
    const QDateTime now = m_clock.now();
    if (m_model.source() == Source::lists)
        return new LogbookTodoRow(m_model.todo(row), m_theme, now, parent);
    const Task& task = m_model.task(row);
    // Copied because the callback runs later, when the reference into the model may no longer be
    // valid.
    const QUuid id = task.id;
    // An empty optional compares unequal to any id, so with nothing expanded every row is made
    // closed.
    return new HistoryTaskRow(
        task, m_theme, m_expandedTaskID == id, [this, id] { toggleExpanded(id); }, now, parent);
}

// Worked out afresh from the manager, using only the model's filter mode and search text, so it
// answers for tasks even while the lists are showing.
QList<Task> HistoryDrawerView::filteredTasks() const
{
    return logbook::filteredTasks(m_tasks.tasks(), m_model.filterMode(), m_model.searchText());
}

// Also asks the manager directly, so it is current even while m_todosStale is set. The filter mode
// plays no part here.
QList<TodoManager::CompletedTodo> HistoryDrawerView::filteredTodos() const
{
    return logbook::filteredTodos(m_todos.completedTodos(), m_model.searchText());
}

QString HistoryDrawerView::countLine() const { return m_count->text(); }

// isHidden() tells whether the widget itself was hidden. isVisible() would also be false whenever
// the drawer is not on screen. The check is needed because the label keeps its last text while
// hidden.
QString HistoryDrawerView::emptyLine() const { return m_emptyState->isHidden() ? QString() : m_emptyText->text(); }

// Covers only rows the list has widgets for at the moment. The cast skips the other row type, so
// the result is empty while to-dos are showing.
QList<HistoryTaskRow*> HistoryDrawerView::taskRows() const
{
    QList<HistoryTaskRow*> rows;
    for (QWidget* widget : m_rows->rowWidgets())
        if (auto* row = qobject_cast<HistoryTaskRow*>(widget))
            rows.append(row);
    return rows;
}

QList<LogbookTodoRow*> HistoryDrawerView::todoRows() const
{
    QList<LogbookTodoRow*> rows;
    for (QWidget* widget : m_rows->rowWidgets())
        if (auto* row = qobject_cast<LogbookTodoRow*>(widget))
            rows.append(row);
    return rows;
}

bool HistoryDrawerView::showsModeChips() const { return !m_chipRow->isHidden(); }

bool HistoryDrawerView::showsClearButton() const { return !m_clear->isHidden(); }

QString HistoryDrawerView::searchPrompt() const { return m_search->placeholderText(); }

// Reads everything from the model and sends nothing back: setSelectedIndex() is silent and
// setText() does not emit textEdited. It can therefore run twice for one change, once from the
// reset and once from a setter, with the same result.
void HistoryDrawerView::refresh()
{
    const Source source = m_model.source();
    m_sourceSwitch->setSelectedIndex(int(logbook::allSources().indexOf(source)));
    m_chips->setSelectedIndex(int(logbook::allFilterModes().indexOf(m_model.filterMode())));
    m_chipRow->setHidden(source != Source::tasks);
    // setText() moves the cursor to the end and drops the undo history, so it is called only when
    // the texts differ. Otherwise typing in the middle of a word would throw the cursor to the end
    // after each letter.
    if (m_search->text() != m_model.searchText())
        m_search->setText(m_model.searchText());
    m_search->setPlaceholderText(logbook::searchPrompt(source));
    m_clear->setHidden(m_model.searchText().isEmpty());

    // One number drives the count line, the empty state and the list, so they cannot disagree.
    const qsizetype count = m_model.rowCount();
    m_count->setText(logbook::countText(source, count));
    const bool empty = count == 0;
    m_emptyState->setHidden(!empty);
    m_rows->setHidden(empty);
    if (empty) {
        // Chosen on each refresh because the same label serves both sources; its object name
        // follows the symbol shown.
        const QString symbol = source == Source::tasks ? QStringLiteral("clock") : QStringLiteral("checklist");
        m_emptySymbol->setPixmap(Symbols::pixmap(symbol, withOpacity(m_theme.secondary, 0.35), 36));
        m_emptySymbol->setObjectName(symbol);
        m_emptyText->setText(logbook::emptyText(source, m_model.searchText()));
    }
}
