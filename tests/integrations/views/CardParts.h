#pragma once

#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// What the service card fixtures here share. A fixture `F` derives from
// CardParts<F> and holds `QWidget host` and its card in `card`; these find
// the card's parts by name, read the texts it shows and save its picture.
template <typename F> struct CardParts {
    // The card on `theme`'s background in the host, as the settings panel
    // shows it.
    void place(const AppTheme& theme)
    {
        QWidget& host = self().host;
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, theme.background);
        host.setPalette(palette);
        layout->addWidget(self().card);
    }
    template <typename T = QAbstractButton> T* find(const QString& name) const
    {
        return self().card->template findChild<T*>(name);
    }
    template <typename T = QAbstractButton> QList<T*> all(const QString& name) const
    {
        return self().card->template findChildren<T*>(name);
    }
    // Every text on screen, joined.
    QString shownText() const
    {
        QStringList texts;
        for (const QLabel* label : self().card->template findChildren<QLabel*>())
            if (label->isVisibleTo(self().card))
                texts << label->text();
        return texts.join(QLatin1Char('\n'));
    }
    void save(const QString& name)
    {
        QWidget& host = self().host;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QDir().mkpath(QStringLiteral("artifacts"));
        QVERIFY(host.grab().save(QStringLiteral("artifacts/") + name));
    }

private:
    F& self() { return static_cast<F&>(*this); }
    const F& self() const { return static_cast<const F&>(*this); }
};

inline void click(QAbstractButton* button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    button->click();
}
