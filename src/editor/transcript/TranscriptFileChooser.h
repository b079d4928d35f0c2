#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QFileDialog;
class QWidget;

// How the transcript panel asks the user for one existing file. The app
// uses a modal QFileDialog; tests hand in a chooser that answers at once.
class TranscriptFileChooser {
public:
    enum class Kind {
        // Plain text and every text type derived from it.
        plainText,
        // Audio and video files.
        media,
    };

    virtual ~TranscriptFileChooser() = default;
    // Runs modally; nothing when the user gives no file.
    virtual std::optional<QUrl> chooseFile(QWidget* parent, Kind kind, const QString& message) = 0;
};

class DialogTranscriptFileChooser : public TranscriptFileChooser {
public:
    std::optional<QUrl> chooseFile(QWidget* parent, Kind kind, const QString& message) override;

    static DialogTranscriptFileChooser& shared();
    // The dialog as it is run, not yet shown: one existing file, no
    // folders, the message as its title, one filter for the kind.
    static QFileDialog* makeDialog(QWidget* parent, Kind kind, const QString& message);
    // The file name patterns of every type of the kind, sorted.
    static QStringList patterns(Kind kind);
};
