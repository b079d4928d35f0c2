#pragma once

// A template store over a task store of its own with a set clock (Monday
// 2 March 2026, 10:00), emptied of the built-in routine, and a drawer model
// whose apply requests are recorded and then applied as the hosts do.

#include "model/StoreFixture.h"
#include "model/TemplateApplication.h"
#include "model/TemplateManager.h"
#include "panes/templates/logic/TemplateDrawerModel.h"
#include "panes/templates/logic/TemplateRules.h"

struct AppliedRequest {
    QUuid templateID;
    int offset = 0;
    bool skip = false;
};

struct TemplateDrawerFixture : StoreFixture {
    TemplateManager templates { defaults, clock, tasks };
    QList<AppliedRequest> applied;
    TemplateDrawerModel model { { &templates, &tasks, &defaults, &clock,
        [this](const Template& item, int offset, bool skip) {
            applied.append({ item.id, offset, skip });
            applyTemplate(tasks, item, templaterules::targetDay(clock.now(), offset), skip);
        } } };

    TemplateDrawerFixture() { templates.setTemplates({}); }

    // Monday 2 March 2026 at hh:mm, `days` later.
    static QDateTime at(int hh, int mm, int days = 0)
    {
        return QDateTime(QDate(2026, 3, 2).addDays(days), QTime(hh, mm));
    }

    static TemplateBlock block(const QString& start, const QString& end, const QString& title = QStringLiteral("b"))
    {
        TemplateBlock b;
        b.title = title;
        b.emoji = QStringLiteral("⭐");
        b.startTime = start;
        b.endTime = end;
        return b;
    }

    Template stored(const QString& name, QList<TemplateBlock> blocks = {}, QSet<qint64> days = {}, bool active = true)
    {
        Template t;
        t.name = name;
        t.blocks = std::move(blocks);
        t.routineDays = std::move(days);
        t.isActive = active;
        templates.addTemplate(t);
        return t;
    }

    Task plan(const QDateTime& start, const QDateTime& end, const QString& title = QStringLiteral("planned"))
    {
        Task t = makeTask(title, start);
        t.endTime = end;
        tasks.addTask(t);
        return t;
    }

    QStringList names() const
    {
        QStringList out;
        for (const Template& t : templates.templates())
            out << t.name;
        return out;
    }
};
