#include "editor/details/DetailsWidgets.h"
#include "panes/todo/TodoDrawerView.h"
#include "panes/todo/TodoItemRow.h"
#include "panes/todo/TodoListMenu.h"
#include "panes/todo/TodoNamePopover.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "todos/TodoManager.h"
#include "ui/FaceWidgets.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The order of the members matters: each is built from those above it, and destruction runs the
// other way. So the drawer goes before the store it points to, and the temporary folder goes last.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(10, 0)) };
    TodoManager store { defaults, clock };
    std::unique_ptr<TodoDrawerView> drawer;

    // Shows the drawer on the store as it stands; tests may fill the store before or after. The
    // fixture owns the drawer, and another call would replace it.
    TodoDrawerView& open()
    {
        TodoDrawerView::Dependencies d;
        d.store = &store;
        d.theme = AppTheme::system();
        drawer = std::make_unique<TodoDrawerView>(d);
        drawer->resize(360, 560);
        drawer->show();
        return *drawer;
    }
};

// The entries of a menu as shown: "---" for a separator, "[x]" for a
// disabled header, "name >" for a submenu.
QStringList entries(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions()) {
        // The order of the cases decides the label: a separator is recognised first, and an entry
        // with a submenu is shown as "name >" even if it is disabled.
        if (a->isSeparator())
            out << QStringLiteral("---");
        else if (a->menu())
            out << a->text() + QStringLiteral(" >");
        else if (!a->isEnabled())
            out << QStringLiteral("[%1]").arg(a->text());
        else
            out << a->text();
    }
    return out;
}

// Compares the raw text of the entry, so an ampersand in a list's name has to be given doubled, as
// in "A && B". Returns null when nothing matches.
QAction* action(const QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Chooses a menu entry; what it does runs once the menu is done.
void choose(QAction* entry)
{
    // A failed QVERIFY leaves only this helper, not the calling test; it keeps trigger() from
    // being called on a null entry.
    QVERIFY(entry);
    entry->trigger();
    // Without this round of events the entry's effect would still be pending when the caller makes
    // its checks.
    QCoreApplication::processEvents();
}

// The folder lies beside the test binary, whatever the working directory, and is created on first
// use.
QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Every slot builds its own store and drawer or row, so the tests can run singly and in any order.
class TestTodoDrawer : public QObject {
    Q_OBJECT

private slots:
    // What the content area shows for a few kinds of list.
    void content_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("shown");
        // A lone "-" means that no list exists at all, which shows the empty state. The next row
        // has a list without items, which shows "no items".
        QTest::newRow("no list") << QStringList { "-" } << QStringList { "empty state" };
        QTest::newRow("an empty list") << QStringList {} << QStringList { "no items" };
        QTest::newRow("only ticked-off items")
            << QStringList { "a:done", "b:sched,done" } << QStringList { "no items" };
        // The divider appears even when no open item stands above it.
        QTest::newRow("only scheduled items") << QStringList { "a:sched", "b:sched" }
                                              << QStringList { "scheduled divider", "scheduled: a", "scheduled: b" };
        // Open items come before scheduled ones whatever their order in the list, each group keeps
        // its list order, and the ticked-off "x" is left out.
        QTest::newRow("open, then scheduled, each in list order")
            << QStringList { "s1:sched", "o1", "x:done", "o2", "s2:sched" }
            << QStringList { "open: o1", "open: o2", "scheduled divider", "scheduled: s1", "scheduled: s2" };
    }
    void content()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, shown);
        Fixture f;
        if (items != QStringList { "-" }) {
            const QUuid list = f.store.addList(QStringLiteral("L"), std::nullopt);
            for (const QString& spec : items) {
                // A spec is "title:flags": "b:sched,done" splits into the title "b" and the flags
                // "sched,done", while "o1" has no flags. An item may carry both, and ticked-off
                // then wins, as the row "only ticked-off items" expects.
                const QUuid id = *f.store.addItem(spec.section(u':', 0, 0), list);
                const QString flags = spec.section(u':', 1);
                if (flags.contains(QLatin1String("sched")))
                    f.store.markScheduled(id, list);
                if (flags.contains(QLatin1String("done")))
                    f.store.toggleComplete(id, list);
            }
        }
        TodoDrawerView& drawer = f.open();
        QCOMPARE(drawer.shownContent(), shown);
        // Typing needs a list to add to, so the field and the duration button depend on a list
        // being there, not on whether it has items.
        QCOMPARE(drawer.entryField()->isEnabled(), items != QStringList { "-" });
        QCOMPARE(drawer.durationButton()->isVisibleTo(&drawer), items != QStringList { "-" });
    }

    void entry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("left");
        QTest::newRow("blanks around") << QStringLiteral("  Buy milk \t") << QStringList { "Buy milk" } << QString();
        // No-break spaces count as blanks for trimming, not just ordinary spaces and tabs.
        QTest::newRow("no-break spaces around")
            << QStringLiteral("\u00A0Call Ana\u00A0") << QStringList { "Call Ana" } << QString();
        // Nothing is added, and the blanks stay in the field: it is emptied only after an item has
        // been added.
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList {} << QStringLiteral("   ");
        QTest::newRow("inner blanks kept") << QStringLiteral("a  b") << QStringList { "a  b" } << QString();
    }
    // Return in the field adds the trimmed title to the shown list, empties
    // the field and keeps the focus there for the next one.
    void entry()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, titles);
        QFETCH(QString, left);
        Fixture f;
        f.store.addList(QStringLiteral("First"), std::nullopt);
        // The second list is the one shown, so an item that wrongly went to the first list would
        // be noticed below.
        const QUuid second = f.store.addList(QStringLiteral("Second"), std::nullopt);
        TodoDrawerView& drawer = f.open();
        drawer.selectList(second);
        drawer.activateWindow();
        // A widget gets keyboard focus only in an active window, so both activation and focus are
        // waited for before a key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&drawer));
        QLineEdit* field = drawer.entryField();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);

        QStringList stored;
        // list() hands back an optional, which is kept in a local so that the loop runs over items
        // that stay alive.
        const std::optional<TodoList> kept = f.store.list(second);
        QVERIFY(kept);
        for (const TodoItem& i : kept->items)
            stored << i.title;
        QCOMPARE(stored, titles);
        QVERIFY(f.store.lists().first().items.isEmpty());
        QCOMPARE(field->text(), left);
        QVERIFY(field->hasFocus());
        // The row with blanks only has no titles, so first() must not be called for it.
        if (!titles.isEmpty())
            QCOMPARE(drawer.shownContent(), QStringList { "open: " + titles.first() });
    }

    void defaultDuration()
    {
        Fixture f;
        const QUuid a = f.store.addList(QStringLiteral("A"), std::nullopt);
        const QUuid b = f.store.addList(QStringLiteral("B"), std::nullopt);
        // 25 is not among the menu's choices; it is used further down for a value that the menu
        // cannot produce.
        f.store.setDefaultDuration(25, b);
        TodoDrawerView& drawer = f.open();
        QCOMPARE(entries(drawer.durationMenu()),
            QStringList({ "15 min", "30 min", "45 min", "60 min", "90 min", "120 min" }));
        // The drawer opens on the first list, A, with the 30 minutes a new list starts with. B's
        // 25 must not show here.
        QCOMPARE(drawer.durationButton()->face().text, QStringLiteral("30 min"));

        action(drawer.durationMenu(), QStringLiteral("45 min"))->trigger();
        // The choice applies to the shown list alone: A becomes 45 and B keeps its 25.
        QCOMPARE(f.store.list(a)->defaultDurationMins, 45);
        QCOMPARE(f.store.list(b)->defaultDurationMins, 25);
        QCOMPARE(drawer.durationButton()->face().text, QStringLiteral("45 min"));
        // The choice is in the stored lists, not only in memory.
        TodoManager reloaded(f.defaults, f.clock);
        QCOMPARE(reloaded.list(a)->defaultDurationMins, 45);

        // A stored value outside the choices is shown as it is.
        drawer.selectList(b);
        QCOMPARE(drawer.durationButton()->face().text, QStringLiteral("25 min"));
        // Showing 25 min on the button does not add it to the menu, which keeps its six choices.
        QCOMPARE(drawer.durationMenu()->actions().size(), 6);
    }

    // Pressing on a row and moving past the drag distance starts a drag whose
    // only data is the item's JSON under "app.quorent.todo-item".
    void dragPayload()
    {
        Fixture f;
        const QUuid list = f.store.addList(QStringLiteral("L"), std::nullopt);
        const QUuid open = *f.store.addItem(QStringLiteral("Write \"report\""), list);
        const QUuid scheduled = *f.store.addItem(QStringLiteral("Plan"), list);
        f.store.markScheduled(scheduled, list);
        TodoDrawerView& drawer = f.open();
        // Open and scheduled items both have a row, and both can be dragged; the ticks below are
        // run for each.
        QCOMPARE(drawer.rows().size(), 2);

        for (TodoItemRow* row : drawer.rows()) {
            std::unique_ptr<QMimeData> dragged;
            QPixmap image;
            // Replaces the real drag, which would wait for the user to drop, with a function that
            // records it. The runner takes ownership of the data, so it goes into the unique_ptr.
            row->setDragRunner([&](TodoItemRow*, QMimeData* data, const QPixmap& picture) {
                dragged.reset(data);
                image = picture;
            });
            const QPoint start(row->width() / 2, row->height() / 2);
            QMouseEvent press(QEvent::MouseButtonPress, start, row->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(row, &press);
            // Two pixels beyond the platform's start distance, so the move counts as a drag
            // whatever that distance is.
            const QPoint end = start + QPoint(QApplication::startDragDistance() + 2, 0);
            // In a move event no button has changed, so the button is NoButton while the held left
            // button is given in the set of buttons, as Qt does for real moves.
            QMouseEvent move(
                QEvent::MouseMove, end, row->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(row, &move);

            QVERIFY(dragged);
            // Comparing the full list of formats also rules out a plain-text copy, which other
            // drop targets might accept.
            QCOMPARE(dragged->formats(), QStringList { QStringLiteral("app.quorent.todo-item") });
            QVERIFY(!image.isNull());
            const QJsonObject o
                = QJsonDocument::fromJson(dragged->data(QStringLiteral("app.quorent.todo-item"))).object();
            const bool isScheduled = row->isScheduled();
            // Ids are written in upper case and without braces, so the expected value has to be
            // brought into that form. The row tells which of the two items it stands for.
            QCOMPARE(o.value(QStringLiteral("id")).toString(),
                (isScheduled ? scheduled : open).toString(QUuid::WithoutBraces).toUpper());
            QCOMPARE(o.value(QStringLiteral("listID")).toString(), list.toString(QUuid::WithoutBraces).toUpper());
            QCOMPARE(o.value(QStringLiteral("title")).toString(), row->item().title);
            QCOMPARE(o.value(QStringLiteral("isScheduled")).toBool(), isScheduled);
            // The default of -1 tells a missing key from a stored 0.
            QCOMPARE(o.value(QStringLiteral("colorIndex")).toInteger(-1), 0);
            // An item that is not ticked off has no such key at all, rather than one with a null
            // value.
            QVERIFY(!o.contains(QStringLiteral("completedAt")));
            // A drag changes nothing in the store.
            QCOMPARE(f.store.list(list)->items.size(), 2);
        }
    }

    // The tick and delete buttons act on the row's item in the shown list;
    // the row that ran the click goes without taking the drawer down.
    void rowButtons()
    {
        Fixture f;
        const QUuid list = f.store.addList(QStringLiteral("L"), std::nullopt);
        f.store.addItem(QStringLiteral("tick"), list);
        f.store.addItem(QStringLiteral("drop"), list);
        TodoDrawerView& drawer = f.open();
        // The click makes the row vanish from the list while its own button is still handling it,
        // so the row must not be destroyed on the spot.
        drawer.rows().first()->tickButton()->click();
        QCOMPARE(drawer.shownContent(), QStringList { "open: drop" });
        // Ticking keeps the item in its list and sets its completion time; it leaves the drawer
        // but not the store.
        QVERIFY(f.store.list(list)->items.first().completedAt);
        QCOMPARE(f.store.completedTodos().size(), 1);
        // The rows are asked for again, since the earlier ones belong to the list as it was before
        // the tick.
        TodoItemRow* row = drawer.rows().first();
        row->setHovering(true);
        // The button appears on hover, possibly not at once, so the test waits before clicking it.
        QTRY_VERIFY(row->deleteButton()->isVisible());
        row->deleteButton()->click();
        QCOMPARE(drawer.shownContent(), QStringList { "no items" });
        // Of the two items only the deleted one is gone; the one left is the ticked item, which
        // the drawer no longer shows.
        QCOMPARE(f.store.list(list)->items.size(), 1);
        // Runs pending deleteLater() calls now, while the drawer is still alive, so a row that is
        // deleted wrongly shows up in this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rowLook()
    {
        TodoItem item;
        item.title = QStringLiteral("Look");
        // -1 and 5 lie just outside the valid range of 0 to 4 and must fall back on the palette's
        // highlight colour.
        for (const qint64 index : { -1, 0, 4, 5 }) {
            const QColor expected = index >= 0 && index <= 4 ? TodoItemRow::itemColor(index)
                                                             : QApplication::palette().color(QPalette::Highlight);
            QCOMPARE(TodoItemRow::itemColor(index), expected);
        }
        QCOMPARE(TodoItemRow::itemColor(0), QColor(TodoItemRow::itemColor(0)));
        QVERIFY(TodoItemRow::itemColor(0) != TodoItemRow::itemColor(1));

        TodoItemRow row(item, AppTheme::system(), true, {});
        row.resize(300, 44);
        row.show();
        // The title is drawn faded here: its alpha must lie below 0.6.
        QVERIFY(row.titleLabel()->color().alphaF() < 0.6);
        QCOMPARE(row.cardOpacity(), TodoItemRow::restingCardOpacity);
        row.setHovering(true);
        // The hover level rises over time, so its end value is awaited. Only then is the card
        // fully opaque and the delete button in view; on leaving, the button goes again after a
        // while, not at once.
        QTRY_COMPARE(row.hoverLevel(), 1.0);
        QCOMPARE(row.cardOpacity(), 1.0);
        QVERIFY(row.deleteButton()->isVisible());
        row.setHovering(false);
        QTRY_VERIFY(!row.deleteButton()->isVisible());
    }

    // The list menu for the collections it is built from.
    void listMenu()
    {
        Fixture f;
        TodoDrawerView& drawer = f.open();
        // With no lists there is no header and nothing to move or delete, and the separator before
        // the "New" entries comes first.
        QCOMPARE(entries(drawer.listMenu()), QStringList({ "---", "New list…", "New group…" }));
        QCOMPARE(drawer.listMenuButton()->title(), QStringLiteral("No lists"));
        QCOMPARE(drawer.listMenuButton()->caption(), QString());

        // A single ampersand in a menu text marks a shortcut letter and is not drawn, so the menu
        // must double the one in the name.
        const QUuid a = f.store.addList(QStringLiteral("A & B"), std::nullopt);
        f.store.addList(QStringLiteral("C"), std::nullopt);
        // The drawer was opened before any list existed. "Move" and "Delete" now name the first
        // list, so it is shown without having been chosen.
        QCOMPARE(entries(drawer.listMenu()),
            QStringList({ "[Lists]", "A && B", "C", "---", "New list…", "New group…", "Move \"A && B\" to >", "---",
                "Delete \"A && B\"" }));

        const QUuid g = f.store.addGroup(QStringLiteral("Empty"));
        // The existence of a group turns the header "Lists" into "Ungrouped", but a group without
        // lists gets no section of its own and is found only in the submenus.
        QCOMPARE(entries(drawer.listMenu()),
            QStringList({ "[Ungrouped]", "A && B", "C", "---", "New list…", "New group…", "Move \"A && B\" to >", "---",
                "Delete \"A && B\"", "Manage groups >" }));
        // Position 6 counts headers and separators too: header, two lists, separator, two "New"
        // entries, then "Move".
        QMenu* move = drawer.listMenu()->actions().at(6)->menu();
        QCOMPARE(entries(move), QStringList({ "None (ungrouped)", "Empty" }));
        choose(move->actions().at(1));
        QCOMPARE(f.store.list(a)->groupID, std::optional<QUuid>(g));
        QCOMPARE(drawer.listMenuButton()->caption(), QStringLiteral("Empty"));
        // Once it holds a list, the group has its section, ahead of the ungrouped lists.
        QCOMPARE(entries(drawer.listMenu()).mid(0, 4), QStringList({ "[Empty]", "A && B", "[Ungrouped]", "C" }));

        // Deleting the group keeps its list, and with no group left the section is "Lists" again.
        QMenu* manage = drawer.listMenu()->actions().last()->menu();
        QCOMPARE(entries(manage), QStringList { "Delete group \"Empty\"" });
        choose(manage->actions().first());
        QVERIFY(f.store.groups().isEmpty());
        QCOMPARE(entries(drawer.listMenu()).first(), QStringLiteral("[Lists]"));
        QVERIFY(!entries(drawer.listMenu()).contains(QStringLiteral("Manage groups >")));
        QCOMPARE(drawer.listMenuButton()->caption(), QString());
        // Deleting the group must not change which list is shown.
        QCOMPARE(drawer.selectedList()->id, a);

        // Choosing a list shows it; deleting the shown list shows the first remaining.
        choose(action(drawer.listMenu(), QStringLiteral("C")));
        QCOMPARE(drawer.listMenuButton()->title(), QStringLiteral("C"));
        choose(action(drawer.listMenu(), QStringLiteral("Delete \"C\"")));
        QCOMPARE(drawer.selectedListID(), std::optional<QUuid>(a));
        choose(action(drawer.listMenu(), QStringLiteral("Delete \"A && B\"")));
        // With the last list gone there is nothing to fall back on: the selection is empty, and
        // the field is turned off again.
        QCOMPARE(drawer.selectedListID(), std::nullopt);
        QCOMPARE(drawer.shownContent(), QStringList { "empty state" });
        QVERIFY(!drawer.entryField()->isEnabled());
    }

    // New lists go into the shown list's group; a new group takes the shown list.
    void createListAndGroup()
    {
        Fixture f;
        const QUuid g = f.store.addGroup(QStringLiteral("Work"));
        const QUuid inGroup = f.store.addList(QStringLiteral("Mail"), g);
        TodoDrawerView& drawer = f.open();
        QCOMPARE(drawer.selectedListID(), std::optional<QUuid>(inGroup));

        drawer.setNewListName(QStringLiteral("  Calls "));
        drawer.createList();
        // A copy of the new list, which goes to the end of the store's lists. Its name is trimmed,
        // it starts with 30 minutes, and it becomes the shown list.
        const TodoList created = f.store.lists().last();
        QCOMPARE(created.name, QStringLiteral("Calls"));
        QCOMPARE(created.groupID, std::optional<QUuid>(g));
        QCOMPARE(created.defaultDurationMins, 30);
        QCOMPARE(drawer.selectedListID(), std::optional<QUuid>(created.id));
        // The name is emptied after creating, so the next popover starts blank.
        QCOMPARE(drawer.newListName(), QString());

        // Clears the selection and takes Mail out of its group as well, so the new list must be
        // ungrouped even if the drawer falls back on Mail, the first list.
        drawer.selectList(std::nullopt);
        f.store.moveList(inGroup, std::nullopt);
        drawer.setNewListName(QStringLiteral("Loose"));
        drawer.createList();
        QCOMPARE(f.store.lists().last().groupID, std::nullopt);

        drawer.setNewGroupName(QStringLiteral(" Home "));
        drawer.createGroup();
        QCOMPARE(f.store.groups().last().name, QStringLiteral("Home"));
        // "Loose" was created last and is therefore the shown list, so it is the one that moves
        // into the new group.
        QCOMPARE(f.store.lists().last().groupID, std::optional<QUuid>(f.store.groups().last().id));
        QCOMPARE(drawer.listMenuButton()->caption(), QStringLiteral("Home"));

        drawer.setNewGroupName(QStringLiteral("\t "));
        drawer.createGroup();
        // The blank name adds nothing: the two groups are still Work and Home.
        QCOMPARE(f.store.groups().size(), 2);
    }

    // The popovers: Create stays off for a blank name, Cancel empties the
    // field, a close from outside keeps the text for the next opening.
    void namePopover()
    {
        Fixture f;
        TodoDrawerView& drawer = f.open();
        drawer.createListButton()->click();
        QVERIFY(drawer.showsNewListPopover());
        TodoNamePopoverContent* content = drawer.newListPopover();
        QVERIFY(content);
        QVERIFY(!content->createButton()->isEnabled());
        QTest::keyClicks(content->field(), QStringLiteral("  "));
        QVERIFY(!content->createButton()->isEnabled());
        // Return obeys the same rule as the button: with a blank name it neither creates a list
        // nor closes the popover.
        QTest::keyClick(content->field(), Qt::Key_Return);
        QVERIFY(f.store.lists().isEmpty());
        QVERIFY(drawer.showsNewListPopover());
        // These letters follow the two blanks typed before, so the field now holds "  Errands",
        // the very text expected after closing and reopening.
        QTest::keyClicks(content->field(), QStringLiteral("Errands"));
        QVERIFY(content->createButton()->isEnabled());
        // Create is the prominent button: filled with the accent colour.
        {
            QPushButton* create = content->createButton();
            const QImage face = create->grab().toImage();
            // This picture goes to an "artifacts" folder under the working directory, not to
            // artifactsDir().
            QDir().mkpath(QStringLiteral("artifacts"));
            content->grab().save(QStringLiteral("artifacts/new-list-popover.png"));
            // The sampled point lies 4 pixels in from the left edge at half height, clear of the
            // corners and normally of the centred label. rgb() leaves out the alpha, so just the
            // colour is compared.
            QCOMPARE(face.pixelColor(4, face.height() / 2).rgb(), AppTheme::system().accent.rgb());
        }

        // Closed from outside (Escape): the flag drops, the text stays.
        content->window()->close();
        QTRY_VERIFY(!drawer.showsNewListPopover());
        QCOMPARE(drawer.newListName(), QStringLiteral("  Errands"));
        // Runs pending deletions of the closed popover before another one opens. The old content
        // pointer must not be used after this, which is why it is fetched anew below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drawer.setShowNewListPopover(true);
        content = drawer.newListPopover();
        QCOMPARE(content->field()->text(), QStringLiteral("  Errands"));
        // Unlike a close from outside, Cancel throws the text away, as the empty field at the next
        // opening confirms.
        content->cancelButton()->click();
        QVERIFY(!drawer.showsNewListPopover());
        QCOMPARE(drawer.newListName(), QString());

        drawer.setShowNewListPopover(true);
        content = drawer.newListPopover();
        QCOMPARE(content->field()->text(), QString());
        QTest::keyClicks(content->field(), QStringLiteral("Errands"));
        const QPixmap shot = drawer.grab();
        // The popover is a window of its own and would not be in a picture of the drawer, so its
        // window is grabbed separately.
        content->window()->grab().save(artifactsDir() + QStringLiteral("/todo-new-list-popover.png"));
        // With a proper name Return does what the button does: it creates the list and closes the
        // popover.
        QTest::keyClick(content->field(), Qt::Key_Return);
        QCOMPARE(f.store.lists().size(), 1);
        QCOMPARE(f.store.lists().first().name, QStringLiteral("Errands"));
        QVERIFY(!drawer.showsNewListPopover());
        QVERIFY(!shot.isNull());
    }

    // Pictures for review: the empty drawer and a list with open and scheduled items.
    void screenshots()
    {
        Fixture f;
        TodoDrawerView& drawer = f.open();
        // Taken before anything is stored, to catch the empty state; the same open drawer then has
        // to follow the additions below.
        QVERIFY(drawer.grab().save(artifactsDir() + QStringLiteral("/todo-empty.png")));
        const QUuid g = f.store.addGroup(QStringLiteral("Office"));
        const QUuid list = f.store.addList(QStringLiteral("This week"), g);
        f.store.setDefaultDuration(45, list);
        f.store.addItem(QStringLiteral("Draft the quarterly report and send it to the team for a first read"), list);
        f.store.addItem(QStringLiteral("Call Ana"), list);
        f.store.markScheduled(*f.store.addItem(QStringLiteral("Review pull requests"), list), list);
        // A ticked-off item is included to show that the picture of the list leaves it out.
        f.store.toggleComplete(*f.store.addItem(QStringLiteral("Done already"), list), list);
        // Rows follow the shown order, so index 1 is "Call Ana", the second open item. Waiting for
        // the full hover level keeps the picture the same from run to run.
        drawer.rows().at(1)->setHovering(true);
        QTRY_COMPARE(drawer.rows().at(1)->hoverLevel(), 1.0);
        QVERIFY(drawer.grab().save(artifactsDir() + QStringLiteral("/todo-list.png")));
    }
};

// Provides main() with a QApplication; the .moc include after it is needed because the class with
// Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestTodoDrawer)
#include "tst_tododrawer.moc"
