#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>

class QColorDialog;

// A colour well bound to a colour value: a click opens the app's one colour
// dialog beside the well's window, and every colour picked there is written
// through the binding at once. The dialog outlives the well: when the view
// around the well is rebuilt while the user picks (a theme change does
// that), the picks keep reaching the binding, and a new well on the same
// binding counts as the active one.
class PositionedColorWell : public QAbstractButton {
    Q_OBJECT
public:
    struct Binding {
        // Identifies what the well edits; wells with the same id share a session.
        QString id;
        std::function<QColor()> read;
        std::function<void(const QColor&)> write;
    };

    explicit PositionedColorWell(Binding binding, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // True while the colour dialog is open on this well's binding.
    bool isActive() const;
    // Takes the bound colour again, unless the user is picking one right now.
    void updateFromBinding();

    // Opens the colour dialog on this well and places it beside the window,
    // inside the work area of the window's screen.
    void activate();

    // The app's colour dialog, made on first use.
    static QColorDialog* colorPanel();

    QSize sizeHint() const override { return { 44, 28 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void bindSession(const Binding& binding);
    void placePanel();

    Binding m_binding;
    QColor m_color;
};
