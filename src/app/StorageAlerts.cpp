#include "app/StorageAlerts.h"

#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/WritableFolder.h"

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <cerrno>
#include <cstring>

StorageAlerts::StorageAlerts(QObject* parent)
    : QObject(parent)
{
}

StorageAlerts::~StorageAlerts()
{
    m_checks.waitForDone();
    for (const QPointer<QWidget>& box : std::as_const(m_boxes))
        if (box)
            box->close();
}

Clock& StorageAlerts::clock() const { return m_clock ? *m_clock : Clock::shared(); }

namespace {

// What an errno means for saving, in the user's words; empty where the
// system's own text is all there is to say.
QString causeOf(int code)
{
    switch (code) {
    case ENOSPC:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("the disk is full");
    case EDQUOT:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("your disk quota is used up");
    case EROFS:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("the disk is mounted read-only");
    case EACCES:
    case EPERM:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("you have no permission to write there");
    case EISDIR:
        //: Why a file of the user's data cannot be saved: a folder has the file's name.
        return StorageAlerts::tr("there is a folder in its place");
    case ENOTDIR:
        //: Why the user's data cannot be saved: a file has the name of a folder on the way to it.
        return StorageAlerts::tr("a file stands where one of its folders should be");
    default:
        return {};
    }
}

QString cannotSaveTitle()
{
    //: Title of the message shown when saving the user's data fails.
    return StorageAlerts::tr("Quorent cannot save your data");
}

// What the app does about it, and no more.
QString cannotSavePromise()
{
    //: Ends the message shown when the user's data cannot be saved.
    return StorageAlerts::tr("Your changes are kept while Quorent runs. Saving is tried again until you quit, and "
                             "once more as Quorent quits; what cannot be saved then is lost.");
}

} // namespace

StorageAlerts::Notice StorageAlerts::leftAloneNotice(
    const QString& path, StoredFile::LeftAlone why, const QString& systemReason)
{
    using LeftAlone = StoredFile::LeftAlone;
    Notice notice;
    notice.kind = Kind::leftAlone;
    notice.window = path;
    switch (why) {
    case LeftAlone::newerVersion:
        //: Title of the message shown when the settings file cannot be fully read by this version.
        notice.title = tr("Your data is opened read-only");
        //: %1 is the path of the file.
        notice.sentence = tr("%1 was written by a newer version of Quorent.").arg(path);
        break;
    case LeftAlone::unknownForm:
        //: Title of the message shown when the settings file cannot be fully read by this version.
        notice.title = tr("Your data is opened read-only");
        //: %1 is the path of the file.
        notice.sentence = tr("%1 is in a form this version of Quorent does not know.").arg(path);
        break;
    case LeftAlone::folder:
        //: Title of the message shown when a file of the user's data cannot be read at all.
        notice.title = tr("Quorent cannot read your data");
        //: %1 is the path where the file should be.
        notice.sentence = tr("Where %1 should be, there is a folder.").arg(path);
        break;
    case LeftAlone::unreadable:
        //: Title of the message shown when a file of the user's data cannot be read at all.
        notice.title = tr("Quorent cannot read your data");
        //: %1 is the path of the file, %2 the system's reason (e.g. permission denied).
        notice.sentence = tr("%1 cannot be read: %2.").arg(path, systemReason);
        break;
    }
    notice.joint = QStringLiteral(" ");
    //: Follows the sentence that says why a file of the user's data is left alone.
    notice.closing = tr("It is left as it is: changes you make now are kept until you quit but not saved.");
    return notice;
}

StorageAlerts::Notice StorageAlerts::writeNotice(const QString& path, const StoredFile::WriteProblem& problem)
{
    const QString file = problem.path.isEmpty() ? path : problem.path;
    const QString cause = causeOf(problem.code);
    Notice notice;
    notice.kind = Kind::writeFailed;
    notice.code = problem.code;
    notice.window = cannotSaveWindow(problem.code);
    notice.title = cannotSaveTitle();
    notice.sentence = cause.isEmpty()
        //: %1 is the path of the file, %2 the system's reason.
        ? tr("%1 could not be written: %2.").arg(file, problem.reason)
        //: %1 is the path of the file, %2 why in the user's words (e.g. the disk is full), %3 the system's reason.
        : tr("%1 could not be written: %2 (%3).").arg(file, cause, problem.reason);
    notice.joint = QStringLiteral("\n");
    notice.closing = cannotSavePromise();
    return notice;
}

StorageAlerts::Notice StorageAlerts::folderNotice(const QString& folder, int code, const QString& reason)
{
    const QString cause = causeOf(code);
    Notice notice;
    notice.kind = Kind::folder;
    notice.code = code;
    notice.window = cannotSaveWindow(code);
    notice.title = cannotSaveTitle();
    notice.sentence = cause.isEmpty()
        //: %1 is the path of a folder, %2 the system's reason.
        ? tr("Nothing can be saved in %1: %2.").arg(folder, reason)
        //: %1 is the path of a folder, %2 why in the user's words (e.g. the disk is full), %3 the system's reason.
        : tr("Nothing can be saved in %1: %2 (%3).").arg(folder, cause, reason);
    notice.joint = QStringLiteral("\n");
    notice.closing = cannotSavePromise();
    return notice;
}

StorageAlerts::Message StorageAlerts::compose(const QList<Notice>& notices)
{
    QStringList sentences;
    for (const Notice& notice : notices)
        sentences.append(notice.sentence);
    const Notice& first = notices.first();
    QString text = sentences.join(u'\n');
    if (!first.closing.isEmpty())
        text += first.joint + first.closing;
    return { first.title, text };
}

StorageAlerts::Message StorageAlerts::readOnlyMessage(
    const QString& path, StoredFile::LeftAlone why, const QString& systemReason)
{
    return compose({ leftAloneNotice(path, why, systemReason) });
}

StorageAlerts::Message StorageAlerts::writeFailedMessage(const QString& path, const StoredFile::WriteProblem& problem)
{
    return compose({ writeNotice(path, problem) });
}

StorageAlerts::Message StorageAlerts::folderMessage(const QString& folder, int code, const QString& reason)
{
    return compose({ folderNotice(folder, code, reason) });
}

QString StorageAlerts::cannotSaveWindow(int code) { return QStringLiteral("cannot-save:%1").arg(code); }

void StorageAlerts::logNotSaved(const StoredFile& file, bool saved)
{
    if (!saved)
        qCWarning(lcStorage).noquote() << file.notSavedLine();
}

namespace {

QString fileSentence(TaskManager::LoadDamage::File problem, const QString& file)
{
    using File = TaskManager::LoadDamage::File;
    switch (problem) {
    case File::damaged:
        break;
    case File::cutShort:
        //: Shown at launch; %1 is the path of the file that holds the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, is cut short.").arg(file);
    case File::empty:
        //: Shown at launch; %1 is the path of the file that holds the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, is empty.").arg(file);
    case File::missing:
        //: Shown at launch; %1 is the path of the file that held the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, is missing.").arg(file);
    case File::folder:
        //: Shown at launch; %1 is the path where the file holding the stored task list should be.
        return StorageAlerts::tr("Where the file holding your task list should be, %1, there is a folder.").arg(file);
    case File::unopenable:
        //: Shown at launch; %1 is the path of the file that holds the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, could not be opened.").arg(file);
    }
    //: Shown at launch; %1 is the path of the file that holds the stored task list.
    return StorageAlerts::tr("The file holding your task list, %1, is damaged.").arg(file);
}

QString countSentence(const TaskManager::LoadDamage& damage)
{
    using Count = TaskManager::LoadDamage::Count;
    if (damage.unreadableTasks == 0 && damage.listUnreadable)
        //: Shown at launch when nothing of the stored task list could be read.
        return StorageAlerts::tr("The stored task list could not be read.");
    switch (damage.count) {
    case Count::exact:
        break;
    case Count::estimated:
        //: Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.
        return StorageAlerts::tr("About %n stored task(s) could not be read.", nullptr, damage.unreadableTasks);
    case Count::atLeast:
        //: Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.
        return StorageAlerts::tr("At least %n stored task(s) could not be read.", nullptr, damage.unreadableTasks);
    }
    //: Shown at launch; %n is how many stored tasks could not be read.
    return StorageAlerts::tr("%n stored task(s) could not be read.", nullptr, damage.unreadableTasks);
}

} // namespace

StorageAlerts::Message StorageAlerts::unreadableTasksMessage(const TaskManager::LoadDamage& damage, const QString& path)
{
    using File = TaskManager::LoadDamage::File;
    //: Title of the message shown at launch when some stored tasks could not be read.
    const QString title = tr("Some tasks could not be read");
    QString text;
    if (!damage.file.isEmpty())
        text = fileSentence(damage.fileProblem, damage.file) + QLatin1Char(' ');
    text += countSentence(damage);
    // A missing, empty or folder file left nothing of the list to keep.
    const bool nothingFound = !damage.file.isEmpty()
        && (damage.fileProblem == File::missing || damage.fileProblem == File::empty
            || damage.fileProblem == File::folder);
    if (nothingFound)
        return { title, text };
    text += QLatin1Char(' ');
    if (damage.copyKey.isEmpty())
        //: %1 is the path of the settings file.
        text += tr("They are kept unchanged in %1 and written back with every save.").arg(path);
    else
        //: %1 is the path of the settings file, %2 the key of the copy inside it.
        text += tr("An untouched copy of the stored list is kept in %1 under the key \u201c%2\u201d; adding or "
                   "changing tasks does not touch it.")
                    .arg(path, damage.copyKey);
    return { title, text };
}

StorageAlerts::Message StorageAlerts::listFileMessage(
    const TaskManager::FileSubstitute& substitute, const QString& path)
{
    //: Title of the message shown at launch when the task list was read from another file than the settings name.
    const QString title = tr("Your task list was read from another file");
    const QString when = QLocale().toString(substitute.modified.toLocalTime(), QLocale::ShortFormat);
    //: Shown at launch, e.g. after the settings file was brought back from a backup. %1 is the path of the settings
    //: file, %2 of the missing file it names, %3 of the file read instead, %4 when that one was saved.
    const QString text = tr("%1 names %2 as the file holding your task list, but that file is missing. The newest "
                            "task list beside it, %3 (saved %4), was read instead, and is named from the next save "
                            "on. No task list file was deleted.")
                             .arg(path, substitute.missing, substitute.used, when);
    return { title, text };
}

void StorageAlerts::watchTasks(TaskManager& tasks, const QString& settingsPath)
{
    tasks.whenLoaded(this, [this, &tasks, settingsPath] {
        const std::optional<TaskManager::LoadDamage> damage = tasks.loadDamage();
        const std::optional<TaskManager::FileSubstitute> substitute = tasks.listFileSubstitute();
        if (!damage && !substitute)
            return;
        QList<Message> messages;
        if (substitute)
            messages.append(listFileMessage(*substitute, settingsPath));
        if (damage)
            messages.append(unreadableTasksMessage(*damage, settingsPath));
        Notice notice;
        notice.kind = Kind::tasks;
        notice.window = QStringLiteral("tasks:") + settingsPath;
        notice.title = messages.first().title;
        QStringList texts;
        for (const Message& message : std::as_const(messages))
            texts.append(message.text);
        notice.sentence = texts.join(u'\n');
        tell(notice.window, notice);
    });
}

void StorageAlerts::watch(StoredFile& file)
{
    const QString path = file.path();
    if (file.isReadOnly())
        tell(path, leftAloneNotice(path, file.leftAloneWhy(), file.readOnlySystemReason()));
    const QPointer<StoredFile> watched(&file);
    connect(&file, &StoredFile::writeProblemChanged, this, [this, path, watched](const QString& error) {
        if (error.isEmpty() || !watched) {
            tell(path, std::nullopt);
            return;
        }
        tell(path, writeNotice(path, watched->writeProblem()));
        recheckLater(path, watched);
    });
}

void StorageAlerts::checkFolder(StoredFile& file)
{
    startCheck(file.path(), QFileInfo(file.path()).absolutePath(), QPointer<StoredFile>(&file), true);
}

void StorageAlerts::recheckLater(const QString& path, const QPointer<StoredFile>& watched)
{
    if (m_rechecks.contains(path))
        return;
    m_rechecks.insert(path, clock().callAfter(folderRecheckMs, this, [this, path, watched] {
        m_rechecks.remove(path);
        const Notice* current = noticeFor(path);
        if (!current || !watched)
            return;
        if (current->kind == Kind::folder) {
            startCheck(path, QFileInfo(path).absolutePath(), watched, false);
        } else if (current->kind == Kind::writeFailed) {
            // Where the write failed: the file's folder, one beside it, or where a link led.
            const QString failed = watched->writeProblem().path;
            startCheck(path, QFileInfo(failed.isEmpty() ? path : failed).absolutePath(), watched, false);
        }
    }));
}

void StorageAlerts::startCheck(
    const QString& path, const QString& folder, const QPointer<StoredFile>& watched, bool first)
{
    m_checks.start([this, path, folder, watched, first] {
        const int code = privatefiles::checkCanWrite(folder);
        QMetaObject::invokeMethod(
            this, [this, path, folder, code, watched, first] { folderAnswered(path, folder, code, watched, first); },
            Qt::QueuedConnection);
    });
}

void StorageAlerts::folderAnswered(
    const QString& path, const QString& folder, int code, const QPointer<StoredFile>& watched, bool first)
{
    const Notice* now = noticeFor(path);
    const bool folderTold = now && now->kind == Kind::folder;
    const bool writeTold = now && now->kind == Kind::writeFailed;
    if (code == 0) {
        if (folderTold) {
            qCInfo(lcStorage).noquote()
                << QStringLiteral("[%1] %2 can be written again").arg(watched ? watched->component() : path, folder);
            tell(path, std::nullopt);
        } else if (writeTold && watched) {
            // The folder takes files again: the write is tried now, not at
            // its next back-off, and the message goes once it went through.
            watched->retryNow();
            const Notice* after = noticeFor(path);
            if (after && after->kind == Kind::writeFailed)
                recheckLater(path, watched);
        }
    } else if (writeTold) {
        recheckLater(path, watched);
    } else if (watched && !watched->isReadOnly() && watched->writeError().isEmpty() && (!now || folderTold)) {
        // A file left alone has its message already, with its own way to end.
        if (!folderTold || now->code != code) {
            const QString reason = QString::fromLocal8Bit(::strerror(code));
            qCWarning(lcStorage).noquote()
                << QStringLiteral("[%1] nothing can be saved in %2: %3").arg(watched->component(), folder, reason);
            tell(path, folderNotice(folder, code, reason));
        }
        recheckLater(path, watched);
    }
    if (first)
        emit folderChecked(folder, code);
}

const StorageAlerts::Notice* StorageAlerts::noticeFor(const QString& path) const
{
    for (const auto& [at, notice] : m_notices)
        if (at == path)
            return &notice;
    return nullptr;
}

void StorageAlerts::tell(const QString& path, const std::optional<Notice>& notice)
{
    QStringList windows;
    for (qsizetype i = 0; i < m_notices.size(); ++i) {
        if (m_notices[i].first != path)
            continue;
        windows.append(m_notices[i].second.window);
        if (notice) {
            m_notices[i].second = *notice;
        } else {
            m_notices.removeAt(i);
        }
        break;
    }
    if (notice && windows.isEmpty())
        m_notices.append({ path, *notice });
    if (notice && !windows.contains(notice->window))
        windows.append(notice->window);
    // Every window whose sentences changed: a file that left one and the one it joined.
    for (const QString& window : std::as_const(windows)) {
        QList<Notice> in;
        for (const auto& [at, each] : std::as_const(m_notices))
            if (each.window == window)
                in.append(each);
        present(window, in.isEmpty() ? std::nullopt : std::optional<Message>(compose(in)));
    }
}

void StorageAlerts::present(const QString& window, const std::optional<Message>& message)
{
    if (message)
        qCInfo(lcStorage).noquote() << QStringLiteral("[StorageAlerts] showing: %1: %2")
                                           .arg(message->title, QString(message->text).replace(u'\n', u' '));
    else
        qCInfo(lcStorage).noquote() << QStringLiteral("[StorageAlerts] no longer showing: %1").arg(window);
    if (m_presenter) {
        m_presenter(window, message);
        return;
    }
    QPointer<QWidget> open = m_boxes.value(window);
    if (!message) {
        m_boxes.remove(window);
        if (open)
            open->close();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(open.data())) {
        // The same window says what is true now.
        box->setWindowTitle(message->title);
        box->setText(message->title);
        box->setInformativeText(message->text);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, message->title, message->title);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(message->text);
    // The path and the system's reason are shown as they are.
    for (auto* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->show();
    placeApart(box);
    m_boxes.insert(window, box);
}

void StorageAlerts::placeApart(QWidget* box) const
{
    // Boxes of the same size open at the same place: each one that follows is set down and to the right.
    constexpr int kStep = 32;
    QPoint at = box->pos();
    const auto taken = [&](const QPoint& point) {
        for (const QPointer<QWidget>& other : m_boxes)
            if (other && other != box && other->isVisible() && (other->pos() - point).manhattanLength() < kStep)
                return true;
        return false;
    };
    for (int guard = 0; guard < 64 && taken(at); ++guard)
        at += QPoint(kStep, kStep);
    if (at != box->pos())
        box->move(at);
}
