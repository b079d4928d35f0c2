#pragma once

#include "model/TaskManager.h"
#include "platform/StoredFile.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

class Clock;
class QWidget;

// Tells the user when a store's file is left alone (read-only, as this
// version cannot read it in full) or cannot be written, and why: one message
// per file and failure streak, taken away when a write goes through again,
// and a folder nothing can be saved in is looked at again until it can be.
// Files that cannot be saved for one reason (a full disk, say) share one
// window, and no window opens exactly on top of another.
class StorageAlerts : public QObject {
    Q_OBJECT
public:
    struct Message {
        QString title;
        QString text;
    };
    // Shows the message of one window, or takes the window away (nothing).
    // `window` is the file's path for a file left alone, and for saving that
    // fails the cause (cannotSaveWindow()), which every file failing so shares.
    using Presenter = std::function<void(const QString& window, const std::optional<Message>& message)>;

    // How often a folder nothing could be saved in is looked at again.
    static constexpr qint64 folderRecheckMs = 5000;

    // Without a presenter, messages are non-modal message boxes.
    explicit StorageAlerts(QObject* parent = nullptr);
    ~StorageAlerts() override;

    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    // Times the folder's checks; the shared clock when not set.
    void setClock(Clock* clock) { m_clock = clock; }
    void watch(StoredFile& file);
    // Finds out, off the main thread, whether anything can be saved in the
    // folder of `file` (a full or read-only disk) and says so at once, not
    // only at the first change; folderChecked() follows. While nothing can,
    // the folder is looked at again every folderRecheckMs: the message goes
    // once it can be written again and says so when the reason changes.
    // A failed write of a watched file is looked at on the same beat: once
    // its folder takes files again the write is tried at once, and its
    // message goes when the write goes through.
    void checkFolder(StoredFile& file);
    // Once the stored tasks are in: what could not be read of them, and
    // whether the list was read from another file than the one named, once.
    void watchTasks(TaskManager& tasks, const QString& settingsPath);

    static Message readOnlyMessage(const QString& path, StoredFile::LeftAlone why, const QString& systemReason);
    // `problem` is the failed write of the file at `path` (or of a file beside it).
    static Message writeFailedMessage(const QString& path, const StoredFile::WriteProblem& problem);
    // Nothing can be saved in `folder`: `code` is the errno, `reason` the system's text.
    static Message folderMessage(const QString& folder, int code, const QString& reason);
    // The window that every message of saving failing with errno `code` shares.
    static QString cannotSaveWindow(int code);
    // Logs what of `file` is still not saved (a write of the store just
    // returned `saved`): at quit, when no further try comes.
    static void logNotSaved(const StoredFile& file, bool saved);
    // What the load of the stored tasks could not read, for the settings
    // file at `path`: what is wrong with the list's own file, how many tasks
    // (about, at least or exactly), and where what was found is kept, if
    // anything of it was.
    static Message unreadableTasksMessage(const TaskManager::LoadDamage& damage, const QString& path);
    // The task list was read from the newest file of it, the one the
    // settings file at `path` names being missing.
    static Message listFileMessage(const TaskManager::FileSubstitute& substitute, const QString& path);

signals:
    // A check of checkFolder() is done: `code` is 0, or the errno that keeps
    // anything from being saved in `folder`. Once per checkFolder().
    void folderChecked(const QString& folder, int code);

private:
    enum class Kind { leftAlone, writeFailed, folder, tasks };
    // What is told of one file: a sentence of its window's message.
    struct Notice {
        Kind kind = Kind::writeFailed;
        QString window;
        QString title;
        QString sentence;
        // Said once after the window's sentences, after `joint`.
        QString closing;
        QString joint;
        int code = 0;
    };
    static Notice writeNotice(const QString& path, const StoredFile::WriteProblem& problem);
    static Notice folderNotice(const QString& folder, int code, const QString& reason);
    static Notice leftAloneNotice(const QString& path, StoredFile::LeftAlone why, const QString& systemReason);
    static Message compose(const QList<Notice>& notices);

    Clock& clock() const;
    // What is told of the file at `path` now; nothing takes its sentence away.
    void tell(const QString& path, const std::optional<Notice>& notice);
    const Notice* noticeFor(const QString& path) const;
    // The folder's check, off the main thread; its answer comes back on it.
    void startCheck(const QString& path, const QString& folder, const QPointer<StoredFile>& watched, bool first);
    // The next look at a folder or a failed write of the file at `path`,
    // folderRecheckMs from now, unless one is due already.
    void recheckLater(const QString& path, const QPointer<StoredFile>& watched);
    void folderAnswered(
        const QString& path, const QString& folder, int code, const QPointer<StoredFile>& watched, bool first);
    void present(const QString& window, const std::optional<Message>& message);
    // Moves a new box off any other that opened at the same place.
    void placeApart(QWidget* box) const;

    Presenter m_presenter;
    Clock* m_clock = nullptr;
    // Each file's notice by its path, in the order they came.
    QList<std::pair<QString, Notice>> m_notices;
    // The boxes by window.
    QHash<QString, QPointer<QWidget>> m_boxes;
    // The next look due, by the file's path.
    QHash<QString, quint64> m_rechecks;
    QThreadPool m_checks;
};
