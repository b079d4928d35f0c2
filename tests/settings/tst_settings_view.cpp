// The settings panel as the user meets it: the list, its rows opening cards
// through their flags, the slide between pages, the card host's
// placeholders and closes, the usage-data switch, the help and quit rows,
// and the frame every page gets. A picture of the list goes to artifacts/.

#include "calendars/hidden/HiddenEventsStore.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/IntegrationsCardView.h"
#include "settings/SettingsCardHost.h"
#include "settings/SettingsListPage.h"
#include "settings/SettingsView.h"
#include "settings/panel/SettingsPanelModel.h"
#include "ui/CardGroup.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(SettingsCard)

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Defaults> defaults = std::make_unique<Defaults>(dir.filePath(QStringLiteral("defaults.json")));
    SettingsCardRegistry cards;
    QStringList usage;
    QStringList calls;
    bool optedIn = true;
    int closed = 0;
    std::unique_ptr<HiddenEventsStore> hidden;

    std::unique_ptr<SettingsView> make(int transitionMs = 0, bool withClose = true, bool shown = true)
    {
        SettingsView::Dependencies d;
        d.defaults = defaults.get();
        d.theme = kTheme;
        d.hiddenStore = hidden.get();
        d.cards = &cards;
        d.transitionMs = transitionMs;
        d.services.recordUsage = [this](const QString& name, const QMap<QString, QString>& properties) {
            QString line = name;
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                line += QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value();
            usage << line;
        };
        d.services.isOptedIn = [this] { return optedIn; };
        d.services.setOptIn = [this](bool on) {
            optedIn = on;
            calls << QStringLiteral("setOptIn %1").arg(on);
        };
        d.services.openUrl = [this](const QUrl& url) { calls << QStringLiteral("open ") + url.path(); };
        d.services.quit = [this] { calls << QStringLiteral("quit"); };
        std::function<void()> onClose;
        if (withClose)
            onClose = [this] { ++closed; };
        auto view = std::make_unique<SettingsView>(d, onClose, [this] { calls << QStringLiteral("calendarSync"); });
        if (shown)
            view->show();
        return view;
    }

    QList<SettingsCard> flagsOn() const
    {
        QList<SettingsCard> on;
        for (SettingsCard card : settingscards::order()) {
            if (settingscards::flag(card).read(*defaults))
                on << card;
        }
        return on;
    }
};

// Drawn on: clearly apart from the bare background.
bool isInk(QRgb pixel, QRgb bare)
{
    return qAbs(qRed(pixel) - qRed(bare)) + qAbs(qGreen(pixel) - qGreen(bare)) + qAbs(qBlue(pixel) - qBlue(bare)) > 24;
}

// Pictures are taken on the drawer's own background.
void paintBackground(QWidget& backdrop)
{
    QPalette palette = backdrop.palette();
    palette.setColor(QPalette::Window, kTheme.background);
    backdrop.setPalette(palette);
    backdrop.setAutoFillBackground(true);
}

SettingsListPage* listPage(const SettingsView& view) { return qobject_cast<SettingsListPage*>(view.currentPage()); }

QAbstractButton* button(QWidget* in, const char* name)
{
    return in ? in->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

class SettingsViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void rowsOpenTheirCards_data()
    {
        QTest::addColumn<SettingsCard>("card");
        QTest::addColumn<QString>("event");
        QTest::newRow("clock") << SettingsCard::clockSettings << "settings_opened section=clock";
        QTest::newRow("notifications") << SettingsCard::notifications << "settings_opened section=notifications";
        QTest::newRow("appearance") << SettingsCard::appearance << "settings_opened section=appearance";
        QTest::newRow("storage") << SettingsCard::storage << "settings_opened section=storage";
        QTest::newRow("hidden items: no event") << SettingsCard::hiddenItems << "";
        QTest::newRow("ai delegation") << SettingsCard::aiDelegation << "settings_opened section=ai_delegation";
        QTest::newRow("chatgpt") << SettingsCard::chatGPT << "settings_opened section=chatgpt";
        QTest::newRow("integrations") << SettingsCard::integrations << "settings_opened section=integrations";
        QTest::newRow("updates") << SettingsCard::updates << "settings_opened section=updates";
    }

    // A click on a row turns its flag on, records its event once per click
    // and shows the card; the card's close returns to the list.
    void rowsOpenTheirCards()
    {
        QFETCH(SettingsCard, card);
        QFETCH(QString, event);
        Fixture f;
        auto view = f.make();
        SettingsListPage* list = listPage(*view);
        QVERIFY(list);
        QVERIFY(list->row(card));
        QTest::mouseClick(list->row(card), Qt::LeftButton);
        QCOMPARE(f.flagsOn(), QList<SettingsCard> { card });
        QCOMPARE(f.usage, event.isEmpty() ? QStringList() : QStringList { event });
        QCOMPARE(view->page(), std::optional<SettingsCard>(card));
        QCOMPARE(view->currentPage()->objectName(), settingscards::viewName(card));

        // Not built here: the placeholder, whose header closes it.
        QAbstractButton* close = button(view->currentPage(), "CardCloseButton");
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(f.flagsOn().isEmpty());
        QVERIFY(listPage(*view));
        // A second visit records a second event.
        QTest::mouseClick(listPage(*view)->row(card), Qt::LeftButton);
        QCOMPARE(f.usage.size(), event.isEmpty() ? 0 : 2);
        QVERIFY(f.calls.isEmpty());
    }

    // The cards an overview opens sit over it: closing one shows the overview
    // again, not the list; the registry's factory gets the card's context.
    void cardsOverTheOverview()
    {
        Fixture f;
        f.cards.setCard(SettingsCard::integrations, [](const SettingsCardContext& context) {
            auto* frame = new SettingsCardFrame(QStringLiteral("Integrations"), context);
            auto* jira = new QPushButton(QStringLiteral("Jira"), frame);
            jira->setObjectName(QStringLiteral("OpenJira"));
            QObject::connect(jira, &QPushButton::clicked, jira, [context] { context.open(SettingsCard::jira); });
            frame->content()->addWidget(jira);
            return frame;
        });
        settings::showIntegrationsCard.write(*f.defaults, true);
        auto view = f.make();
        QCOMPARE(view->page(), std::optional(SettingsCard::integrations));
        QTest::mouseClick(button(view->currentPage(), "OpenJira"), Qt::LeftButton);
        QCOMPARE(view->page(), std::optional(SettingsCard::jira));
        QCOMPARE(f.flagsOn(), (QList<SettingsCard> { SettingsCard::jira, SettingsCard::integrations }));
        QTest::mouseClick(button(view->currentPage(), "CardBackButton"), Qt::LeftButton);
        QCOMPARE(view->page(), std::optional(SettingsCard::integrations));
        QTest::mouseClick(button(view->currentPage(), "CardCloseButton"), Qt::LeftButton);
        QVERIFY(listPage(*view));
        // The creator's calendar sync action is never run by the panel.
        QVERIFY(!f.calls.contains(QStringLiteral("calendarSync")));
    }

    // A flag already on when the panel is made opens it on that card; one
    // changed elsewhere swaps the page without a slide.
    void storedFlagsChooseThePage()
    {
        Fixture f;
        settings::showAppearanceCard.write(*f.defaults, true);
        settings::showNotificationsCard.write(*f.defaults, true);
        auto view = f.make(/*transitionMs*/ 200);
        QCOMPARE(view->currentPage()->objectName(), QStringLiteral("AppearanceCardView"));
        settings::showAppearanceCard.write(*f.defaults, false);
        QVERIFY(!view->isTransitioning());
        QCOMPARE(view->currentPage()->objectName(), QStringLiteral("NotificationsCardView"));
        QCOMPARE(view->currentPage()->pos(), view->pageFrame().topLeft());
    }

    // Opening slides the list out to the leading edge and the card in from
    // the trailing edge, both fading; closing plays it the other way.
    void pagesSlideAndFade()
    {
        Fixture f;
        auto view = f.make(/*transitionMs*/ 150);
        QPointer<QWidget> list = view->currentPage();
        QTest::mouseClick(listPage(*view)->row(SettingsCard::storage), Qt::LeftButton);
        QVERIFY(view->isTransitioning());
        QPointer<QWidget> card = view->currentPage();
        QVERIFY(list);
        QVERIFY(card != list);
        QVERIFY(card->x() > view->pageFrame().x());
        QVERIFY(card->graphicsEffect());
        QTRY_VERIFY(!view->isTransitioning());
        QTRY_VERIFY(!list);
        QCOMPARE(card->pos(), view->pageFrame().topLeft());
        QVERIFY(!card->graphicsEffect());

        QTest::mouseClick(button(card, "CardBackButton"), Qt::LeftButton);
        QVERIFY(view->isTransitioning());
        QVERIFY(view->currentPage()->x() < view->pageFrame().x());
        QTRY_VERIFY(card.isNull());
        QTRY_VERIFY(!view->isTransitioning());
        QVERIFY(listPage(*view));

        // A change while a slide plays ends that slide first.
        QTest::mouseClick(listPage(*view)->row(SettingsCard::storage), Qt::LeftButton);
        settings::showStorageCard.write(*f.defaults, false);
        QVERIFY(!view->isTransitioning());
        QVERIFY(listPage(*view));
        QTRY_COMPARE(view->findChildren<SettingsCardFrame*>().size(), 0);
    }

    void closeButton_data()
    {
        QTest::addColumn<bool>("withClose");
        QTest::newRow("with onClose") << true;
        QTest::newRow("without onClose") << false;
    }

    void closeButton()
    {
        QFETCH(bool, withClose);
        Fixture f;
        auto view = f.make(0, withClose);
        QAbstractButton* close = button(view->currentPage(), "SettingsCloseButton");
        QVERIFY(close);
        QCOMPARE(close->toolTip(), QStringLiteral("Close Settings"));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(f.closed, withClose ? 1 : 0);
        QVERIFY(listPage(*view));
        QVERIFY(f.flagsOn().isEmpty());
        QVERIFY(f.usage.isEmpty());
    }

    // Showing the list passes nothing on; the user's moves of the switch do.
    void privacySwitch()
    {
        Fixture f;
        f.optedIn = false;
        auto view = f.make();
        ToggleSwitch* privacy = listPage(*view)->privacySwitch();
        QVERIFY(!privacy->isChecked());
        QVERIFY(f.calls.isEmpty());
        QVERIFY(f.usage.isEmpty());
        QTest::mouseClick(privacy, Qt::LeftButton);
        QCOMPARE(f.calls, QStringList { "setOptIn 1" });
        QCOMPARE(f.usage, QStringList { "analytics_opted_in" });
        QTest::mouseClick(privacy, Qt::LeftButton);
        QCOMPARE(f.calls, (QStringList { "setOptIn 1", "setOptIn 0" }));
        QCOMPARE(f.usage.size(), 1);
    }

    // Help rows open their pages and the quit row quits; none records an
    // event or sets a flag.
    void helpAndQuitRows()
    {
        Fixture f;
        auto view = f.make();
        for (const char* name : { "HelpHowToUse", "HelpFaq", "HelpFeedback", "QuitRow" })
            QTest::mouseClick(button(view->currentPage(), name), Qt::LeftButton);
        QCOMPARE(f.calls, (QStringList { "open /how-to-use", "open /faq", "open /feedback", "quit" }));
        QVERIFY(f.usage.isEmpty());
        QVERIFY(f.flagsOn().isEmpty());
    }

    void hiddenItemsBadge_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none: no pill") << 0 << "";
        QTest::newRow("twelve") << 12 << "12";
    }

    void hiddenItemsBadge()
    {
        QFETCH(int, hidden);
        QFETCH(QString, badge);
        Fixture f;
        QVariantList ids;
        for (int i = 0; i < hidden; ++i)
            ids << QStringLiteral("event-%1").arg(i);
        if (hidden)
            f.defaults->set(QString::fromLatin1(HiddenEventsStore::key), ids);
        f.hidden = std::make_unique<HiddenEventsStore>(*f.defaults);
        auto view = f.make();
        CardRow* row = listPage(*view)->row(SettingsCard::hiddenItems);
        QCOMPARE(row->content().badge.value_or(QString()), badge);
        QCOMPARE(row->content().badge.has_value(), hidden > 0);
        // Rows that open no hidden items have no pill at all.
        QVERIFY(!listPage(*view)->row(SettingsCard::storage)->content().badge.has_value());
    }

    // Every page is 500 wide, centred across, and stands from the top of the
    // space down to its bottom: a tall space gives it its height, a shorter
    // one shortens it rather than cutting the page's ends off.
    void pagesTakeTheHeight()
    {
        Fixture f;
        auto view = f.make();
        view->resize(800, 900);
        QCOMPARE(view->currentPage()->geometry(), QRect(150, 0, 500, 900));
        settings::showButtonHintsCard.write(*f.defaults, true);
        QCOMPARE(view->currentPage()->geometry(), QRect(150, 0, 500, 900));
        view->resize(460, 560);
        QCOMPARE(view->currentPage()->geometry(), QRect(-20, 0, 500, 560));
    }

    // A card open when the panel is made, before the drawer has laid it out:
    // a card of a fixed size gets the height the panel is then given.
    void cardMadeBeforeTheLayoutTakesTheHeight()
    {
        Fixture f;
        f.cards.setCard(SettingsCard::updates, [](const SettingsCardContext& context) -> QWidget* {
            auto* card = new SettingsCardFrame(QStringLiteral("Updates"), context);
            card->setFixedSize(context.size);
            return card;
        });
        settings::showUpdatesCard.write(*f.defaults, true);
        auto view = f.make(0, true, false);
        QCOMPARE(view->page(), std::optional(SettingsCard::updates));
        view->resize(460, 880);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCOMPARE(view->currentPage()->geometry(), QRect(-20, 0, 500, 880));
        // Once shown, a card is not made again: what the user typed stays.
        QPointer<QWidget> card = view->currentPage();
        view->resize(460, 700);
        QCOMPARE(view->currentPage(), card.data());
    }

    // The settings of a drawer 880 high, docked, and of a taller detached
    // window: the list and the Integrations card start at the top, and the
    // whole list shows, down to its Integrations row, without a scroll.
    void tallSpacePicture_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("docked drawer") << 880;
        QTest::newRow("detached window") << 1180;
    }
    void tallSpacePicture()
    {
        QFETCH(int, height);
        Fixture f;
        f.cards.setCard(SettingsCard::integrations,
            [](const SettingsCardContext& context) -> QWidget* { return new IntegrationsCardView(context, {}); });
        QWidget backdrop;
        paintBackground(backdrop);
        SettingsView* view = f.make().release();
        view->setParent(&backdrop);
        backdrop.resize(460, height);
        view->resize(460, height);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // The first row of the picture that is not bare background.
        const auto firstInkRow = [&backdrop] {
            const QImage image = backdrop.grab().toImage();
            const QRgb bare = kTheme.background.rgb();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (isInk(image.pixel(x, y), bare))
                        return y;
            return -1;
        };
        const QString folder = QStringLiteral("artifacts");
        QDir().mkpath(folder);

        int top = firstInkRow();
        QVERIFY(backdrop.grab().save(folder + QStringLiteral("/settings-list-%1.png").arg(height)));
        QVERIFY2(top >= 0 && top <= 40, qPrintable(QStringLiteral("the list starts on row %1").arg(top)));
        CardRow* integrations = listPage(*view)->row(SettingsCard::integrations);
        QVERIFY(integrations);
        const QRect shown(integrations->mapTo(&backdrop, QPoint(0, 0)), integrations->size());
        QVERIFY2(QRect(0, 0, 460, height).contains(shown) && !integrations->visibleRegion().isEmpty(),
            qPrintable(QStringLiteral("the Integrations row stands at %1, %2").arg(shown.top()).arg(shown.bottom())));

        settings::showIntegrationsCard.write(*f.defaults, true);
        QCOMPARE(view->page(), std::optional(SettingsCard::integrations));
        QCOMPARE(view->currentPage()->geometry().top(), 0);
        QCOMPARE(view->currentPage()->height(), height);
        top = firstInkRow();
        QVERIFY(backdrop.grab().save(folder + QStringLiteral("/settings-integrations-%1.png").arg(height)));
        QVERIFY2(top >= 0 && top <= 40, qPrintable(QStringLiteral("the card starts on row %1").arg(top)));
    }

    // A card learns how much of its width the panel shows: all of it in a
    // wide space, the middle in the drawer's 460-wide settings panel.
    void cardsLearnTheWidthShown_data()
    {
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<int>("shown");
        QTest::newRow("wide space") << 800 << 500;
        QTest::newRow("as wide as a card") << 500 << 500;
        QTest::newRow("drawer panel") << 460 << 460;
    }

    void cardsLearnTheWidthShown()
    {
        QFETCH(int, viewWidth);
        QFETCH(int, shown);
        Fixture f;
        int given = -1;
        f.cards.setCard(SettingsCard::claudeCode, [&given](const SettingsCardContext& context) {
            given = context.shownWidth;
            return new SettingsCardFrame(QStringLiteral("AI Connectors"), context);
        });
        auto view = f.make();
        view->resize(viewWidth, 625);
        settings::showClaudeCodeCard.write(*f.defaults, true);
        QCOMPARE(view->page(), std::optional(SettingsCard::claudeCode));
        QCOMPARE(given, shown);
    }

    void listPicture()
    {
        Fixture f;
        f.defaults->set(QString::fromLatin1(HiddenEventsStore::key), QVariantList { QStringLiteral("a") });
        f.hidden = std::make_unique<HiddenEventsStore>(*f.defaults);
        QWidget backdrop;
        paintBackground(backdrop);
        SettingsView* view = f.make().release();
        view->setParent(&backdrop);
        backdrop.resize(SettingsView::cardSize);
        view->resize(SettingsView::cardSize);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        QDir().mkpath(QStringLiteral("artifacts"));
        QVERIFY(backdrop.grab().save(QStringLiteral("artifacts/settings-list.png")));
    }
};

QTEST_MAIN(SettingsViewTest)
#include "tst_settings_view.moc"
