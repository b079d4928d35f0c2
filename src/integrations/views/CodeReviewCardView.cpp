/*
 * Draws one settings card for two code review services, GitHub and GitLab, one at a time behind a
 * tab strip. build() picks the body for the current tab: a waiting line while the keyring has not
 * answered, the account and its requests when connected, else the token form. The signed-in body
 * turns the client's list into ReviewRow entries in m_shownRows, one list per section, and gives
 * the kept row lists a key for each entry; those lists get their widgets from itemRow() by index.
 * So the entries have to be in place before the keys are set. The token, the connection state and
 * the requests stay in the two clients, and the card reads them again at each build.
 */
#include "integrations/views/CodeReviewCardView.h"

#include "integrations/codereview/CodeReviewItems.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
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
#include "ui/Symbols.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The busy bars of these cards run a little wider than the chat ones.
constexpr int busyBarWidth = 36;

// The desktop's neutral grey and link blue, beside the signal colours.
QColor systemGray() { return QColor(142, 142, 147); }
QColor systemBlue() { return QColor(0, 122, 255); }

QColor badgeColour(codereview::BadgeColour colour)
{
    switch (colour) {
    case codereview::BadgeColour::gray:
        return systemGray();
    case codereview::BadgeColour::green:
        return systemcolor::green();
    case codereview::BadgeColour::red:
        return systemcolor::red();
    case codereview::BadgeColour::orange:
        return systemcolor::orange();
    case codereview::BadgeColour::blue:
        return systemBlue();
    }
    // Reached only by a value outside the named colours, which an enum can hold after a cast. The
    // switch has no default, so a compiler can warn when a new colour lacks its case.
    return systemGray();
}

// A small tinted capsule with the review state.
QWidget* badgeWidget(const std::optional<codereview::ReviewBadge>& badge, QWidget* parent)
{
    // Having no badge is a normal state, so the result may be null and the caller has to test it
    // before adding it to a layout, as itemRow() does.
    if (!badge)
        return nullptr;
    const QColor colour = badgeColour(badge->colour);
    FaceButton::Face face;
    face.text = badge->label;
    face.font = fonts::rounded(10, QFont::DemiBold);
    face.foreground = colour;
    // The fill is the text colour at 13 percent, so one BadgeColour settles both and they cannot
    // drift apart.
    face.fill = systemcolor::withOpacity(colour, 0.13);
    face.corner = 8;
    face.insets = QMargins(6, 2, 6, 2);
    // The button is disabled below so that it serves as a plain label that cannot be clicked; full
    // opacity for that state keeps it from looking faded.
    face.disabledOpacity = 1.0;
    auto* label = new FaceButton(face, parent);
    label->setObjectName(QStringLiteral("CodeReviewBadge"));
    label->setEnabled(false);
    return label;
}

// A row whose empty space opens its page on a click.
class ItemRow : public QWidget {
public:
    // `open` must hold a callable: the release handler calls it without a test, and an empty
    // std::function would throw there.
    ItemRow(const AppTheme& theme, std::function<void()> open, QWidget* parent)
        : QWidget(parent)
        , m_theme(theme)
        , m_open(std::move(open))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Paints only the rounded background in the card colour; the texts and buttons are child
    // widgets and draw themselves on top.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_theme.card);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acting on the release, and only inside the row, lets the user take a click back by
        // dragging off the row before letting go. Other mouse buttons do nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_open();
    }

private:
    // A copy, so a later paint does not depend on the caller's theme object still being there.
    AppTheme m_theme;
    std::function<void()> m_open;
};

} // namespace

// The order of the steps counts. The tab buttons are made once and later only get new faces from
// showTabs(), while the section lists must exist before rebuild(), because buildSignedIn() fills
// and attaches them. Both client pointers are used without a null test here and in the other
// methods, so the dependencies must supply both.
CodeReviewCardView::CodeReviewCardView(const Dependencies& d, QWidget* parent)
    //: Title of the settings card for GitHub and GitLab
    : IntegrationCardView(QStringLiteral("CodeReview"), tr("Code Review"), d, &Task::codeReviewURL, nullptr, parent)
    , m_d(d)
{

    // The tab switch: the services' names, shown as they are, on one strip.
    QVBoxLayout* strip = nullptr;
    // The box hands its inner layout back through `strip`, which is null until this call, so the
    // tabs can be added only afterwards.
    QWidget* stripBox = makeIntegrationBox(d.theme, &strip, 3, 0, this);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    strip->addLayout(tabs);
    // The order here must match the values of Tab: showTabs() takes the position of a button in
    // m_tabButtons for its tab number. A new tab needs its place in both.
    for (const Tab tab : { Tab::github, Tab::gitlab }) {
        // The face starts empty; showTabs() below sets the text and colours, so they are defined
        // in one place only.
        auto* button = new FaceButton(FaceButton::Face {}, this);
        button->setObjectName(
            tab == Tab::github ? QStringLiteral("CodeReviewGitHubTab") : QStringLiteral("CodeReviewGitLabTab"));
        connect(button, &QAbstractButton::clicked, this, [this, tab] { setTab(tab); });
        // Equal stretch gives both tabs the same share of the strip, whatever the length of their
        // names.
        tabs->addWidget(button, 1);
        m_tabButtons.append(button);
    }
    showTabs();
    auto* stripHolder = new QVBoxLayout;
    stripHolder->setContentsMargins(0, 0, 0, 14);
    stripHolder->addWidget(stripBox);
    frameColumn()->addLayout(stripHolder);

    addContentColumn(4, 16, 14);
    // Section 0 holds the user's own requests and section 1 those awaiting review; buildSignedIn()
    // uses the same two indexes.
    for (int section = 0; section < 2; ++section) {
        // The callback looks the row up in m_shownRows when it is called, not now, so the entries
        // and the keys given to the list must describe the same rows in the same order.
        KeyedRowList* list = keepList([this, section](int row, QWidget* parent) {
            const QList<ReviewRow>& rows = m_shownRows[section];
            // An index past the end gives a blank widget instead of reading outside the list: with
            // three entries, index 3 takes this way out.
            return row < rows.size() ? itemRow(rows.at(row), parent) : new QWidget(parent);
        });
        list->setSeparateRows(14);
        m_sectionLists[section] = list;
    }

    // Both services are followed, not just the one whose tab is open.
    followClient(m_d.github);
    followClient(m_d.gitlab);
    rebuild();
}

// m_tab has to change first, since showTabs() and the rebuild both read it. Switching starts no
// fetch; fetchOnShow() asks both services whichever tab is open.
void CodeReviewCardView::setTab(Tab tab)
{
    m_tab = tab;
    showTabs();
    rebuild();
}

void CodeReviewCardView::showTabs()
{
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        // Button i is the chosen one when i equals int(m_tab). Every button gets a complete new
        // face on each pass, so nothing of the earlier choice is left on the tab that was
        // deselected.
        const bool chosen = i == int(m_tab);
        FaceButton::Face face;
        face.text = i == int(Tab::github) ? QStringLiteral("GitHub") : QStringLiteral("GitLab");
        face.font = fonts::rounded(13, QFont::DemiBold);
        face.foreground = chosen ? QColor(Qt::white) : theme().foreground;
        face.fill = chosen ? systemcolor::withOpacity(theme().accent, 0.85) : QColor(Qt::transparent);
        face.corner = 7;
        face.insets = QMargins(12, 5, 12, 5);
        face.expands = true;
        m_tabButtons.at(i)->setFace(face);
    }
}

// Each service is asked on its own terms: it must be connected, have no requests loaded and have
// no fetch running. A list that is already there is therefore left as it is until the refresh
// button is used, while an empty one is asked for again at each call.
void CodeReviewCardView::fetchOnShow()
{
    if (m_d.github->isConnected() && m_d.github->prs().isEmpty() && !m_d.github->isFetching())
        m_d.github->fetchPullRequests();
    if (m_d.gitlab->isConnected() && m_d.gitlab->mrs().isEmpty() && !m_d.gitlab->isFetching())
        m_d.gitlab->fetchMergeRequests();
}

// The request's address doubles as its ID: itemRow() looks for the same string in addedIDs() to
// choose between the mark and the add button. The clock is read at the moment of adding, not when
// the row was built.
void CodeReviewCardView::addPullRequest(const GitHubPR& pr)
{
    addBlock(codereview::makePullRequestTask(pr, clock().now()), pr.url, QStringLiteral("code_review_added"),
        { { QStringLiteral("type"), QStringLiteral("github_pr") } });
}

// Works like addPullRequest() and shares its "code_review_added" name; only the "type" value tells
// the two services apart.
void CodeReviewCardView::addMergeRequest(const GitLabMR& mr)
{
    addBlock(codereview::makeMergeRequestTask(mr, clock().now()), mr.url, QStringLiteral("code_review_added"),
        { { QStringLiteral("type"), QStringLiteral("gitlab_mr") } });
}

// Works on the tab it is given, the one the Sign Out button was built for, and leaves the other
// service connected.
void CodeReviewCardView::signOut(Tab tab)
{
    recordDisconnect(tab == Tab::github ? QStringLiteral("github") : QStringLiteral("gitlab"));
    if (tab == Tab::github)
        m_d.github->disconnect();
    else
        m_d.gitlab->disconnect();
}

void CodeReviewCardView::openPage(const QString& text)
{
    // The text comes from the service's answer, so it has to pass openableUrl() first; when that
    // yields no URL, the click does nothing.
    const std::optional<QUrl> url = codereview::openableUrl(text);
    if (!url)
        return;
    // An opener supplied with the dependencies takes the place of the desktop's browser.
    if (m_d.openUrl)
        m_d.openUrl(*url);
    else
        QDesktopServices::openUrl(*url);
}

void CodeReviewCardView::build(QVBoxLayout* column)
{
    const bool connected = m_tab == Tab::github ? m_d.github->isConnected() : m_d.gitlab->isConnected();
    const bool awaiting = m_tab == Tab::github ? m_d.github->isAwaitingKeyring() : m_d.gitlab->isAwaitingKeyring();
    logIntegrationSignIn(objectName() + (m_tab == Tab::github ? QStringLiteral(" GitHub") : QStringLiteral(" GitLab")),
        awaiting, connected, m_tab == Tab::github ? m_d.github->isSignInRefused() : m_d.gitlab->isSignInRefused());
    // Waiting is tested before the connection, so the token form does not appear while it is still
    // open whether a stored sign-in exists.
    if (awaiting)
        column->addWidget(plainwidgets::keyringWaitingLine(theme(), content()));
    else if (connected)
        buildSignedIn(column, m_tab);
    else
        buildSetup(column, m_tab);
}

// The fields write each change into the client's staged values and are filled from them again, so
// what was typed outlives a rebuild of the card. Apart from the domain field, which only GitLab
// has, both tabs share one layout.
void CodeReviewCardView::buildSetup(QVBoxLayout* column, Tab tab)
{
    const AppTheme& theme = this->theme();
    QWidget* owner = content();
    const bool github = tab == Tab::github;
    QVBoxLayout* box = addConnectBox(column,
        github ?
               //: Title of the GitHub tab's connect box; GitHub is a product name
            tr("Connect GitHub")
               //: Title of the GitLab tab's connect box; GitLab is a product name
               : tr("Connect GitLab"),
        github ?
               //: Where to make a GitHub token. %1 is GitHub's web host.
            tr("Create a Personal Access Token at %1/settings/tokens with repo scope.")
                .arg(QStringLiteral("github.com"))
               //: Where to make a GitLab token; the arrows lead through GitLab's own menus.
               : tr("Create a Personal Access Token with read_api scope at GitLab → User Settings "
                    "→ Access Tokens."));

    if (!github) {
        //: Caption of the GitLab site field
        box->addWidget(
            plainwidgets::textLabel(tr("Domain"), fonts::rounded(12, QFont::DemiBold), theme.secondary, owner));
        QLineEdit* domain = makeIntegrationTextField(QStringLiteral("CodeReviewDomainField"),
            //: Placeholder of the GitLab site field. %1 is the public GitLab host.
            tr("%1 (or your self-hosted domain)").arg(QLatin1String(GitLabManager::publicHost)),
            m_d.gitlab->stagedDomain(), fonts::system(13), theme, owner);
        // textEdited reports typing only, not text set by code, so filling the field during a
        // build does not write back to the client.
        connect(domain, &QLineEdit::textEdited, this, [this](const QString& text) {
            // The field keeps its focus: nothing else on the card shows the domain.
            quietly([this, &text] { m_d.gitlab->setStagedDomain(text); });
        });
        box->addWidget(domain);
    }

    //: Caption of the code review token field; the services' own term
    IntegrationPasteField* field = addPasteField(box, tr("Personal Access Token"), QStringLiteral("PasteField"),
        github ? m_d.github->stagedToken() : m_d.gitlab->stagedToken());
    // The client itself is the receiver, so Qt drops the connection as soon as either the field or
    // the client is destroyed.
    if (github)
        connect(field, &IntegrationPasteField::valueChanged, m_d.github, &GitHubManager::setStagedToken);
    else
        connect(field, &IntegrationPasteField::valueChanged, m_d.gitlab, &GitLabManager::setStagedToken);

    // The error, the presence of a token and the running check all come from the client, so a
    // rebuilt form shows the current state without the card keeping any of it.
    QAbstractButton* connectButton = addConnectRow(box, github ? m_d.github->verifyError() : m_d.gitlab->verifyError(),
        !(github ? m_d.github->stagedToken() : m_d.gitlab->stagedToken()).isEmpty(),
        github ? m_d.github->isVerifying() : m_d.gitlab->isVerifying(),
        github ?
               //: Button that checks the GitHub token and connects
            tr("Connect GitHub")
               //: Button that checks the GitLab token and connects
               : tr("Connect GitLab"),
        //: Connect button while the token is being checked
        tr("Verifying…"));
    // Captures only which service is meant and reads the staged values at the click. Copies taken
    // at build time would miss what was typed since, as typing a domain does not rebuild the form.
    connect(connectButton, &QAbstractButton::clicked, this, [this, github] {
        if (github)
            m_d.github->verify(m_d.github->stagedToken());
        else
            m_d.gitlab->verify(m_d.gitlab->stagedDomain(), m_d.gitlab->stagedToken());
    });

    const QStringList steps = github ? QStringList {
        //: How-to step of the GitHub tab
        tr("Create a token with repo or public_repo scope"),
        //: How-to step of the GitHub tab
        tr("See all your open PRs and review requests"),
        //: How-to step of the GitHub tab
        tr("Click any PR to open it in the browser"),
        //: How-to step of the GitHub tab; + is the add button of a row
        tr("Click + to add a PR as a Quorent task"),
    } : QStringList {
        //: How-to step of the GitLab tab. %1 is the public GitLab host.
        tr("Supports %1 and self-hosted instances").arg(QLatin1String(GitLabManager::publicHost)),
        //: How-to step of the GitLab tab
        tr("Create a token with read_api scope"),
        //: How-to step of the GitLab tab
        tr("See your authored MRs and ones needing your review"),
        //: How-to step of the GitLab tab; + is the add button of a row
        tr("Click any MR to open it, or + to add as a task"),
    };
    addHowTo(column, steps);
}

// Builds from top to bottom: the account box, an error line if the last fetch left one, then
// either the empty notice or the two sections. An error does not end the method, so requests the
// client still holds are listed below it.
void CodeReviewCardView::buildSignedIn(QVBoxLayout* column, Tab tab)
{
    const AppTheme& theme = this->theme();
    QWidget* owner = content();
    const bool github = tab == Tab::github;
    GitHubManager& gh = *m_d.github;
    GitLabManager& gl = *m_d.gitlab;

    // The account: name, handle, refresh, Sign Out.
    QString name;
    QString subtitle;
    if (github) {
        // The name falls back from the display name to the login and then to the service's own
        // name. With no display name and the login "sam", the card shows "sam" above "@sam"; with
        // neither, it shows "GitHub" above a blank line.
        name = gh.displayName().value_or(gh.viewerLogin().value_or(QStringLiteral("GitHub")));
        subtitle = gh.viewerLogin() ? QStringLiteral("@") + *gh.viewerLogin() : QString();
    } else {
        name = gl.displayName().value_or(gl.username().value_or(QStringLiteral("GitLab")));
        // Without a user name the second line shows the site instead, which tells the user which
        // GitLab host the account belongs to.
        subtitle = gl.username() ? QStringLiteral("@") + *gl.username() : gl.siteDomain();
    }
    QVBoxLayout* account = nullptr;
    column->addWidget(makeIntegrationBox(theme, &account, 0, 0, owner));
    auto* accountHolder = new QWidget(owner);
    auto* accountRow = new QHBoxLayout(accountHolder);
    accountRow->setContentsMargins(16, 14, 16, 14);
    accountRow->setSpacing(12);
    auto* icon = new QLabel(owner);
    icon->setPixmap(Symbols::pixmap(
        QStringLiteral("arrow.triangle.pull"), github ? theme.foreground : QColor::fromRgbF(0.9f, 0.28f, 0.14f), 16));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    accountRow->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    QLabel* nameLabel = plainwidgets::textLabel(name, fonts::rounded(15, QFont::DemiBold), theme.foreground, owner);
    nameLabel->setObjectName(QStringLiteral("CodeReviewAccountName"));
    names->addWidget(nameLabel);
    QLabel* handle = plainwidgets::textLabel(subtitle, fonts::system(12), theme.secondary, owner);
    handle->setObjectName(QStringLiteral("CodeReviewAccountSubtitle"));
    names->addWidget(handle);
    accountRow->addLayout(names);
    accountRow->addStretch(1);
    const bool fetching = github ? gh.isFetching() : gl.isFetching();
    // The spinner takes the place of the refresh button, so a second fetch cannot be started from
    // here while one is running.
    if (fetching) {
        accountRow->addWidget(plainwidgets::spinner(QStringLiteral("CodeReviewFetchSpinner"), owner, busyBarWidth));
    } else {
        FaceButton* refresh = makeIntegrationSymbolButton(QStringLiteral("arrow.clockwise"), 13, theme.accent, owner);
        refresh->setObjectName(QStringLiteral("CodeReviewRefreshButton"));
        //: Tooltip of the code review card's refresh button
        refresh->setToolTip(tr("Refresh"));
        connect(refresh, &QAbstractButton::clicked, this, [this, github] {
            if (github)
                m_d.github->fetchPullRequests();
            else
                m_d.gitlab->fetchMergeRequests();
        });
        accountRow->addWidget(refresh);
    }
    account->addWidget(accountHolder);
    QAbstractButton* signOutButton = addIntegrationSignOutRow(account, owner);
    connect(signOutButton, &QAbstractButton::clicked, this, [this, tab] { signOut(tab); });

    const std::optional<QString> error = github ? gh.fetchError() : gl.fetchError();
    if (error)
        column->addWidget(makeIntegrationErrorLine(*error, owner));

    const bool empty = github ? gh.prs().isEmpty() : gl.mrs().isEmpty();
    // During a fetch the notice stays away too, because an empty list may then only mean that the
    // answer is still on its way.
    if (empty) {
        // After a failure nothing is known of the list: no line says it is empty.
        if (!fetching && !error) {
            QVBoxLayout* emptyBox = nullptr;
            column->addWidget(makeIntegrationBox(theme, &emptyBox, 16, 0, owner));
            QLabel* text = plainwidgets::textLabel(github ?
                                                          //: The GitHub tab when there is nothing to show
                    tr("No open PRs assigned to you or awaiting your review.")
                                                          //: The GitLab tab when there is nothing to show
                                                          : tr("No open MRs assigned to you or awaiting your review."),
                fonts::system(13), theme.secondary, owner);
            text->setObjectName(QStringLiteral("CodeReviewEmptyText"));
            text->setWordWrap(true);
            emptyBox->addWidget(text);
        }
        // With no requests at all, neither section gets a heading and neither list is attached in
        // this build.
        return;
    }

    // Captures by reference, which holds only because it is called within this method; it must not
    // be stored or connected to a signal.
    const auto section = [&](const QString& title, int count) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->setContentsMargins(0, 4, 0, 0);
        row->addWidget(plainwidgets::textLabel(title, fonts::rounded(13, QFont::DemiBold), theme.secondary, owner));
        FaceButton::Face face;
        // Formatted by the user's locale, so 1200 reads "1,200" in US English and "1.200" in
        // German.
        face.text = QLocale().toString(count);
        face.font = fonts::rounded(11, QFont::Bold);
        face.foreground = Qt::white;
        face.fill = systemcolor::withOpacity(theme.accent, 0.7);
        face.corner = 8;
        face.insets = QMargins(6, 2, 6, 2);
        face.disabledOpacity = 1.0;
        auto* pill = new FaceButton(face, owner);
        pill->setEnabled(false);
        row->addWidget(pill);
        row->addStretch(1);
        column->addLayout(row);
    };
    for (const bool authored : { true, false }) {
        //: Heading of the user's own pull or merge requests
        const QString own = github ? tr("Your Pull Requests") : tr("Your Merge Requests");
        //: Heading of the requests awaiting the user's review
        const QString title = authored ? own : tr("Review Requested");
        // A reference to the member, not a local list: the callback from the constructor reads
        // these entries when the row list asks for a widget.
        QList<ReviewRow>& rows = m_shownRows[authored ? 0 : 1];
        // The entries of the last build are still here; without this step every rebuild would add
        // the same requests again. It runs before the emptiness test, so a section that has lost
        // its last request is emptied as well.
        rows.clear();
        if (github) {
            // Each request goes into one section only, by isAuthored. The add action holds its own
            // copy of the request, since the client's list can change while the row is on screen.
            for (const GitHubPR& pr : gh.prs())
                if (pr.isAuthored == authored)
                    rows.append({ pr.title, codereview::pullRequestSubtitle(pr), pr.url, pr.isDraft,
                        codereview::pullRequestBadge(pr), [this, pr] { addPullRequest(pr); } });
        } else {
            for (const GitLabMR& mr : gl.mrs())
                if (mr.isAuthored == authored)
                    rows.append({ mr.title, codereview::mergeRequestSubtitle(mr), mr.url, mr.isDraft,
                        codereview::mergeRequestBadge(mr), [this, mr] { addMergeRequest(mr); } });
        }
        // A section without requests is left out altogether, heading included, so a count of 0
        // never appears.
        if (rows.isEmpty())
            continue;
        section(title, int(rows.size()));
        QStringList keys;
        keys.reserve(rows.size());
        // A key joins all that the row displays, so a change in any part gives a different key.
        // The control character between the parts keeps neighbours apart: "ab" and "c" would
        // otherwise match "a" and "bc". The badge's colour number counts as well as its label, and
        // the final "+" changes the key once the request has been added, when the add button has
        // to give way to the mark.
        for (const ReviewRow& row : std::as_const(rows))
            keys << QStringList { row.title, row.subtitle, row.url, row.isDraft ? QStringLiteral("d") : QString(),
                row.badge ? row.badge->label + QString::number(int(row.badge->colour)) : QString(),
                addedIDs().contains(row.url) ? QStringLiteral("+") : QString() }
                        .join(QChar(0x1f));
        KeyedRowList* list = m_sectionLists[authored ? 0 : 1];
        // The entries above must be complete by now, as the keys refer to them by position.
        list->setKeys(keys);
        // Attached after the heading was added to the column, so the rows come below it.
        list->attach(column);
    }
}

// `item` refers to an entry of m_shownRows, which the next build clears. Whatever has to work
// later, the address and the add action, is therefore copied into the handlers and not reached
// through `item`.
QWidget* CodeReviewCardView::itemRow(const ReviewRow& item, QWidget* parent)
{
    const AppTheme& theme = this->theme();
    const QString& title = item.title;
    const QString& url = item.url;
    const bool isDraft = item.isDraft;
    auto* rowWidget = new ItemRow(
        theme, [this, url] { openPage(url); }, parent);
    QWidget* badge = badgeWidget(item.badge, rowWidget);
    rowWidget->setObjectName(QStringLiteral("CodeReviewRow"));
    rowWidget->setProperty("url", url);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // A draft stands back from the others through the regular weight and a 60 percent text colour.
    auto* name = new ClampedTextLabel(title, isDraft ? fonts::system(13) : fonts::system(13, QFont::Medium),
        isDraft ? systemcolor::withOpacity(theme.foreground, 0.6) : theme.foreground, 2, Qt::AlignLeft | Qt::AlignTop,
        rowWidget);
    name->setObjectName(QStringLiteral("CodeReviewRowTitle"));
    texts->addWidget(name);
    auto* under = new QHBoxLayout;
    under->setSpacing(6);
    under->addWidget(plainwidgets::textLabel(item.subtitle, fonts::monospaced(11), theme.secondary, rowWidget));
    // badgeWidget() returns null for a request without a badge.
    if (badge)
        under->addWidget(badge);
    under->addStretch(1);
    texts->addLayout(under);
    // The texts take all spare width, which keeps the buttons at the right edge whatever the
    // length of the title.
    row->addLayout(texts, 1);
    row->addSpacing(8);

    FaceButton::Face openFace;
    openFace.text = QStringLiteral("↗");
    openFace.font = fonts::system(15);
    openFace.foreground = theme.secondary;
    openFace.fill = Qt::transparent;
    auto* open = new FaceButton(openFace, rowWidget);
    open->setObjectName(QStringLiteral("CodeReviewOpenButton"));
    //: Tooltip of a code review row's open button
    open->setToolTip(tr("Open in browser"));
    connect(open, &QAbstractButton::clicked, this, [this, url] { openPage(url); });
    row->addWidget(open);

    // The mark replaces the add button, so a request already on the board cannot be added again
    // from this row. The same test goes into the row's key in buildSignedIn(); the two must stay
    // in step for a row to change after adding.
    if (addedIDs().contains(url)) {
        auto* mark = new QLabel(rowWidget);
        mark->setPixmap(Symbols::pixmap(
            QStringLiteral("checkmark.circle.fill"), systemcolor::withOpacity(systemcolor::green(), 0.7), 18));
        mark->setObjectName(QStringLiteral("CodeReviewAddedMark"));
        // A click on the mark falls through to the row, which opens the page.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(mark);
    } else {
        FaceButton* add = makeIntegrationSymbolButton(QStringLiteral("plus.circle.fill"), 20, theme.accent, rowWidget);
        add->setObjectName(QStringLiteral("CodeReviewAddButton"));
        //: Tooltip of the add button of a code review row
        add->setToolTip(tr("Add to task board"));
        // The connection keeps its own copy of the action, and with the card as context Qt ends it
        // when the card is destroyed.
        connect(add, &QAbstractButton::clicked, this, item.onAdd);
        row->addWidget(add);
    }
    return rowWidget;
}
