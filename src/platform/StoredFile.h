#pragma once

#include "platform/AtomicWriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>

class Clock;

// The one file a store keeps its data in. It is read once; bytes that could
// not be read are copied aside once per distinct content; a file of a format
// or version this build does not know is never written over (read-only:
// the store keeps its changes in memory); and a failed write is retried with
// back-off. `writeProblemChanged` tells of the first failure of a streak
// and of its end, so the user hears of each streak once.
class StoredFile : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 firstRetryMs = 2000;
    static constexpr qint64 longestRetryMs = 5 * 60 * 1000;

    enum class ReadResult { missing, read, failed };
    // Why a file is left alone.
    enum class LeftAlone {
        // Of a format, or a version of it, this build does not know.
        unknownForm,
        // Of a later version of the format.
        newerVersion,
        // A folder stands where the file should be.
        folder,
        // It cannot be read; readOnlySystemReason() says why.
        unreadable,
    };
    // The last failed write: the file it was for (the store's own or one
    // beside it), its errno and the system's reason.
    struct WriteProblem {
        QString path;
        int code = 0;
        QString reason;
    };

    // `component` is the log tag of the store, e.g. "Defaults".
    StoredFile(QString path, QString component, QObject* parent = nullptr);
    ~StoredFile() override;

    const QString& path() const { return m_path; }
    const QString& component() const { return m_component; }
    // Where retries are timed; the shared clock when not set.
    void setClock(Clock* clock) { m_clock = clock; }
    Clock& clock() const;

    // A file that exists but cannot be read makes the store read-only.
    ReadResult read(QByteArray& bytes);
    // The same, with the file mapped into memory where it can be rather than
    // copied: `bytes` is valid while `mapping` lives. For a large file read
    // once, mapping its cached pages costs far less than copying them. The
    // stores replace their files whole (a rename), so a mapping keeps seeing
    // the file as it was read.
    ReadResult read(QByteArray& bytes, std::shared_ptr<const QFile>& mapping);
    // Copies `bytes` to a sibling "<name>.unreadable-<UTC stamp>" unless a
    // sibling of that name pattern holds the same bytes already. The path of
    // the copy, or empty when none was made: `bytes` is empty (nothing to
    // keep), or the copy failed; then the next write of the file makes it
    // first and fails while it cannot, so those bytes are never written over
    // before they are kept.
    QString keepCopy(const QByteArray& bytes);

    // `reason` is for the log; `why` and `systemReason` for the user.
    void setReadOnly(
        const QString& reason, LeftAlone why = LeftAlone::unknownForm, const QString& systemReason = QString());
    bool isReadOnly() const;
    QString readOnlyReason() const;
    LeftAlone leftAloneWhy() const;
    QString readOnlySystemReason() const;

    // Writes the file; false when read-only or when the write failed (then a
    // retry is due later).
    bool write(QByteArrayView bytes);
    // Writes another file that belongs to the store (at `path`) in the same
    // way, its failures counted with the store's own.
    bool writeBeside(const QString& path, QByteArrayView bytes);
    // Why the last write failed; empty when it went through.
    QString writeError() const;
    // What the last failed write was; empty while writes go through.
    WriteProblem writeProblem() const;
    bool isRetryPending() const { return m_retry != 0; }
    // After a failed write: tries again now, not at the next back-off (the
    // folder can be written again, say). Nothing while writes go through.
    void retryNow();
    // The log line for changes of the store that are not saved, saying why:
    // the file is left alone, its last write failed (the file and the
    // system's reason), or its write had not finished when the app had to
    // end (then they may be lost).
    QString notSavedLine() const;

signals:
    // The first failure of a streak (with its reason), and its end (empty).
    void writeProblemChanged(const QString& error);
    // Time to write again after a failure.
    void retryDue();

private:
    void failed(const QString& error, const WriteProblem& problem);
    // The copy's path, or empty with the file and the reason in `error`.
    QString writeCopy(const QByteArray& bytes, QString* error, WriteProblem* problem = nullptr);
    void scheduleRetry();

    const QString m_path;
    const QString m_component;
    Clock* m_clock = nullptr;
    mutable QMutex m_mutex;
    QString m_readOnlyReason;
    LeftAlone m_leftAloneWhy = LeftAlone::unknownForm;
    QString m_readOnlySystemReason;
    QString m_writeError;
    WriteProblem m_writeProblem;
    // Bytes read that keepCopy could not copy aside yet.
    QByteArray m_pendingCopy;
    qint64 m_nextRetryMs = firstRetryMs;
    quint64 m_retry = 0;
};
