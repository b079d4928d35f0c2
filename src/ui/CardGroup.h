#pragma once

#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

// A rounded card that stacks rows without spacing, inset 10 points from the
// sides of its container. The settings list, its cards and the cards of
// other subsystems group their rows in it.
class CardGroup : public QWidget {
    Q_OBJECT
public:
    explicit CardGroup(const AppTheme& theme, QWidget* parent = nullptr);

    // Appends `row` below the rows already there.
    void addRow(QWidget* row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    QVBoxLayout* m_rows;
};

// One clickable row: a symbol, a title, and at the far end an optional
// badge pill and trailing symbol. A hairline runs along its bottom edge.
class CardRow : public QAbstractButton {
    Q_OBJECT
public:
    struct Content {
        QString icon;
        QString text;
        // Nothing at the right end when empty.
        QString trailing;
        // Drawn verbatim in a pill; none when absent.
        std::optional<QString> badge;
        bool hairline = true;
    };

    CardRow(
        const Content& content, const AppTheme& theme, std::function<void()> action = {}, QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    void setBadge(const std::optional<QString>& badge);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content m_content;
    AppTheme m_theme;
};

// The header every settings card starts with: a back chevron, the card's
// title, and a close button. Both buttons ask the card to close.
class CardHeader : public QWidget {
    Q_OBJECT
public:
    CardHeader(const QString& title, const AppTheme& theme, QWidget* parent = nullptr);

    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* closeButton() const { return m_close; }

signals:
    void closeRequested();

private:
    QAbstractButton* m_back;
    QAbstractButton* m_close;
};
