#include "editor/AttachmentsSection.h"

#include "editor/DetailsParts.h"
#include "model/AttachmentManager.h"
#include "platform/Log.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QAbstractButton>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using systemcolor::withOpacity;

// A card-backed row that is one big button; the remove button inside it
// takes its own clicks.
class RowButton : public QAbstractButton {
public:
    RowButton(qreal cornerRadius, const AppTheme& theme, QWidget* parent)
        : QAbstractButton(parent)
        , m_radius(cornerRadius)
        , m_theme(theme)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintCardBackground(p, QRectF(rect()), m_radius, m_theme);
    }

private:
    qreal m_radius;
    AppTheme m_theme;
};

} // namespace

AttachmentsSection::AttachmentsSection(
    const Dependencies& dependencies, const QUuid& taskID, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_deps(dependencies)
    , m_taskID(taskID)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("AttachmentsSection"));
    if (!m_deps.chooseFiles)
        m_deps.chooseFiles = &AttachmentsSection::chooseFilesWithDialog;
    if (!m_deps.openFile)
        m_deps.openFile = &AttachmentsSection::openWithDefaultApplication;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(2, 0, 2, 0);
    headerRow->setSpacing(5);
    headerRow->addWidget(details::symbolLabel(QStringLiteral("paperclip"), theme.secondary, 12, header));
    //: Header of the task editor's list of attached files
    headerRow->addWidget(
        details::textLabel(tr("Attachments"), fonts::rounded(12, QFont::DemiBold), theme.secondary, header));
    headerRow->addStretch(1);
    FaceButton::Face add;
    add.symbol = QStringLiteral("plus");
    add.symbolSize = 10;
    //: Button of the task editor that attaches files to the task
    add.text = tr("Add");
    add.font = fonts::rounded(12, QFont::DemiBold);
    add.foreground = theme.accent;
    add.fill = Qt::transparent;
    add.spacing = 3;
    m_addButton = new FaceButton(add, header);
    m_addButton->setCursor(Qt::PointingHandCursor);
    connect(m_addButton, &FaceButton::clicked, this, &AttachmentsSection::pickAttachments);
    headerRow->addWidget(m_addButton);
    column->addWidget(header);

    m_emptyButton = new RowButton(14, theme, this);
    m_emptyButton->setObjectName(QStringLiteral("AttachFilesButton"));
    auto* emptyRow = new QHBoxLayout(m_emptyButton);
    emptyRow->setContentsMargins(12, 10, 12, 10);
    emptyRow->setSpacing(6);
    const QColor faint = withOpacity(theme.foreground, 0.4);
    emptyRow->addWidget(details::symbolLabel(QStringLiteral("paperclip"), faint, 12, m_emptyButton));
    //: Empty state of the task editor's attachments; a click opens the file dialog
    const QString attachText = tr("Attach files…");
    emptyRow->addWidget(details::textLabel(attachText, fonts::rounded(13), faint, m_emptyButton));
    emptyRow->addStretch(1);
    m_emptyButton->setAccessibleName(attachText);
    connect(m_emptyButton, &QAbstractButton::clicked, this, &AttachmentsSection::pickAttachments);
    column->addWidget(m_emptyButton);

    m_list = new QWidget(this);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(5);
    column->addWidget(m_list);

    if (m_deps.attachments)
        connect(m_deps.attachments, &AttachmentManager::byTaskChanged, this, &AttachmentsSection::rebuild);
    rebuild();
}

QList<QUrl> AttachmentsSection::chooseFilesWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    //: Message above the file picker used to attach files to a task
    dialog.setWindowTitle(tr("Choose files to attach to this task"));
    //: Confirm button of the attachment file picker (verb)
    dialog.setLabelText(QFileDialog::Accept, tr("Attach"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedUrls();
}

bool AttachmentsSection::openWithDefaultApplication(const QUrl& url) { return QDesktopServices::openUrl(url); }

void AttachmentsSection::pickAttachments()
{
    if (!m_deps.attachments)
        return;
    const QList<QUrl> urls = m_deps.chooseFiles(window());
    if (urls.isEmpty())
        return;
    m_deps.attachments->add(urls, m_taskID);
    // The files chosen, also those the store could not reference.
    if (m_deps.recordUsage)
        m_deps.recordUsage(
            QStringLiteral("task_attachment_added"), { { QStringLiteral("count"), QString::number(urls.size()) } });
}

void AttachmentsSection::openAttachment(const TaskAttachment& attachment)
{
    if (!m_deps.attachments)
        return;
    const bool found = m_deps.attachments->resolveURL(attachment, [this, id = attachment.id](const QUrl& url) {
        if (!m_deps.openFile(url))
            qCWarning(lcEditor).noquote() << QStringLiteral("[AttachmentsSection] no application opened attachment %1")
                                                 .arg(id.toString(QUuid::WithoutBraces));
    });
    // One mark at a time: a file that opens clears any other row's mark too.
    m_missingID = found ? std::nullopt : std::optional<QUuid>(attachment.id);
    rebuild();
}

void AttachmentsSection::removeAttachment(const TaskAttachment& attachment)
{
    if (m_missingID == attachment.id)
        m_missingID.reset();
    if (m_deps.attachments)
        m_deps.attachments->remove(attachment.id, m_taskID);
    rebuild();
}

void AttachmentsSection::rebuild()
{
    const QList<TaskAttachment> attachments
        = m_deps.attachments ? m_deps.attachments->attachments(m_taskID) : QList<TaskAttachment>();
    m_emptyButton->setVisible(attachments.isEmpty());
    m_list->setVisible(!attachments.isEmpty());
    // Rows are cheap; the list is a handful of files.
    m_rows.clear();
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        // Hidden now, deleted later: a row may be the one whose click got us here.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const TaskAttachment& attachment : attachments)
        m_listLayout->addWidget(buildRow(attachment));
}

QWidget* AttachmentsSection::buildRow(const TaskAttachment& attachment)
{
    const bool missing = m_missingID == attachment.id;
    auto* button = new RowButton(12, m_theme, m_list);
    // The name comes from outside (another machine): shown as text, never as markup.
    //: Tooltip of an attached file in the task editor; %1 is the file name
    const QString tip = tr("Click to open · %1").arg(attachment.fileName);
    button->setToolTip(QStringLiteral("<p>%1</p>").arg(tip.toHtmlEscaped()));
    button->setAccessibleName(attachment.fileName);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(9);

    const QString iconName = missing ? QStringLiteral("exclamationmark.triangle") : attachment.iconName();
    const QColor iconColor = missing ? systemcolor::orange() : m_theme.accent;
    auto* iconBox = new QWidget(button);
    iconBox->setFixedWidth(18);
    auto* iconLayout = new QHBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(details::symbolLabel(iconName, iconColor, 14, iconBox), 0, Qt::AlignCenter);
    row->addWidget(iconBox);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new ClampedTextLabel(attachment.fileName, fonts::rounded(13, QFont::Medium), m_theme.foreground, 1,
        Qt::AlignLeft | Qt::AlignVCenter, button);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    QWidget* missingLine = nullptr;
    if (missing) {
        //: Under an attached file that could not be found when opened
        missingLine = new ClampedTextLabel(tr("File not found — it may have moved"), fonts::rounded(10),
            systemcolor::orange(), 1, Qt::AlignLeft | Qt::AlignVCenter, button);
        texts->addWidget(missingLine);
    }
    row->addLayout(texts, 1);

    FaceButton::Face cross;
    cross.symbol = QStringLiteral("xmark");
    cross.symbolSize = 9;
    cross.foreground = m_theme.secondary;
    cross.fill = Qt::transparent;
    cross.insets = QMargins(3, 3, 3, 3);
    auto* remove = new FaceButton(cross, button);
    //: Tooltip of the button that removes an attached file from the task
    remove->setToolTip(tr("Remove"));
    remove->setAccessibleName(remove->toolTip());
    row->addWidget(remove);

    connect(button, &QAbstractButton::clicked, this, [this, attachment] { openAttachment(attachment); });
    connect(remove, &FaceButton::clicked, this, [this, attachment] { removeAttachment(attachment); });

    m_rows << Row { attachment.id, button, tip, name, missingLine, remove, iconName };
    return button;
}
