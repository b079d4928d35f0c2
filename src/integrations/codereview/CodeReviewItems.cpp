#include "integrations/codereview/CodeReviewItems.h"

#include "model/HourBlock.h"

#include <QCoreApplication>

namespace codereview {

namespace {

    ReviewBadge draftBadge()
    {
        //: Pull/merge-request status: still a draft
        return { QCoreApplication::translate("CodeReviewBadge", "Draft"), BadgeColour::gray };
    }

    ReviewBadge approvedBadge()
    {
        //: Pull/merge-request status: approved
        return { QCoreApplication::translate("CodeReviewBadge", "Approved"), BadgeColour::green };
    }

    ReviewBadge needsReviewBadge()
    {
        //: Pull/merge-request status: waiting for YOUR review
        return { QCoreApplication::translate("CodeReviewBadge", "Needs Review"), BadgeColour::blue };
    }

    Task makeTask(const QString& kind, bool isAuthored, const QString& title, const QString& url, const QDateTime& now)
    {
        Task task = makeHourBlock((isAuthored ? QStringLiteral("Merge") : QStringLiteral("Review")) + kind + title,
            // 🔀 for one's own, 👀 for a review.
            isAuthored ? QString::fromUcs4(U"\U0001F500") : QString::fromUcs4(U"\U0001F440"), now, now);
        task.codeReviewURL = url;
        return task;
    }

} // namespace

std::optional<ReviewBadge> pullRequestBadge(const GitHubPR& pr)
{
    if (pr.isDraft)
        return draftBadge();
    switch (pr.reviewDecision) {
    case GitHubReviewDecision::approved:
        return approvedBadge();
    case GitHubReviewDecision::changesRequested:
        //: Pull-request status: a reviewer requested changes
        return ReviewBadge { QCoreApplication::translate("CodeReviewBadge", "Changes"), BadgeColour::red };
    case GitHubReviewDecision::reviewRequired:
        if (pr.isAuthored)
            //: Pull-request status: your own PR is waiting for someone to review it
            return ReviewBadge { QCoreApplication::translate("CodeReviewBadge", "Awaiting"), BadgeColour::orange };
        return needsReviewBadge();
    case GitHubReviewDecision::none:
        break;
    }
    if (pr.viewerReviewed)
        //: Pull-request status: you have already reviewed it
        return ReviewBadge { QCoreApplication::translate("CodeReviewBadge", "Reviewed"), BadgeColour::green };
    if (pr.isAuthored)
        return std::nullopt;
    return needsReviewBadge();
}

std::optional<ReviewBadge> mergeRequestBadge(const GitLabMR& mr)
{
    if (mr.isDraft)
        return draftBadge();
    // No review state from approvals the service has not told yet.
    if (!mr.approvalsKnown)
        return std::nullopt;
    if (mr.youApproved)
        //: Merge-request status: you approved it
        return ReviewBadge { QCoreApplication::translate("CodeReviewBadge", "You Approved"), BadgeColour::green };
    // A negative number required counts as none required.
    if (mr.approvalsRequired >= 1) {
        const qint64 remaining = mr.approvalsRequired - mr.approvedByCount;
        if (remaining <= 0)
            return approvedBadge();
        //: Merge-request status: how many more approvals are still required. %n is the count.
        return ReviewBadge { QCoreApplication::translate("CodeReviewBadge", "%n left", nullptr, int(remaining)),
            BadgeColour::orange };
    }
    if (mr.approvedByCount >= 1)
        //: Merge-request status: approved, with a tick. Keep the ✓.
        return ReviewBadge { QCoreApplication::translate("CodeReviewBadge", "Approved ✓"), BadgeColour::green };
    if (mr.isAuthored)
        return std::nullopt;
    return needsReviewBadge();
}

QString pullRequestSubtitle(const GitHubPR& pr) { return pr.repo + QStringLiteral("  #") + QString::number(pr.number); }

QString mergeRequestSubtitle(const GitLabMR& mr)
{
    return mr.project + QStringLiteral("  !") + QString::number(mr.iid);
}

std::optional<QUrl> openableUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

Task makePullRequestTask(const GitHubPR& pr, const QDateTime& now)
{
    return makeTask(QStringLiteral(" PR: "), pr.isAuthored, pr.title, pr.url, now);
}

Task makeMergeRequestTask(const GitLabMR& mr, const QDateTime& now)
{
    return makeTask(QStringLiteral(" MR: "), mr.isAuthored, mr.title, mr.url, now);
}

} // namespace codereview
