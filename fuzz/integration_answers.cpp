// Answers of the task and code-review services (Asana, Jira, Trello, Todoist,
// GitHub, GitLab): each decoder is given every value of the JSON answer,
// wherever it is nested.
#include "FuzzSupport.h"
#include "integrations/asana/AsanaManager.h"
#include "integrations/codereview/GitHubManager.h"
#include "integrations/codereview/GitLabManager.h"
#include "integrations/jira/JiraManager.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QMap<QString, QString> boardNames { { QStringLiteral("b1"), QStringLiteral("Board") } };
    int budget = 2000;
    fuzz::walk(
        fuzz::json(input),
        [&](const QJsonValue& v) {
            (void)AsanaManager::parseTask(v);
            (void)JiraManager::parseProject(v);
            (void)JiraManager::parseIssue(v);
            (void)TrelloManager::parseBoard(v);
            (void)TrelloManager::parseCard(v, boardNames, {});
            (void)TrelloManager::parseCard(v, boardNames, { QStringLiteral("b1") });
            (void)TodoistManager::parseProject(v);
            (void)TodoistManager::parseTask(v);
            (void)GitHubManager::parseNode(v, true, QStringLiteral("octocat"));
            (void)GitHubManager::parseNode(v, false, QStringLiteral("octocat"));
            (void)GitLabManager::parseMergeRequest(v, true);
            (void)GitLabManager::parseMergeRequest(v, false);
        },
        budget);
    (void)GitLabManager::parseApprovals(input, QStringLiteral("reviewer"));
    return 0;
}
