#include "drawer/FooterBar.h"

#include "drawer/BarButton.h"
#include "drawer/DrawerSymbols.h"
#include "drawer/RowParts.h"
#include "platform/Defaults.h"
#include "ui/AppWindowMode.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor alpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// A row of controls on a faint rounded plate.
class ButtonGroup : public QWidget {
public:
    ButtonGroup(const QColor& plate, QWidget* parent)
        : QWidget(parent)
        , m_plate(plate)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        row->setSpacing(2);
    }
    QHBoxLayout* row() const { return static_cast<QHBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_plate);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    QColor m_plate;
};

} // namespace

QUrl FooterBarSection::webSiteUrl() { return QUrl(QStringLiteral("https://quorent.app/")); }

QString FooterBarSection::webSiteDomain() { return webSiteUrl().host(); }

FooterBarSection::FooterBarSection(const AppTheme& theme, Defaults& defaults, AppWindowMode& windowMode,
    UsageRecorder recordUsage, Callbacks callbacks, const State& state, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_defaults(defaults)
    , m_windowMode(&windowMode)
    , m_recordUsage(std::move(recordUsage))
    , m_callbacks(std::move(callbacks))
    , m_state(state)
    , m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    registerDrawerSymbols();
    setObjectName(QStringLiteral("FooterBarSection"));
    auto* column = new QVBoxLayout(this);
    // The hairline above the row is painted; the row sits under it.
    column->setContentsMargins(14, 10, 14, 10);
    auto* layers = new QGridLayout;
    layers->setContentsMargins(0, 0, 0, 0);
    column->addLayout(layers);

    PillLook productLook;
    //: Product name in the drawer's bottom bar; a click opens the product's web site
    productLook.text = tr("Quorent");
    productLook.font = fonts::rounded(13, QFont::Bold);
    productLook.textColor = theme.accent;
    productLook.fill = alpha(theme.foreground, 0.05);
    productLook.radius = 10;
    productLook.padding = QMargins(12, 8, 12, 8);
    m_product = new Pill(productLook, this);
    //: Hint of the product-name button. The placeholder is the web site's domain name.
    m_product->setToolTip(tr("Open %1").arg(webSiteDomain()));
    connect(m_product, &QAbstractButton::clicked, this, &FooterBarSection::openWebSite);
    layers->addWidget(m_product, 0, 0, Qt::AlignCenter);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    layers->addLayout(row, 0, 0);

    auto* views = new ButtonGroup(alpha(theme.foreground, 0.05), this);
    const auto segment = [this, views](const QString& title) {
        PillLook look;
        look.text = title;
        look.font = fonts::rounded(13, QFont::DemiBold);
        look.radius = 9;
        look.padding = QMargins(14, 0, 14, 0);
        auto* pill = new Pill(look, views);
        pill->setFixedHeight(32);
        views->row()->addWidget(pill);
        return pill;
    };
    //: Bottom bar segment that shows the day's tasks
    m_tasks = segment(tr("Tasks"));
    connect(m_tasks, &QAbstractButton::clicked, this, [this] {
        record(QStringLiteral("view_opened"), { { QStringLiteral("view"), QStringLiteral("tasks") } });
        if (m_callbacks.onTasksMode)
            m_callbacks.onTasksMode();
    });
    //: Bottom bar segment that shows the schedule
    m_schedule = segment(tr("Schedule"));
    connect(m_schedule, &QAbstractButton::clicked, this, [this] {
        record(QStringLiteral("view_opened"), { { QStringLiteral("view"), QStringLiteral("schedule") } });
        if (m_callbacks.onScheduleMode)
            m_callbacks.onScheduleMode();
    });

    m_more = new QToolButton(views);
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                         "QToolButton::menu-indicator { image: none; width: 0; }"));
    m_more->setIcon(Symbols::icon(QStringLiteral("ellipsis"), theme.secondary, 16));
    m_more->setIconSize(QSize(16, 16));
    m_more->setFixedSize(34, 32);
    //: Bottom bar menu with the other views
    m_more->setToolTip(tr("More views"));
    m_more->setAccessibleName(m_more->toolTip());
    auto* menu = new QMenu(m_more);
    const auto item = [this, menu](const QString& symbol, const QString& title,
                          std::function<void()> FooterBarSection::Callbacks::*which) {
        QAction* action = menu->addAction(Symbols::icon(symbol, m_theme.foreground, 16), title);
        connect(action, &QAction::triggered, this, [this, which] {
            if (const auto& callback = m_callbacks.*which)
                callback();
        });
    };
    //: "More views" menu item that opens the analytics
    item(QStringLiteral("chart.bar.fill"), tr("Analytics"), &Callbacks::onAnalyticsTap);
    //: "More views" menu item that opens the logbook of completed work
    item(QStringLiteral("clock.arrow.circlepath"), tr("History"), &Callbacks::onHistoryTap);
    //: "More views" menu item that opens the to-do lists
    item(QStringLiteral("checkmark.circle"), tr("Todos"), &Callbacks::onTodosTap);
    m_more->setMenu(menu);
    views->row()->addWidget(m_more);
    row->addWidget(views);
    row->addStretch(1);

    auto* tools = new ButtonGroup(alpha(theme.foreground, 0.05), this);
    const auto button = [this, tools](std::function<void()> action) {
        BarButton::Look look;
        look.hoverFill = alpha(m_theme.foreground, 0.1);
        look.idleFill = Qt::transparent;
        auto* b = new BarButton(look, QString(), HintEdge::top, m_defaults, tools);
        connect(b, &QAbstractButton::clicked, this, std::move(action));
        tools->row()->addWidget(b);
        return b;
    };
    if (m_state.showsTaskListTools) {
        m_grid = button([this] {
            if (m_callbacks.onGridToggle)
                m_callbacks.onGridToggle();
        });
        m_edit = button([this] {
            if (m_callbacks.onEditToggle)
                m_callbacks.onEditToggle();
        });
    }
    m_detach = button([this] { toggleWindowMode(); });
    m_plus = button([this] {
        if (m_callbacks.onPlus)
            m_callbacks.onPlus();
    });
    m_settings = button([this] {
        if (m_callbacks.onSettingsTap)
            m_callbacks.onSettingsTap();
    });
    row->addWidget(tools);

    connect(&windowMode, &AppWindowMode::presentationChanged, this, &FooterBarSection::refresh);
    refresh();
}

QList<BarButton*> FooterBarSection::toolButtons() const
{
    QList<BarButton*> buttons;
    for (BarButton* b : { m_grid, m_edit, m_detach, m_plus, m_settings })
        if (b)
            buttons << b;
    return buttons;
}

void FooterBarSection::setState(const State& state)
{
    // Whether the task-list tools exist is fixed when the bar is built.
    m_state.isScheduleActive = state.isScheduleActive;
    m_state.isGridActive = state.isGridActive;
    m_state.isEditMode = state.isEditMode;
    refresh();
}

void FooterBarSection::refresh()
{
    const auto paintSegment = [this](Pill* pill, bool selected) {
        PillLook look = pill->look();
        look.textColor = selected ? QColor(Qt::white) : m_theme.secondary;
        look.fill = selected ? m_theme.accent : QColor();
        pill->setLook(look);
    };
    paintSegment(m_tasks, !m_state.isScheduleActive);
    paintSegment(m_schedule, m_state.isScheduleActive);

    const auto setButton = [](BarButton* b, const QString& symbol, const QColor& color, const QString& hint) {
        BarButton::Look look = b->look();
        look.symbol = symbol;
        look.color = color;
        b->setLook(look);
        b->setHint(hint);
    };
    const QColor dimmed = alpha(m_theme.secondary, 0.7);
    if (m_grid)
        setButton(m_grid, m_state.isGridActive ? QStringLiteral("rectangle.split.2x1") : QStringLiteral("list.bullet"),
            m_state.isGridActive ? m_theme.accent : dimmed,
            //: Bottom bar button hint: shows the day as a list again
            m_state.isGridActive ? tr("List View")
                                 //: Bottom bar button hint: shows the day as an hour grid
                                 : tr("Grid View"));
    if (m_edit)
        setButton(m_edit,
            m_state.isEditMode ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark.circle"),
            m_state.isEditMode ? m_theme.accent : dimmed,
            //: Bottom bar button hint: leaves edit mode
            m_state.isEditMode ? tr("Done")
                               //: Bottom bar button hint: enters edit mode to select several blocks
                               : tr("Select Tasks"));
    const bool detached = m_windowMode && m_windowMode->presentation() == DrawerPresentation::window;
    setButton(m_detach, detached ? QStringLiteral("menubar.arrow.up.rectangle") : QStringLiteral("macwindow"),
        m_theme.accent,
        //: Bottom bar button hint: puts the detached window back as the drawer at the screen edge, opened from the tray
        detached ? tr("Dock to Tray")
                 //: Bottom bar button hint: turns the drawer into an ordinary window
                 : tr("Detach Window"));
    //: Bottom bar button hint: opens the editor for a new task
    setButton(m_plus, QStringLiteral("square.and.pencil"), m_theme.accent, tr("New Task"));
    //: Bottom bar button hint: opens the settings
    setButton(m_settings, QStringLiteral("gearshape"), m_theme.accent, tr("Settings"));
}

void FooterBarSection::toggleWindowMode()
{
    if (!m_windowMode)
        return;
    const bool detached = m_windowMode->presentation() == DrawerPresentation::window;
    // The mode being switched to.
    record(QStringLiteral("window_mode_toggled"),
        { { QStringLiteral("to"), detached ? QStringLiteral("panel") : QStringLiteral("window") } });
    m_windowMode->toggle();
}

void FooterBarSection::openWebSite()
{
    const QUrl url = webSiteUrl();
    if (!url.isValid() || m_openUrl == nullptr)
        return;
    m_openUrl(url);
}

void FooterBarSection::record(const QString& name, const QMap<QString, QString>& properties)
{
    if (m_recordUsage)
        m_recordUsage(name, properties);
}

void FooterBarSection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, width(), 0.5), alpha(m_theme.secondary, 0.1));
}
