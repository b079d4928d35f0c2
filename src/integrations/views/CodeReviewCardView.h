#pragma once

#include "integrations/codereview/CodeReviewItems.h"
#include "integrations/views/IntegrationCardView.h"

#include <QUrl>
#include <array>

class FaceButton;
class GitHubManager;
class GitLabManager;
struct GitHubPR;
struct GitLabMR;

// The code review card of the settings panel: a GitHub tab and a GitLab tab.
// Disconnected: the token form (and for GitLab the site) with a short how-to.
// Connected: the account with refresh and Sign Out, then the user's own pull
// or merge requests and those awaiting the user's review; a row opens its
// page in the browser, and its + adds a one-hour block starting now.
class CodeReviewCardView : public IntegrationCardView {
    Q_OBJECT
public:
    enum class Tab { github, gitlab };

    struct Dependencies : IntegrationCardView::Dependencies {
        GitHubManager* github = nullptr;
        GitLabManager* gitlab = nullptr;
        // Opens a web page; the desktop's browser unless set.
        std::function<void(const QUrl&)> openUrl;
    };

    explicit CodeReviewCardView(const Dependencies& d, QWidget* parent = nullptr);

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    const QSet<QString>& addedURLs() const { return addedIDs(); }
    void loadAddedURLs() { loadAddedIDs(); }
    void addPullRequest(const GitHubPR& pr);
    void addMergeRequest(const GitLabMR& mr);
    void signOut(Tab tab);
    // Opens `text` only when it is a web address.
    void openPage(const QString& text);

protected:
    void fetchOnShow() override;
    void build(QVBoxLayout* column) override;

private:
    void showTabs();
    void buildSetup(QVBoxLayout* column, Tab tab);
    void buildSignedIn(QVBoxLayout* column, Tab tab);
    // What a row shows, from a pull or a merge request.
    struct ReviewRow {
        QString title;
        QString subtitle;
        QString url;
        bool isDraft = false;
        std::optional<codereview::ReviewBadge> badge;
        std::function<void()> onAdd;
    };
    QWidget* itemRow(const ReviewRow& item, QWidget* parent);

    Dependencies m_d;
    Tab m_tab = Tab::github;
    QList<FaceButton*> m_tabButtons;
    // The own and the review sections, kept across redraws, and what their rows show.
    std::array<KeyedRowList*, 2> m_sectionLists {};
    std::array<QList<ReviewRow>, 2> m_shownRows;
};
