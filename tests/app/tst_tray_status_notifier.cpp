// The tray icon on a panel that draws StatusNotifierItems, read back the way
// the panel reads it, on a private session bus (the test runs inside
// dbus-run-session): the label is the status item's text for each kind of
// time left, the tooltip carries the description and the next block, the
// menu is the tray's menu, a click opens the drawer, and the tray follows the
// panel when it goes and comes back.

#include "app/StatusItem.h"
#include "app/TrayIcon.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "platform/sni/SniTypes.h"
#include "platform/sni/StatusNotifierItem.h"
#include "support/FakeStatusNotifierPanel.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 3, 2), QTime(10, 0));

Task block(const QString& title, const QDateTime& start, const QDateTime& end)
{
    Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.colorIndex = 1;
    task.createdAt = start;
    task.startTime = start;
    task.endTime = end;
    return task;
}

// ICU puts a narrow no-break space before AM/PM.
QString plain(QString text) { return text.replace(QChar(0x202F), QLatin1Char(' ')); }

} // namespace

class TrayStatusNotifierTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<FakeStatusNotifierPanel> m_panel;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<StatusItem> m_model;
    std::unique_ptr<TrayIcon> m_tray;

    QString service() const { return m_tray->statusNotifierItem()->serviceName(); }

private slots:
    void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run inside dbus-run-session"); }

    void init()
    {
        m_panel = std::make_unique<FakeStatusNotifierPanel>();
        QVERIFY(m_panel->startWatcher());
        m_defaults = std::make_unique<Defaults>(m_dir.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag())));
        m_defaults->set(settings::use24HourClock.key(), false);
        m_model = std::make_unique<StatusItem>(*m_defaults);
        m_tray = std::make_unique<TrayIcon>(*m_model);
        QTRY_COMPARE(m_tray->backend(), TrayIcon::Backend::statusNotifier);
        QTRY_VERIFY(m_tray->isShown());
        QCOMPARE(m_panel->registeredItems(), QStringList { service() });
    }

    void cleanup()
    {
        m_tray.reset();
        m_model.reset();
        m_defaults.reset();
        m_panel.reset();
    }

    void labelIsTheStatusText_data()
    {
        QTest::addColumn<qint64>("secondsLeft"); // negative: nothing runs
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toolTipTitle");
        QTest::newRow("over an hour left") << qint64(3725) << ""
                                           << ""
                                           << "01:02:05"
                                           << "Quorent: Deep work, 01:02:05 remaining";
        QTest::newRow("twelve minutes left") << qint64(742) << ""
                                             << ""
                                             << "12:22"
                                             << "Quorent: Deep work, 12:22 remaining";
        QTest::newRow("last minute") << qint64(45) << ""
                                     << ""
                                     << "00:45"
                                     << "Quorent: Deep work, 00:45 remaining";
        QTest::newRow("stopwatch counts the time gone") << qint64(742) << "stopwatch"
                                                        << ""
                                                        << "07:38"
                                                        << "Quorent: Deep work, 07:38 elapsed";
        QTest::newRow("icon badge: no label") << qint64(742) << ""
                                              << "iconBadge"
                                              << ""
                                              << "Quorent: Deep work, 12:22 remaining";
        QTest::newRow("nothing runs: the next start") << qint64(-1) << ""
                                                      << ""
                                                      << "2:05 PM"
                                                      << "Quorent: next up Lunch at 2:05 PM";
    }

    void labelIsTheStatusText()
    {
        QFETCH(qint64, secondsLeft);
        QFETCH(QString, mode);
        QFETCH(QString, style);
        QFETCH(QString, label);
        QFETCH(QString, toolTipTitle);
        if (!mode.isEmpty())
            m_defaults->set(settings::timerDisplayMode.key(), mode);
        if (!style.isEmpty())
            m_defaults->set(settings::menuBarStyle.key(), style);
        QList<Task> tasks { block(
            QStringLiteral("Lunch"), QDateTime(kNow.date(), QTime(14, 5)), QDateTime(kNow.date(), QTime(15, 0))) };
        if (secondsLeft >= 0)
            tasks.prepend(block(QStringLiteral("Deep work"), kNow.addSecs(-458), kNow.addSecs(secondsLeft)));
        StatusItemSignalsWatch watch(service(), m_panel->bus());
        m_model->update(kNow, tasks);

        const StatusItemAppearance& look = m_model->appearance();
        QCOMPARE(plain(look.title), label);
        const QString shown = m_panel->itemProperty(service(), QStringLiteral("XAyatanaLabel")).toString();
        QCOMPARE(shown, look.title);
        // The guide keeps the label's width: every digit a zero.
        const QString guide = m_panel->itemProperty(service(), QStringLiteral("XAyatanaLabelGuide")).toString();
        QCOMPARE(guide.size(), shown.size());
        // Panels learn of a new text from the signal.
        if (!label.isEmpty()) {
            QTRY_VERIFY(!watch.labels.isEmpty());
            QCOMPARE(watch.labels.last(), look.title);
        }

        sni::ToolTip tip;
        m_panel->itemProperty(service(), QStringLiteral("ToolTip")).value<QDBusArgument>() >> tip;
        QCOMPARE(plain(tip.title), toolTipTitle);
        // While a block runs the next one is below it.
        QCOMPARE(plain(tip.description), secondsLeft >= 0 ? QStringLiteral("Next: Lunch at 2:05 PM") : QString());

        sni::PixmapList icon;
        m_panel->itemProperty(service(), QStringLiteral("IconPixmap")).value<QDBusArgument>() >> icon;
        QVERIFY(!icon.isEmpty());
        QVERIFY(!sni::imageOf(icon.last()).isNull());
    }

    void menuIsTheTrayMenu()
    {
        QDBusMessage reply = m_panel->callMenu(service(), QStringLiteral("GetLayout"), { 0, -1, QStringList() });
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        sni::MenuLayoutItem root;
        reply.arguments().at(1).value<QDBusArgument>() >> root;
        QCOMPARE(root.children.size(), m_tray->menu()->actions().size());
        QCOMPARE(
            root.children.at(0).properties.value(QStringLiteral("label")).toString(), QStringLiteral("Quit Quorent"));

        QSignalSpy quit(m_tray.get(), &TrayIcon::quitRequested);
        m_panel->callMenu(service(), QStringLiteral("Event"),
            { root.children.at(0).id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u });
        QTRY_COMPARE(quit.size(), 1);
    }

    void clickOpensTheDrawer()
    {
        QSignalSpy clicked(m_tray.get(), &TrayIcon::clicked);
        QVERIFY(m_tray->geometry().isEmpty());
        QCOMPARE(
            m_panel->callItem(service(), QStringLiteral("Activate"), { 1250, 14 }).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(clicked.size(), 1);
        // The click's place stands for the icon's, so a click there is not "outside".
        QVERIFY(m_tray->geometry().contains(QPoint(1250, 14)));
    }

    void followsThePanel()
    {
        m_panel->stopWatcher();
        QTRY_COMPARE(m_tray->backend(), TrayIcon::Backend::systemTray);
        QVERIFY(!m_tray->statusNotifierItem());
        QVERIFY(m_panel->startWatcher());
        QTRY_COMPARE(m_tray->backend(), TrayIcon::Backend::statusNotifier);
        QTRY_COMPARE(m_panel->registeredItems(), QStringList { service() });
        // The new item shows the current text at once.
        m_model->update(kNow, { block(QStringLiteral("Call"), kNow.addSecs(-60), kNow.addSecs(600)) });
        QCOMPARE(m_panel->itemProperty(service(), QStringLiteral("XAyatanaLabel")).toString(), QStringLiteral("10:00"));
    }

private:
    // The labels the item announces, as a panel hears them.
    struct StatusItemSignalsWatch {
        StatusNotifierItemSignals proxy;
        QStringList labels;
        QMetaObject::Connection connection;
        StatusItemSignalsWatch(const QString& service, const QDBusConnection& bus)
            : proxy(service, bus)
        {
            connection = QObject::connect(&proxy, &StatusNotifierItemSignals::XAyatanaNewLabel,
                [this](const QString& label, const QString&) { labels.append(label); });
            // The subscription reaches the bus before anything is sent.
            QTest::qWait(50);
        }
        ~StatusItemSignalsWatch() { QObject::disconnect(connection); }
    };
};

QTEST_MAIN(TrayStatusNotifierTest)
#include "tst_tray_status_notifier.moc"
