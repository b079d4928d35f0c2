#include "editor/transcript/TranscriptView.h"

#include "editor/transcript/TranscriptFileChooser.h"
#include "editor/transcript/TranscriptSymbols.h"
#include "model/TaskManager.h"
#include "platform/Log.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

using State = TranscriptionManager::TranscriptionState;

// The desktop's fixed signal colour for speech, the same in every theme.
QColor teal() { return QColor(48, 176, 199); }

constexpr int failureSymbolSize = 14;

QString colorName(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

class PanelDivider : public QWidget {
public:
    PanelDivider(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// An indeterminate progress indicator: a turning arc, animated only while shown.
class Spinner : public QWidget {
public:
    Spinner(const QColor& color, int diameter, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(diameter, diameter);
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal pen = qMax(1.5, width() / 8.0);
        const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
        p.setPen(QPen(systemcolor::withOpacity(m_color, 0.2), pen));
        p.drawEllipse(box);
        p.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box, -m_angle * 16, 100 * 16);
    }

private:
    QColor m_color;
    QTimer m_timer;
    int m_angle = 0;
};

// The editor grows with its text between the heights the panel allows.
class TranscriptEditor : public QPlainTextEdit {
public:
    static constexpr int minHeight = 180;
    static constexpr int maxHeight = 300;

    explicit TranscriptEditor(QWidget* parent)
        : QPlainTextEdit(parent)
    {
        setMinimumHeight(minHeight);
        setMaximumHeight(maxHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        // The plain-text layout counts its size in lines.
        const qreal lines = document()->documentLayout()->documentSize().height();
        const int content = qCeil(lines * fontMetrics().lineSpacing() + 2 * document()->documentMargin());
        const QMargins m = contentsMargins();
        return { QPlainTextEdit::sizeHint().width(), qBound(minHeight, content + m.top() + m.bottom(), maxHeight) };
    }
};

// A plain button: a symbol and a title, or the title alone, in one colour.
QToolButton* plainButton(const QString& title, const QString& symbol, const QColor& color, qreal px, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setFont(fonts::system(px));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    if (!symbol.isEmpty()) {
        button->setIcon(Symbols::icon(symbol, color, qRound(px + 1)));
        button->setIconSize(QSize(qRound(px + 1), qRound(px + 1)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px 0px;"
                                         " color: %1; }"
                                         "QToolButton:disabled { color: %2; }")
                              .arg(colorName(color), colorName(systemcolor::withOpacity(color, 0.35))));
    return button;
}

// The prominent small button, filled with the theme's accent.
QPushButton* prominentButton(const QString& title, const QColor& tint, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setFont(fonts::system(12, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    const QColor label = tint.lightnessF() > 0.7 ? QColor(Qt::black) : QColor(Qt::white);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 5px; padding: 3px 10px;"
                       " background: %1; color: %2; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }")
            .arg(colorName(tint), colorName(label), colorName(tint.lighter(110)), colorName(tint.darker(115))));
    return button;
}

} // namespace

TranscriptView::TranscriptView(const Task& task, const AppTheme& theme, std::function<void()> close,
    TranscriptionManager& transcription, TaskManager& tasks, TranscriptFileChooser& chooser, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_theme(theme)
    , m_close(std::move(close))
    , m_transcription(transcription)
    , m_tasks(tasks)
    , m_chooser(chooser)
{
    registerTranscriptSymbols();
    build();
    loadStoredText();
    // A result that finished while this task's panel was closed waits in the
    // service; it is taken now, or it would be lost with the next transcription.
    const State found = m_transcription.state();
    if (found.kind() == State::Kind::done && m_transcription.ownerID() == m_task.id) {
        setText(found.text());
        m_transcription.setState(State::idle());
    }
    showState(m_transcription.state());
    connect(&m_transcription, &TranscriptionManager::stateChanged, this, &TranscriptView::stateChanged);
    connect(&m_tasks, &TaskManager::tasksChanged, this, &TranscriptView::tasksChanged);
}

TranscriptView* TranscriptView::make(const Task& task, const AppTheme& theme, std::function<void()> close)
{
    return new TranscriptView(task, theme, std::move(close), TranscriptionManager::shared(), TaskManager::shared(),
        DialogTranscriptFileChooser::shared());
}

void TranscriptView::build()
{
    setFixedWidth(panelWidth);
    const QColor secondary = m_theme.secondary;
    const QColor line = systemcolor::withOpacity(m_theme.foreground, 0.12);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 12);
    header->setSpacing(8);
    header->addWidget(
        plainwidgets::symbolLabel(QStringLiteral("waveform"), teal(), 16, this, plainwidgets::pixelRatio(this)));
    //: Title of the panel that shows and edits a task's transcript
    header->addWidget(
        plainwidgets::textLabel(tr("Transcript"), fonts::rounded(15, QFont::Bold), m_theme.foreground, this));
    header->addStretch(1);
    //: Button that stores the edited transcript with the task and closes the panel
    m_save = prominentButton(tr("Save"), m_theme.accent, this);
    header->addWidget(m_save);
    //: Button that closes the transcript panel without saving
    m_done = plainButton(tr("Done"), QString(), secondary, 13, this);
    header->addWidget(m_done);
    column->addLayout(header);
    column->addWidget(new PanelDivider(line, this));

    m_statusRow = new QWidget(this);
    auto* status = new QVBoxLayout(m_statusRow);
    status->setContentsMargins(16, 10, 16, 10);
    status->setSpacing(0);

    m_progressLine = new QWidget(m_statusRow);
    auto* progress = new QHBoxLayout(m_progressLine);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(8);
    // A regular indicator is 20 px; this one is drawn at 0.7 of that.
    progress->addWidget(new Spinner(secondary, 14, m_progressLine));
    //: Shown while the speech in a chosen audio or video file is being turned into text
    progress->addWidget(
        plainwidgets::textLabel(tr("Transcribing audio…"), fonts::system(13), secondary, m_progressLine));
    progress->addStretch(1);
    //: Stops the running transcription
    m_cancel = plainButton(tr("Cancel"), QString(), secondary, 12, m_progressLine);
    progress->addWidget(m_cancel);
    status->addWidget(m_progressLine);

    m_failureLine = new QWidget(m_statusRow);
    auto* failure = new QHBoxLayout(m_failureLine);
    failure->setContentsMargins(0, 0, 0, 0);
    failure->setSpacing(8);
    failure->addWidget(plainwidgets::symbolLabel(QStringLiteral("exclamationmark.triangle.fill"), systemcolor::orange(),
                           failureSymbolSize, m_failureLine, plainwidgets::pixelRatio(m_failureLine)),
        0, Qt::AlignTop);
    m_failureText = plainwidgets::textLabel(QString(), fonts::system(12), secondary, m_failureLine);
    m_failureText->setWordWrap(true);
    m_failureText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_failureText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    failure->addWidget(m_failureText, 1);
    status->addWidget(m_failureLine);

    column->addWidget(m_statusRow);
    m_statusDivider = new PanelDivider(line, this);
    column->addWidget(m_statusDivider);

    auto* editorBox = new QVBoxLayout;
    editorBox->setContentsMargins(8, 8, 8, 8);
    m_editor = new TranscriptEditor(this);
    m_editor->setFont(fonts::system(13));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: %1;"
                       " selection-background-color: %2; }")
            .arg(colorName(m_theme.foreground), colorName(systemcolor::withOpacity(m_theme.accent, 0.35))));
    editorBox->addWidget(m_editor);
    column->addLayout(editorBox);
    column->addWidget(new PanelDivider(line, this));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 10);
    buttons->setSpacing(10);
    //: Replaces the transcript being edited with the text on the clipboard
    m_paste = plainButton(tr("Paste"), QStringLiteral("doc.on.clipboard"), secondary, 12, this);
    //: Replaces the transcript being edited with the content of a text file
    m_import = plainButton(tr("Import File"), QStringLiteral("doc.badge.plus"), secondary, 12, this);
    //: Turns the speech in an audio or video file into the transcript
    m_transcribe = plainButton(tr("Transcribe Audio"), QStringLiteral("mic.badge.waveform"), teal(), 12, this);
    //: Removes the transcript from the task
    m_clear = plainButton(
        tr("Clear"), QStringLiteral("trash"), systemcolor::withOpacity(systemcolor::red(), 0.7), 12, this);
    buttons->addWidget(m_paste);
    buttons->addWidget(m_import);
    buttons->addWidget(m_transcribe);
    buttons->addStretch(1);
    buttons->addWidget(m_clear);
    column->addLayout(buttons);

    connect(m_save, &QAbstractButton::clicked, this, &TranscriptView::save);
    connect(m_done, &QAbstractButton::clicked, this, [this] {
        if (m_close)
            m_close();
    });
    connect(m_cancel, &QAbstractButton::clicked, &m_transcription, &TranscriptionManager::cancel);
    connect(m_paste, &QAbstractButton::clicked, this, &TranscriptView::pasteFromClipboard);
    connect(m_import, &QAbstractButton::clicked, this, &TranscriptView::importTextFile);
    connect(m_transcribe, &QAbstractButton::clicked, this, &TranscriptView::chooseMediaAndTranscribe);
    connect(m_clear, &QAbstractButton::clicked, this, &TranscriptView::clear);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &TranscriptView::refreshControls);
}

QString TranscriptView::text() const { return m_editor->toPlainText(); }

void TranscriptView::setText(const QString& text) { m_editor->setPlainText(text); }

QString TranscriptView::storedText() const { return m_task.transcript.value_or(QString()); }

void TranscriptView::loadStoredText()
{
    m_reloadOnShow = false;
    setText(storedText());
    refreshControls();
}

void TranscriptView::refreshControls()
{
    m_save->setVisible(isUnsaved());
    // An empty stored transcript still counts as one.
    m_clear->setVisible(m_task.transcript.has_value());
}

void TranscriptView::showState(const State& state)
{
    const bool transcribing = state.kind() == State::Kind::transcribing;
    const bool failed = state.kind() == State::Kind::failed;
    // The service's message as it gives it.
    m_failureText->setText(failed ? state.text() : QString());
    // The panel's width is fixed, so the message's height can be settled
    // here: a popover sizes itself by size hints, which do not wrap.
    const int textWidth = panelWidth - 16 - 16 - failureSymbolSize - 8;
    m_failureText->setMinimumHeight(failed ? m_failureText->heightForWidth(textWidth) : 0);
    m_progressLine->setVisible(transcribing);
    m_failureLine->setVisible(failed);
    m_statusRow->setVisible(transcribing || failed);
    m_statusDivider->setVisible(transcribing || failed);
    m_transcribe->setEnabled(!transcribing);
}

void TranscriptView::stateChanged(State state)
{
    // A result is taken only by the panel of the task it was made for, and
    // only while that panel is on screen; otherwise it waits in the service.
    if (state.kind() == State::Kind::done && isVisible() && m_transcription.ownerID() == m_task.id) {
        setText(state.text());
        m_transcription.setState(State::idle());
        return;
    }
    showState(state);
}

void TranscriptView::tasksChanged()
{
    if (const Task* current = m_tasks.task(m_task.id)) {
        m_task = *current;
        refreshControls();
    }
}

TranscriptView::StatusRow TranscriptView::statusRow() const
{
    if (m_statusRow->isHidden())
        return StatusRow::none;
    return m_progressLine->isHidden() ? StatusRow::failed : StatusRow::transcribing;
}

QString TranscriptView::failureText() const { return m_failureLine->isHidden() ? QString() : m_failureText->text(); }

void TranscriptView::saveTranscript()
{
    const QString current = text();
    if (current.trimmed().isEmpty())
        m_tasks.setTranscript(m_task.id, std::nullopt);
    else
        m_tasks.setTranscript(m_task.id, current);
}

void TranscriptView::save()
{
    saveTranscript();
    if (m_close)
        m_close();
}

void TranscriptView::clear()
{
    setText(QString());
    saveTranscript();
}

void TranscriptView::pasteFromClipboard()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.isEmpty())
        return;
    setText(pasted);
}

void TranscriptView::importTextFile()
{
    QPointer<TranscriptView> self(this);
    const std::optional<QUrl> url = m_chooser.chooseFile(this, TranscriptFileChooser::Kind::plainText,
        //: Message above the file picker for importing a transcript
        tr("Select a text file to import as transcript"));
    // The popover may have gone while the chooser ran.
    if (!self || !url || !url->isLocalFile())
        return;
    if (const std::optional<QString> content = readTextFile(url->toLocalFile()))
        setText(*content);
}

std::optional<QString> TranscriptView::readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcEditor).noquote()
            << QStringLiteral("[TranscriptView] cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Read one byte past the limit, so a file that grows or reports no size
    // is refused as well.
    const QByteArray bytes = file.read(maxImportBytes + 1);
    if (bytes.size() > maxImportBytes) {
        qCInfo(lcEditor).noquote()
            << QStringLiteral("[TranscriptView] %1 is larger than %2 bytes").arg(path).arg(maxImportBytes);
        return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError) {
        qCInfo(lcEditor).noquote()
            << QStringLiteral("[TranscriptView] cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Stateless, so a sequence cut off at the end counts as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        qCInfo(lcEditor).noquote() << QStringLiteral("[TranscriptView] %1 is not UTF-8 text").arg(path);
        return std::nullopt;
    }
    return text;
}

void TranscriptView::chooseMediaAndTranscribe()
{
    QPointer<TranscriptView> self(this);
    const std::optional<QUrl> url = m_chooser.chooseFile(this, TranscriptFileChooser::Kind::media,
        //: Message above the file picker for choosing media to transcribe
        tr("Select an audio or video file to transcribe"));
    if (!self || !url)
        return;
    m_transcription.transcribe(*url, m_task.id);
}

void TranscriptView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && m_reloadOnShow)
        loadStoredText();
}

void TranscriptView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_reloadOnShow = true;
}
