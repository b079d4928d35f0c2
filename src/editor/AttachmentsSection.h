#pragma once

#include "editor/SubDrawerModel.h"
#include "model/TaskAttachment.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QUrl>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class FaceButton;
class QAbstractButton;
class ClampedTextLabel;
class AttachmentManager;
class QVBoxLayout;

// The files attached to a stored task: a click opens one with its default
// application, the cross removes it, and "Add" attaches files chosen in
// the system's file dialog. The list always comes from the attachment
// store and is redrawn whenever it publishes.
class AttachmentsSection : public QWidget {
    Q_OBJECT
public:
    // Asks the user for files to attach; an empty list when cancelled.
    using FileChooser = std::function<QList<QUrl>(QWidget* parent)>;
    // Opens a file with its default application; false when nothing could.
    using FileOpener = std::function<bool(const QUrl& url)>;

    struct Dependencies {
        AttachmentManager* attachments = nullptr;
        // Empty: the system's file dialog.
        FileChooser chooseFiles;
        // Empty: the desktop's default application.
        FileOpener openFile;
        SubDrawerModel::UsageRecorder recordUsage;
    };

    AttachmentsSection(
        const Dependencies& dependencies, const QUuid& taskID, const AppTheme& theme, QWidget* parent = nullptr);

    // The system's file dialog: several existing files, any type.
    static QList<QUrl> chooseFilesWithDialog(QWidget* parent);
    static bool openWithDefaultApplication(const QUrl& url);

    // --- Actions ---
    void pickAttachments();
    void openAttachment(const TaskAttachment& attachment);
    void removeAttachment(const TaskAttachment& attachment);

    // The attachment whose last open found no file.
    const std::optional<QUuid>& missingAttachmentID() const { return m_missingID; }

    // The parts, for tests.
    FaceButton* addButton() const { return m_addButton; }
    QAbstractButton* emptyStateButton() const { return m_emptyButton; }
    struct Row {
        QUuid attachmentID;
        QAbstractButton* open = nullptr;
        QString toolTip;
        ClampedTextLabel* name = nullptr;
        QWidget* missingLine = nullptr;
        FaceButton* remove = nullptr;
        QString iconName;
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void rebuild();
    QWidget* buildRow(const TaskAttachment& attachment);

    Dependencies m_deps;
    QUuid m_taskID;
    AppTheme m_theme;
    std::optional<QUuid> m_missingID;
    FaceButton* m_addButton = nullptr;
    QAbstractButton* m_emptyButton = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<Row> m_rows;
};
