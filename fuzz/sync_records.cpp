// Records as the sync backends receive them: a record file of the WebDAV
// folder, a key-value file, a record's JSON and the task it carries.
#include "FuzzSupport.h"
#include "model/Task.h"
#include "model/TaskList.h"
#include "model/Template.h"
#include "platform/ck/CkRecord.h"
#include "sync/CkWebDavParts.h"

// The first input byte picks one of three decoders and the rest is what it decodes. A record that
// decodes goes on to useRecord, which reads it as a task and then tries its text fields as lists
// and templates. Decoded values are dropped, so no result is checked.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

namespace {

void useRecord(const CkRecord& record)
{
    (void)Task::fromRecord(record);
    // Each text field is tried whatever its key, so an input need not hit a particular field name.
    for (const QString& key : record.allKeys()) {
        if (const auto text = record.string(key)) {
            const QJsonValue payload = fuzz::json(text->toUtf8());
            (void)TaskList::fromJson(payload);
            (void)Template::fromJson(payload);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no decoder to pick, and size - 1 would wrap around.
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);
    // A first byte of 5 gives 5 % 3 = 2, the default branch.
    switch (data[0] % 3) {
    case 0: {
        QString reason;
        if (const auto record = ckwebdav::parseRecord(input, CkRecordZoneID { QStringLiteral("Tasks") },
                QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"), reason))
            useRecord(*record);
        break;
    }
    case 1:
        (void)ckwebdav::parseKeyValue(input, QStringLiteral("selectedTheme.json"));
        break;
    default:
        // JSON that is no object becomes an empty one here, so fromJson still runs.
        if (const auto record = CkRecord::fromJson(fuzz::json(input).toObject()))
            useRecord(*record);
        break;
    }
    return 0;
}
