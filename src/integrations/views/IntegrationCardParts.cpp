/*
 * Supplies the building blocks of the integration settings cards: the card frame, its scrolling
 * column, boxes, account rows, list heads, filter rows and the token paste field. The make
 * functions return a widget for the caller to place, while the add functions put their part into a
 * layout they are given. A card lays its frame once, then has redrawIntegrationContent run a
 * callback that calls these builders anew for each change. Widgets built in that callback go with
 * the next redraw, so lasting state such as a pasted token must live with the card and be handed
 * back, for instance through setValue.
 */
#include "integrations/views/IntegrationCardParts.h"

#include "integrations/views/IntegrationSymbols.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The QtWarningMsg threshold leaves the debug level off by default, so the lines of
// logIntegrationSignIn appear only once a logging rule enables debug output for this category.
Q_LOGGING_CATEGORY(lcIntegrationViews, "quorent.integrations.views", QtWarningMsg)

namespace {

// The busy bars of these cards run a little wider than the chat ones.
constexpr int busyBarWidth = 36;

// Passes on the pixel ratio of `parent`, so callers must give the widget the symbol will sit in.
QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent)
{
    return plainwidgets::symbolLabel(name, color, size, parent, plainwidgets::pixelRatio(parent));
}

// A filled circle with a number centred on it.
class NumberBadge : public QWidget {
public:
    // Takes the number as ready text and draws it as given; the size is fixed, so it suits one or
    // two digits and does not grow for longer text.
    NumberBadge(const QString& n, const QColor& fill, QWidget* parent)
        : QWidget(parent)
        , m_n(n)
        , m_fill(fill)
    {
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a pen the ellipse has no outline. The pen must be set again before drawText,
        // which paints with the pen and would otherwise draw nothing.
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(rect());
        p.setPen(Qt::white);
        p.setFont(fonts::rounded(11, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, m_n);
    }

private:
    QString m_n;
    QColor m_fill;
};

// A filter box's head: one button over the whole row, drawn by its parts.
class FilterHeadButton : public QAbstractButton {
public:
    // Has no size hint of its own: the layout that addIntegrationFilterHead installs on it
    // supplies one, and the fixed vertical policy holds the row to that height.
    explicit FilterHeadButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A button's roles would draw its labels in the button text colour, not their own.
        setBackgroundRole(QPalette::Window);
        setForegroundRole(QPalette::WindowText);
    }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so it must be defined; it stays empty
    // because the child labels paint themselves.
    void paintEvent(QPaintEvent*) override { }
};

} // namespace

// Builds the caption over a row of Paste button, tick and status text. The field has no line edit,
// so its value changes only through paste() and setValue(), and both redraw the status through
// showValue().
IntegrationPasteField::IntegrationPasteField(const QString& label, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    // The symbols are registered before the button face and the tick below refer to them by name.
    registerIntegrationSymbols();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(plainwidgets::textLabel(label, fonts::rounded(12, QFont::DemiBold), theme.secondary, this));

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    FaceButton::Face face;
    face.symbol = QStringLiteral("doc.on.clipboard");
    face.symbolSize = 12;
    //: Button that fills a token field from the clipboard
    face.text = tr("Paste");
    face.font = fonts::rounded(12, QFont::DemiBold);
    face.foreground = Qt::white;
    face.fill = theme.accent;
    face.corner = 8;
    face.insets = QMargins(12, 7, 12, 7);
    m_paste = new FaceButton(face, this);
    m_paste->setObjectName(QStringLiteral("IntegrationPasteButton"));
    connect(m_paste, &QAbstractButton::clicked, this, &IntegrationPasteField::paste);
    row->addWidget(m_paste);

    auto* status = new QHBoxLayout;
    status->setSpacing(4);
    m_tick = symbolLabel(QStringLiteral("checkmark.circle.fill"), systemcolor::green(), 11, this);
    status->addWidget(m_tick);
    m_status = plainwidgets::textLabel(QString(), fonts::system(11), theme.secondary, this);
    m_status->setObjectName(QStringLiteral("IntegrationPasteStatus"));
    status->addWidget(m_status);
    row->addLayout(status);
    row->addStretch(1);
    column->addLayout(row);
    // Must come last, since it uses both m_tick and m_status. The value is still empty here, so
    // the field starts with the tick hidden and the status "Nothing pasted yet".
    showValue();
}

// Takes up to four characters and appends an ellipsis whatever the length: "abcdefgh" gives
// "abcd…" and "ab" gives "ab…". Only an empty value gives an empty text.
QString IntegrationPasteField::preview(const QString& value)
{
    if (value.isEmpty())
        return QString();
    return value.left(4) + QChar(0x2026);
}

void IntegrationPasteField::setValue(const QString& value)
{
    // An equal value costs no redraw. As no signal is sent either way, an owner may call this from
    // its own valueChanged handler without starting a loop.
    if (value == m_value)
        return;
    m_value = value;
    showValue();
}

void IntegrationPasteField::paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Both the clipboard and its data may be null, and a copied image has data but no text; in
    // each case the present value stays as it is.
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return;
    // Trimming drops the line break or blanks often copied along with a token. A clipboard holding
    // only blanks passes the check above and trims to an empty string, which clears the field.
    const QString text = clipboard->text().trimmed();
    // Compared before m_value is overwritten. Pasting the same token twice therefore redraws the
    // status but emits valueChanged only once.
    const bool changed = text != m_value;
    m_value = text;
    // Value and status are both up to date before the signal goes out, so a handler that reads
    // value() sees the new text. Emitting stays the last step because a handler may redraw the
    // card and discard this field.
    showValue();
    if (changed)
        emit valueChanged(m_value);
}

void IntegrationPasteField::showValue()
{
    // Tick, font and text all follow from whether m_value is empty, so every change of m_value has
    // to be followed by a call to this method. The fixed-width font marks a token's beginning
    // apart from the ordinary sentence.
    m_tick->setVisible(!m_value.isEmpty());
    if (m_value.isEmpty()) {
        m_status->setFont(fonts::system(11));
        //: Status of a token field before anything was pasted
        m_status->setText(tr("Nothing pasted yet"));
    } else {
        m_status->setFont(fonts::monospaced(11));
        m_status->setText(preview(m_value));
    }
}

IntegrationHowToStep::IntegrationHowToStep(
    const QString& n, const QString& text, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QColor fill = theme.accent;
    // Scales the accent's own alpha instead of replacing it: an opaque accent becomes 0.7, one at
    // 0.5 becomes 0.35.
    fill.setAlphaF(fill.alphaF() * 0.7);
    // Top alignment keeps the number beside the first line when the sentence wraps onto several.
    row->addWidget(new NumberBadge(n, fill, this), 0, Qt::AlignTop);
    QLabel* sentence = plainwidgets::textLabel(text, fonts::system(12), theme.secondary, this);
    sentence->setWordWrap(true);
    sentence->setObjectName(QStringLiteral("IntegrationHowToText"));
    row->addWidget(sentence, 1, Qt::AlignTop);
}

void logIntegrationSignIn(const QString& card, bool awaitingKeyring, bool connected, bool signInRefused)
{
    // The order of the tests decides: waiting for the keyring hides the other flags, and a refused
    // sign-in is reported only for a connected client. With connected false and signInRefused true
    // the line says "the connect box".
    const char* face = awaitingKeyring ? "waiting for the keyring"
        : !connected                   ? "the connect box"
        : signInRefused                ? "connected, sign-in refused"
                                       : "connected";
    // noquote() keeps qCDebug from putting quotation marks around the QString.
    qCDebug(lcIntegrationViews).noquote() << QStringLiteral("[%1] shows: %2").arg(card, QLatin1String(face));
}

QWidget* makeIntegrationHowTo(const QStringList& steps, const AppTheme& theme, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    // The box creates its own layout and hands it back through `column`, which the title and the
    // steps are then added to.
    QWidget* box = makeIntegrationBox(theme, &column, 14, 10, parent);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(plainwidgets::symbolLabel(QStringLiteral("info.circle"), theme.accent, 13, box));
    //: Heading of the how-to box of an integration card
    title->addWidget(plainwidgets::textLabel(QCoreApplication::translate("IntegrationCard", "How it works"),
        fonts::rounded(14, QFont::DemiBold), theme.foreground, box));
    title->addStretch(1);
    column->addLayout(title);
    // The index counts from 0 and the badges from 1, so three steps read 1, 2, 3. An empty list
    // leaves just the heading.
    for (int i = 0; i < steps.size(); ++i)
        column->addWidget(new IntegrationHowToStep(QString::number(i + 1), steps.at(i), theme, box));
    return box;
}

QWidget* makeIntegrationConnectedBadge(const AppTheme& theme, QWidget* parent, IntegrationLink link)
{
    auto* badge = new QWidget(parent);
    badge->setObjectName(QStringLiteral("IntegrationConnectedBadge"));
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Only `connected` gets the green dot. The two failing states share the red one and are told
    // apart by their text alone.
    row->addWidget(
        plainwidgets::dot(link == IntegrationLink::connected ? systemcolor::green() : systemcolor::red(), 7, badge));
    QString text;
    // There is no default branch, so a compiler that checks enum switches can point out a newly
    // added IntegrationLink value. Such a value would otherwise get a red dot with an empty text.
    switch (link) {
    case IntegrationLink::connected:
        //: Badge of an integration's account row
        text = QCoreApplication::translate("IntegrationCard", "Connected");
        break;
    case IntegrationLink::signInRefused:
        //: Badge of an integration's account row: the service refused the stored token or login
        text = QCoreApplication::translate("IntegrationCard", "Sign-in refused");
        break;
    case IntegrationLink::failed:
        //: Badge of an integration's account row: the last request to the service failed; why shows below
        text = QCoreApplication::translate("IntegrationCard", "Request failed");
        break;
    }
    row->addWidget(plainwidgets::textLabel(text, fonts::system(12, QFont::Medium), theme.secondary, badge));
    return badge;
}

QAbstractButton* makeIntegrationSignOutButton(QWidget* parent, const QString& text, const QString& name)
{
    FaceButton::Face face;
    // An empty `text` selects the translated default, and an empty `name` likewise selects the
    // default object name below. The two are independent, so a caller can replace one and keep the
    // other.
    face.text = !text.isEmpty() ? text
                                //: Button of an integration card that forgets the account
                                : QCoreApplication::translate("IntegrationCard", "Sign Out");
    face.font = fonts::rounded(13, QFont::DemiBold);
    face.foreground = systemcolor::withOpacity(systemcolor::red(), 0.85);
    face.fill = Qt::transparent;
    auto* button = new FaceButton(face, parent);
    button->setObjectName(!name.isEmpty() ? name : QStringLiteral("IntegrationSignOutButton"));
    return button;
}

QWidget* makeIntegrationErrorLine(const QString& message, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The mark is aligned to the top so that it stays at the first line of a message that wraps.
    row->addWidget(
        symbolLabel(QStringLiteral("exclamationmark.circle.fill"), systemcolor::red(), 12, line), 0, Qt::AlignTop);
    QLabel* text
        = plainwidgets::textLabel(message, fonts::system(12), systemcolor::withOpacity(systemcolor::red(), 0.85), line);
    text->setObjectName(QStringLiteral("IntegrationErrorText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return line;
}

QWidget* makeIntegrationBox(const AppTheme& theme, QVBoxLayout** column, int padding, int spacing, QWidget* parent)
{
    QWidget* box = new plainwidgets::RoundedFill(theme.card, 14, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    // `column` may be null for a caller that needs only the box; the layout belongs to the box in
    // either case.
    if (column)
        *column = layout;
    return box;
}

QVBoxLayout* makeIntegrationCardFrame(
    QWidget* card, const QString& title, const AppTheme& theme, const std::function<void()>& close)
{
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(30, 30, 30, 30);
    // No spacing is added between the parts, so each part placed below the header brings its own
    // margins.
    column->setSpacing(0);
    auto* header = new CardHeader(title, theme, card);
    header->setContentsMargins(4, 0, 4, 8);
    // With `card` as the context object the connection ends when the card is destroyed. `close` is
    // called without a check, so it must hold a callable.
    QObject::connect(header, &CardHeader::closeRequested, card, close);
    column->addWidget(header);
    return column;
}

QVBoxLayout* addIntegrationScrollColumn(QVBoxLayout* cardColumn, QWidget* card, int top, int bottom)
{
    auto* holder = new QWidget;
    auto* content = new QVBoxLayout(holder);
    content->setContentsMargins(4, top, 4, bottom);
    content->setSpacing(0);
    // The stretch of 1 gives the scroll area the height the header leaves over. Callers add their
    // sections to the returned layout, not to the card's column.
    cardColumn->addWidget(new ClearScrollArea(holder, card), 1);
    return content;
}

QLabel* makeIntegrationChip(const QString& text, const QFont& font, const QColor& textColor, const QColor& fillColor,
    int sidePadding, QWidget* parent)
{
    QLabel* label = plainwidgets::textLabel(text, font, textColor, parent);
    // The placeholders are filled by number, not by position, so %6 may stand before %5. A side
    // padding of 7 gives "padding: 2px 7px". The text colour goes through name(), which has no
    // alpha, while the fill keeps its alpha through %4.
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1, %2, %3, %4); border-radius: 8px;"
                                        " padding: 2px %6px; color: %5; }")
                             .arg(fillColor.red())
                             .arg(fillColor.green())
                             .arg(fillColor.blue())
                             .arg(fillColor.alphaF())
                             .arg(textColor.name())
                             .arg(sidePadding));
    // A row taller than the text must not stretch the capsule.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

FaceButton::Face makeIntegrationConnectFace(const AppTheme& theme, bool ready)
{
    FaceButton::Face face;
    face.font = fonts::rounded(14, QFont::DemiBold);
    face.foreground = Qt::white;
    // The fill alone tells whether the button is ready. With disabledOpacity at 1.0, a button
    // disabled during verification keeps the full accent colour instead of fading.
    face.fill = ready ? theme.accent : systemcolor::withOpacity(Qt::gray, 0.4);
    face.corner = 10;
    face.insets = QMargins(20, 9, 20, 9);
    face.disabledOpacity = 1.0;
    return face;
}

void redrawIntegrationContent(
    QWidget*& content, QVBoxLayout* holder, int spacing, const std::function<void(QVBoxLayout*)>& build)
{
    // On the first call `content` is null and there is nothing to take away.
    if (content) {
        holder->removeWidget(content);
        content->hide();
        // Detaching takes the old widgets out of the card's object tree, so a lookup by object
        // name finds only their successors. From here on no parent owns the old content, and
        // deleteLater is what frees it.
        content->setParent(nullptr);
        content->deleteLater();
    }
    // `content` is a reference to the caller's pointer, so it already names the new widget while
    // `build` runs. The widget has no parent until holder->addWidget adopts it.
    content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    build(column);
    // Added after `build`, so spare height gathers below the sections instead of spreading them
    // apart.
    column->addStretch(1);
    holder->addWidget(content);
    content->show();
}

void addIntegrationConnectIntro(
    QVBoxLayout* column, const QString& title, const QString& howTo, const AppTheme& theme, QWidget* parent)
{
    auto* intro = new QVBoxLayout;
    intro->setSpacing(6);
    intro->addWidget(plainwidgets::textLabel(title, fonts::rounded(15, QFont::DemiBold), theme.foreground, parent));
    intro->addWidget(plainwidgets::wrappedLabel(howTo, fonts::system(12), theme.secondary, parent));
    column->addLayout(intro);
}

QAbstractButton* addIntegrationConnectRow(QVBoxLayout* column, const QString& prefix, bool ready, bool verifying,
    const QString& connectText, const QString& verifyingText, const AppTheme& theme, QWidget* parent)
{
    FaceButton::Face face = makeIntegrationConnectFace(theme, ready);
    face.text = verifying ? verifyingText : connectText;
    auto* button = new FaceButton(face, parent);
    button->setObjectName(prefix + QStringLiteral("ConnectButton"));
    // Three states result: not ready is grey and disabled, ready is accented and enabled, and
    // ready while verifying is accented but disabled, which prevents a second click from starting
    // another check.
    button->setEnabled(ready && !verifying);
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    if (verifying)
        row->addWidget(plainwidgets::spinner(prefix + QStringLiteral("VerifySpinner"), parent, busyBarWidth));
    row->addStretch(1);
    column->addLayout(row);
    return button;
}

QWidget* makeIntegrationAccountRow(const QString& symbol, const QColor& tint, const QString& name,
    const QString& nameObjectName, const QString& detail, const AppTheme& theme, QWidget* parent, IntegrationLink link,
    qreal tileOpacity)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(new plainwidgets::SymbolTile(symbol, tint, tileOpacity, holder));
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    // The badge keeps its one line; the name and the detail wrap in what is
    // left (a long translation, a long account name) rather than push the
    // row past the card.
    QLabel* nameLabel = plainwidgets::wrappedLabel(name, fonts::rounded(15, QFont::DemiBold), theme.foreground, holder);
    nameLabel->setObjectName(nameObjectName);
    names->addWidget(nameLabel);
    names->addWidget(plainwidgets::wrappedLabel(detail, fonts::system(12), theme.secondary, holder));
    // The stretch goes to the names, so they take the width that the tile and the badge leave.
    row->addLayout(names, 1);
    row->addWidget(makeIntegrationConnectedBadge(theme, holder, link));
    return holder;
}

QAbstractButton* addIntegrationSignOutRow(
    QVBoxLayout* column, QWidget* parent, const QString& text, const QString& name)
{
    QAbstractButton* button = makeIntegrationSignOutButton(parent, text, name);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 0, 12);
    // Equal stretches on both sides of the button keep it centred at any card width.
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
    return button;
}

QWidget* makeIntegrationListHeader(const QString& title, bool busy, const QString& spinnerName,
    const QString& refreshName, const QString& refreshTip, QAbstractButton** refresh, const AppTheme& theme,
    QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* header = new QHBoxLayout(holder);
    header->setContentsMargins(16, 14, 16, 10);
    header->addWidget(plainwidgets::textLabel(title, fonts::rounded(15, QFont::DemiBold), theme.foreground, holder));
    header->addStretch(1);
    *refresh = nullptr;
    // `*refresh` was set to null just before, and this early return leaves it so: callers must
    // test it before connecting. `refresh` itself is written without a check and must not be null.
    // While busy there is no button, so a second refresh cannot be requested from here.
    if (busy) {
        header->addWidget(plainwidgets::spinner(spinnerName, holder, busyBarWidth));
        return holder;
    }
    FaceButton* button = makeIntegrationSymbolButton(QStringLiteral("arrow.clockwise"), 12, theme.accent, holder);
    button->setObjectName(refreshName);
    button->setToolTip(refreshTip);
    header->addWidget(button);
    *refresh = button;
    return holder;
}

QWidget* makeIntegrationListError(const QString& message, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QVBoxLayout(holder);
    // No top margin, because the list header above already ends with 10 of its own; the empty line
    // below follows the same pattern.
    row->setContentsMargins(16, 0, 16, 10);
    row->addWidget(makeIntegrationErrorLine(message, holder));
    return holder;
}

QLabel* makeIntegrationListEmpty(const QString& text, const QString& name, const AppTheme& theme, QWidget* parent)
{
    QLabel* empty = plainwidgets::textLabel(text, fonts::system(13), theme.secondary, parent);
    empty->setObjectName(name);
    empty->setContentsMargins(16, 0, 16, 14);
    return empty;
}

QAbstractButton* addIntegrationFilterHead(QVBoxLayout* box, const QString& prefix, const QString& text,
    const QString& countText, bool open, const AppTheme& theme, QWidget* parent, int chipPadding,
    Qt::Alignment chipAlignment)
{
    // Names the widget that `box` is installed on. A layout not yet attached to a widget has no
    // parent widget, and then the name is skipped.
    if (QWidget* boxWidget = box->parentWidget())
        boxWidget->setObjectName(prefix + QStringLiteral("FilterBox"));
    // The whole row is the button: a click on the chevron or the space between opens the list too.
    auto* button = new FilterHeadButton(parent);
    button->setObjectName(prefix + QStringLiteral("FilterButton"));
    // The button paints nothing, so this text is never drawn by it; it serves code that reads
    // text(), while the visible title is the label below. Screen readers get the accessible name.
    button->setText(text);
    button->setAccessibleName(text);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(6);
    QLabel* title = plainwidgets::textLabel(text, fonts::rounded(14, QFont::DemiBold), theme.foreground, button);
    // Labels lie on top of the button, so without this attribute they would be the target of the
    // mouse events. Title, chip and chevron each need it for the whole row to react as one.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    if (!countText.isEmpty()) {
        QLabel* chip = makeIntegrationChip(
            countText, fonts::rounded(11, QFont::Medium), Qt::white, theme.accent, chipPadding, button);
        chip->setObjectName(prefix + QStringLiteral("FilterCount"));
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The default alignment is an empty flag set, which counts as false here and becomes
        // AlignVCenter.
        row->addWidget(chip, 0, chipAlignment ? chipAlignment : Qt::AlignVCenter);
    }
    row->addStretch(1);
    QLabel* chevron = plainwidgets::symbolLabel(
        open ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), theme.secondary, 11, button);
    chevron->setObjectName(prefix + QStringLiteral("FilterChevron"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    box->addWidget(button);
    return button;
}

QLineEdit* makeIntegrationTextField(const QString& name, const QString& placeholder, const QString& value,
    const QFont& font, const AppTheme& theme, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    // The fill is the theme's text colour at 7 percent, so it follows the theme without a colour
    // of its own.
    const QColor fill = systemcolor::withOpacity(theme.foreground, 0.07);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: rgba(%1, %2, %3, %4); color: %5; border: none; border-radius: 8px;"
                       " padding: 8px 10px; }")
            .arg(fill.red())
            .arg(fill.green())
            .arg(fill.blue())
            .arg(fill.alphaF())
            .arg(theme.foreground.name()));
    field->setFont(font);
    // Set before the caller has the field to connect to, so filling in the stored value does not
    // look like typing to its handlers.
    field->setText(value);
    return field;
}

// There is no text to explain the symbol, so a caller should add a tooltip, as
// makeIntegrationListHeader does for its refresh button.
FaceButton* makeIntegrationSymbolButton(const QString& symbol, int size, const QColor& color, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = size;
    face.foreground = color;
    face.fill = Qt::transparent;
    return new FaceButton(face, parent);
}

void revealIntegrationWidget(QWidget* widget)
{
    // isVisible() is also false when an ancestor is hidden, so a card that is not open is left
    // unscrolled.
    if (!widget || !widget->isVisible())
        return;
    QScrollArea* area = nullptr;
    // Climbs from the parent upwards and stops at the nearest enclosing scroll area; a widget
    // outside any scroll area ends the search with null.
    for (QWidget* w = widget->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area || !area->widget())
        return;
    // The content was just drawn anew: size it as the area will, so the places are final.
    QWidget* content = area->widget();
    // Applies pending layout changes now. Without this, mapTo below could report the positions
    // from before the redraw.
    if (QLayout* layout = content->layout())
        layout->activate();
    const int width = area->viewport()->width();
    // Wrapped labels grow taller as the width shrinks, so the height is asked for at the
    // viewport's width where the layout supports that. In a 400 high viewport, content needing 900
    // is sized to 900 and content needing 300 to the full 400.
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    content->resize(width, std::max(height, area->viewport()->height()));
    // Not ensureWidgetVisible: a box taller than the view would be centred, its head out of sight.
    QScrollBar* bar = area->verticalScrollBar();
    // Measured in the content's coordinates, the same scale as the scroll bar's value, so the two
    // can be compared directly.
    const int top = widget->mapTo(content, QPoint(0, 0)).y();
    const int bottom = top + widget->height();
    const int view = area->viewport()->height();
    int value = bar->value();
    // Scrolls down just far enough to show the bottom, but never past the top. With a view of 400
    // at value 0, a widget from 350 to 600 gives min(350, 200) = 200; one from 300 to 800 is
    // taller than the view and gives min(300, 400) = 300, its head at the upper edge.
    if (bottom > value + view)
        value = std::min(top, bottom - view);
    // Covers a widget that starts above the view: at value 500 a top of 120 scrolls back to 120. A
    // widget already in full view passes both tests and nothing moves.
    if (top < value)
        value = top;
    // The bar clamps the value to its range, so no bounds check is needed here.
    bar->setValue(value);
}

QCheckBox* addIntegrationFilterToggle(QVBoxLayout* box, const QString& text, const QString& name, const QString& id,
    bool checked, const AppTheme& theme, QWidget* parent)
{
    // The divider comes before the row, so the first row is also set off from the filter head and
    // no line trails after the last.
    box->addWidget(plainwidgets::divider(theme, 12, parent));
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 8, 16, 8);
    auto* toggle = new QCheckBox(text, holder);
    toggle->setObjectName(name);
    // Lets one handler serve many rows: it can read the "id" property of the check box instead of
    // relying on the displayed text.
    toggle->setProperty("id", id);
    toggle->setFont(fonts::rounded(13));
    // The state is set before the caller can connect, so drawing an already chosen filter does not
    // trigger its handler.
    toggle->setChecked(checked);
    row->addWidget(toggle);
    box->addWidget(holder);
    return toggle;
}
