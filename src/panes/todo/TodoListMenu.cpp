#include "panes/todo/TodoListMenu.h"

#include "todos/TodoDrawerModel.h"
#include "todos/TodoManager.h"
#include "ui/DisplayText.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <cmath>

using systemcolor::withOpacity;

namespace {

constexpr int kChevronSize = 10;
constexpr int kSpacing = 4;

// The menu's texts, under one translation context.
class TodoListMenu {
    Q_DECLARE_TR_FUNCTIONS(TodoListMenu)
};

QFont captionFont() { return fonts::rounded(8, QFont::Bold); }
QFont titleFont() { return fonts::rounded(14, QFont::DemiBold); }

void addSectionHeader(QMenu& menu, const QString& title)
{
    // A disabled entry: every style shows its text, which a menu section does not.
    QAction* header = menu.addAction(menuEntryText(title));
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
    header->setEnabled(false);
}

} // namespace

QString menuEntryText(const QString& name)
{
    QString text = displaytext::capped(name, 200);
    return text.replace(u'&', QStringLiteral("&&"));
}

TodoListMenuButton::TodoListMenuButton(const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(theme)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TodoListMenuButton::setTexts(const QString& caption, const QString& title)
{
    if (caption == m_caption && title == m_title)
        return;
    m_caption = caption;
    m_title = title;
    updateGeometry();
    update();
}

QSize TodoListMenuButton::sizeHint() const
{
    const QFontMetricsF title(titleFont());
    const QFontMetricsF caption(captionFont());
    qreal width = title.horizontalAdvance(displaytext::capped(m_title, 200));
    if (!m_caption.isEmpty())
        width = std::max(width, caption.horizontalAdvance(m_caption.toUpper()));
    const qreal height = title.height() + (m_caption.isEmpty() ? 0 : caption.height());
    return QSize(int(std::ceil(width)) + kSpacing + kChevronSize + 1, int(std::ceil(height)));
}

QSize TodoListMenuButton::minimumSizeHint() const { return QSize(60, sizeHint().height()); }

void TodoListMenuButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal textWidth = width() - kSpacing - kChevronSize;
    qreal y = 0;
    const qreal total = sizeHint().height();
    y = (height() - total) / 2;
    if (!m_caption.isEmpty()) {
        const QFontMetricsF fm(captionFont());
        p.setFont(captionFont());
        p.setPen(withOpacity(m_theme.secondary, 0.7));
        p.drawText(QRectF(0, y, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            fm.elidedText(m_caption.toUpper(), Qt::ElideRight, textWidth));
        y += fm.height();
    }
    const QFontMetricsF fm(titleFont());
    p.setFont(titleFont());
    p.setPen(m_theme.foreground);
    const QString title = displaytext::capped(m_title, 200);
    p.drawText(QRectF(0, y, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fm.elidedText(title, Qt::ElideRight, textWidth));
    const qreal used = std::min(textWidth, fm.horizontalAdvance(title));
    const QRectF chevron(used + kSpacing, (height() - kChevronSize) / 2.0, kChevronSize, kChevronSize);
    p.drawPixmap(chevron, Symbols::pixmap(QStringLiteral("chevron.down"), m_theme.secondary, kChevronSize), QRectF());
}

namespace {

// Runs `fn` when `action` is chosen, once the menu has closed: what it
// changes rebuilds this menu, which must not happen under the menu's feet.
template <typename Fn> void onChosen(QMenu& menu, QAction* action, Fn fn)
{
    QObject::connect(action, &QAction::triggered, &menu,
        [&menu, fn] { QMetaObject::invokeMethod(&menu, fn, Qt::QueuedConnection); });
}

} // namespace

void fillTodoListMenu(
    QMenu& menu, TodoManager& store, const std::optional<TodoList>& shown, const TodoListMenuActions& actions)
{
    // Submenus are the menu's children and outlive clear().
    qDeleteAll(menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu.clear();
    for (const tododrawer::MenuSection& section : tododrawer::menuSections(store.lists(), store.groups())) {
        switch (section.kind) {
        case tododrawer::MenuSection::Kind::group:
            addSectionHeader(menu, section.groupName);
            break;
        //: Menu section of the to-do lists while no group exists
        case tododrawer::MenuSection::Kind::lists:
            addSectionHeader(menu, TodoListMenu::tr("Lists"));
            break;
        //: Menu section of the to-do lists that are in no group
        case tododrawer::MenuSection::Kind::ungrouped:
            addSectionHeader(menu, TodoListMenu::tr("Ungrouped"));
            break;
        }
        for (const TodoList& list : section.lists) {
            const QUuid id = list.id;
            onChosen(menu, menu.addAction(menuEntryText(list.name)), [actions, id] {
                if (actions.select)
                    actions.select(id);
            });
        }
    }
    menu.addSeparator();
    //: Menu entry that opens the popover creating a to-do list
    onChosen(menu, menu.addAction(TodoListMenu::tr("New list…")), [actions] {
        if (actions.newList)
            actions.newList();
    });
    //: Menu entry that opens the popover creating a group of to-do lists
    onChosen(menu, menu.addAction(TodoListMenu::tr("New group…")), [actions] {
        if (actions.newGroup)
            actions.newGroup();
    });

    if (shown) {
        const QUuid listID = shown->id;
        //: Submenu moving the shown to-do list into a group; %1 is the list's name
        QMenu* move = menu.addMenu(TodoListMenu::tr("Move \"%1\" to").arg(menuEntryText(shown->name)));
        TodoManager* s = &store;
        //: Entry of the "Move to" submenu that takes the list out of every group
        onChosen(menu, move->addAction(TodoListMenu::tr("None (ungrouped)")),
            [s, listID] { s->moveList(listID, std::nullopt); });
        for (const TodoGroup& group : store.groups()) {
            const QUuid groupID = group.id;
            onChosen(menu, move->addAction(menuEntryText(group.name)),
                [s, listID, groupID] { s->moveList(listID, groupID); });
        }
        menu.addSeparator();
        //: Menu entry deleting the shown to-do list at once; %1 is the list's name
        onChosen(
            menu, menu.addAction(TodoListMenu::tr("Delete \"%1\"").arg(menuEntryText(shown->name))), [actions, listID] {
                if (actions.deleteList)
                    actions.deleteList(listID);
            });
    }

    if (!store.groups().isEmpty()) {
        //: Submenu listing the groups of to-do lists to delete
        QMenu* manage = menu.addMenu(TodoListMenu::tr("Manage groups"));
        TodoManager* s = &store;
        for (const TodoGroup& group : store.groups()) {
            const QUuid groupID = group.id;
            //: Entry deleting a group of to-do lists (its lists stay); %1 is the group's name
            onChosen(menu, manage->addAction(TodoListMenu::tr("Delete group \"%1\"").arg(menuEntryText(group.name))),
                [s, groupID] { s->deleteGroup(groupID); });
        }
    }
}
