#pragma once

// What the tests that draw views in every language check of them: a text
// cut or run past its widget, widgets that cover each other or lie past the
// edge, content wider than the room it is shown in, wrapping labels lower
// than their lines. Pictures go to <build>/tests/app/artifacts.

#include "drawer/HeaderBar.h"
#include "drawer/RowParts.h"
#include "panes/lists/TasksListTypeSwitch.h"
#include "support/DrawnText.h"
#include "support/Pictures.h"
#include "ui/AppTheme.h"
#include "ui/FaceWidgets.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace fitchecks {

inline QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

inline QString nameOf(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// The whole text of the app's painted widgets that keep it apart from Qt's.
inline QString fullTextOf(const QWidget* widget)
{
    if (const auto* pill = qobject_cast<const Pill*>(widget))
        return pill->look().text;
    if (const auto* face = qobject_cast<const FaceButton*>(widget))
        return face->face().text;
    if (const auto* label = qobject_cast<const ElidedLabel*>(widget))
        return label->text();
    if (const auto* label = qobject_cast<const ClampedTextLabel*>(widget))
        return label->text();
    if (const auto* segment = qobject_cast<const SwitchSegment*>(widget))
        return segment->look().title;
    if (const auto* card = qobject_cast<const ProgressCardButton*>(widget))
        return card->shownLabel() + QLatin1Char(' ') + card->percentText();
    return {};
}

// Widgets side by side in one layout that cover each other (a text running
// under its switch), one line each.
inline QStringList overlaps(QWidget* root)
{
    QStringList problems;
    QList<QWidget*> widgets { root };
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        QLayout* layout = widget->layout();
        if (!widget->isVisible() || !qobject_cast<QBoxLayout*>(layout))
            continue;
        QList<QRect> placed;
        QList<QWidget*> owners;
        const std::function<void(QLayout*)> collect = [&](QLayout* l) {
            for (int i = 0; i < l->count(); ++i) {
                QLayoutItem* item = l->itemAt(i);
                if (QWidget* w = item->widget(); w && w->isVisible()) {
                    placed << w->geometry();
                    owners << w;
                } else if (QLayout* inner = item->layout(); inner && !inner->geometry().isEmpty()) {
                    placed << inner->geometry();
                    owners << nullptr;
                }
            }
        };
        collect(layout);
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                if (placed[i].intersects(placed[j]))
                    problems << QStringLiteral("in %1 \"%2\", %3 and %4 cover each other")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                        owners[i] ? QString::fromLatin1(owners[i]->metaObject()->className())
                                                  : QStringLiteral("a row"),
                                        owners[j] ? QString::fromLatin1(owners[j]->metaObject()->className())
                                                  : QStringLiteral("a row"));
    }
    return problems;
}

// The ten languages the app ships.
inline void allLanguages()
{
    QTest::addColumn<QString>("language");
    for (const char* language : { "en", "de", "fr", "es", "it", "pt_BR", "nl", "ja", "ko", "zh_Hans" })
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Visible widgets that lie past the left or right edge of `root` (a control
// pushed out by a row wider than its card), one line each.
inline QStringList pastTheEdge(QWidget* root)
{
    QStringList problems;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() <= 0 || widget->isWindow())
            continue;
        const QRect placed(widget->mapTo(root, QPoint(0, 0)), widget->size());
        if (placed.left() < 0 || placed.right() > root->width())
            problems << QStringLiteral("%1 \"%2\" (in %6) at %3..%4 of %5")
                            .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                            .arg(placed.left())
                            .arg(placed.right())
                            .arg(root->width())
                            .arg(QString::fromLatin1(widget->parentWidget()->metaObject()->className()));
    }
    return problems;
}

// What in `root` is wider than the room it is shown in: a scrolling content
// wider than its view (it runs under the view's side), a layout that needs
// more width than its widget has (its rows squeezed under their least
// width, their ends cut off); one line each.
inline QStringList widerThanItsRoom(QWidget* root)
{
    QStringList problems;
    QList<QWidget*> widgets { root };
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible() || (widget->isWindow() && widget != root))
            continue;
        if (auto* scroll = qobject_cast<QScrollArea*>(widget); scroll && scroll->widget()) {
            const int content = scroll->widget()->width();
            const int view = scroll->viewport()->width();
            if (content > view) {
                // What asks for the width: the innermost widgets whose least
                // width from where they stand reaches past the view's side.
                const auto reaches = [&](QWidget* w) {
                    const int least = std::max(w->minimumSizeHint().width(), w->minimumWidth());
                    return w->isVisible() && w->mapTo(scroll->viewport(), QPoint(0, 0)).x() + least > view;
                };
                QStringList past;
                for (QWidget* inner : scroll->widget()->findChildren<QWidget*>()) {
                    if (!reaches(inner))
                        continue;
                    bool innermost = true;
                    for (QWidget* child : inner->findChildren<QWidget*>())
                        innermost = innermost && !reaches(child);
                    if (!innermost)
                        continue;
                    // A row of its own texts side by side names them.
                    QStringList texts;
                    for (QWidget* w : QList<QWidget*> { inner } + inner->findChildren<QWidget*>()) {
                        const QString text = fullTextOf(w).isEmpty() ? w->property("text").toString() : fullTextOf(w);
                        if (w->isVisible() && !text.isEmpty())
                            texts << QStringLiteral("\"%1\"").arg(text);
                    }
                    past << nameOf(inner) + QLatin1Char(' ') + texts.join(QLatin1Char(' '));
                }
                problems << QStringLiteral("%1: content %2 px wide in a view of %3 (%4)")
                                .arg(nameOf(widget))
                                .arg(content)
                                .arg(view)
                                .arg(past.join(QStringLiteral(", ")));
            }
        }
        if (QLayout* layout = widget->layout()) {
            const int needed = layout->totalMinimumSize().width();
            if (needed > widget->width())
                problems
                    << QStringLiteral("%1 needs %2 px, has %3").arg(nameOf(widget)).arg(needed).arg(widget->width());
        }
    }
    return problems;
}

// Wrapping labels lower than their lines at their width: the last lines
// left out; one line each.
inline QStringList wrappedLabelsTooLow(QWidget* root)
{
    QStringList problems;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty())
            continue;
        const int needed = label->heightForWidth(label->width());
        if (label->height() < needed)
            problems << QStringLiteral("%1 \"%2\" gets %3 of the %4 px its lines need at %5 px")
                            .arg(nameOf(label), label->text())
                            .arg(label->height())
                            .arg(needed)
                            .arg(label->width());
    }
    return problems;
}

// A window of the view's size on the theme's background, as the drawer shows it.
struct Host {
    QWidget window;
    explicit Host(const QSize& size, const AppTheme& theme)
    {
        // As wide as the drawer gives the view, not as wide as the view would like.
        window.setFixedWidth(size.width());
        window.resize(size);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, theme.background);
        window.setPalette(palette);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
    }
    // Shows `view` in the window.
    bool place(QWidget* view)
    {
        window.layout()->addWidget(view);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // A picture of the window, and every text it cuts.
    void check(const QString& name, QStringList& problems)
    {
        QCoreApplication::processEvents();
        pictures::save(window.grab(), artifactDir() + QStringLiteral("/fit-%1.png").arg(name));
        for (const QString& problem : cutTexts(&window, fullTextOf))
            problems << name + QStringLiteral(": ") + problem;
    }
    void show(QWidget* view, const QString& name, QStringList& problems)
    {
        if (!place(view))
            problems << QStringLiteral("%1 was never shown").arg(name);
        check(name, problems);
    }
};

} // namespace fitchecks
