#include "analytics/drawer/HistoryDrawerView.h"

#include "analytics/drawer/AnalyticsWidgets.h"
#include "analytics/drawer/HistoryRows.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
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

    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(12, 10, 12, 10);
    m_listLayout->setSpacing(5);
    m_scroll = new ClearScrollArea(m_list, this);
    root->addWidget(m_scroll, 1);

    connect(&m_tasks, &TaskManager::tasksChanged, this, &HistoryDrawerView::refresh);
    connect(&m_todos, &TodoManager::listsChanged, this, &HistoryDrawerView::refresh);
    connect(&m_todos, &TodoManager::groupsChanged, this, &HistoryDrawerView::refresh);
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
    m_count = plainLabel(QString(), fonts::rounded(12, QFont::Medium), m_theme.secondary, this);
    m_count->setObjectName(QStringLiteral("countLine"));
    titles->addWidget(m_count);
    row->addLayout(titles);
    row->addStretch(1);
    FaceButton* close
        = analyticsui::closeButton(withOpacity(m_theme.foreground, 0.7), withOpacity(m_theme.foreground, 0.08), this);
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(close, 0, Qt::AlignVCenter);
    root->addLayout(row);
}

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
    connect(m_search, &QLineEdit::textEdited, this, &HistoryDrawerView::setSearchText);
    search->addWidget(m_search, 1);
    FaceButton::Face clear;
    clear.symbol = QStringLiteral("xmark.circle.fill");
    clear.symbolSize = 13;
    clear.foreground = withOpacity(m_theme.secondary, 0.6);
    clear.fill = Qt::transparent;
    m_clear = new FaceButton(clear, searchCard);
    m_clear->setObjectName(QStringLiteral("clearButton"));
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

void HistoryDrawerView::setSource(Source source)
{
    if (m_source == source)
        return;
    m_source = source;
    refresh();
}

void HistoryDrawerView::setFilterMode(FilterMode mode)
{
    if (m_filterMode == mode)
        return;
    m_filterMode = mode;
    refresh();
}

void HistoryDrawerView::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    refresh();
}

void HistoryDrawerView::toggleExpanded(const QUuid& taskID)
{
    if (m_expandedTaskID == taskID)
        m_expandedTaskID.reset();
    else
        m_expandedTaskID = taskID;
    refresh();
}

QList<Task> HistoryDrawerView::filteredTasks() const
{
    return logbook::filteredTasks(m_tasks.tasks(), m_filterMode, m_searchText);
}

QList<TodoManager::CompletedTodo> HistoryDrawerView::filteredTodos() const
{
    return logbook::filteredTodos(m_todos.completedTodos(), m_searchText);
}

QString HistoryDrawerView::countLine() const { return m_count->text(); }

QString HistoryDrawerView::emptyLine() const { return m_emptyState->isHidden() ? QString() : m_emptyText->text(); }

QList<HistoryTaskRow*> HistoryDrawerView::taskRows() const { return m_list->findChildren<HistoryTaskRow*>(); }

QList<LogbookTodoRow*> HistoryDrawerView::todoRows() const { return m_list->findChildren<LogbookTodoRow*>(); }

bool HistoryDrawerView::showsModeChips() const { return !m_chipRow->isHidden(); }

bool HistoryDrawerView::showsClearButton() const { return !m_clear->isHidden(); }

QString HistoryDrawerView::searchPrompt() const { return m_search->placeholderText(); }

void HistoryDrawerView::refresh()
{
    m_sourceSwitch->setSelectedIndex(int(logbook::allSources().indexOf(m_source)));
    m_chips->setSelectedIndex(int(logbook::allFilterModes().indexOf(m_filterMode)));
    m_chipRow->setHidden(m_source != Source::tasks);
    if (m_search->text() != m_searchText)
        m_search->setText(m_searchText);
    m_search->setPlaceholderText(logbook::searchPrompt(m_source));
    m_clear->setHidden(m_searchText.isEmpty());

    // Rebuilt whole: rows carry their relative times and the open state.
    // Old rows go at the next turn: the row whose header was clicked is
    // still handling that click.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    const QDateTime now = m_clock.now();
    qsizetype count = 0;
    if (m_source == Source::tasks) {
        const QList<Task> tasks = filteredTasks();
        count = tasks.size();
        for (const Task& task : tasks) {
            const QUuid id = task.id;
            m_listLayout->addWidget(new HistoryTaskRow(
                task, m_theme, m_expandedTaskID == id, [this, id] { toggleExpanded(id); }, now, m_list));
        }
    } else {
        const QList<TodoManager::CompletedTodo> todos = filteredTodos();
        count = todos.size();
        for (const auto& todo : todos)
            m_listLayout->addWidget(new LogbookTodoRow(todo, m_theme, now, m_list));
    }
    m_listLayout->addStretch(1);

    m_count->setText(logbook::countText(m_source, count));
    const bool empty = count == 0;
    m_emptyState->setHidden(!empty);
    m_scroll->setHidden(empty);
    if (empty) {
        const QString symbol = m_source == Source::tasks ? QStringLiteral("clock") : QStringLiteral("checklist");
        m_emptySymbol->setPixmap(Symbols::pixmap(symbol, withOpacity(m_theme.secondary, 0.35), 36));
        m_emptySymbol->setObjectName(symbol);
        m_emptyText->setText(logbook::emptyText(m_source, m_searchText));
    }
}
