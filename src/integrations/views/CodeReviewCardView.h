#pragma once

#include "integrations/codereview/CodeReviewItems.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class Clock;
class KeyedRowList;
class FaceButton;
class GitHubManager;
class GitLabManager;
class QVBoxLayout;
class TaskManager;
struct GitHubPR;
struct GitLabMR;

// The code review card of the settings panel: a GitHub tab and a GitLab tab.
// Disconnected: the token form (and for GitLab the site) with a short how-to.
// Connected: the account with refresh and Sign Out, then the user's own pull
// or merge requests and those awaiting the user's review; a row opens its
// page in the browser, and its + adds a one-hour block starting now.
class CodeReviewCardView : public QWidget {
    Q_OBJECT
public:
    enum class Tab { github, gitlab };

    struct Dependencies {
        GitHubManager* github = nullptr;
        GitLabManager* gitlab = nullptr;
        TaskManager* taskManager = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
        // Opens a web page; the desktop's browser unless set.
        std::function<void(const QUrl&)> openUrl;
    };

    explicit CodeReviewCardView(const Dependencies& d, QWidget* parent = nullptr);

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    const QSet<QString>& addedURLs() const { return m_addedURLs; }
    void loadAddedURLs();
    void addPullRequest(const GitHubPR& pr);
    void addMergeRequest(const GitLabMR& mr);
    void signOut(Tab tab);
    // Opens `text` only when it is a web address.
    void openPage(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void showTabs();
    void buildSetup(QVBoxLayout* column, Tab tab);
    void buildConnected(QVBoxLayout* column, Tab tab);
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
    QSet<QString> m_addedURLs;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    QList<FaceButton*> m_tabButtons;
    // The own and the review sections, kept across redraws, and what their rows show.
    std::array<KeyedRowList*, 2> m_sectionLists {};
    std::array<QList<ReviewRow>, 2> m_shownRows;
    // Set while a typed domain reaches the client, whose change then draws nothing.
    bool m_editing = false;
};
