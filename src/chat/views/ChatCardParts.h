#pragma once

// Building blocks of the Slack and Discord cards: a command line to copy, an
// example line, a command group with its switch, an option button row and a
// numbered sign-in step.
// They show what they are given and hold no state beyond the copied mark.

#include "ui/AppTheme.h"
#include "ui/PlainWidgets.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace chatparts {

using plainwidgets::divider;
using plainwidgets::spinner;
using plainwidgets::textLabel;
// Draws the chat symbols too, at the parent's pixel ratio.
QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent = nullptr);

// Options in a row; the one whose value equals `selected` is filled with
// the accent. Each button's "value" property holds its value.
QWidget* optionRow(const QString& title, const QList<QPair<QString, int>>& options, qint64 selected,
    const AppTheme& theme, const std::function<void(int)>& choose, QWidget* parent = nullptr);

// A sign-in step: `title` over the instructions `steps`, numbered from
// `first`; `spacing` between the step's parts. The card adds the rest.
QVBoxLayout* signInStep(
    const QString& title, const QStringList& steps, int first, int spacing, const AppTheme& theme, QWidget* owner);

} // namespace chatparts

// A command shown verbatim with a copy mark; a click anywhere puts exactly
// the command on the clipboard (replacing what was there) and shows a tick
// for two seconds after each click.
class ChatCopyableCommand : public QWidget {
    Q_OBJECT
public:
    ChatCopyableCommand(const QString& command, const AppTheme& theme, QWidget* parent = nullptr);

    QString command() const { return m_command; }
    bool copied() const { return m_copied; }

public slots:
    void copy();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showMark();

    QString m_command;
    AppTheme m_theme;
    bool m_copied = false;
    QLabel* m_mark;
};

// An example chat message, shown verbatim in a monospaced font: as wide as
// its text, wrapped only where the card is narrower.
class ChatCommandExample : public QWidget {
    Q_OBJECT
public:
    ChatCommandExample(const QString& text, const AppTheme& theme, QWidget* parent = nullptr);
    QString text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;

    QString m_text;
    AppTheme m_theme;
    QFont m_font;
};

// A group of the command reference: icon, title, and either "always on" or
// a switch; the body (examples and help) shows while the group is on.
class ChatCommandSection : public QWidget {
    Q_OBJECT
public:
    ChatCommandSection(const QString& title, const QString& icon, bool enabled, bool alwaysOn,
        const QStringList& examples, const QString& help, const AppTheme& theme, QWidget* parent = nullptr);

    // Null for a group that is always on.
    QAbstractButton* toggle() const { return m_toggle; }

signals:
    void enabledChanged(bool on);

private:
    QAbstractButton* m_toggle = nullptr;
};
