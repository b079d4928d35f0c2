#include "ai/views/AIViewParts.h"

#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/SymbolArt.h"
#include "ui/Symbols.h"
#include "ui/WrapLabel.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

using namespace symbolart;
using systemcolor::withOpacity;

namespace {

void addMissing(const QString& name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

QPainterPath bubble(qreal x, qreal y, qreal w, qreal h, bool tailLeft)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), 3, 3);
    const qreal tx = tailLeft ? x + 3 : x + w - 3;
    path.addPath(
        polyline({ { tx, y + h }, { tailLeft ? tx - 1 : tx + 1, y + h + 3 }, { tailLeft ? tx + 3 : tx - 3, y + h } }));
    return path;
}

// A symbol-only button.
FaceButton* symbolButton(const QString& symbol, qreal size, const QColor& color, const QMargins& insets = {})
{
    FaceButton::Face f;
    f.symbol = symbol;
    f.symbolSize = size;
    f.foreground = color;
    f.fill = Qt::transparent;
    f.insets = insets;
    return new FaceButton(f);
}

FaceButton* textButton(const QString& text, const QFont& font, const QColor& color)
{
    FaceButton::Face f;
    f.text = text;
    f.font = font;
    f.foreground = color;
    f.fill = Qt::transparent;
    return new FaceButton(f);
}

} // namespace

namespace aiviews {

QColor chatGPTGreen() { return QColor::fromRgbF(0.1f, 0.7f, 0.4f, 1.0f); }

void registerSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        addMissing(QStringLiteral("bubble.left.and.text.bubble.right"), [](QPainter& p) {
            stroke(p, bubble(2.5, 3.5, 12, 8, true), 1.6);
            QPainterPath right = bubble(9.5, 10.5, 12, 8, false);
            right.addPath(line({ 12.5, 14.5 }, { 18.5, 14.5 }));
            stroke(p, right, 1.6);
        });
        addMissing(QStringLiteral("ticket"), [](QPainter& p) {
            QPainterPath path;
            path.moveTo(3, 6);
            path.lineTo(21, 6);
            path.lineTo(21, 10);
            path.arcTo(QRectF(19, 10, 4, 4), 90, 180);
            path.lineTo(21, 18);
            path.lineTo(3, 18);
            path.lineTo(3, 14);
            path.arcTo(QRectF(1, 10, 4, 4), 270, 180);
            path.closeSubpath();
            stroke(p, path, 1.7);
        });
        addMissing(QStringLiteral("arrow.triangle.pull"), [](QPainter& p) {
            QPainterPath path = circle(6, 5, 2.2);
            path.addPath(circle(6, 19, 2.2));
            path.addPath(circle(18, 19, 2.2));
            path.addPath(line({ 6, 7.2 }, { 6, 16.8 }));
            path.moveTo(18, 16.8);
            path.lineTo(18, 9);
            path.quadTo(18, 5, 14, 5);
            path.lineTo(11, 5);
            path.addPath(polyline({ { 13, 3 }, { 11, 5 }, { 13, 7 } }));
            stroke(p, path, 1.7);
        });
        addMissing(QStringLiteral("doc.on.doc"), [](QPainter& p) {
            QPainterPath back;
            back.addRoundedRect(QRectF(4, 3, 12, 15), 2, 2);
            stroke(p, back, 1.6);
            QPainterPath front;
            front.addRoundedRect(QRectF(8, 7, 12, 15), 2, 2);
            clear(p, front);
            stroke(p, front, 1.6);
        });
        addMissing(QStringLiteral("doc.on.clipboard"), [](QPainter& p) {
            QPainterPath board;
            board.addRoundedRect(QRectF(4.5, 4.5, 15, 17), 2.5, 2.5);
            board.addRoundedRect(QRectF(8.5, 2.5, 7, 4), 1.5, 1.5);
            stroke(p, board, 1.7);
        });
    });
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, bool wrap)
{
    // A wrapping one takes the room its row gives it before it wraps.
    QLabel* l = wrap ? new WrapLabel(text) : new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    l->setPalette(palette);
    return l;
}

QWidget* dot(const QColor& color, int size, QWidget* parent) { return plainwidgets::dot(color, size, parent); }

QWidget* divider(const QColor& color) { return new HairlineDivider(color); }

std::optional<quint16> parsePort(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 1 || value > 65535)
        return std::nullopt;
    return quint16(value);
}

QString pastedKey()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().trimmed() : QString();
}

} // namespace aiviews

AICardFrame::AICardFrame(const QString& title, const AICardContext& context, QWidget* parent)
    : QWidget(parent)
{
    aiviews::registerSymbols();
    // As wide as every card and as tall as the panel makes it, whenever the
    // window changes; in a short panel the content scrolls.
    setFixedWidth(context.size.width());
    resize(context.size);
    // The side margins of every card: header and content 34 in from the edge.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 14, 30, 0);
    column->setSpacing(0);
    auto* header = new CardHeader(title, context.theme, this);
    header->setContentsMargins(4, 0, 4, 8);
    connect(header, &CardHeader::closeRequested, this, [setShowing = context.setShowing] {
        if (setShowing)
            setShowing(false);
    });
    column->addWidget(header);
    auto* holder = new QWidget;
    m_content = new QVBoxLayout(holder);
    m_content->setContentsMargins(4, 0, 4, 12);
    m_content->setSpacing(18);
    column->addWidget(new ClearScrollArea(holder, this), 1);
}

void AICardFrame::clear()
{
    while (QLayoutItem* item = m_content->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once (a click may still be running in it), deleted later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

CLIConfigSection::CLIConfigSection(const Args& args, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLIConfigSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(8);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const bool found = args.path.has_value();
    row->addWidget(aiviews::dot(found ? systemcolor::green() : systemcolor::orange()));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    QLabel* status = aiviews::label(found ? //: CLI status: the tool's executable was located. Placeholder is the tool
                                            //: name, e.g. "Claude Code".
            tr("%1 found").arg(args.label)
                                          : //: CLI status: the tool's executable could not be located. Placeholder is
                                            //: the tool name, e.g. "Claude Code".
            tr("%1 not found").arg(args.label),
        fonts::system(12, QFont::Medium), theme.foreground);
    status->setObjectName(QStringLiteral("CLIStatus"));
    lines->addWidget(status);
    if (found) {
        auto* path = new ClampedTextLabel(*args.path, fonts::monospaced(10), withOpacity(theme.foreground, 0.45), 1,
            Qt::AlignLeft | Qt::AlignVCenter);
        path->setObjectName(QStringLiteral("CLIPath"));
        lines->addWidget(path);
    }
    row->addLayout(lines, 1);
    FaceButton* redetect = symbolButton(QStringLiteral("arrow.clockwise"), 11, theme.accent, { 4, 4, 4, 4 });
    redetect->setObjectName(QStringLiteral("CLIRedetect"));
    //: Tooltip: search again for a command-line tool
    redetect->setToolTip(tr("Re-detect"));
    connect(redetect, &QAbstractButton::clicked, this, [cb = args.onRedetect] {
        if (cb)
            cb();
    });
    row->addWidget(redetect);
    column->addLayout(row);
    if (found)
        return;

    column->addWidget(aiviews::divider(withOpacity(theme.foreground, 0.3)));
    auto* manual = new QVBoxLayout;
    manual->setSpacing(4);
    //: Heading over the field where a tool's path is typed
    manual->addWidget(
        aiviews::label(tr("Set path manually"), fonts::system(11, QFont::Medium), withOpacity(theme.foreground, 0.55)));
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(6);
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("CLIPathField"));
    field->setFrame(false);
    field->setFont(fonts::monospaced(11));
    //: Placeholder of a tool's path field; the argument is the tool's name in lower case
    field->setPlaceholderText(tr("e.g. /usr/local/bin/%1").arg(args.label.toLower()));
    field->setTextMargins(7, 4, 7, 4);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border-radius: 5px; color: %2; }")
                             .arg(withOpacity(theme.foreground, 0.07).name(QColor::HexArgb), theme.foreground.name()));
    if (args.pathField)
        field->setText(*args.pathField);
    connect(field, &QLineEdit::textEdited, this, [target = args.pathField](const QString& text) {
        if (target)
            *target = text;
    });
    const auto apply = [cb = args.onApply] {
        if (cb)
            cb();
    };
    connect(field, &QLineEdit::returnPressed, this, apply);
    fieldRow->addWidget(field, 1);
    //: Button: use the typed path of a tool
    FaceButton* applyButton = textButton(tr("Apply"), fonts::system(11, QFont::Medium), theme.accent);
    applyButton->setObjectName(QStringLiteral("CLIApply"));
    connect(applyButton, &QAbstractButton::clicked, this, apply);
    fieldRow->addWidget(applyButton);
    manual->addLayout(fieldRow);
    manual->addWidget(aiviews::label(args.hint, fonts::system(10), withOpacity(theme.foreground, 0.4), true));
    column->addLayout(manual);
}

QString APIKeySection::masked(const QString& keyPrefix)
{
    //: A stored API key, hidden: the vendor's key prefix, then bullets
    return tr("%1•••••••••••••••••••••").arg(keyPrefix);
}

APIKeySection::APIKeySection(const Args& args, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("APIKeySection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(10);
    const auto call = [](const std::function<void()>& cb) {
        return [cb] {
            if (cb)
                cb();
        };
    };
    if (args.awaitingKeyring) {
        column->addWidget(plainwidgets::keyringWaitingLine(theme, this));
        return;
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(aiviews::dot(args.isKeySet ? systemcolor::green()
            : args.toolFound                  ? withOpacity(theme.foreground, 0.3)
                                              : systemcolor::orange()));
    QString statusText;
    if (args.isKeySet)
        //: API key status. Placeholder is the vendor name, e.g. "Anthropic".
        statusText = tr("%1 API key set").arg(args.providerName);
    else if (args.toolFound)
        //: API key status while the provider's command-line tool is found and used. Placeholder is the vendor name.
        statusText = tr("No %1 API key — not needed while the command-line tool is found").arg(args.providerName);
    else
        //: API key status. Placeholder is the vendor name, e.g. "Anthropic".
        statusText = tr("%1 API key required").arg(args.providerName);
    QLabel* status = aiviews::label(statusText, fonts::system(13, QFont::Medium), theme.foreground, true);
    status->setObjectName(QStringLiteral("APIKeyStatus"));
    row->addWidget(status);
    row->addStretch(1);
    if (args.isKeySet) {
        //: Button: delete the stored API key
        FaceButton* clearButton = textButton(tr("Clear"), fonts::system(11), withOpacity(systemcolor::red(), 0.8));
        clearButton->setObjectName(QStringLiteral("APIKeyClear"));
        connect(clearButton, &QAbstractButton::clicked, this, call(args.onClear));
        row->addWidget(clearButton);
    }
    column->addLayout(row);
    column->addWidget(aiviews::divider(withOpacity(theme.foreground, 0.3)));

    if (args.isKeySet) {
        auto* keyRow = new QHBoxLayout;
        keyRow->setSpacing(6);
        QLabel* mask
            = aiviews::label(masked(args.keyPrefix), fonts::monospaced(11), withOpacity(theme.foreground, 0.5));
        mask->setObjectName(QStringLiteral("APIKeyMask"));
        keyRow->addWidget(mask);
        keyRow->addStretch(1);
        //: Button: remove the stored API key so a new one can be pasted
        FaceButton* replace = textButton(tr("Replace"), fonts::system(11), theme.accent);
        replace->setObjectName(QStringLiteral("APIKeyReplace"));
        connect(replace, &QAbstractButton::clicked, this, call(args.onClear));
        keyRow->addWidget(replace);
        column->addLayout(keyRow);
        return;
    }

    const auto step = [&theme](const QString& number, QWidget* content) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        FaceButton::Face f;
        f.text = number;
        f.font = fonts::system(10, QFont::Bold);
        f.foreground = theme.accent;
        f.fill = withOpacity(theme.accent, 0.12);
        f.circle = true;
        auto* badge = new FaceButton(f);
        badge->setFixedSize(16, 16);
        badge->setFocusPolicy(Qt::NoFocus);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(badge, 0, Qt::AlignTop);
        line->addWidget(content, 1);
        return line;
    };
    auto* guide = new QVBoxLayout;
    guide->setSpacing(10);

    auto* first = new QWidget;
    auto* firstRow = new QHBoxLayout(first);
    firstRow->setContentsMargins(0, 0, 0, 0);
    //: First step of getting an API key. Placeholder is the vendor name, e.g. "OpenAI".
    // Wraps before the link would be pushed out of the card.
    firstRow->addWidget(aiviews::label(tr("Get an API key from %1").arg(args.providerName), fonts::system(12),
                            withOpacity(theme.foreground, 0.8), true),
        1);
    FaceButton::Face link;
    link.text = args.consoleLinkLabel;
    link.font = fonts::system(11);
    link.foreground = theme.accent;
    link.trailingSymbol = QStringLiteral("arrow.up.right.square");
    link.trailingSymbolSize = 11;
    link.trailingColor = theme.accent;
    link.fill = Qt::transparent;
    auto* linkButton = new FaceButton(link);
    linkButton->setObjectName(QStringLiteral("APIKeyConsoleLink"));
    connect(
        linkButton, &QAbstractButton::clicked, this, [url = args.consoleURL] { QDesktopServices::openUrl(QUrl(url)); });
    firstRow->addWidget(linkButton);
    guide->addLayout(step(QStringLiteral("1"), first));
    //: Second step of getting an API key
    guide->addLayout(step(QStringLiteral("2"),
        aiviews::label(tr("Create a new key and copy it to your clipboard:"), fonts::system(12),
            withOpacity(theme.foreground, 0.8), true)));
    FaceButton::Face paste;
    paste.symbol = QStringLiteral("doc.on.clipboard");
    paste.symbolSize = 12;
    //: Button: take the API key from the clipboard
    paste.text = tr("Paste API Key");
    paste.font = fonts::system(12, QFont::DemiBold);
    paste.foreground = Qt::white;
    paste.fill = theme.accent;
    paste.corner = 6;
    paste.insets = { 12, 6, 12, 6 };
    auto* pasteButton = new FaceButton(paste);
    pasteButton->setObjectName(QStringLiteral("APIKeyPaste"));
    connect(pasteButton, &QAbstractButton::clicked, this, call(args.onPaste));
    auto* pasteHolder = new QWidget;
    auto* pasteRow = new QHBoxLayout(pasteHolder);
    pasteRow->setContentsMargins(0, 0, 0, 0);
    pasteRow->addWidget(pasteButton);
    pasteRow->addStretch(1);
    guide->addLayout(step(QStringLiteral("3"), pasteHolder));
    //: Under the API key guide
    guide->addWidget(aiviews::label(tr("Your key is stored securely in the keyring and never leaves your device."),
        fonts::system(10), withOpacity(theme.foreground, 0.4), true));
    column->addLayout(guide);
}

ConnectorRow::ConnectorRow(MCPClient client, const MCPConnectorStatus& status, const AppTheme& theme,
    std::function<void()> onConnect, std::function<void()> onDisconnect, QWidget* parent)
    : QWidget(parent)
{
    using Kind = MCPConnectorStatus::Kind;
    setObjectName(QStringLiteral("ConnectorRow_") + MCPConnectorManager::rawValue(client));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const bool missing = status.kind == Kind::notInstalled;
    const QColor dotColor = missing      ? withOpacity(theme.foreground, 0.12)
        : status.kind == Kind::connected ? systemcolor::green()
                                         : withOpacity(theme.foreground, 0.25);
    row->addWidget(aiviews::dot(dotColor));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    QLabel* name = aiviews::label(MCPConnectorManager::displayName(client), fonts::system(12, QFont::Medium),
        missing ? withOpacity(theme.foreground, 0.45) : theme.foreground);
    name->setObjectName(QStringLiteral("ConnectorName"));
    lines->addWidget(name);
    QLabel* second = aiviews::label(missing ? //: AI connector state: the assistant was not found on this computer
            tr("Not installed")
                                            : MCPConnectorManager::subtitle(client),
        fonts::system(11), withOpacity(theme.foreground, 0.5));
    second->setObjectName(QStringLiteral("ConnectorSubtitle"));
    lines->addWidget(second);
    row->addLayout(lines, 1);
    if (!missing) {
        const bool connected = status.kind == Kind::connected;
        FaceButton::Face f;
        if (status.work == MCPConnectorStatus::Work::disconnecting)
            //: Button, greyed while Quorent is being removed from an AI assistant
            f.text = tr("Disconnecting…");
        else if (status.work == MCPConnectorStatus::Work::connecting)
            //: Button, greyed while Quorent is being registered with an AI assistant
            f.text = tr("Connecting…");
        else
            f.text = connected ? //: Button: remove Quorent from an AI assistant
                tr("Disconnect")
                               : //: Button: register Quorent with an AI assistant
                tr("Connect");
        f.font = fonts::system(11, QFont::DemiBold);
        f.foreground = connected ? withOpacity(theme.foreground, 0.7) : QColor(Qt::white);
        f.fill = connected ? withOpacity(theme.foreground, 0.1) : theme.accent;
        f.corner = 6;
        f.insets = { 12, 4, 12, 4 };
        auto* button = new FaceButton(f);
        button->setObjectName(QStringLiteral("ConnectorButton"));
        button->setMinimumHeight(24);
        // A second press would only be ignored while the edit is under way.
        button->setEnabled(status.work == MCPConnectorStatus::Work::none);
        connect(button, &QAbstractButton::clicked, this,
            [connected, onConnect = std::move(onConnect), onDisconnect = std::move(onDisconnect)] {
                const auto& cb = connected ? onDisconnect : onConnect;
                if (cb)
                    cb();
            });
        row->addWidget(button);
    }
    column->addLayout(row);
    // A retry under way hides the last failure.
    if (status.kind == Kind::failed && status.work == MCPConnectorStatus::Work::none) {
        QLabel* error = aiviews::label(status.error, fonts::system(10), withOpacity(systemcolor::red(), 0.9), true);
        error->setObjectName(QStringLiteral("ConnectorError"));
        column->addWidget(error);
    }
}
