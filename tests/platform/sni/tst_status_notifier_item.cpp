// The tray item's protocol, checked from a panel's side on a private session
// bus (the test runs inside dbus-run-session): registration with the
// watcher, the properties a panel reads, the icon bytes, the label and its
// signal, the tooltip, the exported menu and its events, activation, and
// whether a panel that shows items is there at all.

#include "platform/sni/DBusMenuExporter.h"
#include "platform/sni/StatusNotifierHostWatch.h"
#include "platform/sni/StatusNotifierItem.h"
#include "support/FakeStatusNotifierPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A property of a compound D-Bus type reaches the caller as a QDBusArgument inside the QVariant,
// still in its marshalled form, so the list has to be streamed out with its own operator instead
// of being cast from the variant.
sni::PixmapList pixmapsFrom(const QVariant& value)
{
    sni::PixmapList list;
    value.value<QDBusArgument>() >> list;
    return list;
}

} // namespace

// Item and panel both live in this process and meet over the bus. Each test makes its item as a
// local, so the item is gone before cleanup() drops the panel, and no registration is carried from
// one test into the next through either object.
class StatusNotifierItemTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeStatusNotifierPanel> m_panel;

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test leave out every test function, so a missing bus gives this
        // one message instead of a row of timeouts.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run inside dbus-run-session");
        // Done once, before the first item is made: QtDBus can marshal a custom structure only
        // after its type has been registered.
        sni::registerTypes();
    }

    void init()
    {
        // The new panel has no watcher yet. Each test starts one when it needs it, which lets
        // followsTheWatcherComingAndGoing() and hostWatch() begin on a bus without any.
        m_panel = std::make_unique<FakeStatusNotifierPanel>();
        QVERIFY(m_panel->isConnected());
    }

    void cleanup() { m_panel.reset(); }

    void registersAndAnswersAsAnItem()
    {
        QVERIFY(m_panel->startWatcher());
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        QVERIFY(item.isExported());
        // Export is finished when the constructor returns and is checked outright; registration
        // needs an answer from the watcher, so it is polled while the event loop runs.
        QTRY_VERIFY(item.isRegistered());
        // The whole list is compared, so a second registration of the same item would fail here
        // too.
        QCOMPARE(m_panel->registeredItems(), QStringList { item.serviceName() });

        const QString service = item.serviceName();
        QCOMPARE(m_panel->itemProperty(service, QStringLiteral("Id")).toString(), QStringLiteral("quorent"));
        QCOMPARE(m_panel->itemProperty(service, QStringLiteral("Title")).toString(), QStringLiteral("Quorent"));
        QCOMPARE(
            m_panel->itemProperty(service, QStringLiteral("Category")).toString(), QStringLiteral("ApplicationStatus"));
        QCOMPARE(m_panel->itemProperty(service, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        // A left click activates; the menu belongs to the other button.
        QCOMPARE(m_panel->itemProperty(service, QStringLiteral("ItemIsMenu")).toBool(), false);
        // The value is typed as an object path, not a string, and is therefore unwrapped through
        // QDBusObjectPath.
        QCOMPARE(m_panel->itemProperty(service, QStringLiteral("Menu")).value<QDBusObjectPath>().path(),
            QStringLiteral("/MenuBar"));
    }

    void followsTheWatcherComingAndGoing()
    {
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        QSignalSpy changes(&item, &StatusNotifierItem::registeredChanged);
        QVERIFY(item.isExported());
        // No watcher yet: nobody took the item.
        QTest::qWait(200);
        QVERIFY(!item.isRegistered());

        QVERIFY(m_panel->startWatcher());
        QTRY_VERIFY(item.isRegistered());
        m_panel->stopWatcher();
        QTRY_VERIFY(!item.isRegistered());
        // A restarted panel gets the item again.
        QVERIFY(m_panel->startWatcher());
        QTRY_VERIFY(item.isRegistered());
        // The item registers anew with the second watcher, and stands in its list once.
        QCOMPARE(m_panel->registeredItems(), QStringList { item.serviceName() });
        // Registered, lost, registered again: three changes. The wait without a watcher must not
        // have added one, since the state did not change then.
        QCOMPARE(changes.size(), 3);
    }

    void iconTravelsAsNetworkOrderArgb()
    {
        QVERIFY(m_panel->startWatcher());
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        // Listens on the panel's own connection, so what the spy counts has really crossed the
        // bus. It has to be there before setIcon(): a D-Bus signal is not kept for those who
        // subscribe later.
        StatusNotifierItemSignals signals_(item.serviceName(), m_panel->bus());
        QSignalSpy newIcon(&signals_, &StatusNotifierItemSignals::NewIcon);

        // As large as the last pixmap checked below, so the pixel values can be compared exactly,
        // without any scaling in between.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(QColor(0x11, 0x22, 0x33, 0xff));
        // Each channel has a value of its own, so a wrong byte order cannot pass: this pixel's
        // memory on a little-endian machine reads 66 55 44 80, while the panel must get 80 44 55
        // 66.
        image.setPixel(0, 0, qRgba(0x44, 0x55, 0x66, 0x80));
        item.setIcon(image);
        QTRY_COMPARE(newIcon.size(), 1);
        // The same picture again tells the panel nothing.
        item.setIcon(image);
        // That nothing comes cannot be polled for, so the test waits a fixed time and counts
        // again.
        QTest::qWait(100);
        QCOMPARE(newIcon.size(), 1);

        const sni::PixmapList pixmaps
            = pixmapsFrom(m_panel->itemProperty(item.serviceName(), QStringLiteral("IconPixmap")));
        QCOMPARE(pixmaps.size(), StatusNotifierItem::iconSizes().size());
        const sni::Pixmap& full = pixmaps.last();
        QCOMPARE(full.width, 64);
        QCOMPARE(full.height, 64);
        // Four bytes a pixel and no padding between rows: 16384 bytes.
        QCOMPARE(full.argb.size(), 64 * 64 * 4);
        // Alpha, red, green, blue: the first pixel and the second.
        QCOMPARE(full.argb.left(8), QByteArray::fromHex("80445566ff112233"));
        // Decoding the bytes again must give the fill colour back, which covers the way from wire
        // to image as well.
        QCOMPARE(sni::imageOf(full).pixel(5, 5), qRgba(0x11, 0x22, 0x33, 0xff));
    }

    void labelAndItsSignal()
    {
        QVERIFY(m_panel->startWatcher());
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        StatusNotifierItemSignals signals_(item.serviceName(), m_panel->bus());
        QSignalSpy newLabel(&signals_, &StatusNotifierItemSignals::XAyatanaNewLabel);

        item.setLabel(QStringLiteral("12:22"), QStringLiteral("00:00"));
        QTRY_COMPARE(newLabel.size(), 1);
        QCOMPARE(newLabel.at(0).at(0).toString(), QStringLiteral("12:22"));
        QCOMPARE(newLabel.at(0).at(1).toString(), QStringLiteral("00:00"));
        QCOMPARE(m_panel->itemProperty(item.serviceName(), QStringLiteral("XAyatanaLabel")).toString(),
            QStringLiteral("12:22"));
        QCOMPARE(m_panel->itemProperty(item.serviceName(), QStringLiteral("XAyatanaLabelGuide")).toString(),
            QStringLiteral("00:00"));
        item.setLabel(QStringLiteral("12:22"), QStringLiteral("00:00"));
        item.setLabel(QString(), QString());
        // The repeated label must have sent nothing. Had it sent a signal, that one would stand at
        // index 1 with "12:22", and the next line would fail even if the count was caught at 2.
        QTRY_COMPARE(newLabel.size(), 2);
        QCOMPARE(newLabel.at(1).at(0).toString(), QString());
    }

    // The rows show two outcomes: text without markup characters is sent untouched, line breaks
    // included, while text with a tag or an ampersand is escaped and put in a paragraph, so that
    // the panel shows the characters themselves.
    void toolTipMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain text as it is") << "Quorent: Write, 12:22 remaining"
                                             << "Quorent: Write, 12:22 remaining";
        QTest::newRow("a second line stays a line") << "a\nb"
                                                    << "a\nb";
        QTest::newRow("a tag in a title is text") << "<b>bold</b>"
                                                  << "<p>&lt;b&gt;bold&lt;/b&gt;</p>";
        QTest::newRow("an ampersand is text") << "R&D"
                                              << "<p>R&amp;D</p>";
    }
    void toolTipMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QCOMPARE(StatusNotifierItem::toolTipMarkup(text), sent);
    }

    void toolTipIsReadBack()
    {
        QVERIFY(m_panel->startWatcher());
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        StatusNotifierItemSignals signals_(item.serviceName(), m_panel->bus());
        QSignalSpy newToolTip(&signals_, &StatusNotifierItemSignals::NewToolTip);
        item.setToolTip(QStringLiteral("12:22"), QStringLiteral("Write <draft>"));
        QTRY_COMPARE(newToolTip.size(), 1);
        sni::ToolTip tip;
        m_panel->itemProperty(item.serviceName(), QStringLiteral("ToolTip")).value<QDBusArgument>() >> tip;
        QCOMPARE(tip.title, QStringLiteral("12:22"));
        // The description went through the same conversion as in toolTipMarkup(); the angle
        // brackets are what brings in the escaping and the paragraph.
        QCOMPARE(tip.description, QStringLiteral("<p>Write &lt;draft&gt;</p>"));
    }

    void menuLayoutAndEvents()
    {
        QVERIFY(m_panel->startWatcher());
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        QAction open(QStringLiteral("&Open my_day"));
        QAction separator;
        separator.setSeparator(true);
        QAction later(QStringLiteral("Later"));
        later.setEnabled(false);
        QAction flag(QStringLiteral("Flag"));
        flag.setCheckable(true);
        flag.setChecked(true);
        QAction quit(QStringLiteral("Quit && leave"));
        // The actions are declared after the item and so destroyed before it; the item has to bear
        // its menu's actions going first.
        item.setMenuActions({ &open, &separator, &later, &flag, &quit });

        const QString service = item.serviceName();
        // Asks from the root (id 0) down through all levels (-1), with an empty list of names
        // standing for all properties.
        QDBusMessage reply = m_panel->callMenu(service, QStringLiteral("GetLayout"), { 0, -1, QStringList() });
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Kept for the end of the test, where the layout after a change must carry a higher
        // number.
        const uint revision = reply.arguments().at(0).toUInt();
        sni::MenuLayoutItem root;
        reply.arguments().at(1).value<QDBusArgument>() >> root;
        QCOMPARE(root.id, 0);
        QCOMPARE(root.properties.value(QStringLiteral("children-display")).toString(), QStringLiteral("submenu"));
        QCOMPARE(root.children.size(), 5);
        const auto prop = [&root](int index, const char* name) {
            return root.children.at(index).properties.value(QString::fromLatin1(name));
        };
        // Qt marks the access key with "&", the menu protocol with "_". So "&O" becomes "_O", and
        // the real underscore in "my_day" is doubled to stay a character.
        QCOMPARE(prop(0, "label").toString(), QStringLiteral("_Open my__day"));
        QCOMPARE(prop(1, "type").toString(), QStringLiteral("separator"));
        QCOMPARE(prop(2, "enabled").toBool(), false);
        QCOMPARE(prop(3, "toggle-type").toString(), QStringLiteral("checkmark"));
        QCOMPARE(prop(3, "toggle-state").toInt(), 1);
        // "&&" is Qt's way to write one plain ampersand, which needs no escaping on the other
        // side.
        QCOMPARE(prop(4, "label").toString(), QStringLiteral("Quit & leave"));

        // A click on an item triggers its action; one on a disabled item does not.
        QSignalSpy quitTriggered(&quit, &QAction::triggered);
        QSignalSpy laterTriggered(&later, &QAction::triggered);
        // Ids are taken from the layout, as a panel does, and not worked out from the position.
        const int quitId = root.children.at(4).id;
        const int laterId = root.children.at(2).id;
        // The argument types make up the call's signature: the event's data has to be wrapped as a
        // D-Bus variant, not sent as a bare string, and the timestamp has to be unsigned.
        reply = m_panel->callMenu(service, QStringLiteral("Event"),
            { quitId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u });
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(quitTriggered.size(), 1);
        m_panel->callMenu(service, QStringLiteral("Event"),
            { laterId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u });
        QTest::qWait(100);
        QCOMPARE(laterTriggered.size(), 0);

        // A changed action gives a newer layout.
        DBusMenuSignals menuSignals(service, m_panel->bus());
        // Listening begins only after the menu was set, so the one signal counted belongs to the
        // change below.
        QSignalSpy layoutUpdated(&menuSignals, &DBusMenuSignals::LayoutUpdated);
        later.setEnabled(true);
        QTRY_COMPARE(layoutUpdated.size(), 1);
        QVERIFY(layoutUpdated.at(0).at(0).toUInt() > revision);
        // The id from the first layout still names the same item after the update.
        reply = m_panel->callMenu(service, QStringLiteral("GetProperty"), { laterId, QStringLiteral("enabled") });
        QCOMPARE(reply.arguments().at(0).value<QDBusVariant>().variant().toBool(), true);
    }

    void activationAndContextMenu()
    {
        QVERIFY(m_panel->startWatcher());
        StatusNotifierItem item(QStringLiteral("quorent"), QStringLiteral("Quorent"));
        QSignalSpy activated(&item, &StatusNotifierItem::activated);
        QSignalSpy contextMenu(&item, &StatusNotifierItem::contextMenuRequested);
        QCOMPARE(m_panel->callItem(item.serviceName(), QStringLiteral("Activate"), { 1200, 12 }).type(),
            QDBusMessage::ReplyMessage);
        // No polling here: the signal must have been emitted by the time the reply to the call is
        // back. The two coordinates differ, so swapped ones would show.
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toPoint(), QPoint(1200, 12));
        m_panel->callItem(item.serviceName(), QStringLiteral("ContextMenu"), { 30, 40 });
        QCOMPARE(contextMenu.size(), 1);
        QCOMPARE(contextMenu.at(0).at(0).toPoint(), QPoint(30, 40));
    }

    void hostWatch()
    {
        // Without a session bus the answer is no at once.
        StatusNotifierHostWatch offline(QDBusConnection(QStringLiteral("no such connection")));
        QCOMPARE(offline.available(), std::optional<bool>(false));

        // No watcher on the bus.
        StatusNotifierHostWatch watch;
        QSignalSpy changes(&watch, &StatusNotifierHostWatch::availableChanged);
        // On a real bus the first answer arrives through the event loop, after the spy is in
        // place, and counts as a change.
        QTRY_COMPARE(watch.available(), std::optional<bool>(false));

        // A watcher with no panel behind it is no place for items.
        QVERIFY(m_panel->startWatcher(false));
        QTest::qWait(200);
        QCOMPARE(watch.available(), std::optional<bool>(false));
        // The panel comes up.
        m_panel->announceHost();
        QTRY_COMPARE(watch.available(), std::optional<bool>(true));
        // The panel goes away with its watcher.
        m_panel->stopWatcher();
        QTRY_COMPARE(watch.available(), std::optional<bool>(false));
        // The first no, the yes when the host is announced, and the no when the watcher stops. The
        // watcher without a host changed nothing and must not be signalled.
        QCOMPARE(changes.size(), 3);
    }
};

// Supplies the application object whose event loop the polling and waiting above depend on.
QTEST_MAIN(StatusNotifierItemTest)
#include "tst_status_notifier_item.moc"
