// A request to the local task API: the first line is the method and the
// path with its query, the rest is the body. Each run starts from a store
// holding one task, whose id the seeds name.
#include "FuzzSupport.h"
#include "localapi/LocalTaskApi.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray line = lineEnd < 0 ? input : input.left(lineEnd);
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return 0;

    LocalApiRequest request;
    request.method = line.left(space);
    const QString target = QString::fromUtf8(line.mid(space + 1));
    const qsizetype question = target.indexOf(u'?');
    request.path = question < 0 ? target : target.left(question);
    if (question >= 0)
        request.query = QUrlQuery(target.mid(question + 1)).queryItems(QUrl::FullyDecoded);
    request.authorization = "Bearer token";
    request.body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);

    const QString folder = root.filePath(QStringLiteral("run"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    Defaults defaults(folder + QStringLiteral("/defaults.json"));
    ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    TaskManager tasks(defaults, clock);
    Task task;
    task.id = QUuid(QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    task.title = QStringLiteral("Standup");
    task.startTime = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    task.endTime = task.startTime->addSecs(30 * 60);
    tasks.addTask(task);
    LocalTaskApi api(tasks, clock, [] { return QStringLiteral("token"); });
    (void)api.handle(request);
    return 0;
}
