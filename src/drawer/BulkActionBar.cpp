#include "drawer/BulkActionBar.h"

#include "drawer/RowParts.h"
#include "drawer/TaskSelection.h"
#include "ui/Fonts.h"
#include "ui/ThemeSurfaces.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The card sits 6 points inside the bar on either side.
constexpr int outerInset = 6;
} // namespace

BulkActionBar::BulkActionBar(TaskSelection& selection, const AppTheme& theme, const QList<ShiftOption>& shiftOptions,
    Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_selection(selection)
    , m_theme(theme)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("BulkActionBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(outerInset + 16, 12, outerInset + 16, 12);
    column->setSpacing(10);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    PillLook selectLook;
    selectLook.font = fonts::rounded(13, QFont::DemiBold);
    selectLook.textColor = theme.accent;
    m_select = new Pill(selectLook, this);
    connect(m_select, &QAbstractButton::clicked, this, &BulkActionBar::toggleSelectAll);
    actions->addWidget(m_select);
    actions->addStretch(1);

    const auto pill = [this](const QString& symbol, const QString& text, const QColor& tint) {
        PillLook look;
        look.symbol = symbol;
        look.symbolSize = 13;
        look.spacing = 5;
        look.text = text;
        look.font = fonts::rounded(13, QFont::DemiBold);
        look.textColor = tint;
        look.fill = systemcolor::withOpacity(tint, 0.12);
        look.radius = 9;
        look.padding = QMargins(10, 6, 10, 6);
        return new Pill(look, this);
    };
    //: Edit-mode bar: completes every selected block
    m_complete = pill(QStringLiteral("checkmark.circle.fill"), tr("Complete"), systemcolor::green());
    connect(m_complete, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onComplete)
            m_callbacks.onComplete();
    });
    //: Edit-mode bar: deletes every selected block
    m_delete = pill(QStringLiteral("trash"), tr("Delete"), systemcolor::red());
    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onDelete)
            m_callbacks.onDelete();
    });
    actions->addWidget(m_complete);
    actions->addWidget(m_delete);

    PillLook doneLook;
    //: Edit-mode bar: leaves edit mode
    doneLook.text = tr("Done");
    doneLook.font = fonts::rounded(13, QFont::Bold);
    doneLook.textColor = Qt::white;
    doneLook.fill = theme.accent;
    doneLook.radius = 9;
    doneLook.padding = QMargins(14, 6, 14, 6);
    m_done = new Pill(doneLook, this);
    connect(m_done, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onDone)
            m_callbacks.onDone();
    });
    actions->addWidget(m_done);
    column->addLayout(actions);

    m_delayRow = new QWidget(this);
    auto* delays = new QHBoxLayout(m_delayRow);
    delays->setContentsMargins(0, 0, 0, 0);
    delays->setSpacing(8);
    //: Edit-mode bar: label before the chips that move the selected blocks later
    delays->addWidget(makeTextLabel(tr("Delay by:"), fonts::rounded(12, QFont::Medium), theme.secondary, m_delayRow));
    for (const ShiftOption& option : shiftOptions) {
        PillLook look;
        // Resolved for the locale by the drawer already.
        look.text = option.label;
        look.font = fonts::rounded(13, QFont::DemiBold);
        look.textColor = theme.foreground;
        // A card on the bar's own card: a faint lift keeps it visible.
        look.fill = systemcolor::withOpacity(theme.foreground, 0.08);
        look.radius = 8;
        look.padding = QMargins(10, 6, 10, 6);
        auto* chip = new Pill(look, m_delayRow);
        const int minutes = option.mins;
        connect(chip, &QAbstractButton::clicked, this, [this, minutes] {
            if (m_callbacks.onShift)
                m_callbacks.onShift(minutes);
        });
        m_chips << chip;
        delays->addWidget(chip);
    }
    delays->addStretch(1);
    column->addWidget(m_delayRow);

    connect(&m_selection, &TaskSelection::changed, this, &BulkActionBar::refresh);
    refresh();
}

void BulkActionBar::setAllTaskIDs(const QList<QUuid>& ids) { m_allTaskIDs = ids; }

QSet<QUuid> BulkActionBar::toggledSelection(const QList<QUuid>& allTaskIDs, const QSet<QUuid>& selected)
{
    if (selected.size() == allTaskIDs.size())
        return {};
    return QSet<QUuid>(allTaskIDs.cbegin(), allTaskIDs.cend());
}

void BulkActionBar::toggleSelectAll() { m_selection.setIds(toggledSelection(m_allTaskIDs, m_selection.ids())); }

QString BulkActionBar::selectButtonText() const
{
    const int count = int(m_selection.ids().size());
    if (count == 0)
        //: Edit-mode bar: selects every block the pane shows
        return tr("Select All");
    //: Edit-mode bar: how many blocks are selected
    return tr("%n selected", nullptr, count);
}

bool BulkActionBar::showsSelectionActions() const { return !m_selection.ids().isEmpty(); }

void BulkActionBar::refresh()
{
    PillLook look = m_select->look();
    look.text = selectButtonText();
    m_select->setLook(look);
    const bool any = showsSelectionActions();
    m_complete->setVisible(any);
    m_delete->setVisible(any);
    m_delayRow->setVisible(any);
}

void BulkActionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(p, QRectF(contentsRect()).adjusted(outerInset, 0, -outerInset, 0), 18, m_theme);
}
