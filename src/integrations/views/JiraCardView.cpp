#include "integrations/views/JiraCardView.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "model/HourBlock.h"
#include "model/Task.h"
#include "platform/Clock.h"
#include "ui/CardGroup.h"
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
#include <QPainterPath>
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

namespace {

// How an issue type shows: its row symbol and colour, and its block's emoji.
struct IssueTypeLook {
    QString symbol;
    QColor color;
    QString emoji;
};

IssueTypeLook issueTypeLook(const QString& typeName)
{
    const QString name = typeName.toLower();
    if (name == QLatin1String("bug"))
        return { QStringLiteral("ladybug.fill"), systemcolor::red(), QStringLiteral("\U0001F41B") };
    if (name == QLatin1String("epic"))
        return { QStringLiteral("bolt.fill"), purple(), QStringLiteral("\u26A1\uFE0F") };
    if (name == QLatin1String("story"))
        return { QStringLiteral("book.fill"), systemcolor::green(), QStringLiteral("\U0001F4D6") };
    if (name == QLatin1String("subtask"))
        return { QStringLiteral("arrow.triangle.branch"), blue(), QStringLiteral("\U0001F539") };
    return { QStringLiteral("checkmark.square.fill"), blue(), QStringLiteral("\U0001F4CB") };
}

// A priority's mark and its colour.
QPair<QString, QColor> priorityLook(const QString& priority)
{
    const QString name = priority.toLower();
    if (name == QLatin1String("highest") || name == QLatin1String("critical"))
        return { QStringLiteral("arrow.up.circle.fill"), systemcolor::red() };
    if (name == QLatin1String("high"))
        return { QStringLiteral("arrow.up.circle"), systemcolor::orange() };
    if (name == QLatin1String("low"))
        return { QStringLiteral("arrow.down.circle"), blue() };
    if (name == QLatin1String("lowest"))
        return { QStringLiteral("arrow.down.circle.fill"), gray() };
    return { QStringLiteral("equal.circle"), systemcolor::yellow() };
}

} // namespace

QString jiraIssueTypeSymbol(const QString& typeName) { return issueTypeLook(typeName).symbol; }

QColor jiraIssueTypeColor(const QString& typeName) { return issueTypeLook(typeName).color; }

QString jiraTaskEmoji(const QString& typeName) { return issueTypeLook(typeName).emoji; }

QString jiraPrioritySymbol(const QString& priority) { return priorityLook(priority).first; }

QColor jiraPriorityColor(const QString& priority) { return priorityLook(priority).second; }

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
    : IntegrationListCard(QStringLiteral("Jira"), d, &Task::jiraIssueKey, d.jira, parent)
{
    registerJiraSymbols();
    rebuild();
}

Task JiraCardView::makeTask(const JiraIssue& issue, const QDateTime& start, const QDateTime& createdAt)
{
    Task task = makeHourBlock(QLatin1Char('[') + issue.key + QStringLiteral("] ") + issue.summary,
        jiraTaskEmoji(issue.issueTypeName), start, createdAt);
    task.jiraIssueKey = issue.key;
    return task;
}

void JiraCardView::addIssueAsTask(const JiraIssue& issue)
{
    addBlock(makeTask(issue, clock().now(), clock().now()), issue.key, QStringLiteral("jira_issue_added"),
        { { QStringLiteral("type"), issue.issueTypeName } });
}

void JiraCardView::connectAccount()
{
    client().connectAccount(client().stagedDomain(), client().stagedEmail(), client().stagedToken());
}

void JiraCardView::setProject(const JiraProject& project, bool selected)
{
    client().setSelectedProjectKeys(
        JiraManager::toggledSelection(client().selectedProjectKeys(), client().projects(), project.key, selected));
    client().fetchIssues();
}

void JiraCardView::fetchOnShow()
{
    if (client().isConnected() && client().issues().isEmpty() && !client().isFetchingIssues())
        client().fetchIssues();
}

QLineEdit* JiraCardView::textField(QVBoxLayout* column, const QString& label, const QString& placeholder,
    const QString& value, const QString& name, void (JiraManager::*setter)(const QString&))
{
    const AppTheme& theme = this->theme();
    auto* box = new QVBoxLayout;
    box->setSpacing(6);
    box->addWidget(plainwidgets::textLabel(label, fonts::rounded(12, QFont::DemiBold), theme.secondary, content()));
    QLineEdit* field = makeIntegrationTextField(name, placeholder, value, fonts::monospaced(13), theme, content());
    connect(field, &QLineEdit::textEdited, this, [this, setter](const QString& text) {
        // The field keeps its focus: only the button follows the change.
        quietly([this, setter, &text] { (client().*setter)(text); });
        const bool ready = formReady();
        if (auto* button = content()->findChild<FaceButton*>(QStringLiteral("JiraConnectButton"))) {
            FaceButton::Face face = button->face();
            face.fill = ready ? this->theme().accent : systemcolor::withOpacity(Qt::gray, 0.4);
            button->setFace(face);
            button->setEnabled(ready && !client().isVerifying());
        }
    });
    box->addWidget(field);
    column->addLayout(box);
    return field;
}

bool JiraCardView::formReady() const
{
    const JiraManager& jira = client();
    return !jira.stagedDomain().isEmpty() && !jira.stagedEmail().isEmpty() && !jira.stagedToken().isEmpty();
}

void JiraCardView::buildDisconnected(QVBoxLayout* column)
{
    JiraManager& jira = client();
    QVBoxLayout* form = addConnectBox(column,
        //: Title of the Jira card's connect box; Jira Cloud is a product name
        tr("Connect Jira Cloud"),
        //: Where to make an API token. %1 is Atlassian's account site; the arrows lead through its menus.
        tr("Generate an API token at %1 → Security → API tokens.").arg(QStringLiteral("id.atlassian.com")));

    //: Caption of the Jira site field
    textField(form, tr("Domain"), QStringLiteral("yourcompany") + QLatin1String(JiraManager::siteSuffix),
        jira.stagedDomain(), QStringLiteral("JiraDomainField"), &JiraManager::setStagedDomain);
    //: Caption of the Jira e-mail address field
    textField(form, tr("Email"), QStringLiteral("you@company.com"), jira.stagedEmail(),
        QStringLiteral("JiraEmailField"), &JiraManager::setStagedEmail);

    //: Caption of the Jira API token field
    addPasteField(
        form, tr("API Token"), QStringLiteral("PasteField"), jira.stagedToken(), &jira, &JiraManager::setStagedToken);

    addConnectRow(form, formReady(), [this] { connectAccount(); });

    addHowTo(column,
        {
            //: How-to step of the Jira card
            tr("Connect your Jira account with an API token"),
            //: How-to step of the Jira card
            tr("Browse your open tickets assigned to you"),
            //: How-to step of the Jira card; + is the add button of an issue row
            tr("Click + to instantly add any ticket as a Quorent task"),
            //: How-to step of the Jira card
            tr("Filter by project to focus on what matters today"),
        });
}

void JiraCardView::buildConnected(QVBoxLayout* column)
{
    JiraManager& jira = client();
    addAccount(column, QStringLiteral("ticket.fill"), jiraBlue(), jira.domain());
    ListBox box;
    //: Heading of the Jira card's issue list
    box.title = tr("My Open Tickets");
    box.busy = jira.isFetchingIssues();
    box.spinnerName = QStringLiteral("JiraIssuesSpinner");
    //: Tooltip of the Jira card's refresh button
    box.refreshTip = tr("Refresh issues");
    //: The Jira card's issue list when nothing is assigned
    box.emptyText = tr("No open issues assigned to you.");
    addItemList(
        column, box, jira.issues(),
        [](const JiraIssue& item) {
            return QStringList { item.id, item.key, item.summary, item.status, item.statusCategory,
                item.priority.value_or(QString()), item.issueTypeName };
        },
        [&jira] { jira.fetchIssues(); });
    buildFilter(column);
}

void JiraCardView::buildFilter(QVBoxLayout* column)
{
    JiraManager& jira = client();
    const AppTheme& theme = this->theme();
    if (jira.projects().isEmpty())
        return;
    const qsizetype selected = jira.selectedProjectKeys().size();
    QVBoxLayout* filterBox = addFilterBox(column,
        //: The Jira card's project filter button
        tr("Filter by Project"), selected,
        //: Count badge of the Jira project filter
        tr("%n selected", nullptr, int(selected)), 6, Qt::AlignVCenter);
    if (!filterBox)
        return;
    QLabel* summary = plainwidgets::textLabel(selected > 0
            //: Summary of the Jira project filter
            ? tr("Showing %n project(s).", nullptr, int(selected))
            //: Summary of the Jira project filter when no project is singled out
            : tr("Showing all projects."),
        fonts::system(11), theme.secondary, content());
    summary->setContentsMargins(16, 8, 16, 4);
    filterBox->addWidget(summary);
    for (const JiraProject& project : jira.projects()) {
        filterBox->addWidget(plainwidgets::divider(theme, 16, content()));
        auto* toggleHolder = new QWidget(content());
        auto* toggleRow = new QHBoxLayout(toggleHolder);
        toggleRow->setContentsMargins(16, 8, 16, 8);
        toggleRow->setSpacing(6);
        QLabel* key = plainwidgets::textLabel(project.key, fonts::monospaced(11, QFont::Bold), theme.accent, content());
        key->setFixedWidth(54);
        toggleRow->addWidget(key);
        toggleRow->addWidget(plainwidgets::textLabel(project.name, fonts::rounded(13), theme.foreground, content()), 1);
        auto* toggle = new QCheckBox(content());
        toggle->setObjectName(QStringLiteral("JiraProjectToggle"));
        toggle->setProperty("key", project.key);
        toggle->setChecked(filterselection::shows(jira.selectedProjectKeys(), project.key));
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

QWidget* JiraCardView::itemRow(const JiraIssue& issue, QWidget* parent)
{
    const AppTheme& theme = this->theme();
    return makeItemRow(
        QStringLiteral("IssueRow"), "key", issue.key,
        [&issue](QWidget* row) {
            return plainwidgets::symbolLabel(
                jiraIssueTypeSymbol(issue.issueTypeName), jiraIssueTypeColor(issue.issueTypeName), 13, row);
        },
        [&theme, &issue](QVBoxLayout* texts, QWidget* rowWidget) {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            line->addWidget(
                plainwidgets::textLabel(issue.key, fonts::monospaced(11, QFont::Bold), theme.accent, rowWidget));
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
        },
        //: Tooltip of the add button of a Jira issue row
        tr("Add to task board"), [this, issue] { addIssueAsTask(issue); }, parent);
}
