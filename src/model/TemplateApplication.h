#pragma once

#include <QDateTime>

class TaskManager;
struct Template;

// Puts a template's blocks on the calendar date of `day` as plain one-off
// tasks, in the template's stored order. With `skipConflicts`, a block that
// overlaps a task already in the store (including the ones just made for
// earlier blocks) is left out. A block that ends at or before its start runs
// past midnight and ends on the next day. The template store is not touched:
// no routine marker is written, and the tasks carry no link to the template.
void applyTemplate(TaskManager& tasks, const Template& item, const QDateTime& day, bool skipConflicts);
