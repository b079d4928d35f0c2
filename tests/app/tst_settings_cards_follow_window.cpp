// The Asana and Discord cards open in the settings panel while the window
// docks (the panel gets shorter) and detaches (taller), against the fake
// services: the card takes the panel's new height, its scrolling content
// ends at the panel's bottom, not above it with an empty band below, nor
// below it with its last rows out of reach. Pictures in
// <build>/tests/app/artifacts.

#include "QuietOffscreen.h"
#include "chat/DiscordManager.h"
#include "chat/views/DiscordCardView.h"
#include "integrations/asana/AsanaManager.h"
#include "integrations/views/AsanaCardView.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardHost.h"
#include "settings/SettingsView.h"
#include "support/FakeServices.h"
#include "support/Waits.h"

#include <QDir>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
const QString kAsana = QStringLiteral("asana");
const QString kDiscord = QStringLiteral("discord");
// The settings panel's width in the drawer, and its heights docked on a
// screen 1000 high and detached in a taller window.
constexpr int kPanelWidth = 460;
constexpr int kDocked = 880;
constexpr int kDetached = 1180;
// The card's own inset below its scrolling content.
constexpr int kBottomInset = 40;

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// More open tasks, each due, than either height shows at once.
QJsonArray asanaTasks()
{
    QJsonArray tasks;
    for (int i = 1; i <= 16; ++i)
        tasks.append(QJsonObject { { "gid", QString::number(3000 + i) }, { "resource_type", "task" },
            { "name", QStringLiteral("Open task %1").arg(i) }, { "notes", "" },
            { "due_on", QStringLiteral("2026-12-%1").arg(i + 10, 2, 10, QLatin1Char('0')) },
            { "memberships",
                QJsonArray { QJsonObject { { "project",
                    QJsonObject {
                        { "gid", "4001" }, { "resource_type", "project" }, { "name", "Analytical" } } } } } } });
    return tasks;
}

// A server with more text channels than either height shows at once.
QJsonObject discordChannels()
{
    QJsonArray list;
    for (int i = 1; i <= 30; ++i)
        list.append(QJsonObject { { "id", QString::number(300 + i) }, { "type", 0 }, { "flags", 0 },
            { "guild_id", "200" }, { "name", QStringLiteral("channel-%1").arg(i) }, { "position", i } });
    return QJsonObject { { "200", list } };
}

// The settings panel in a backdrop of the panel's size, the card's client
// connected to its fake.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    Clock networkClock;
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    TaskManager tasks { defaults, clock };
    std::unique_ptr<AsanaManager> asana;
    std::unique_ptr<DiscordManager> discord;
    SettingsCardRegistry cards;
    QWidget backdrop;
    SettingsView* view = nullptr;

    explicit Fixture(FakeServices& fakes)
    {
        settings::asanaBaseUrl.write(defaults, fakes.baseUrl(kAsana).toString());
        settings::discordBaseUrl.write(defaults, fakes.baseUrl(kDiscord).toString());
        asana = std::make_unique<AsanaManager>(defaults, keychain, networkClock);
        discord = std::make_unique<DiscordManager>(defaults, tasks, keychain);
        cards.setCard(SettingsCard::asana, [this](const SettingsCardContext& context) -> QWidget* {
            AsanaCardView::Dependencies d;
            d.asana = asana.get();
            d.taskManager = &tasks;
            d.clock = &clock;
            d.theme = context.theme;
            d.size = context.size;
            d.setShowing = [context](bool on) { context.setShowing(on); };
            return new AsanaCardView(d);
        });
        cards.setCard(SettingsCard::discord, [this](const SettingsCardContext& context) -> QWidget* {
            ChatCardView::Context c;
            c.defaults = context.defaults;
            c.theme = context.theme;
            c.size = context.size;
            c.setShowing = [context](bool on) { context.setShowing(on); };
            return new DiscordCardView(*discord, c);
        });
        backdrop.setAutoFillBackground(true);
        QPalette palette = backdrop.palette();
        palette.setColor(QPalette::Window, kTheme.background);
        backdrop.setPalette(palette);
        SettingsView::Dependencies d;
        d.defaults = &defaults;
        d.theme = kTheme;
        d.cards = &cards;
        d.transitionMs = 0;
        view = new SettingsView(
            d, [] {}, {}, &backdrop);
    }

    bool connect(const QString& service)
    {
        if (service == kAsana) {
            asana->verify(QStringLiteral("asana-token"));
            return QTest::qWaitFor(
                [this] { return asana->isConnected() && asana->tasks().size() == 16; }, quorent_test::waitDeadlineMs);
        }
        discord->verify(QStringLiteral("discord-user-token"));
        if (!QTest::qWaitFor([this] { return discord->isConnected() && !discord->availableGuilds().isEmpty(); },
                quorent_test::waitDeadlineMs))
            return false;
        discord->setSelectedGuildID(QStringLiteral("200"));
        discord->fetchChannels(QStringLiteral("200"));
        return QTest::qWaitFor(
            [this] { return discord->availableChannels().size() == 30; }, quorent_test::waitDeadlineMs);
    }

    void setHeight(int height)
    {
        backdrop.resize(kPanelWidth, height);
        view->resize(kPanelWidth, height);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    // The card's scrolling list of sections, in the backdrop's coordinates.
    QScrollArea* scroll() const
    {
        QScrollArea* found = nullptr;
        for (QScrollArea* area : view->currentPage()->findChildren<QScrollArea*>())
            if (area->isVisible() && (!found || area->height() > found->height()))
                found = area;
        return found;
    }
    QRect inBackdrop(const QWidget* widget) const { return { widget->mapTo(&backdrop, QPoint(0, 0)), widget->size() }; }

    // The lowest row of the picture with anything drawn on the bare background.
    int lastInkRow() const
    {
        const QImage image = const_cast<QWidget&>(backdrop).grab().toImage();
        const QRgb bare = kTheme.background.rgb();
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAbs(qRed(p) - qRed(bare)) + qAbs(qGreen(p) - qGreen(bare)) + qAbs(qBlue(p) - qBlue(bare)) > 24)
                    return y;
            }
        return -1;
    }
};

} // namespace

class SettingsCardsFollowWindowTest : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase() { QUORENT_START_FAKES(m_fakes, ({ "asana", "discord" })); }
    void init()
    {
        quietOffscreenPlatform();
        QVERIFY(m_fakes.reset(kAsana));
        QVERIFY(m_fakes.reset(kDiscord));
        QVERIFY(m_fakes.setState(kAsana, QJsonObject { { "tasks", asanaTasks() } }, true));
        QVERIFY(m_fakes.setState(kDiscord, QJsonObject { { "channels", discordChannels() } }, true));
    }
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void openCardFillsThePanel_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const char* service : { "asana", "discord" }) {
            QTest::addRow("%s, docking", service) << QString::fromLatin1(service) << kDetached << kDocked;
            QTest::addRow("%s, detaching", service) << QString::fromLatin1(service) << kDocked << kDetached;
        }
    }

    void openCardFillsThePanel()
    {
        QFETCH(QString, service);
        QFETCH(int, from);
        QFETCH(int, to);
        Fixture f(m_fakes);
        QVERIFY(f.connect(service));
        f.setHeight(from);
        f.backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.backdrop));
        (service == kAsana ? settings::showAsanaCard : settings::showDiscordCard).write(f.defaults, true);
        QVERIFY(f.view->currentPage());
        QCoreApplication::processEvents();

        f.setHeight(to);
        const QString shot = artifactDir()
            + QStringLiteral("/card-follows-%1.png")
                  .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-")));
        QVERIFY(f.backdrop.grab().save(shot));

        // The card stands over the whole panel.
        QWidget* card = f.view->currentPage();
        QCOMPARE(f.inBackdrop(card).top(), 0);
        QCOMPARE(card->height(), to);
        QScrollArea* scroll = f.scroll();
        QVERIFY(scroll && scroll->widget());
        const QRect viewport = f.inBackdrop(scroll->viewport());
        // Its list ends at the panel's foot: no band left empty, nothing below it.
        QVERIFY2(viewport.bottom() < to && viewport.bottom() >= to - kBottomInset,
            qPrintable(QStringLiteral("the list ends at row %1 of %2").arg(viewport.bottom()).arg(to)));
        // The content is longer than the panel: drawn down to its foot.
        QVERIFY(scroll->widget()->height() > viewport.height());
        const int ink = f.lastInkRow();
        QVERIFY2(ink >= to - kBottomInset, qPrintable(QStringLiteral("drawn down to row %1 of %2").arg(ink).arg(to)));
        // Scrolled to its end, its last row shows whole inside the panel.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QRect content = f.inBackdrop(scroll->widget());
        QVERIFY2(content.bottom() <= viewport.bottom() + 1,
            qPrintable(QStringLiteral("the content ends at row %1, the list at %2")
                           .arg(content.bottom())
                           .arg(viewport.bottom())));
        QVERIFY(f.backdrop.grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-end.png"))));
    }
};

QTEST_MAIN(SettingsCardsFollowWindowTest)
#include "tst_settings_cards_follow_window.moc"
