// The records the stores keep in the settings file and beside it: tasks,
// lists, templates, to-dos, hidden calendar items, file references and the
// sync engine's state. The first byte picks the decoder, the rest is its input.
#include "FuzzSupport.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "model/Task.h"
#include "model/TaskList.h"
#include "model/Template.h"
#include "platform/FileReference.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkSyncEngine.h"
#include "todos/TodoRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);
    QList<json::KeptElement> kept;
    switch (data[0] % 6) {
    case 0: {
        QList<Task> tasks;
        if (Task::readList(input, tasks, kept))
            (void)Task::listToJson(tasks, kept);
        bool ok = false;
        (void)Task::listFromJson(input, &ok);
        break;
    }
    case 1: {
        QList<TaskList> lists;
        (void)TaskList::readList(input, lists, kept);
        break;
    }
    case 2: {
        QList<Template> templates;
        (void)Template::readList(input, templates, kept);
        break;
    }
    case 3: {
        int budget = 2000;
        fuzz::walk(
            fuzz::json(input),
            [](const QJsonValue& v) {
                (void)Task::fromJson(v);
                (void)TaskList::fromJson(v);
                (void)Template::fromJson(v);
                (void)TemplateBlock::fromJson(v);
                (void)TodoItem::fromJson(v);
                (void)TodoGroup::fromJson(v);
                (void)HiddenItem::fromJson(v);
            },
            budget);
        break;
    }
    case 4:
        if (const auto state = CkSyncEngineStateSerialization::decode(input))
            (void)state->userRecordName();
        break;
    default:
        (void)FileReference::decode(input);
        break;
    }
    return 0;
}
