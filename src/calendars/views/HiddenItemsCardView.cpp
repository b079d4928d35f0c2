#include "calendars/views/HiddenItemsCardView.h"

#include "calendars/hidden/EventRowText.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QColor faded(QColor color, qreal opacity) { return systemcolor::withOpacity(std::move(color), opacity); }

// The icon tile of a row: a soft rounded square with the entry's glyph.
class IconTile : public QWidget {
public:
    IconTile(const QString& symbol, const AppTheme& theme, QWidget* parent)
        : QWidget(parent)
        , m_symbol(symbol)
        , m_theme(theme)
    {
        setObjectName(symbol);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(faded(m_theme.foreground, 0.08));
        p.drawRoundedRect(QRectF(rect()), 9, 9);
        p.drawPixmap(
            QRectF(10.5, 10.5, 15, 15), Symbols::pixmap(m_symbol, faded(m_theme.foreground, 0.7), 15), QRectF());
    }

private:
    QString m_symbol;
    AppTheme m_theme;
};

QWidget* makeRow(const HiddenItem& item, const AppTheme& theme, HiddenEventsStore* store, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("HiddenItemRow"));
    row->setProperty("itemID", item.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(14);
    const bool todo = item.id.startsWith(QStringLiteral("todo-"));
    line->addWidget(new IconTile(todo ? QStringLiteral("note.text") : QStringLiteral("calendar"), theme, row));

    const HiddenItem shown = eventrow::shownItem(item);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // A long name is cut to one line.
    auto* name = new ClampedTextLabel(
        shown.name, fonts::rounded(14, QFont::DemiBold), theme.foreground, 1, Qt::AlignLeft | Qt::AlignVCenter, row);
    name->setObjectName(QStringLiteral("HiddenItemName"));
    texts->addWidget(name);
    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    if (!shown.source.isEmpty())
        second->addWidget(plainwidgets::textLabel(shown.source, fonts::rounded(11, QFont::Medium), theme.accent, row));
    if (!shown.subtitle.isEmpty()) {
        if (!shown.source.isEmpty())
            second->addWidget(
                plainwidgets::textLabel(QStringLiteral("·"), fonts::system(11), faded(theme.secondary, 0.5), row));
        auto* subtitle
            = plainwidgets::textLabel(shown.subtitle, fonts::rounded(11, QFont::Medium), theme.secondary, row);
        second->addWidget(subtitle);
    }
    second->addStretch(1);
    texts->addLayout(second);
    line->addLayout(texts, 1);

    FaceButton::Face face;
    face.symbol = QStringLiteral("eye");
    face.symbolSize = 11;
    //: Button of a hidden item that shows it on the timeline again
    face.text = HiddenItemsCardView::tr("Unhide");
    face.font = fonts::rounded(12, QFont::DemiBold);
    face.foreground = theme.accent;
    face.fill = faded(theme.accent, 0.12);
    face.corner = 12;
    face.insets = QMargins(10, 5, 10, 5);
    face.spacing = 4;
    auto* unhide = new FaceButton(face, row);
    unhide->setObjectName(QStringLiteral("UnhideButton"));
    unhide->setCursor(Qt::PointingHandCursor);
    QPointer<HiddenEventsStore> target(store);
    const QString id = item.id;
    QObject::connect(unhide, &FaceButton::clicked, row, [target, id] {
        if (target)
            target->unhide(id);
    });
    line->addWidget(unhide, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

HiddenItemsCardView::HiddenItemsCardView(std::function<void(bool)> setShowing, int cardWidth, int cardHeight,
    const AppTheme& theme, HiddenEventsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_setShowing(std::move(setShowing))
    , m_theme(theme)
    , m_store(&store)
{
    setObjectName(QStringLiteral("HiddenItemsCardView"));
    // As tall as the panel makes it, whenever the window changes.
    setFixedWidth(cardWidth);
    resize(cardWidth, cardHeight);

    // The side margins of every card: header and list 34 in from the edge.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 16, 30, 0);
    column->setSpacing(0);

    // Header: back, title, Unhide All (while anything is hidden), close.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 4, 12);
    // Its own spacing: the column's none would put Unhide All against the close button.
    header->setSpacing(8);
    FaceButton::Face back;
    back.symbol = QStringLiteral("chevron.left");
    back.symbolSize = 18;
    back.foreground = theme.accent;
    back.fill = Qt::transparent;
    back.insets = QMargins(7, 6, 7, 6);
    m_back = new FaceButton(back, this);
    m_back->setObjectName(QStringLiteral("HiddenItemsBack"));
    //: Tooltip of the back button of a settings card
    m_back->setToolTip(tr("Back"));
    header->addWidget(m_back);
    // A title longer than its room wraps rather than run under the buttons.
    //: Title of the settings card listing hidden calendar events and Notion to-dos
    QLabel* title
        = plainwidgets::wrappedLabel(tr("Hidden Items"), fonts::rounded(25, QFont::Bold), theme.foreground, this);
    title->setObjectName(QStringLiteral("HiddenItemsTitle"));
    header->addWidget(title, 1);
    FaceButton::Face all;
    //: Button that shows every hidden item on the timeline again
    all.text = tr("Unhide All");
    all.font = fonts::rounded(13, QFont::DemiBold);
    all.foreground = faded(systemcolor::red(), 0.8);
    all.fill = Qt::transparent;
    m_unhideAll = new FaceButton(all, this);
    m_unhideAll->setObjectName(QStringLiteral("UnhideAllButton"));
    m_unhideAll->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_unhideAll);
    FaceButton::Face close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 15;
    close.foreground = faded(theme.foreground, 0.7);
    close.fill = faded(theme.foreground, 0.08);
    close.circle = true;
    close.insets = QMargins(8, 8, 8, 8);
    m_close = new FaceButton(close, this);
    m_close->setObjectName(QStringLiteral("HiddenItemsClose"));
    //: Tooltip of the close button of a settings card
    m_close->setToolTip(tr("Close"));
    header->addWidget(m_close);
    column->addLayout(header);

    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_setShowing)
            m_setShowing(false);
    });
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_setShowing)
            m_setShowing(false);
    });
    connect(m_unhideAll, &QAbstractButton::clicked, this, [this] {
        if (m_store)
            m_store->unhideAll();
    });

    m_stack = new QStackedLayout;
    column->addLayout(m_stack, 1);

    // The empty state: how to hide something.
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("HiddenItemsEmpty"));
    auto* empty = new QVBoxLayout(m_empty);
    empty->setSpacing(16);
    empty->addStretch(1);
    auto* eye = new QLabel(m_empty);
    eye->setPixmap(Symbols::pixmap(QStringLiteral("eye.fill"), faded(theme.secondary, 0.4), 40));
    eye->setFixedSize(40, 40);
    eye->setScaledContents(true);
    empty->addWidget(eye, 0, Qt::AlignHCenter);
    //: Empty state of the Hidden Items card
    empty->addWidget(
        plainwidgets::textLabel(tr("Nothing hidden"), fonts::rounded(17, QFont::DemiBold), theme.secondary, m_empty), 0,
        Qt::AlignHCenter);
    // Narrower than the card, centred: as tall as its lines at that width.
    auto* how = plainwidgets::wrappedLabel(
        //: Explanation in the empty Hidden Items card
        tr("Hover over a calendar event or Notion item and click Hide to remove it from your timeline."),
        fonts::system(13), faded(theme.secondary, 0.7), m_empty);
    how->setObjectName(QStringLiteral("HiddenItemsHowTo"));
    how->setAlignment(Qt::AlignHCenter);
    how->setFixedWidth(std::min(300, cardWidth - 64));
    empty->addWidget(how, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    m_stack->addWidget(m_empty);

    // The list: one card of rows with dividers between them.
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(4, 0, 4, 12);
    // The list's rounded card.
    QWidget* card = new plainwidgets::RoundedFill(theme.card, 14, body);
    m_list = new QVBoxLayout(card);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    bodyColumn->addWidget(card);
    bodyColumn->addStretch(1);
    m_listPage = new ClearScrollArea(body, this);
    m_stack->addWidget(m_listPage);

    connect(&store, &HiddenEventsStore::itemsChanged, this, &HiddenItemsCardView::refresh);
    refresh();
}

bool HiddenItemsCardView::showsEmptyState() const { return m_stack->currentWidget() == m_empty; }

void HiddenItemsCardView::refresh()
{
    // Later: the click that unhid a row is still being delivered to it.
    for (QLayoutItem* item = m_list->takeAt(0); item; item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    const QList<HiddenItem> items = m_store ? m_store->items() : QList<HiddenItem>();
    QWidget* card = m_list->parentWidget();
    for (const HiddenItem& item : items) {
        if (!m_rows.isEmpty()) {
            auto* divider = new QWidget(card);
            auto* pad = new QHBoxLayout(divider);
            pad->setContentsMargins(16, 0, 16, 0);
            pad->addWidget(new HairlineDivider(faded(m_theme.secondary, 0.25), divider));
            m_list->addWidget(divider);
        }
        QWidget* row = makeRow(item, m_theme, m_store, card);
        m_rows << row;
        m_list->addWidget(row);
    }
    m_unhideAll->setVisible(!items.isEmpty());
    m_stack->setCurrentWidget(items.isEmpty() ? m_empty : m_listPage);
}

void HiddenItemsCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_theme.background);
}
