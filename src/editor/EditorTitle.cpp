#include "editor/EditorTitle.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace {

// Space separators and the tab; line breaks are not horizontal space.
bool isHorizontalSpace(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

QString trimmedHorizontally(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalSpace(text.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Characters as the user sees them: an emoji or an accented letter counts once.
qsizetype visibleLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

namespace editortitle {

bool hasTitle(const QString& text) { return !trimmedHorizontally(text).isEmpty(); }

bool titleMatches(const Task& task, const QString& query)
{
    if (!task.startTime || !task.endTime)
        return false;
    const QString title = task.title.toLower();
    // An untitled block would otherwise match every query.
    if (title.isEmpty())
        return false;
    return title.contains(query) || query.contains(title);
}

std::optional<Task> lastMatchingTask(const QList<Task>& tasks, const QString& inputText)
{
    const QString query = trimmedHorizontally(inputText).toLower();
    if (visibleLength(query) < 3)
        return std::nullopt;
    const Task* best = nullptr;
    for (const Task& t : tasks) {
        if (!t.isCompleted || !t.isTimerTask || !titleMatches(t, query))
            continue;
        // On equal ends the earlier one in the store stays.
        if (!best || *t.endTime > *best->endTime)
            best = &t;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

QString tookText(const Task& task)
{
    if (!task.startTime || !task.endTime)
        return {};
    const qint64 t = task.startTime->msecsTo(*task.endTime) / 60000;
    const qint64 m = std::max<qint64>(t, 1);
    // Fixed letters: this text is set into the localized line as it is.
    if (t < 60)
        return QString::number(m) + QLatin1Char('m');
    const qint64 h = m / 60;
    const qint64 r = m % 60;
    if (r == 0)
        return QString::number(h) + QLatin1Char('h');
    return QString::number(h) + QStringLiteral("h ") + QString::number(r) + QLatin1Char('m');
}

QString lastTimeTookLine(const QList<Task>& tasks, const QString& inputText)
{
    const std::optional<Task> match = lastMatchingTask(tasks, inputText);
    if (!match)
        return {};
    //: Hint under the task editor's title: how long a finished timer block with a similar title took; %1 is a duration
    //: such as 1h 30m
    return QCoreApplication::translate("SubDrawerView", "Last time took %1").arg(tookText(*match));
}

} // namespace editortitle
