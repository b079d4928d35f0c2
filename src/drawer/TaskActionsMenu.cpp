/*
 * Builds a task's action menu as one column of pills, headings and dividers. The constructor does
 * the work: the plan decides which optional sections appear, and each click calls the matching
 * handler, so the menu itself does not alter the task. Rows reflect the task and plan as they were
 * at construction. itemTexts and button read the finished widgets back, by layout order and by
 * visible text.
 */
#include "drawer/TaskActionsMenu.h"

#include "drawer/RowParts.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The leading layout makes the row as wide as the menu, so its whole width can be clicked. No
// resting fill is set, so a background shows only under the pointer.
PillLook menuItemLook(const QString& text, const QString& symbol, const QColor& color, const AppTheme& theme)
{
    PillLook look;
    look.text = text;
    look.symbol = symbol;
    look.symbolSize = 15;
    look.font = fonts::system(14, QFont::Medium);
    look.textColor = color;
    look.padding = QMargins(14, 9, 14, 9);
    look.spacing = 8;
    look.leading = true;
    look.radius = 6;
    look.hoverFill = withAlpha(theme.foreground, 0.06);
    return look;
}

QLabel* heading(const QString& text, const AppTheme& theme, const QMargins& margins, QWidget* parent)
{
    QLabel* label = makeTextLabel(text, fonts::system(11, QFont::DemiBold), theme.secondary, parent);
    label->setContentsMargins(margins);
    return label;
}

} // namespace

TaskActionsMenu::TaskActionsMenu(
    const Task& task, const taskrow::MenuPlan& plan, const AppTheme& theme, Handlers handlers, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_handlers(std::move(handlers))
{
    setMinimumWidth(minimumMenuWidth);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 4, 0, 4);
    box->setSpacing(2);

    // Adds one full-width row to the menu's column. The handler is copied into the connection, and
    // an empty one leaves the row visible but without effect.
    auto item
        = [this, box](const QString& text, const QString& symbol, const QColor& color, std::function<void()> handler) {
              auto* pill = new Pill(menuItemLook(text, symbol, color, m_theme), this);
              connect(pill, &QAbstractButton::clicked, this, [handler] {
                  if (handler)
                      handler();
              });
              box->addWidget(pill);
          };
    const QColor primary = theme.foreground;

    // Handlers are read from the member: the constructor's parameter has already been moved from.
    item(tr("Edit Task"), QStringLiteral("pencil"), primary, m_handlers.edit);
    addDivider();
    // The divider belongs to the optional row, so leaving the row out does not put two dividers
    // together.
    if (plan.markComplete) {
        item(tr("Mark Complete"), QStringLiteral("checkmark.circle.fill"), primary, m_handlers.complete);
        addDivider();
    }
    item(tr("Move to Tomorrow"), QStringLiteral("arrow.right.circle"), primary, m_handlers.moveToTomorrow);
    addDivider();

    if (plan.snooze) {
        auto* section = new QVBoxLayout;
        section->setSpacing(4);
        section->addWidget(heading(tr("Snooze timer"), theme, QMargins(14, 6, 14, 0), this));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        chips->setContentsMargins(14, 0, 14, 6);
        for (const taskrow::MinutesOption& option : taskrow::snoozeOptions()) {
            PillLook look;
            look.text = option.label;
            look.font = fonts::system(13, QFont::DemiBold);
            look.textColor = primary;
            look.padding = QMargins(10, 6, 10, 6);
            look.fill = withAlpha(primary, 0.07);
            look.radius = 8;
            auto* chip = new Pill(look, this);
            // Copied by value, as the option reference is gone by the time of a click.
            const int minutes = option.minutes;
            connect(chip, &QAbstractButton::clicked, this, [this, minutes] {
                if (m_handlers.snooze)
                    m_handlers.snooze(minutes);
            });
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        section->addLayout(chips);
        box->addLayout(section);
        addDivider();
    }

    // Move to list.
    auto* lists = new QVBoxLayout;
    lists->setSpacing(2);
    lists->addWidget(heading(tr("Move to list"), theme, QMargins(14, 6, 14, 2), this));
    if (plan.lists.isEmpty()) {
        //: The dash is an em dash.
        QLabel* empty
            = makeTextLabel(tr("No lists yet — create one in Lists."), fonts::system(12), theme.secondary, this);
        empty->setContentsMargins(14, 0, 14, 6);
        lists->addWidget(empty);
    } else {
        auto* content = new QWidget;
        auto* entries = new QVBoxLayout(content);
        entries->setContentsMargins(0, 0, 0, 0);
        entries->setSpacing(0);
        // The entries go in before the scroll area's height is set, because that height comes from
        // the content's size hint.
        for (const TaskList& list : plan.lists) {
            PillLook look;
            look.leadingText = taskrow::listEmoji(list);
            look.leadingFont = fonts::system(13);
            look.text = list.name;
            look.font = fonts::system(14, QFont::Medium);
            look.textColor = primary;
            look.padding = QMargins(14, 7, 14, 7);
            look.spacing = 8;
            look.leading = true;
            look.minTrailingGap = 8;
            look.radius = 6;
            look.hoverFill = withAlpha(theme.foreground, 0.06);
            // An unset list ID is tested first, so it is not dereferenced; such a task gets no
            // checkmark on any list.
            if (task.listID && *task.listID == list.id) {
                look.trailingSymbol = QStringLiteral("checkmark");
                look.trailingSize = 11;
                look.trailingColor = theme.accent;
            }
            auto* entry = new Pill(look, content);
            // Worked out now and captured by value, since the task and list references need not
            // outlive the constructor. The result is optional, and an empty one reaches the
            // handler just as "Remove from list" sends it.
            const std::optional<QUuid> choice = taskrow::listChoice(task, list);
            connect(entry, &QAbstractButton::clicked, this, [this, choice] {
                if (m_handlers.assignList)
                    m_handlers.assignList(choice);
            });
            entries->addWidget(entry);
        }
        // The menu's background shows through.
        m_listArea = new ClearScrollArea(content, this);
        // As tall as the lists, up to the cap; beyond it the area scrolls.
        m_listArea->setFixedHeight(qMin(maximumListHeight, content->sizeHint().height()));
        lists->addWidget(m_listArea);
        // Placed below the scroll area rather than in it, so it stays in view however far the
        // lists are scrolled.
        if (plan.removeFromList) {
            PillLook look = menuItemLook(tr("Remove from list"), QStringLiteral("tray"), theme.secondary, theme);
            look.font = fonts::system(13, QFont::Medium);
            look.padding = QMargins(14, 7, 14, 7);
            look.symbolSize = 14;
            auto* remove = new Pill(look, this);
            connect(remove, &QAbstractButton::clicked, this, [this] {
                if (m_handlers.assignList)
                    m_handlers.assignList(std::nullopt);
            });
            lists->addWidget(remove);
        }
    }
    box->addLayout(lists);
    addDivider();

    item(tr("Delete Task"), QStringLiteral("trash"), systemcolor::red(), m_handlers.remove);
}

// Appends to the outermost column, so a section's layout has to be added there before its divider.
// The cast relies on the constructor having installed a QVBoxLayout as the menu's layout.
void TaskActionsMenu::addDivider()
{
    static_cast<QVBoxLayout*>(layout())->addWidget(new Divider(withAlpha(m_theme.foreground, 0.1), this));
}

// Collects headings as well as buttons. With Mark Complete planned, no snooze and no lists, the
// untranslated result is Edit Task, Mark Complete, Move to Tomorrow, Move to list, the line about
// having no lists, and Delete Task.
QStringList TaskActionsMenu::itemTexts() const
{
    QStringList texts;
    // Depth-first in layout order, the order they are drawn in.
    std::function<void(QLayout*)> walk = [&](QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* it = layout->itemAt(i);
            if (QLayout* inner = it->layout()) {
                walk(inner);
                continue;
            }
            // A stretch has no widget, and qobject_cast turns null into null, so it is skipped;
            // dividers match no branch either. The scroll area's entries sit in its inner widget's
            // own layout, which therefore needs a walk of its own.
            QWidget* w = it->widget();
            if (auto* label = qobject_cast<QLabel*>(w))
                texts << label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                texts << button->text();
            else if (auto* area = qobject_cast<QScrollArea*>(w))
                walk(area->widget()->layout());
        }
    };
    walk(layout());
    return texts;
}

// Searches the whole widget tree below the menu for an exact match with the text as shown, which
// is the translated one. Headings are labels and are not found. If two buttons share a text the
// first one met is returned, and null if there is none.
QAbstractButton* TaskActionsMenu::button(const QString& text) const
{
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}
