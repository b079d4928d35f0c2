#include "settings/PositionedColorWell.h"

#include "settings/panel/AppearanceSettings.h"
#include "ui/OwnedDialogs.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// What the open colour dialog writes to; independent of any well.
struct PanelSession {
    QString id;
    std::function<void(const QColor&)> write;
};

PanelSession& session()
{
    static PanelSession s;
    return s;
}

// Every well alive, so a pick shows in whichever well is on the session's binding now.
QList<QPointer<PositionedColorWell>>& wells()
{
    static QList<QPointer<PositionedColorWell>> list;
    return list;
}

} // namespace

void PositionedColorWell::bindSession(const Binding& binding)
{
    const QString id = binding.id;
    session().id = id;
    session().write = [id, write = binding.write](const QColor& color) {
        if (write)
            write(color);
        for (const QPointer<PositionedColorWell>& well : std::as_const(wells())) {
            if (well && well->m_binding.id == id) {
                well->m_color = color;
                well->update();
            }
        }
    };
}

PositionedColorWell::PositionedColorWell(Binding binding, QWidget* parent)
    : QAbstractButton(parent)
    , m_binding(std::move(binding))
{
    setObjectName(QStringLiteral("PositionedColorWell"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 28);
    wells().removeAll(nullptr);
    wells().append(this);
    // A well made while the dialog is open on its binding takes the session
    // over, so picks go through the binding of the view on screen now.
    if (isActive())
        bindSession(m_binding);
    updateFromBinding();
    connect(this, &QAbstractButton::clicked, this, &PositionedColorWell::activate);
}

QColorDialog* PositionedColorWell::colorPanel()
{
    static QPointer<QColorDialog> panel;
    if (!panel) {
        panel = new QColorDialog;
        panel->setObjectName(QStringLiteral("ColorPanel"));
        // Like a colour panel: each pick applies at once, nothing to confirm.
        panel->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(panel, &QColorDialog::currentColorChanged, panel, [](const QColor& color) {
            if (session().write && color.isValid())
                session().write(color);
        });
    }
    return panel;
}

bool PositionedColorWell::isActive() const
{
    return !m_binding.id.isEmpty() && session().id == m_binding.id && colorPanel()->isVisible();
}

void PositionedColorWell::updateFromBinding()
{
    if (isActive() && m_color.isValid())
        return;
    const QColor color = m_binding.read ? m_binding.read() : QColor();
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void PositionedColorWell::activate()
{
    QColorDialog* panel = colorPanel();
    bindSession(m_binding);
    {
        // Showing the well's colour is no pick.
        const QSignalBlocker quiet(panel);
        panel->setCurrentColor(m_color);
    }
    // The panel is no window's own (it outlives the views); beside the
    // docked drawer it must still not open under it.
    owneddialogs::stayOnTopWith(panel, window());
    panel->show();
    panel->raise();
    panel->activateWindow();
    // After the window system has shown and placed the dialog.
    QTimer::singleShot(0, this, &PositionedColorWell::placePanel);
}

void PositionedColorWell::placePanel()
{
    QColorDialog* panel = colorPanel();
    if (!panel->isVisible() || !window())
        return;
    const QRect frame = window()->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window()->screen();
    const QRect workArea = screen ? screen->availableGeometry() : frame;
    panel->move(appearance::colorPanelPosition(frame, panel->frameGeometry().size(), workArea));
}

void PositionedColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(outer, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color.isValid() ? m_color : QColor(Qt::white));
    painter.drawRoundedRect(outer.adjusted(4, 4, -4, -4), 3, 3);
}
