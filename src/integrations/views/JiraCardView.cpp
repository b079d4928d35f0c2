#include "integrations/views/JiraCardView.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/IntegrationSymbols.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <mutex>

namespace {

// Atlassian's blue, for the account icon.
QColor jiraBlue() { return QColor(0, 82, 204); }
QColor blue() { return QColor(10, 132, 255); }
QColor purple() { return QColor(175, 82, 222); }
QColor gray() { return QColor(142, 142, 147); }

// The row symbols the shared registry has no drawing for.
void registerJiraSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace symbolart;
        const auto addMissing = [](const QString& name, Symbols::Painter painter) {
            if (!Symbols::has(name))
                Symbols::add(name, std::move(painter));
        };
        addMissing(QStringLiteral("ticket.fill"), [](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
            path.addEllipse(QRectF(1, 10, 4, 4));
            path.addEllipse(QRectF(19, 10, 4, 4));
            fill(p, path);
        });
        addMissing(QStringLiteral("ladybug.fill"), [](QPainter& p) {
            fill(p, circle(12, 13.5, 7.5));
            fill(p, circle(12, 5.5, 3));
            clear(p, line({ 12, 7 }, { 12, 21 }), 1.2);
        });
        addMissing(QStringLiteral("book.fill"), [](QPainter& p) {
            QPainterPath left = polyline({ { 2.5, 5 }, { 11, 6.5 }, { 11, 20 }, { 2.5, 18.5 } }, true);
            QPainterPath right = polyline({ { 13, 6.5 }, { 21.5, 5 }, { 21.5, 18.5 }, { 13, 20 } }, true);
            fill(p, left);
            fill(p, right);
        });
        addMissing(QStringLiteral("arrow.triangle.branch"), [](QPainter& p) {
            QPainterPath path = polyline({ { 12, 21 }, { 12, 12 }, { 6, 6 } });
            path.addPath(polyline({ { 12, 12 }, { 18, 6 } }));
            path.addPath(polyline({ { 5, 10 }, { 5, 5 }, { 10, 5 } }));
            path.addPath(polyline({ { 14, 5 }, { 19, 5 }, { 19, 10 } }));
            stroke(p, path, 1.8);
        });
        addMissing(QStringLiteral("checkmark.square.fill"), [](QPainter& p) {
            QPainterPath box;
            box.addRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
            fill(p, box);
            clear(p, polyline({ { 7.5, 12 }, { 10.5, 15.5 }, { 16.5, 8.5 } }), 2.2);
        });
        const auto arrow = [](bool up) {
            return up ? polyline({ { 12, 17 }, { 12, 7.5 } }) + polyline({ { 8, 11 }, { 12, 7 }, { 16, 11 } })
                      : polyline({ { 12, 7 }, { 12, 16.5 } }) + polyline({ { 8, 13 }, { 12, 17 }, { 16, 13 } });
        };
        addMissing(QStringLiteral("arrow.up.circle.fill"), [arrow](QPainter& p) { discWith(p, arrow(true)); });
        addMissing(QStringLiteral("arrow.down.circle.fill"), [arrow](QPainter& p) { discWith(p, arrow(false)); });
        addMissing(QStringLiteral("arrow.up.circle"), [arrow](QPainter& p) {
            stroke(p, circle(12, 12, 9.5), 1.7);
            stroke(p, arrow(true), 1.9);
        });
        addMissing(QStringLiteral("arrow.down.circle"), [arrow](QPainter& p) {
            stroke(p, circle(12, 12, 9.5), 1.7);
            stroke(p, arrow(false), 1.9);
        });
        addMissing(QStringLiteral("equal.circle"), [](QPainter& p) {
            stroke(p, circle(12, 12, 9.5), 1.7);
            stroke(p, line({ 8, 10 }, { 16, 10 }) + line({ 8, 14 }, { 16, 14 }), 1.9);
        });
    });
}

} // namespace

QString jiraIssueTypeSymbol(const QString& typeName)
{
    const QString name = typeName.toLower();
    if (name == QLatin1String("bug"))
        return QStringLiteral("ladybug.fill");
    if (name == QLatin1String("epic"))
        return QStringLiteral("bolt.fill");
    if (name == QLatin1String("story"))
        return QStringLiteral("book.fill");
    if (name == QLatin1String("subtask"))
        return QStringLiteral("arrow.triangle.branch");
    return QStringLiteral("checkmark.square.fill");
}

QColor jiraIssueTypeColor(const QString& typeName)
{
    const QString name = typeName.toLower();
    if (name == QLatin1String("bug"))
        return systemcolor::red();
    if (name == QLatin1String("epic"))
        return purple();
    if (name == QLatin1String("story"))
        return systemcolor::green();
    return blue();
}

QString jiraTaskEmoji(const QString& typeName)
{
    const QString name = typeName.toLower();
    if (name == QLatin1String("bug"))
        return QStringLiteral("\U0001F41B");
    if (name == QLatin1String("epic"))
        return QStringLiteral("\u26A1\uFE0F");
    if (name == QLatin1String("story"))
        return QStringLiteral("\U0001F4D6");
    if (name == QLatin1String("subtask"))
        return QStringLiteral("\U0001F539");
    return QStringLiteral("\U0001F4CB");
}

QString jiraPrioritySymbol(const QString& priority)
{
    const QString name = priority.toLower();
    if (name == QLatin1String("highest") || name == QLatin1String("critical"))
        return QStringLiteral("arrow.up.circle.fill");
    if (name == QLatin1String("high"))
        return QStringLiteral("arrow.up.circle");
    if (name == QLatin1String("low"))
        return QStringLiteral("arrow.down.circle");
    if (name == QLatin1String("lowest"))
        return QStringLiteral("arrow.down.circle.fill");
    return QStringLiteral("equal.circle");
}

QColor jiraPriorityColor(const QString& priority)
{
    const QString name = priority.toLower();
    if (name == QLatin1String("highest") || name == QLatin1String("critical"))
        return systemcolor::red();
    if (name == QLatin1String("high"))
        return systemcolor::orange();
    if (name == QLatin1String("low"))
        return blue();
    if (name == QLatin1String("lowest"))
        return gray();
    return systemcolor::yellow();
}

QColor jiraStatusColor(const QString& statusCategory)
{
    const QString name = statusCategory.toLower();
    if (name == QLatin1String("in progress"))
        return systemcolor::orange();
    if (name == QLatin1String("done"))
        return systemcolor::green();
    return gray();
}

JiraCardView::JiraCardView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_d(d)
{
    registerIntegrationSymbols();
    registerJiraSymbols();
    setObjectName(QStringLiteral("JiraCardView"));
    setFixedSize(d.size);
    QVBoxLayout* column = makeIntegrationCardFrame(this, QStringLiteral("Jira"), d.theme, [this] {
        if (m_d.setShowing)
            m_d.setShowing(false);
    });

    m_contentColumn = addIntegrationScrollColumn(column, this, 8, 16);
    m_issueList = new KeyedRowList(
        [this](int row, QWidget* parent) {
            return row < m_shownIssues.size() ? issueRow(m_shownIssues.at(row), parent) : new QWidget(parent);
        },
        d.theme, this);
    m_issueList->hide();

    connect(m_d.jira, &JiraManager::stateChanged, this, [this] {
        if (!m_editing)
            rebuild();
    });
    rebuild();
}

Task JiraCardView::makeTask(const JiraIssue& issue, const QDateTime& start, const QDateTime& createdAt)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = QLatin1Char('[') + issue.key + QStringLiteral("] ") + issue.summary;
    task.emoji = jiraTaskEmoji(issue.issueTypeName);
    task.colorIndex = 0;
    task.durationIndex = 2;
    task.timeIndex = 0;
    task.createdAt = createdAt;
    task.startTime = start;
    task.endTime = start.addSecs(3600);
    task.jiraIssueKey = issue.key;
    return task;
}

void JiraCardView::syncAddedKeys()
{
    m_addedKeys.clear();
    for (const Task& task : m_d.taskManager->tasks()) {
        if (task.jiraIssueKey)
            m_addedKeys.insert(*task.jiraIssueKey);
    }
}

void JiraCardView::addIssueAsTask(const JiraIssue& issue)
{
    const QDateTime start = m_d.clock->now();
    m_d.taskManager->addTask(makeTask(issue, start, m_d.clock->now()));
    m_addedKeys.insert(issue.key);
    if (m_d.recordUsage)
        m_d.recordUsage(QStringLiteral("jira_issue_added"), { { QStringLiteral("type"), issue.issueTypeName } });
    rebuild();
}

void JiraCardView::signOut()
{
    if (m_d.recordUsage)
        m_d.recordUsage(
            QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("jira") } });
    m_d.jira->disconnect();
}

void JiraCardView::connectAccount()
{
    m_d.jira->connectAccount(m_d.jira->stagedDomain(), m_d.jira->stagedEmail(), m_d.jira->stagedToken());
}

void JiraCardView::toggleProjectFilter()
{
    m_showProjectFilter = !m_showProjectFilter;
    rebuild();
    // The opened list may lie below the visible part.
    if (m_showProjectFilter)
        revealIntegrationWidget(m_content->findChild<QWidget*>(QStringLiteral("JiraFilterBox")));
}

bool JiraCardView::isProjectSelected(const JiraProject& project) const
{
    return filterselection::shows(m_d.jira->selectedProjectKeys(), project.key);
}

void JiraCardView::setProject(const JiraProject& project, bool selected)
{
    m_d.jira->setSelectedProjectKeys(
        JiraManager::toggledSelection(m_d.jira->selectedProjectKeys(), m_d.jira->projects(), project.key, selected));
    m_d.jira->fetchIssues();
}

void JiraCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncAddedKeys();
    rebuild();
    if (m_d.jira->isConnected() && m_d.jira->issues().isEmpty())
        m_d.jira->fetchIssues();
}

void JiraCardView::rebuild()
{
    m_issueList->detach(this);
    redrawIntegrationContent(m_content, m_contentColumn, 18, [&](QVBoxLayout* column) {
        if (m_d.jira->isConnected())
            buildConnected(column);
        else
            buildDisconnected(column);
    });
}

QLineEdit* JiraCardView::textField(QVBoxLayout* column, const QString& label, const QString& placeholder,
    const QString& value, const QString& name, void (JiraManager::*setter)(const QString&))
{
    const AppTheme& theme = m_d.theme;
    auto* box = new QVBoxLayout;
    box->setSpacing(6);
    box->addWidget(plainwidgets::textLabel(label, fonts::rounded(12, QFont::DemiBold), theme.secondary, m_content));
    auto* field = new QLineEdit(m_content);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    const QColor fill = systemcolor::withOpacity(theme.foreground, 0.07);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: rgba(%1, %2, %3, %4); color: %5; border: none; border-radius: 8px;"
                       " padding: 8px 10px; }")
            .arg(fill.red())
            .arg(fill.green())
            .arg(fill.blue())
            .arg(fill.alphaF())
            .arg(theme.foreground.name()));
    field->setFont(fonts::monospaced(13));
    field->setText(value);
    connect(field, &QLineEdit::textEdited, this, [this, setter](const QString& text) {
        // The field keeps its focus: only the button follows the change.
        m_editing = true;
        (m_d.jira->*setter)(text);
        m_editing = false;
        JiraManager& jira = *m_d.jira;
        const bool ready
            = !jira.stagedDomain().isEmpty() && !jira.stagedEmail().isEmpty() && !jira.stagedToken().isEmpty();
        if (auto* button = m_content->findChild<FaceButton*>(QStringLiteral("JiraConnectButton"))) {
            FaceButton::Face face = button->face();
            face.fill = ready ? m_d.theme.accent : systemcolor::withOpacity(Qt::gray, 0.4);
            button->setFace(face);
            button->setEnabled(ready && !jira.isVerifying());
        }
    });
    box->addWidget(field);
    column->addLayout(box);
    return field;
}

void JiraCardView::buildDisconnected(QVBoxLayout* column)
{
    JiraManager& jira = *m_d.jira;
    const AppTheme& theme = m_d.theme;
    QVBoxLayout* form = nullptr;
    column->addWidget(makeIntegrationBox(theme, &form, 16, 14, m_content));

    addIntegrationConnectIntro(form,
        //: Title of the Jira card's connect box; Jira Cloud is a product name
        tr("Connect Jira Cloud"),
        //: Where to make an API token. %1 is Atlassian's account site; the arrows lead through its menus.
        tr("Generate an API token at %1 → Security → API tokens.").arg(QStringLiteral("id.atlassian.com")), theme,
        m_content);

    //: Caption of the Jira site field
    textField(form, tr("Domain"), QStringLiteral("yourcompany") + QLatin1String(JiraManager::siteSuffix),
        jira.stagedDomain(), QStringLiteral("JiraDomainField"), &JiraManager::setStagedDomain);
    //: Caption of the Jira e-mail address field
    textField(form, tr("Email"), QStringLiteral("you@company.com"), jira.stagedEmail(),
        QStringLiteral("JiraEmailField"), &JiraManager::setStagedEmail);

    //: Caption of the Jira API token field
    auto* field = new IntegrationPasteField(tr("API Token"), theme, m_content);
    field->setObjectName(QStringLiteral("JiraPasteField"));
    field->setValue(jira.stagedToken());
    connect(field, &IntegrationPasteField::valueChanged, &jira, &JiraManager::setStagedToken);
    form->addWidget(field);

    if (const auto& error = jira.verifyError())
        form->addWidget(makeIntegrationErrorLine(*error, m_content));

    const bool ready = !jira.stagedDomain().isEmpty() && !jira.stagedEmail().isEmpty() && !jira.stagedToken().isEmpty();
    QAbstractButton* connectButton = addIntegrationConnectRow(form, QStringLiteral("Jira"), ready, jira.isVerifying(),
        //: Button that checks the entries and connects
        tr("Connect"),
        //: Connect button while the entries are being checked
        tr("Verifying…"), theme, m_content);
    connect(connectButton, &QAbstractButton::clicked, this, &JiraCardView::connectAccount);

    const QStringList steps {
        //: How-to step of the Jira card
        tr("Connect your Jira account with an API token"),
        //: How-to step of the Jira card
        tr("Browse your open tickets assigned to you"),
        //: How-to step of the Jira card; + is the add button of an issue row
        tr("Click + to instantly add any ticket as a Quorent task"),
        //: How-to step of the Jira card
        tr("Filter by project to focus on what matters today"),
    };
    column->addWidget(makeIntegrationHowTo(steps, theme, m_content));
}

void JiraCardView::buildConnected(QVBoxLayout* column)
{
    JiraManager& jira = *m_d.jira;
    const AppTheme& theme = m_d.theme;

    QVBoxLayout* account = nullptr;
    column->addWidget(makeIntegrationBox(theme, &account, 0, 0, m_content));
    const QString shownName = jira.displayName().value_or(
        //: Integration account row: shown when the account name is unknown but the link works
        tr("Connected"));
    account->addWidget(makeIntegrationAccountRow(QStringLiteral("ticket.fill"), jiraBlue(), shownName,
        QStringLiteral("JiraAccountName"), jira.domain(), theme, m_content, jira.isSignInRefused()));
    account->addWidget(plainwidgets::divider(theme, 12, m_content));
    QAbstractButton* signOutButton = addIntegrationSignOutRow(account, m_content);
    connect(signOutButton, &QAbstractButton::clicked, this, &JiraCardView::signOut);

    QVBoxLayout* issueBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &issueBox, 0, 0, m_content));
    QAbstractButton* refresh = nullptr;
    issueBox->addWidget(makeIntegrationListHeader(
        //: Heading of the Jira card's issue list
        tr("My Open Tickets"), jira.isFetchingIssues(), QStringLiteral("JiraIssuesSpinner"),
        QStringLiteral("JiraRefreshButton"),
        //: Tooltip of the Jira card's refresh button
        tr("Refresh issues"), &refresh, theme, m_content));
    if (refresh)
        connect(refresh, &QAbstractButton::clicked, &jira, &JiraManager::fetchIssues);

    if (const auto& error = jira.fetchError()) {
        issueBox->addWidget(makeIntegrationListError(*error, m_content));
    }

    if (jira.issues().isEmpty()) {
        if (!jira.isFetchingIssues()) {
            issueBox->addWidget(makeIntegrationListEmpty(
                //: The Jira card's issue list when nothing is assigned
                tr("No open issues assigned to you."), QStringLiteral("JiraEmptyText"), theme, m_content));
        }
    } else {
        m_shownIssues = jira.issues();
        QStringList keys;
        keys.reserve(m_shownIssues.size());
        for (const JiraIssue& item : std::as_const(m_shownIssues))
            keys << rowKey(item);
        m_issueList->setKeys(keys);
        m_issueList->attach(issueBox);
        issueBox->addSpacing(6);
    }

    if (jira.projects().isEmpty())
        return;
    QVBoxLayout* filterBox = nullptr;
    column->addWidget(makeIntegrationBox(theme, &filterBox, 0, 0, m_content));
    const qsizetype selected = jira.selectedProjectKeys().size();
    //: Count badge of the Jira project filter
    const QString count = selected > 0 ? tr("%n selected", nullptr, int(selected)) : QString();
    QAbstractButton* filterButton = addIntegrationFilterHead(filterBox, QStringLiteral("Jira"),
        //: The Jira card's project filter button
        tr("Filter by Project"), count, m_showProjectFilter, theme, m_content, 6, Qt::AlignVCenter);
    connect(filterButton, &QAbstractButton::clicked, this, &JiraCardView::toggleProjectFilter);
    if (!m_showProjectFilter)
        return;
    filterBox->addWidget(plainwidgets::divider(theme, 12, m_content));
    QLabel* summary = plainwidgets::textLabel(selected > 0
            //: Summary of the Jira project filter
            ? tr("Showing %n project(s).", nullptr, int(selected))
            //: Summary of the Jira project filter when no project is singled out
            : tr("Showing all projects."),
        fonts::system(11), theme.secondary, m_content);
    summary->setContentsMargins(16, 8, 16, 4);
    filterBox->addWidget(summary);
    for (const JiraProject& project : jira.projects()) {
        filterBox->addWidget(plainwidgets::divider(theme, 16, m_content));
        auto* toggleHolder = new QWidget(m_content);
        auto* toggleRow = new QHBoxLayout(toggleHolder);
        toggleRow->setContentsMargins(16, 8, 16, 8);
        toggleRow->setSpacing(6);
        QLabel* key = plainwidgets::textLabel(project.key, fonts::monospaced(11, QFont::Bold), theme.accent, m_content);
        key->setFixedWidth(54);
        toggleRow->addWidget(key);
        toggleRow->addWidget(plainwidgets::textLabel(project.name, fonts::rounded(13), theme.foreground, m_content), 1);
        auto* toggle = new QCheckBox(m_content);
        toggle->setObjectName(QStringLiteral("JiraProjectToggle"));
        toggle->setProperty("key", project.key);
        toggle->setChecked(isProjectSelected(project));
        // Visible on every theme: an outlined square, filled with the accent when on.
        toggle->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 14px; height: 14px; border-radius: 4px;"
                                             " border: 2px solid %1; }"
                                             " QCheckBox::indicator:checked { background: %2; border-color: %2; }")
                                  .arg(theme.secondary.name(), theme.accent.name()));
        connect(toggle, &QCheckBox::clicked, this, [this, project](bool on) { setProject(project, on); });
        toggleRow->addWidget(toggle);
        filterBox->addWidget(toggleHolder);
    }
    filterBox->addSpacing(6);
}

QString JiraCardView::rowKey(const JiraIssue& item) const
{
    return QStringList { item.id, item.key, item.summary, item.status, item.statusCategory,
        item.priority.value_or(QString()), item.issueTypeName,
        m_addedKeys.contains(item.key) ? QStringLiteral("+") : QString() }
        .join(QChar(0x1f));
}

QWidget* JiraCardView::issueRow(const JiraIssue& issue, QWidget* parent)
{
    const AppTheme& theme = m_d.theme;
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(QStringLiteral("JiraIssueRow"));
    rowWidget->setProperty("key", issue.key);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    QLabel* type = plainwidgets::symbolLabel(
        jiraIssueTypeSymbol(issue.issueTypeName), jiraIssueTypeColor(issue.issueTypeName), 13, rowWidget);
    type->setFixedWidth(20);
    type->setAlignment(Qt::AlignCenter);
    row->addWidget(type);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(plainwidgets::textLabel(issue.key, fonts::monospaced(11, QFont::Bold), theme.accent, rowWidget));
    const QColor statusColor = jiraStatusColor(issue.statusCategory);
    QLabel* status = makeIntegrationChip(issue.status, fonts::rounded(10, QFont::DemiBold), statusColor,
        systemcolor::withOpacity(statusColor, 0.15), 6, rowWidget);
    status->setObjectName(QStringLiteral("JiraStatusChip"));
    line->addWidget(status);
    if (issue.priority) {
        QLabel* priority = plainwidgets::symbolLabel(
            jiraPrioritySymbol(*issue.priority), jiraPriorityColor(*issue.priority), 10, rowWidget);
        priority->setObjectName(QStringLiteral("JiraPriorityMark"));
        line->addWidget(priority);
    }
    line->addStretch(1);
    texts->addLayout(line);
    auto* summary = new ClampedTextLabel(
        issue.summary, fonts::system(13), theme.foreground, 2, Qt::AlignLeft | Qt::AlignTop, rowWidget);
    summary->setObjectName(QStringLiteral("JiraIssueSummary"));
    texts->addWidget(summary);
    row->addLayout(texts, 1);

    if (m_addedKeys.contains(issue.key)) {
        QLabel* mark = plainwidgets::symbolLabel(QStringLiteral("checkmark.circle.fill"),
            systemcolor::withOpacity(systemcolor::green(), 0.7), 18, rowWidget);
        mark->setObjectName(QStringLiteral("JiraAddedMark"));
        row->addWidget(mark);
    } else {
        FaceButton::Face face;
        face.symbol = QStringLiteral("plus.circle.fill");
        face.symbolSize = 20;
        face.foreground = theme.accent;
        face.fill = Qt::transparent;
        auto* add = new FaceButton(face, rowWidget);
        add->setObjectName(QStringLiteral("JiraAddButton"));
        //: Tooltip of the add button of a Jira issue row
        add->setToolTip(tr("Add to task board"));
        connect(add, &QAbstractButton::clicked, this, [this, issue] { addIssueAsTask(issue); });
        row->addWidget(add);
    }
    return rowWidget;
}
