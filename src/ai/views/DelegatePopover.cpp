#include "ai/views/DelegatePopover.h"

#include "ai/ClaudeDelegateManager.h"
#include "ai/views/AIViewParts.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QClipboard>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

using systemcolor::withOpacity;

namespace {

constexpr int contentWidth = 380;
constexpr int inset = 18;
constexpr qint64 liveIntervalMs = 40;

// Takes every widget out, nested rows included.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once (a click may still be running in it), deleted later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

QColor systemBlue() { return QColor(0x00, 0x7a, 0xff); }
QColor systemPurple() { return QColor(0xaf, 0x52, 0xde); }
QColor systemTeal() { return QColor(0x30, 0xb0, 0xc7); }

QLabel* symbol(const QString& name, const QColor& color, int size)
{
    auto* l = new QLabel;
    l->setPixmap(Symbols::pixmap(name, color, size));
    l->setFixedSize(size + 2, size + 2);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QWidget* headerRow(const QString& icon, const QColor& color, const QString& title, const AppTheme& theme)
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(symbol(icon, color, 16));
    QLabel* text = aiviews::label(title, fonts::rounded(15, QFont::Bold), theme.foreground);
    text->setObjectName(QStringLiteral("DelegateTitle"));
    row->addWidget(text);
    row->addStretch(1);
    return w;
}

FaceButton* pill(const QString& icon, const QString& title, const AppTheme& theme)
{
    FaceButton::Face f;
    f.symbol = icon;
    f.symbolSize = 11;
    f.text = title;
    f.font = fonts::system(12, QFont::Medium);
    f.foreground = theme.foreground;
    f.fill = withOpacity(theme.foreground, 0.07);
    f.corner = 7;
    f.spacing = 5;
    f.insets = { 12, 6, 12, 6 };
    return new FaceButton(f);
}

FaceButton* plainText(const QString& text, const QFont& font, const QColor& color)
{
    FaceButton::Face f;
    f.text = text;
    f.font = font;
    f.foreground = color;
    f.fill = Qt::transparent;
    return new FaceButton(f);
}

// A read-only, selectable box for the whole text: a plain-text document
// lays out only the blocks that change or come into view, so long output
// costs what is shown, not all of it.
QPlainTextEdit* textBox(const QFont& font, const QColor& color, int padding, int corner, const AppTheme& theme)
{
    auto* box = new QPlainTextEdit;
    box->setObjectName(QStringLiteral("DelegateOutput"));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setFont(font);
    box->setFrameShape(QFrame::NoFrame);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->document()->setDocumentMargin(padding);
    // The reader scrolls; nothing is undone in a box that cannot be edited.
    box->document()->setUndoRedoEnabled(false);
    box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border-radius: %2px; color: %3; }")
                           .arg(withOpacity(theme.foreground, 0.04).name(QColor::HexArgb))
                           .arg(corner)
                           .arg(color.name(QColor::HexArgb)));
    return box;
}

// Sets the box's height to its text, at most `maxHeight`; true once it is
// that high. Only the first blocks are measured, up to the height.
bool fitTextBox(QPlainTextEdit* box, int maxHeight, int padding)
{
    const QFontMetrics metrics(box->font());
    const int textWidth = contentWidth - 2 * padding - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    int height = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid() && height < maxHeight; block = block.next()) {
        const QString text = block.text().left(4000);
        height += text.isEmpty()
            ? metrics.lineSpacing()
            : metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text).height();
    }
    const int wanted = height + 2 * padding + 4;
    box->setFixedHeight(std::clamp(wanted, 24, maxHeight));
    return wanted >= maxHeight;
}

} // namespace

ClaudeDelegatePopover::ClaudeDelegatePopover(const Task& task, const AppTheme& theme, ClaudeDelegateManager& manager,
    Defaults& defaults, std::function<void()> close, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_theme(theme)
    , m_manager(manager)
    , m_defaults(defaults)
    , m_close(std::move(close))
{
    aiviews::registerSymbols();
    setObjectName(QStringLiteral("ClaudeDelegatePopover"));
    setFixedWidth(contentWidth + 2 * inset);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(inset, inset, inset, inset);
    m_column->setSpacing(14);
    m_liveTimer = new QTimer(this);
    m_liveTimer->setSingleShot(true);
    connect(m_liveTimer, &QTimer::timeout, this, [this] {
        if (m_face != Face::working || !m_liveOutput)
            return;
        const QString live = m_manager.liveOutput(m_task.id).value_or(QString());
        if (live.size() >= m_liveShown)
            appendLiveOutput(live);
    });

    connect(&m_manager, &ClaudeDelegateManager::statusChanged, this, [this](const QUuid& id) {
        if (id == m_task.id)
            refresh();
    });
    connect(&m_manager, &ClaudeDelegateManager::availabilityChanged, this, [this] {
        if (m_face == Face::delegate)
            build();
    });
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::preferredDelegationProvider.key() && m_face == Face::delegate)
            build();
    });
    refresh();
}

bool ClaudeDelegatePopover::showsProviderChoice() const
{
    return m_manager.isClaudeAvailable() && m_manager.isOpenAIAvailable();
}

bool ClaudeDelegatePopover::usesChatGPT() const
{
    if (showsProviderChoice())
        return settings::preferredDelegationProvider.read(m_defaults) == QLatin1String("chatgpt");
    return !m_manager.isClaudeAvailable() && m_manager.isOpenAIAvailable();
}

QString ClaudeDelegatePopover::providerName() const
{
    const auto mode = m_manager.usedMode(m_task.id);
    if (!mode)
        return QStringLiteral("AI");
    return *mode == DelegationMode::cli || *mode == DelegationMode::api ? QStringLiteral("Claude")
                                                                        : QStringLiteral("ChatGPT");
}

QString ClaudeDelegatePopover::codeReviewLabel(const QString& url)
{
    if (url.contains(QLatin1String("github")))
        return QStringLiteral("GitHub PR");
    if (url.contains(QLatin1String("gitlab")))
        return QStringLiteral("GitLab MR");
    return QStringLiteral("Code Review");
}

void ClaudeDelegatePopover::refresh()
{
    const auto status = m_manager.status(m_task.id);
    Face face = Face::delegate;
    if (status) {
        switch (status->kind) {
        case DelegationStatus::Kind::running:
            face = Face::working;
            break;
        case DelegationStatus::Kind::completed:
            face = Face::finished;
            break;
        case DelegationStatus::Kind::needsInput:
            face = Face::needsInput;
            break;
        case DelegationStatus::Kind::failed:
            face = Face::failed;
            break;
        }
    }
    // More output keeps the working face (and where its box is scrolled).
    if (m_built && face == Face::working && m_face == Face::working && m_liveOutput) {
        const QString live = m_manager.liveOutput(m_task.id).value_or(QString());
        if (live.size() >= m_liveShown && !live.isEmpty()) {
            if (m_sinceLiveAppend.isValid() && m_sinceLiveAppend.elapsed() < liveIntervalMs) {
                if (!m_liveTimer->isActive())
                    m_liveTimer->start(int(liveIntervalMs - m_sinceLiveAppend.elapsed()));
                return;
            }
            appendLiveOutput(live);
            return;
        }
    }
    m_face = face;
    build();
}

void ClaudeDelegatePopover::build()
{
    clearLayout(m_column);
    m_liveOutput = nullptr;
    m_liveShown = 0;
    m_liveBoxFull = false;
    m_sinceLiveAppend.invalidate();
    m_liveTimer->stop();
    m_analyzing = nullptr;
    m_built = true;
    const auto status = m_manager.status(m_task.id);
    switch (m_face) {
    case Face::delegate:
        buildDelegate();
        break;
    case Face::working:
        buildWorking();
        break;
    case Face::finished:
    case Face::needsInput:
        buildResult(status ? status->text : QString(), m_face == Face::needsInput, status && status->cut);
        break;
    case Face::failed:
        buildFailed(status ? status->text : QString());
        break;
    }
    adjustSize();
}

void ClaudeDelegatePopover::buildDelegate()
{
    //: Title of the AI-delegate popover
    m_column->addWidget(headerRow(QStringLiteral("sparkles"), m_theme.accent, tr("Delegate Task"), m_theme));
    m_column->addWidget(aiviews::label(tr("The AI will autonomously work on this task using all available context."),
        fonts::system(12), m_theme.secondary, true));

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("DelegateContext"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#DelegateContext { background: %1; border-radius: 8px; }")
                           .arg(withOpacity(m_theme.foreground, 0.04).name(QColor::HexArgb)));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(10, 10, 10, 10);
    rows->setSpacing(5);
    const auto contextRow = [&](const QString& icon, const QColor& color, const QString& text) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(symbol(icon, color, 11));
        auto* label = new ClampedTextLabel(text, fonts::system(12), m_theme.foreground, 1);
        label->setObjectName(QStringLiteral("DelegateContextRow"));
        row->addWidget(label, 1);
        rows->addLayout(row);
    };
    contextRow(QStringLiteral("doc.text"), m_theme.accent, m_task.title);
    if (m_task.notes && !m_task.notes->isEmpty())
        //: Badge in the AI-delegate popover: the task's notes will be sent along
        contextRow(QStringLiteral("note.text"), m_theme.secondary, tr("Notes attached"));
    if (m_task.jiraIssueKey)
        contextRow(QStringLiteral("ticket"), systemBlue(), *m_task.jiraIssueKey);
    if (m_task.codeReviewURL)
        contextRow(QStringLiteral("arrow.triangle.pull"), systemPurple(), codeReviewLabel(*m_task.codeReviewURL));
    if (m_task.transcript)
        //: Badge in the AI-delegate popover: the task's transcript will be sent along
        contextRow(QStringLiteral("waveform"), systemTeal(), tr("Transcript attached"));
    m_column->addWidget(box);

    const bool chatGPT = usesChatGPT();
    if (showsProviderChoice()) {
        auto* picker = new QWidget;
        picker->setObjectName(QStringLiteral("DelegateProviderPicker"));
        picker->setAttribute(Qt::WA_StyledBackground);
        picker->setStyleSheet(QStringLiteral("#DelegateProviderPicker { background: %1; border-radius: 8px; }")
                                  .arg(withOpacity(m_theme.foreground, 0.05).name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(picker);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const auto option
            = [&](const QString& icon, const QString& title, bool selected, const QColor& color, const QString& value) {
                  FaceButton::Face f;
                  f.symbol = icon;
                  f.symbolSize = 11;
                  f.text = title;
                  f.font = fonts::system(12, selected ? QFont::DemiBold : QFont::Normal);
                  f.foreground = selected ? QColor(Qt::white) : withOpacity(m_theme.foreground, 0.5);
                  f.fill = selected ? color : QColor(Qt::transparent);
                  f.corner = 7;
                  f.spacing = 5;
                  f.insets = { 6, 6, 6, 6 };
                  f.expands = true;
                  auto* button = new FaceButton(f);
                  button->setObjectName(QStringLiteral("DelegateOption_") + value);
                  button->setCheckable(true);
                  button->setChecked(selected);
                  connect(button, &QAbstractButton::clicked, this, [this, value] { setProvider(value); });
                  auto* holder = new QWidget;
                  auto* pad = new QHBoxLayout(holder);
                  pad->setContentsMargins(2, 2, 2, 2);
                  pad->addWidget(button);
                  row->addWidget(holder, 1);
              };
        option(
            QStringLiteral("terminal"), QStringLiteral("Claude"), !chatGPT, m_theme.accent, QStringLiteral("claude"));
        option(QStringLiteral("bubble.left.and.text.bubble.right"), QStringLiteral("ChatGPT"), chatGPT,
            aiviews::chatGPTGreen(), QStringLiteral("chatgpt"));
        m_column->addWidget(picker);
    }

    FaceButton::Face f;
    f.symbol = chatGPT ? QStringLiteral("bubble.left.and.text.bubble.right") : QStringLiteral("sparkles");
    f.symbolSize = 13;
    //: Button of the AI-delegate popover
    f.text = chatGPT ? tr("Delegate to ChatGPT") : tr("Delegate to Claude");
    f.font = fonts::rounded(13, QFont::DemiBold);
    f.foreground = Qt::white;
    f.fill = chatGPT ? aiviews::chatGPTGreen() : m_theme.accent;
    f.corner = 8;
    f.insets = { 9, 9, 9, 9 };
    auto* delegate = new FaceButton(f);
    delegate->setObjectName(QStringLiteral("DelegateButton"));
    delegate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(delegate, &QAbstractButton::clicked, this, [this, chatGPT] {
        // The manager's new status turns the face; the popover stays open.
        const Task task = m_task;
        chatGPT ? m_manager.delegateToOpenAI(task) : m_manager.delegateToClaude(task);
    });
    m_column->addWidget(delegate);
}

void ClaudeDelegatePopover::buildWorking()
{
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* spinner = new QProgressBar;
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(36, 8);
    row->addWidget(spinner);
    const QString name = providerName();
    const QString title = name == QLatin1String("Claude") ? tr("Claude is working…")
        : name == QLatin1String("ChatGPT")                ? tr("ChatGPT is working…")
                                                          : tr("Working…");
    QLabel* titleLabel = aiviews::label(title, fonts::rounded(14, QFont::DemiBold), m_theme.foreground);
    titleLabel->setObjectName(QStringLiteral("DelegateTitle"));
    row->addWidget(titleLabel);
    row->addStretch(1);
    //: Button: stop the running AI delegation
    FaceButton* cancel = plainText(tr("Cancel"), fonts::system(12), m_theme.secondary);
    cancel->setObjectName(QStringLiteral("DelegateCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        m_manager.cancel(m_task.id);
        closeSelf();
    });
    row->addWidget(cancel);
    m_column->addWidget(head);

    const QString live = m_manager.liveOutput(m_task.id).value_or(QString());
    if (live.isEmpty()) {
        m_analyzing = aiviews::label(tr("Analyzing task context and executing…"), fonts::system(12), m_theme.secondary);
        m_analyzing->setObjectName(QStringLiteral("DelegateAnalyzing"));
        m_column->addWidget(m_analyzing);
        return;
    }
    m_liveOutput = textBox(fonts::monospaced(11), m_theme.secondary, 8, 7, m_theme);
    m_column->addWidget(m_liveOutput);
    appendLiveOutput(live);
}

void ClaudeDelegatePopover::appendLiveOutput(const QString& live)
{
    m_sinceLiveAppend.start();
    m_liveTimer->stop();
    if (live.size() == m_liveShown)
        return;
    QTextCursor end(m_liveOutput->document());
    end.movePosition(QTextCursor::End);
    // The view's own cursor stays where it is: the box does not follow new output.
    end.insertText(live.mid(m_liveShown));
    m_liveShown = live.size();
    fitLiveBox();
}

void ClaudeDelegatePopover::fitLiveBox()
{
    if (!m_liveBoxFull)
        m_liveBoxFull = fitTextBox(m_liveOutput, 200, 8);
}

void ClaudeDelegatePopover::buildResult(const QString& output, bool needsInput, bool cut)
{
    const QString name = providerName();
    if (needsInput) {
        m_column->addWidget(headerRow(QStringLiteral("exclamationmark.circle.fill"), systemcolor::orange(),
            //: Title of the AI-delegate popover when the answer asks the user for something
            tr("Needs Your Attention"), m_theme));
        m_column->addWidget(aiviews::label(
            //: Placeholder is the assistant's name, "Claude", "ChatGPT" or "AI"
            tr("%1 completed what it could but flagged some items that need your input.").arg(name), fonts::system(12),
            m_theme.secondary, true));
    } else {
        m_column->addWidget(headerRow(QStringLiteral("checkmark.circle.fill"), systemcolor::green(),
            //: Title of the AI-delegate popover after a run. Placeholder is the assistant's name
            tr("%1 Finished").arg(name), m_theme));
    }
    QPlainTextEdit* text = textBox(fonts::system(12), m_theme.foreground, 10, 8, m_theme);
    text->setPlainText(output);
    fitTextBox(text, 260, 10);
    m_column->addWidget(text);
    if (cut) {
        QLabel* note = aiviews::label(
            //: Under an AI answer that the service's token limit ended. Placeholder is the assistant's name
            tr("The answer is cut short: %1 reached its length limit.").arg(name), fonts::system(12),
            withOpacity(systemcolor::orange(), 0.9), true);
        note->setObjectName(QStringLiteral("DelegateCutNote"));
        m_column->addWidget(note);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    //: Button: run the AI delegation of this task again
    FaceButton* rerunButton = pill(QStringLiteral("arrow.clockwise"), tr("Re-run"), m_theme);
    rerunButton->setObjectName(QStringLiteral("DelegateRerun"));
    connect(rerunButton, &QAbstractButton::clicked, this, &ClaudeDelegatePopover::rerun);
    actions->addWidget(rerunButton);
    //: Button: put the AI's answer on the clipboard
    FaceButton* copy = pill(QStringLiteral("doc.on.doc"), tr("Copy"), m_theme);
    copy->setObjectName(QStringLiteral("DelegateCopy"));
    connect(copy, &QAbstractButton::clicked, this, [output] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(output);
        }
    });
    actions->addWidget(copy);
    actions->addStretch(1);
    //: Button: clear the AI's result from the task row
    FaceButton* dismiss = plainText(tr("Dismiss"), fonts::system(12, QFont::Medium), m_theme.secondary);
    dismiss->setObjectName(QStringLiteral("DelegateDismiss"));
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        // Nothing runs once a result is shown, so this only forgets it.
        m_manager.cancel(m_task.id);
        closeSelf();
    });
    actions->addWidget(dismiss);
    m_column->addLayout(actions);
}

void ClaudeDelegatePopover::buildFailed(const QString& error)
{
    m_column->addWidget(headerRow(QStringLiteral("xmark.circle.fill"), systemcolor::red(),
        //: Title of the AI-delegate popover when the delegation failed
        tr("Could Not Start"), m_theme));
    QLabel* message = aiviews::label(error, fonts::system(12), m_theme.secondary, true);
    message->setObjectName(QStringLiteral("DelegateError"));
    m_column->addWidget(message);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    //: Button: try the failed AI delegation again
    FaceButton* retry = pill(QStringLiteral("arrow.clockwise"), tr("Retry"), m_theme);
    retry->setObjectName(QStringLiteral("DelegateRerun"));
    connect(retry, &QAbstractButton::clicked, this, &ClaudeDelegatePopover::rerun);
    actions->addWidget(retry);
    actions->addStretch(1);
    FaceButton* dismiss = plainText(tr("Dismiss"), fonts::system(12, QFont::Medium), m_theme.secondary);
    dismiss->setObjectName(QStringLiteral("DelegateDismiss"));
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        m_manager.cancel(m_task.id);
        closeSelf();
    });
    actions->addWidget(dismiss);
    m_column->addLayout(actions);
}

void ClaudeDelegatePopover::setProvider(const QString& provider)
{
    settings::preferredDelegationProvider.write(m_defaults, provider);
}

void ClaudeDelegatePopover::rerun()
{
    const DelegationMode mode = m_manager.usedMode(m_task.id).value_or(m_manager.configuredMode());
    const Task task = m_task;
    m_manager.cancel(task.id);
    m_manager.run(task, mode);
}

void ClaudeDelegatePopover::closeSelf()
{
    // The popover may go away inside the call: nothing of this runs after it.
    const auto close = m_close;
    if (close)
        close();
}

ClaudeDelegateButtonIcon::ClaudeDelegateButtonIcon(
    const QUuid& taskID, const AppTheme& theme, ClaudeDelegateManager& manager, QWidget* parent)
    : ClaudeDelegateButtonIcon(manager.status(taskID), theme, parent)
{
    connect(&manager, &ClaudeDelegateManager::statusChanged, this, [this, taskID, &manager](const QUuid& id) {
        if (id == taskID)
            setStatus(manager.status(taskID));
    });
}

ClaudeDelegateButtonIcon::ClaudeDelegateButtonIcon(
    const std::optional<DelegationStatus>& status, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_status(status)
    , m_theme(theme)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("ClaudeDelegateButtonIcon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Grows to 1.12 and back, forever: an ease-in-out of 0.8 s each way.
    m_animation->setDuration(1600);
    m_animation->setStartValue(1.0);
    m_animation->setKeyValueAt(0.5, 1.12);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::InOutSine);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_scale = v.toReal();
        update();
    });
    updatePulse();
}

void ClaudeDelegateButtonIcon::setStatus(const std::optional<DelegationStatus>& status)
{
    const bool wasRunning = m_status && m_status->isRunning();
    m_status = status;
    if (wasRunning != (m_status && m_status->isRunning()))
        updatePulse();
    update();
}

void ClaudeDelegateButtonIcon::updatePulse()
{
    if (m_status && m_status->isRunning()) {
        m_pulse = true;
        m_animation->start();
        return;
    }
    m_pulse = false;
    m_animation->stop();
    m_scale = 1.0;
    update();
}

QColor ClaudeDelegateButtonIcon::iconColor() const
{
    if (!m_status)
        return withOpacity(m_theme.secondary, 0.5);
    switch (m_status->kind) {
    case DelegationStatus::Kind::running:
    case DelegationStatus::Kind::completed:
        return m_theme.accent;
    case DelegationStatus::Kind::needsInput:
        return systemcolor::orange();
    case DelegationStatus::Kind::failed:
        return systemcolor::red();
    }
    return m_theme.accent;
}

QColor ClaudeDelegateButtonIcon::dotColor() const
{
    if (!m_status)
        return {};
    switch (m_status->kind) {
    case DelegationStatus::Kind::running:
        return {};
    case DelegationStatus::Kind::completed:
        return systemcolor::green();
    case DelegationStatus::Kind::needsInput:
        return systemcolor::orange();
    case DelegationStatus::Kind::failed:
        return systemcolor::red();
    }
    return {};
}

void ClaudeDelegateButtonIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int size = 15;
    const QPixmap art = Symbols::pixmap(QStringLiteral("sparkles"), iconColor(), size, devicePixelRatioF());
    const QPointF centre = QRectF(rect()).center();
    p.translate(centre);
    p.scale(m_scale, m_scale);
    p.drawPixmap(QPointF(-size / 2.0, -size / 2.0), art);
    p.resetTransform();
    const QColor dot = dotColor();
    if (dot.isValid()) {
        // At the symbol's top-right corner, 3 points out.
        const QRectF box(centre.x() + size / 2.0 - 7 + 3, centre.y() - size / 2.0 - 3, 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(box);
    }
}
