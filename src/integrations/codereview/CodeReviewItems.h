#pragma once

#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "model/Task.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

// What the code review card shows of a pull or merge request and the task it
// adds for one. Pure functions; the views only draw what these return.
namespace codereview {

enum class BadgeColour { gray, green, red, orange, blue };

struct ReviewBadge {
    QString label;
    BadgeColour colour = BadgeColour::gray;

    friend bool operator==(const ReviewBadge&, const ReviewBadge&) = default;
};

// The review state shown beside a row's subtitle; none shows no badge (for
// a merge request whose approvals are not known yet, none but "Draft").
std::optional<ReviewBadge> pullRequestBadge(const GitHubPR& pr);
std::optional<ReviewBadge> mergeRequestBadge(const GitLabMR& mr);

// "owner/name  #42" and "group/project  !7".
QString pullRequestSubtitle(const GitHubPR& pr);
QString mergeRequestSubtitle(const GitLabMR& mr);

// The address a row may open: only http and https with a host; none for
// anything else (an empty text, file:, javascript:, a scheme handler).
std::optional<QUrl> openableUrl(const QString& text);

// A one-hour block from `now` for the item: "Merge" when the user wrote it,
// else "Review", then " PR: " or " MR: " and the title.
Task makePullRequestTask(const GitHubPR& pr, const QDateTime& now);
Task makeMergeRequestTask(const GitLabMR& mr, const QDateTime& now);

} // namespace codereview
