// The Slack and Discord cards driven as a user would, against the fake
// services: the channel choice rules, the stored settings and their option
// buttons, the command reference, the sign-in steps (pasting from the
// clipboard), a refused session, the server and channel pickers and signing
// out. Pictures of both cards go to artifacts/.

#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "chat/views/ChatCardParts.h"
#include "chat/views/ChatChannelSelection.h"
#include "chat/views/DiscordCardView.h"
#include "chat/views/SlackCardView.h"
#include "integrations/views/IntegrationCardParts.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/Waits.h"
#include "ui/CardGroup.h"
#include "ui/KeyedRowList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using chatselection::Channel;
using chatselection::State;

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));
const QString kSlack = QStringLiteral("slack");
const QString kDiscord = QStringLiteral("discord");
const QString kSlackToken = QStringLiteral("xoxc-fake-token");
const QString kSlackCookie = QStringLiteral("xoxd-fake-cookie");
const QString kDiscordToken = QStringLiteral("discord-user-token");

void putOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// The names are picked for the searches in bulkChoice_data: "ha" occurs in alpha and charlie, "o"
// in bravo and tango, "a" in all five and "zzz" in none. Renaming a channel changes which ids
// those rows should expect.
QList<Channel> fiveChannels()
{
    return { { "C1", "alpha" }, { "C2", "bravo" }, { "C3", "charlie" }, { "C4", "delta" }, { "C5", "tango" } };
}

// Builds the id sets that the data rows expect. As sets they compare without regard to order, so a
// row says which channels are stored and not in what sequence.
QSet<QString> ids(std::initializer_list<const char*> list)
{
    QSet<QString> out;
    for (const char* id : list)
        out.insert(QString::fromLatin1(id));
    return out;
}

// Everything one test needs, with its own temporary settings file, so nothing stored by one test
// reaches the next. Members are built in the order written and destroyed in reverse: the managers
// are handed references to defaults, store and keychain, so those must stay declared above them.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    // A clock set to a fixed moment, so the task store's idea of now does not depend on when the
    // tests run.
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    std::unique_ptr<TaskManager> store;
    std::unique_ptr<SlackManager> slack;
    std::unique_ptr<DiscordManager> discord;
    // Each usage event with its properties. It grows in step with connectedAtEvent, so the same
    // index in both lists describes the same event.
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the manager was still connected when each event was recorded.
    QList<bool> connectedAtEvent;
    int closes = 0;
    QWidget host;
    ChatCardView* card = nullptr;

    // A base address left out is an invalid QUrl, and that service then gets a loopback address in
    // place of a fake. All addresses are written before the managers are built, so even a manager
    // that reads its address in its constructor finds the right one.
    explicit Fixture(const QUrl& slackBase = {}, const QUrl& discordBase = {})
    {
        if (slackBase.isValid())
            settings::slackBaseUrl.write(defaults, slackBase.toString());
        if (discordBase.isValid())
            settings::discordBaseUrl.write(defaults, discordBase.toString());
        // Nothing here goes out unless a test points a client at its fake.
        if (!slackBase.isValid())
            settings::slackBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:9"));
        if (!discordBase.isValid())
            settings::discordBaseUrl.write(defaults, QStringLiteral("http://127.0.0.1:9"));
        store = std::make_unique<TaskManager>(defaults, clock);
        slack = std::make_unique<SlackManager>(defaults, *store, keychain);
        discord = std::make_unique<DiscordManager>(defaults, *store, keychain);
        // The layout belongs to host and has no margins, so a saved picture shows the card to its
        // edges on the theme's background.
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, kTheme.background);
        host.setPalette(palette);
    }
    // The card goes first, while the managers and the lists its callbacks write to are all alive.
    // Deleting it also takes it out of host's children, so host does not delete it a second time.
    ~Fixture()
    {
        delete card;
        card = nullptr;
    }
    // Both callbacks capture this, so a card must not outlive its Fixture. Only setShowing(false)
    // is counted: closes is the number of times the card asked to be hidden.
    ChatCardView::Context context()
    {
        ChatCardView::Context c;
        c.defaults = &defaults;
        c.theme = kTheme;
        c.setShowing = [this](bool on) {
            if (!on)
                ++closes;
        };
        c.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) {
            events.append({ e, p });
            // slackCard() is null when a Discord card is on show, so the comparison picks the
            // manager that belongs to the current card. The state is read inside the callback,
            // which lets a test tell whether an event came before or after the sign-out.
            connectedAtEvent.append(card == slackCard() ? slack->isConnected() : discord->isConnected());
        };
        return c;
    }
    // The layout makes the card a child of host, and the returned pointer does not pass ownership.
    // To swap cards within one test, delete the old one first and clear the card member, as
    // longListsStayDrawable does.
    SlackCardView* makeSlackCard()
    {
        auto* c = new SlackCardView(*slack, context());
        card = c;
        host.layout()->addWidget(c);
        // On screen: long lists make their rows only there.
        host.show();
        return c;
    }
    DiscordCardView* makeDiscordCard()
    {
        auto* c = new DiscordCardView(*discord, context());
        card = c;
        host.layout()->addWidget(c);
        // On screen: long lists make their rows only there.
        host.show();
        return c;
    }
    // Gives null when the current card is of the other kind or there is none, since qobject_cast
    // checks the real type and accepts null.
    SlackCardView* slackCard() const { return qobject_cast<SlackCardView*>(card); }
    DiscordCardView* discordCard() const { return qobject_cast<DiscordCardView*>(card); }

    // Lets deferred deletes and layouts run, so finds see the current drawing.
    void settle() const
    {
        // Deletes run before layouts, so replaced widgets are gone when positions are worked out.
        // Without this step a widget already given to deleteLater would still be a child of the
        // card, and findChild could return it in place of its successor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // Looks through all descendants of the card by object name and type and gives null when
    // nothing fits, which the tests use to assert that a block is absent. Each call settles first,
    // so a pointer from an earlier call may be dead after the next one; look a widget up again
    // after anything that redraws the card.
    template <typename T = QAbstractButton> T* find(const QString& name) const
    {
        settle();
        return card->findChild<T*>(name);
    }
    // Settles like find, so the same warning about pointers kept from earlier calls applies. An
    // empty list means no match.
    template <typename T = QAbstractButton> QList<T*> all(const QString& name) const
    {
        settle();
        return card->findChildren<T*>(name);
    }
    QStringList shownTexts() const
    {
        settle();
        QStringList texts;
        // isVisibleTo asks whether a label would show if the card did, so a label hidden by itself
        // or by a parent inside the card is left out, whatever the state of the window.
        for (const QLabel* label : card->findChildren<QLabel*>())
            if (label->isVisibleTo(card))
                texts << label->text();
        return texts;
    }
    // Gives the example commands inside one named block, in child order. A missing block gives an
    // empty list, so comparing with the expected lines also fails when the block is not there.
    QStringList exampleLines(const QString& within) const
    {
        settle();
        QStringList lines;
        if (auto* box = card->findChild<QWidget*>(within))
            for (const ChatCommandExample* example : box->findChildren<ChatCommandExample*>())
                lines << example->text();
        return lines;
    }
    // The whole card, grown for the picture so that every block shows.
    void save(const QString& name)
    {
        host.show();
        // A failed QVERIFY in this helper returns from save only. The test is marked as failed,
        // but its own body goes on after the call.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        settle();
        auto* scroll = card->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Kept so that the card can be put back after the picture, since the growing below is only
        // for the grab.
        const int height = card->height();
        QWidget* content = scroll->widget();
        // Wrapped text gets taller as it gets narrower, so the height is asked for at the
        // viewport's real width where the content supports that. The plain size hint serves
        // otherwise.
        const int wanted = content->hasHeightForWidth() ? content->heightForWidth(scroll->viewport()->width())
                                                        : content->sizeHint().height();
        // Adds what the viewport lacks. With a card of 700, a viewport of 600 and content of 900
        // this gives 700 + 300 + 8 = 1008. Content shorter than the viewport adds nothing but the
        // 8, because qMax stops the difference at 0.
        card->setFixedHeight(height + qMax(0, wanted - scroll->viewport()->height()) + 8);
        host.adjustSize();
        settle();
        // A new height can shift the layout and leave something to scroll, so the card grows by
        // the remaining scroll range until that is 0. The limit of five rounds keeps a layout that
        // never settles from hanging the test.
        for (int i = 0; i < 5 && scroll->verticalScrollBar()->maximum() > 0; ++i) {
            card->setFixedHeight(card->height() + scroll->verticalScrollBar()->maximum());
            host.adjustSize();
            settle();
        }
        // The path is relative, so pictures land under the directory the test is run from. mkpath
        // also succeeds when the folder is already there.
        QDir().mkpath(QStringLiteral("artifacts"));
        QVERIFY(host.grab().save(QStringLiteral("artifacts/") + name));
        // setFixedHeight sets both the minimum and the maximum, so from here on the card stays
        // pinned to the height it had on entry.
        card->setFixedHeight(height);
        host.adjustSize();
    }
    // Signs in through the manager and skips the card's fields, for tests whose subject comes
    // later. It waits for a listed channel as well as the connection, so the picker can be
    // examined at once. A fake with no channels would run into the deadline and give false.
    bool slackSignIn()
    {
        slack->verify(kSlackToken, kSlackCookie);
        return QTest::qWaitFor(
            [this] { return slack->isConnected() && !slack->isVerifying() && !slack->availableChannels().isEmpty(); },
            quorent_test::waitDeadlineMs);
    }
    // The Discord counterpart waits for servers and not for channels, because a channel list only
    // comes once a server has been chosen.
    bool discordSignIn()
    {
        discord->verify(kDiscordToken);
        return QTest::qWaitFor(
            [this] {
                return discord->isConnected() && !discord->isVerifying() && !discord->availableGuilds().isEmpty();
            },
            quorent_test::waitDeadlineMs);
    }
};

// One channel as the fake Slack's state holds it. It is marked as joined and not archived, so the
// account counts as a member of each channel made here.
QJsonObject slackChannel(const QString& id, const QString& name)
{
    return { { "id", id }, { "name", name }, { "is_channel", true }, { "is_member", true }, { "is_archived", false } };
}

QJsonObject discordChannel(const QString& id, const QString& name)
{
    return { { "id", id }, { "type", 0 }, { "flags", 0 }, { "guild_id", "200" }, { "name", name }, { "position", 0 } };
}

} // namespace

// The fakes are shared by the whole run, while each test builds its own Fixture. A test first
// arranges the fake's state or its misbehaviour, then makes the card, acts on it by clicks or
// through the manager, and compares the card with the manager and the stored settings. Functions
// ending in _data supply the rows for the test of the same name.
class TestChatCards : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The fakes then serve every test, so what a test changes in
    // them has to be undone by init.
    void initTestCase() { QUORENT_START_FAKES(m_fakes, ({ "slack", "discord" })); }
    // Runs before each test and again before each data row. The clipboard and the fakes outlive a
    // Fixture, so both are put back here, and a fake that cannot be reset fails the test before
    // its body starts.
    void init()
    {
        QGuiApplication::clipboard()->clear();
        QVERIFY(m_fakes.reset(kSlack));
        QVERIFY(m_fakes.reset(kDiscord));
    }

    // --- The channel choice ---------------------------------------------------
    void channelChoice_data();
    void channelChoice();
    void bulkChoice_data();
    void bulkChoice();
    void search_data();
    void search();

    // --- Settings ---------------------------------------------------------------
    void storedSettingsRead_data();
    void storedSettingsRead();
    void optionButtonsShowAndStore_data();
    void optionButtonsShowAndStore();

    // --- Command reference --------------------------------------------------------
    void commandSummaryFollowsSwitches();
    void copyableCommandReplacesClipboard();
    void headerButtonsClose();

    // --- Slack --------------------------------------------------------------------
    void slackSignInSteps();
    void slackRefusedSessionShowsMessage();
    void slackTokenExpiredAndSignOut();
    void channelPickerStoresThroughManager();
    void intervalChoiceWhileConnectedPollsAtOnce();
    void failedListShowsMessage_data();
    void failedListShowsMessage();
    void longListsStayDrawable();

    // --- Discord ------------------------------------------------------------------
    void discordDisplayName_data();
    void discordDisplayName();
    void discordPasteAndConnect();
    void discordBlankClipboardStartsNothing();
    void discordServerAndChannelPickers();
    void discordTokenExpiredReconnects();

private:
    FakeServices m_fakes;
};

// --- The channel choice -----------------------------------------------------

void TestChatCards::channelChoice_data()
{
    // The columns follow the stored form: an empty selection with the flag off means every
    // channel, an empty selection with the flag on means none, and any other selection means just
    // those ids. The flag is needed because the empty set alone cannot tell all from none.
    QTest::addColumn<QList<Channel>>("channels");
    QTest::addColumn<QSet<QString>>("selected");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QSet<QString>>("storedSelected");
    QTest::addColumn<bool>("storedNone");

    const QList<Channel> three { { "C1", "alpha" }, { "C2", "bravo" }, { "C3", "charlie" } };
    // All is stored as an empty set, so it has to be spelled out before one id can go: {C1, C2,
    // C3} without C2 leaves {C1, C3}.
    QTest::newRow("all, uncheck one keeps the other two")
        << three << QSet<QString>() << false << "C2" << false << ids({ "C1", "C3" }) << false;
    // {C1, C2} plus C3 covers the whole list, so the result goes back to the empty set that stands
    // for all, and not to three ids.
    QTest::newRow("checking the last unchecked one means all")
        << three << ids({ "C1", "C2" }) << false << "C3" << true << QSet<QString>() << false;
    // Taking C2 out of {C2} leaves an empty set, which on its own would read as all and turn every
    // channel on. The flag has to go up in the same step.
    QTest::newRow("unchecking the only checked one means none")
        << three << ids({ "C2" }) << false << "C2" << false << QSet<QString>() << true;
    QTest::newRow("none, check one") << three << QSet<QString>() << true << "C1" << true << ids({ "C1" }) << false;
    // With a list of one, the first check is also the last missing one, so the result is all and
    // not {C1}.
    QTest::newRow("none, check the single listed channel means all")
        << QList<Channel> { { "C1", "alpha" } } << QSet<QString>() << true << "C1" << true << QSet<QString>() << false;
    // An id no longer listed must not count as a listed one: checking C2 with
    // C3 still unchecked keeps C3 unwatched.
    QTest::newRow("unlisted id does not make an unchecked channel watched")
        << three << ids({ "C1", "gone" }) << false << "C2" << true << ids({ "C1", "C2", "gone" }) << false;
    // Adding C3 covers C1, C2 and C3, so the choice collapses to all and the id "gone" is dropped
    // with the rest of the set. In the row above it is kept, since C3 is still unchecked there.
    QTest::newRow("unlisted id, every listed one checked means all")
        << three << ids({ "C1", "C2", "gone" }) << false << "C3" << true << QSet<QString>() << false;
}

void TestChatCards::channelChoice()
{
    QFETCH(QList<Channel>, channels);
    QFETCH(QSet<QString>, selected);
    QFETCH(bool, none);
    QFETCH(QString, channel);
    QFETCH(bool, check);
    // The braces fill State in its field order: channels, selection, none flag.
    const State next = chatselection::setChannel({ channels, selected, none }, channel, check);
    QTEST(next.selected, "storedSelected");
    QTEST(next.monitorNone, "storedNone");
    // Whatever it stores, the row shows what was asked.
    QCOMPARE(chatselection::isMonitored(next, channel), check);
}

void TestChatCards::bulkChoice_data()
{
    QTest::addColumn<QSet<QString>>("selected");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("readsDeselect");
    QTest::addColumn<QSet<QString>>("storedSelected");
    QTest::addColumn<bool>("storedNone");

    // "ha" shows C1 and C3. Neither is watched, so the button reads Select and stores exactly
    // those two.
    QTest::newRow("none, search shows two: select stores those two")
        << QSet<QString>() << true << "ha" << false << ids({ "C1", "C3" }) << false;
    QTest::newRow("none, no search: select means all")
        << QSet<QString>() << true << "" << false << QSet<QString>() << false;
    // All five minus the shown C1 and C3 leaves C2, C4 and C5. Channels hidden by the search keep
    // their state.
    QTest::newRow("all, search shows two: deselect keeps the other three")
        << QSet<QString>() << false << "ha" << true << ids({ "C2", "C4", "C5" }) << false;
    // "a" is in all five names, so deselecting takes everything away, and that is stored as the
    // none flag with an empty set.
    QTest::newRow("all, search shows all: deselect means none")
        << QSet<QString>() << false << "a" << true << QSet<QString>() << true;
    // With nothing shown, the flag still reads deselect. Taking away nothing leaves all five
    // watched, now written out as five ids where the state before held an empty set.
    QTest::newRow("all, search matches nothing: deselect keeps every channel")
        << QSet<QString>() << false << "zzz" << true << ids({ "C1", "C2", "C3", "C4", "C5" }) << false;
    // "o" shows C2 and C5, both unwatched. They join C1, which the search hides, and the choice
    // does not shrink to what is shown.
    QTest::newRow("some, search shows unchosen ones: select adds them")
        << ids({ "C1" }) << false << "o" << false << ids({ "C1", "C2", "C5" }) << false;
}

void TestChatCards::bulkChoice()
{
    QFETCH(QSet<QString>, selected);
    QFETCH(bool, none);
    QFETCH(QString, search);
    const State state { fiveChannels(), selected, none };
    const QList<Channel> shown = chatselection::filtered(state.channels, search);
    // The flag that decides between Select and Deselect is handed straight on to the toggle, so
    // each row checks that the wording and the effect belong together.
    const bool flag = chatselection::allFilteredSelected(state, shown);
    QTEST(flag, "readsDeselect");
    const State next = chatselection::toggleFiltered(state, shown, flag);
    QTEST(next.selected, "storedSelected");
    QTEST(next.monitorNone, "storedNone");
}

void TestChatCards::search_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    // Each name tests one rule: capitals in General, the space in "dev ops" and the accent in
    // Café. The space is searched for as typed and not trimmed away, otherwise it would act as an
    // empty search and show all four.
    const QList<Channel> list { { "C1", "General" }, { "C2", "dev ops" }, { "C3", "random" }, { "C4", "Café" } };
    QTest::newRow("empty shows all") << "" << QStringList { "C1", "C2", "C3", "C4" };
    QTest::newRow("case does not matter") << "GENERAL" << QStringList { "C1" };
    QTest::newRow("a space finds names with one") << " " << QStringList { "C2" };
    QTest::newRow("ids are not searched") << "C3" << QStringList {};
    QTest::newRow("accents count") << "cafe" << QStringList {};
}

void TestChatCards::search()
{
    QFETCH(QString, search);
    // Repeats the list from search_data, whose locals are out of reach here. The two must stay the
    // same, or the ids expected there no longer fit.
    const QList<Channel> list { { "C1", "General" }, { "C2", "dev ops" }, { "C3", "random" }, { "C4", "Café" } };
    // Collected in a list and not a set, so the comparison also requires the filter to keep the
    // channels in their original order.
    QStringList shown;
    for (const Channel& c : chatselection::filtered(list, search))
        shown << c.id;
    QTEST(shown, "shown");
}

// --- Settings -----------------------------------------------------------------

void TestChatCards::storedSettingsRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");

    // An invalid QVariant marks a key that was never written; storedSettingsRead skips the write
    // for it, so the row shows the default.
    const QVariant absent;
    QTest::newRow("slack duration absent") << "slackDefaultDurationMinutes" << absent << QVariant(qint64(15));
    QTest::newRow("slack duration 0 raised to 1")
        << "slackDefaultDurationMinutes" << QVariant(qint64(0)) << QVariant(qint64(1));
    // Text is not turned into a number: "45" reads as the default of 15, unlike a stored number
    // below the minimum, which is raised to that minimum.
    QTest::newRow("discord duration text")
        << "discordDefaultDurationMinutes" << QVariant(QStringLiteral("45")) << QVariant(qint64(15));
    QTest::newRow("slack interval absent") << "slackPollIntervalSeconds" << absent << QVariant(qint64(60));
    QTest::newRow("slack interval 5 raised to 15")
        << "slackPollIntervalSeconds" << QVariant(qint64(5)) << QVariant(qint64(15));
    QTest::newRow("discord interval text")
        << "discordPollIntervalSeconds" << QVariant(QStringLiteral("x")) << QVariant(qint64(60));
    QTest::newRow("slack confirmation absent") << "slackSendConfirmation" << absent << QVariant(true);
    // For a flag that is on by default, the text "NO" does not switch it off; a real false, as in
    // the next row, does.
    QTest::newRow("discord confirmation text stays on")
        << "discordSendConfirmation" << QVariant(QStringLiteral("NO")) << QVariant(true);
    QTest::newRow("slack confirmation false") << "slackSendConfirmation" << QVariant(false) << QVariant(false);
    QTest::newRow("slack queries absent") << "slackQueryEnabled" << absent << QVariant(false);
    // A flag that is off by default does accept text, and "YES" turns it on.
    QTest::newRow("discord queries YES") << "discordQueryEnabled" << QVariant(QStringLiteral("YES")) << QVariant(true);
    // The default for notes differs between the services: off for Slack here, on for Discord two
    // rows below.
    QTest::newRow("slack notes absent off") << "slackNotesEnabled" << absent << QVariant(false);
    QTest::newRow("slack notes number 1") << "slackNotesEnabled" << QVariant(qint64(1)) << QVariant(true);
    QTest::newRow("discord notes absent on") << "discordNotesEnabled" << absent << QVariant(true);
    QTest::newRow("discord notes text stays on")
        << "discordNotesEnabled" << QVariant(QStringLiteral("NO")) << QVariant(true);
    QTest::newRow("discord notes false") << "discordNotesEnabled" << QVariant(false) << QVariant(false);
}

void TestChatCards::storedSettingsRead()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("d.json")));
    if (stored.isValid())
        defaults.set(key, stored);
    // Looks the setting up by its stored key, as text, so a key that is renamed or missing from
    // the catalogue fails with its name in the message.
    const SettingBase* setting = settings::find(key);
    QVERIFY2(setting, qPrintable(key));
    // The catalogue hands back the common base type, so the cast finds out whether this is a
    // number or a switch. Both results are wrapped in QVariant to fit the one column that serves
    // both kinds.
    if (const auto* number = dynamic_cast<const Setting<qint64>*>(setting))
        QCOMPARE(QVariant(number->read(defaults)), read);
    else if (const auto* flag = dynamic_cast<const Setting<bool>*>(setting))
        QCOMPARE(QVariant(flag->read(defaults)), read);
    else
        QFAIL("unexpected setting type");
}

void TestChatCards::optionButtonsShowAndStore_data()
{
    QTest::addColumn<bool>("discordCard");
    QTest::addColumn<QString>("row");
    // A value of -1 means that nothing is written before the card is made, so those rows start
    // from the default.
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("shownSelected"); // -1: none
    QTest::addColumn<int>("choose");

    QTest::newRow("slack duration default") << false << "ChatDurationRow" << qint64(-1) << 15 << 60;
    // No button stands for the stored 0, so none is checked, and the card must not fall back to
    // marking the default. Choosing 90 then has to work from that unmarked state.
    QTest::newRow("slack duration 0 shows none") << false << "ChatDurationRow" << qint64(0) << -1 << 90;
    QTest::newRow("discord interval default") << true << "ChatPollIntervalRow" << qint64(-1) << 60 << 600;
    QTest::newRow("discord interval 5 shows none") << true << "ChatPollIntervalRow" << qint64(5) << -1 << 30;
}

void TestChatCards::optionButtonsShowAndStore()
{
    QFETCH(bool, discordCard);
    QFETCH(QString, row);
    QFETCH(qint64, stored);
    QFETCH(int, shownSelected);
    QFETCH(int, choose);
    Fixture f;
    const bool duration = row == QLatin1String("ChatDurationRow");
    const Setting<qint64>& setting = discordCard
        ? (duration ? settings::discordDefaultDurationMinutes : settings::discordPollIntervalSeconds)
        : (duration ? settings::slackDefaultDurationMinutes : settings::slackPollIntervalSeconds);
    // Written before the card is made, so the first drawing already has to show it.
    if (stored >= 0)
        setting.write(f.defaults, stored);
    if (discordCard)
        f.makeDiscordCard();
    else
        f.makeSlackCard();

    // Searches the card afresh on each call, because a choice can redraw the row and leave older
    // button pointers behind. A missing row gives an empty list, so the size check fails cleanly
    // and no null pointer is followed.
    auto buttonsOf = [&f, &row] {
        auto* holder = f.find<QWidget>(row);
        return holder ? holder->findChildren<QAbstractButton*>(QStringLiteral("ChatOptionButton"))
                      : QList<QAbstractButton*>();
    };
    QList<QAbstractButton*> buttons = buttonsOf();
    QCOMPARE(buttons.size(), 5);
    int selected = -1;
    for (QAbstractButton* b : buttons)
        if (b->isChecked()) {
            // Fails on a second checked button, since selected is then no longer -1. At most one
            // option in a row may be marked.
            QCOMPARE(selected, -1);
            selected = b->property("value").toInt();
        }
    QCOMPARE(selected, shownSelected);

    // The loop calls neither find nor all, so no pending delete is carried out between its steps
    // and the remaining pointers stay valid even if the click replaces the buttons.
    for (QAbstractButton* b : buttons)
        if (b->property("value").toInt() == choose)
            b->click();
    // Signed out: the choice is only stored.
    QCOMPARE(setting.read(f.defaults), qint64(choose));
    QVERIFY(!(discordCard ? f.discord->isPolling() : f.slack->isPolling()));
    selected = -1;
    for (QAbstractButton* b : buttonsOf())
        if (b->isChecked())
            selected = b->property("value").toInt();
    QCOMPARE(selected, choose);
}

// --- Command reference ----------------------------------------------------------

void TestChatCards::commandSummaryFollowsSwitches()
{
    Fixture f;
    f.makeSlackCard();
    // Fresh install: Slack answers no questions and takes no notes.
    QCOMPARE(f.exampleLines(QStringLiteral("ChatCommandsSummary")),
        QStringList { QStringLiteral("@yourname create task Set up linux servers") });
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatCommandReference")));

    // This button opens the reference and closes it again, so whether it is open depends on how
    // often it was pressed.
    f.find(QStringLiteral("ChatAllCommands"))->click();
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatCommandReference")));
    // Create has no switch; queries and notes have theirs, both off.
    QList<QAbstractButton*> toggles = f.all(QStringLiteral("ChatCommandToggle"));
    // The order matters for the clicks here and in the Discord half: index 0 is the switch for
    // queries and index 1 the one for notes.
    QCOMPARE(toggles.size(), 2);
    QVERIFY(!toggles.at(0)->isChecked());
    // Turning on queries takes the summary from one line to two, since it lists only the commands
    // that are switched on.
    toggles.at(0)->click();
    QVERIFY(settings::slackQueryEnabled.read(f.defaults));
    QCOMPARE(f.exampleLines(QStringLiteral("ChatCommandsSummary")),
        (QStringList {
            QStringLiteral("@yourname create task Set up linux servers"), QStringLiteral("@yourname current") }));
    // The expanded reference stays open while the card does.
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatCommandReference")));
    f.save(QStringLiteral("slack-command-reference.png"));
    // The reaction switch writes its setting, and only that.
    QVERIFY(f.find(QStringLiteral("ChatConfirmationToggle"))->isChecked());
    f.find(QStringLiteral("ChatConfirmationToggle"))->click();
    QVERIFY(!settings::slackSendConfirmation.read(f.defaults));
    QVERIFY(settings::discordSendConfirmation.read(f.defaults));

    // Discord takes notes by default: two lines.
    Fixture g;
    // The second Fixture has its own settings file, so the Slack switches flipped above have no
    // effect on the Discord card.
    g.makeDiscordCard();
    QCOMPARE(g.exampleLines(QStringLiteral("ChatCommandsSummary")),
        (QStringList { QStringLiteral("@yourname create task Set up linux servers"),
            QString::fromUtf8("note: your note text  ← reply to task message") }));
    g.find(QStringLiteral("ChatAllCommands"))->click();
    g.all(QStringLiteral("ChatCommandToggle")).at(1)->click();
    QVERIFY(!settings::discordNotesEnabled.read(g.defaults));
    // Discord starts with two lines, create and note. With notes off only the create line is left.
    QCOMPARE(g.exampleLines(QStringLiteral("ChatCommandsSummary")).size(), 1);
    // The reference is open at this point, so the two clicks close it and open it again, and the
    // picture shows it after a fresh opening.
    g.find(QStringLiteral("ChatAllCommands"))->click();
    g.find(QStringLiteral("ChatAllCommands"))->click();
    g.save(QStringLiteral("discord-command-reference.png"));
}

void TestChatCards::copyableCommandReplacesClipboard()
{
    // The clipboard starts with HTML and an image, so the checks at the end prove that copying
    // replaces its whole content and does not just add text beside the old formats. setMimeData
    // takes over the object, so it must not be deleted here.
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>old</b>"));
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data);
    // The blanks at both ends are deliberate: the command has to arrive exactly as given, without
    // trimming.
    const QString command = QStringLiteral("  copy(x) ");
    ChatCopyableCommand row(command, kTheme);
    // The row is never shown or put in a layout, so it needs a size of its own for the click at
    // (150, 20) to land in its middle.
    row.resize(300, 40);
    QVERIFY(!row.copied());
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(150, 20));
    QVERIFY(row.copied());
    // Fetched after the click, because the clipboard owns its data and drops the earlier object
    // when the content is replaced.
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(QGuiApplication::clipboard()->text(), command);
    QVERIFY(!now->hasHtml());
    QVERIFY(!now->hasImage());
}

void TestChatCards::headerButtonsClose()
{
    Fixture f;
    f.makeDiscordCard();
    auto* header = f.card->findChild<CardHeader*>();
    QVERIFY(header);
    header->backButton()->click();
    header->closeButton()->click();
    // Back and close both end in setShowing(false), so the two clicks count as 2.
    QCOMPARE(f.closes, 2);
}

// --- Slack ----------------------------------------------------------------------

void TestChatCards::slackSignInSteps()
{
    Fixture f(m_fakes.baseUrl(kSlack));
    f.makeSlackCard();
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatSignInSection")));
    // Not connected: no picker, but the reference and the settings are there.
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatCommandsSection")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatSettingsBlock")));
    QCOMPARE(f.card->findChildren<IntegrationHowToStep*>().size(), 5);
    f.save(QStringLiteral("slack-sign-in.png"));

    QAbstractButton* connectButton = f.find(QStringLiteral("SlackConnectButton"));
    QVERIFY(connectButton && !connectButton->isEnabled());
    // Blanks and a line break around the token imitate a careless copy. The staged value must
    // equal the bare token, so pasting has to trim.
    putOnClipboard(QStringLiteral("  ") + kSlackToken + QStringLiteral("\n"));
    // The paste button has no name of its own here and is found as the first button inside the
    // field.
    f.find<QWidget>(QStringLiteral("SlackTokenField"))->findChild<QAbstractButton*>()->click();
    QCOMPARE(f.slack->stagedToken(), kSlackToken);
    // One value staged: still no Connect.
    QVERIFY(!f.find(QStringLiteral("SlackConnectButton"))->isEnabled());
    putOnClipboard(kSlackCookie);
    f.find<QWidget>(QStringLiteral("SlackCookieField"))->findChild<QAbstractButton*>()->click();
    QCOMPARE(f.slack->stagedCookie(), kSlackCookie);
    QVERIFY(f.find(QStringLiteral("SlackConnectButton"))->isEnabled());
    // What was pasted never shows beyond its first characters.
    for (const QString& text : f.shownTexts()) {
        // Eight characters is the limit tested: a label may hint at the token with a shorter
        // beginning, but must not contain its first eight characters.
        QVERIFY2(!text.contains(kSlackToken.left(8)), qPrintable(text));
        QVERIFY2(!text.contains(kSlackCookie.left(8)), qPrintable(text));
    }

    // A slow answer: the button shows the check under way and cannot be pressed.
    QVERIFY(!m_fakes.misbehave(kSlack, { { "mode", "slow" }, { "path", "/api/auth.test" }, { "delayMs", 1500 } })
                 .isEmpty());
    // The answer is held back for 1500 ms, which keeps the check pending while the lines below
    // look at the busy state. Without the delay the sign-in could finish before the picture is
    // taken.
    f.find(QStringLiteral("SlackConnectButton"))->click();
    QVERIFY(f.slack->isVerifying());
    // Looked up again, because the card is redrawn when the check starts and the earlier pointer
    // may belong to a replaced button.
    QAbstractButton* busy = f.find(QStringLiteral("SlackConnectButton"));
    QVERIFY(!busy->isEnabled());
    QVERIFY(f.find<QWidget>(QStringLiteral("SlackVerifySpinner")));
    f.save(QStringLiteral("slack-signing-in.png"));

    // Waits for the list as well as the connection, since the picker checks below need the channel
    // to have arrived.
    QVERIFY(QTest::qWaitFor([&] { return f.slack->isConnected() && !f.slack->availableChannels().isEmpty(); },
        quorent_test::waitDeadlineMs));
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatSignInSection")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatAccountSection")));
    QVERIFY(f.find<QWidget>(QStringLiteral("IntegrationConnectedBadge")));
    QStringList names;
    for (auto* label : f.all<QLabel>(QStringLiteral("ChatAccountName")))
        names << label->text();
    QCOMPARE(names, (QStringList { QStringLiteral("@ada"), QStringLiteral("Ada") }));
    // The placeholder @yourname has given way to the account's own handle. value(0) yields an
    // empty string when there are no lines, so a missing summary fails the comparison and does not
    // crash.
    QCOMPARE(f.exampleLines(QStringLiteral("ChatCommandsSummary")).value(0),
        QStringLiteral("@ada create task Set up linux servers"));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    QCOMPARE(f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")).size(), 1);
    f.save(QStringLiteral("slack-channel-picker.png"));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::slackRefusedSessionShowsMessage()
{
    Fixture f(m_fakes.baseUrl(kSlack));
    f.makeSlackCard();
    // Staged directly on the manager, since pasting is covered by slackSignInSteps.
    f.slack->setStagedToken(QStringLiteral("xoxc-wrong"));
    f.slack->setStagedCookie(kSlackCookie);
    f.find(QStringLiteral("SlackConnectButton"))->click();
    // This works because the click itself sets the verifying state, as slackSignInSteps checks. If
    // the check started later, the condition would hold at once and the test would look too early.
    QVERIFY(QTest::qWaitFor([&] { return !f.slack->isVerifying(); }, quorent_test::waitDeadlineMs));
    QVERIFY(!f.slack->isConnected());
    auto* error = f.find<QLabel>(QStringLiteral("IntegrationErrorText"));
    QVERIFY(error);
    QCOMPARE(error->text(), f.slack->verifyError());
    QVERIFY(!error->text().isEmpty());
    // The staged values stay for a retry.
    QVERIFY(f.find(QStringLiteral("SlackConnectButton"))->isEnabled());
    f.save(QStringLiteral("slack-sign-in-error.png"));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::slackTokenExpiredAndSignOut()
{
    Fixture f(m_fakes.baseUrl(kSlack));
    f.makeSlackCard();
    // Armed before the sign-in: its first poll, which starts with the channel
    // list, is refused whenever it reaches the fake.
    QVERIFY(!m_fakes
                 .misbehave(
                     kSlack, { { "mode", "unauthorized" }, { "path", "/api/conversations.history" }, { "times", 5 } })
                 .isEmpty());
    QVERIFY(f.slackSignIn());
    // Asks for a poll directly, so the test does not depend on when the timer fires.
    f.slack->pollChannels();
    QVERIFY(QTest::qWaitFor([&] { return f.slack->tokenExpired(); }, quorent_test::waitDeadlineMs));
    // Still connected: the account and the picker stay, with the re-auth block.
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatTokenExpiredBadge")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatReauthBlock")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    // The earlier sign-in leaves nothing staged, so the refresh button has to stay off until a new
    // token and cookie are there.
    QAbstractButton* refresh = f.find(QStringLiteral("SlackRefreshSessionButton"));
    QVERIFY(refresh && !refresh->isEnabled());
    f.save(QStringLiteral("slack-token-expired.png"));

    f.slack->setStagedToken(kSlackToken);
    f.slack->setStagedCookie(kSlackCookie);
    f.find(QStringLiteral("SlackRefreshSessionButton"))->click();
    QVERIFY(QTest::qWaitFor(
        [&] { return !f.slack->tokenExpired() && !f.slack->isVerifying(); }, quorent_test::waitDeadlineMs));
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatReauthBlock")));
    QVERIFY(f.find<QWidget>(QStringLiteral("IntegrationConnectedBadge")));

    f.find(QStringLiteral("IntegrationSignOutButton"))->click();
    // Exactly one event: neither the sign-in nor the session refresh reports anything through
    // recordUsage, only the sign-out does.
    QCOMPARE(f.events.size(), 1);
    QCOMPARE(f.events.at(0).first, QStringLiteral("integration_disconnected"));
    QCOMPARE(f.events.at(0).second.value(QStringLiteral("type")), QStringLiteral("slack"));
    // Recorded before the manager signs out.
    QCOMPARE(f.connectedAtEvent.at(0), true);
    QVERIFY(!f.slack->isConnected());
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatSignInSection")));
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::channelPickerStoresThroughManager()
{
    // Set on the fake before the sign-in, which loads the list. "R&D" is there for its ampersand,
    // which Qt would otherwise take for a shortcut marker in a check box.
    QJsonArray channels { slackChannel("C1", "general"), slackChannel("C2", "R&D"), slackChannel("C3", "random") };
    QVERIFY(m_fakes.setState(kSlack, { { "channels", channels } }, true));
    Fixture f(m_fakes.baseUrl(kSlack));
    f.makeSlackCard();
    QVERIFY(f.slackSignIn());
    QVERIFY(QTest::qWaitFor([&] { return f.slack->availableChannels().size() == 3; }, quorent_test::waitDeadlineMs));
    QList<QCheckBox*> rows = f.all<QCheckBox>(QStringLiteral("ChatChannelCheck"));
    QCOMPARE(rows.size(), 3);
    QStringList labels;
    for (QCheckBox* row : rows) {
        QVERIFY(row->isChecked());
        // text() gives the raw string, in which an ampersand meant to be seen is doubled. The name
        // R&D on screen is therefore "# R&&D" here.
        labels << row->text();
    }
    // A name is shown as it is: "&" is no keyboard mnemonic.
    QVERIFY2(labels.contains(QStringLiteral("# R&&D")), qPrintable(labels.join(QLatin1Char('|'))));
    QCOMPARE(f.find<QLabel>(QStringLiteral("ChatChannelSummary"))->text(),
        QStringLiteral("Monitoring all channels you're a member of."));

    // Unchecking one of three stores the other two.
    for (QCheckBox* row : rows)
        if (row->property("id").toString() == QLatin1String("C2"))
            row->click();
    // The start was all, stored as an empty set. Unchecking C2 spells out the three ids and leaves
    // C1 and C3, the same rule that channelChoice checks without a card.
    QCOMPARE(f.slack->selectedChannelIDs(), ids({ "C1", "C3" }));
    QVERIFY(!f.slack->monitorNone());
    QCOMPARE(f.find<QLabel>(QStringLiteral("ChatChannelSummary"))->text(), QStringLiteral("2 channels selected."));

    // A search keeps its text and focus while the list is redrawn.
    auto* search = f.find<QLineEdit>(QStringLiteral("ChatChannelSearch"));
    QVERIFY(search);
    // Both keys go to the field found once above, and the card's search must end up holding both
    // letters even though the list changes after the first.
    QTest::keyClicks(search, QStringLiteral("zz"));
    QCOMPARE(f.card->channelSearch(), QStringLiteral("zz"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("ChatChannelNoMatch"))->text(), QStringLiteral("No channels match \"zz\"."));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatChannelSearchClear"))->isVisibleTo(f.card));
    f.find(QStringLiteral("ChatChannelSearchClear"))->click();
    QCOMPARE(f.card->channelSearch(), QString());
    QCOMPARE(f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")).size(), 3);

    // Two of three chosen: Select All means all again, then Deselect All none.
    QVERIFY(!f.card->allFilteredSelected());
    // The search is empty again, so the button acts on all three. From {C1, C3} the first click
    // gives an empty set with the flag off, which is all; the second gives an empty set with the
    // flag on, which is none. The selection is empty both times, so only monitorNone tells them
    // apart.
    f.find(QStringLiteral("ChatChannelBulk"))->click();
    QVERIFY(f.slack->selectedChannelIDs().isEmpty());
    QVERIFY(!f.slack->monitorNone());
    QVERIFY(f.card->allFilteredSelected());
    f.find(QStringLiteral("ChatChannelBulk"))->click();
    QVERIFY(f.slack->monitorNone());
    QVERIFY(f.slack->selectedChannelIDs().isEmpty());
    QCOMPARE(
        f.find<QLabel>(QStringLiteral("ChatChannelSummary"))->text(), QStringLiteral("Not monitoring any channels."));
    for (QCheckBox* row : f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")))
        QVERIFY(!row->isChecked());
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::intervalChoiceWhileConnectedPollsAtOnce()
{
    Fixture f(m_fakes.baseUrl(kSlack));
    f.makeSlackCard();
    QVERIFY(f.slackSignIn());
    // Counts the history requests the fake has received so far, which shows a poll from the
    // service's side and not from the manager's own state.
    const auto historyRequests = [this] {
        int n = 0;
        for (const QJsonValue& r : m_fakes.requests(kSlack))
            if (r.toObject().value(QStringLiteral("path")).toString() == QLatin1String("/api/conversations.history"))
                ++n;
        return n;
    };
    // The poll that follows the sign-in has to show up first, so that it is part of the count
    // taken before the click.
    QVERIFY(QTest::qWaitFor([&] { return historyRequests() >= 1; }, quorent_test::waitDeadlineMs));
    const int before = historyRequests();
    for (QAbstractButton* b : f.find<QWidget>(QStringLiteral("ChatPollIntervalRow"))
                                  ->findChildren<QAbstractButton*>(QStringLiteral("ChatOptionButton")))
        if (b->property("value").toInt() == 600)
            b->click();
    QCOMPARE(settings::slackPollIntervalSeconds.read(f.defaults), qint64(600));
    // The new timer polls once at once, without waiting ten minutes.
    QVERIFY(QTest::qWaitFor([&] { return historyRequests() > before; }, quorent_test::waitDeadlineMs));
    QVERIFY(f.slack->isPolling());
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::failedListShowsMessage_data()
{
    // Each mode is the name of a fault the fake can play, passed on unchanged to misbehave. The
    // rows cover error statuses, bodies that are not the expected JSON and a connection that
    // breaks off.
    QTest::addColumn<QString>("mode");
    QTest::newRow("server error") << "serverError";
    QTest::newRow("html page") << "html";
    QTest::newRow("empty body") << "empty";
    QTest::newRow("rate limited") << "rateLimited";
    QTest::newRow("cut connection") << "cut";
}

// A channel list that fails while connected ends in a message on the card,
// and the channels already listed stay.
void TestChatCards::failedListShowsMessage()
{
    QFETCH(QString, mode);
    Fixture f(m_fakes.baseUrl(kSlack));
    f.makeSlackCard();
    QVERIFY(f.slackSignIn());
    QVERIFY(QTest::qWaitFor([&] { return !f.slack->isPolling() || !f.slack->availableChannels().isEmpty(); },
        quorent_test::waitDeadlineMs));
    // Set only after the sign-in, so the first list loads normally and there is something to keep
    // when the refresh fails.
    QVERIFY(!m_fakes.misbehave(kSlack, { { "mode", mode }, { "path", "/api/conversations.list" } }).isEmpty());
    f.find(QStringLiteral("ChatChannelRefresh"))->click();
    QVERIFY2(QTest::qWaitFor([&] { return !f.slack->lastError().isEmpty(); }, quorent_test::waitDeadlineMs),
        qPrintable(mode));
    auto* error = f.find<QLabel>(QStringLiteral("IntegrationErrorText"));
    QVERIFY(error);
    QCOMPARE(error->text(), f.slack->lastError());
    // The one channel from the sign-in is still listed after the failed refresh, so an error must
    // not empty the picker.
    QCOMPARE(f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")).size(), 1);
}

// 10,000 channels or servers: the card makes only the rows in view, so it
// stays responsive; scrolling reaches the last one, and so does a search.
void TestChatCards::longListsStayDrawable()
{
    // Both fakes are connected in one Fixture because the Slack card is later swapped for a
    // Discord card.
    Fixture f(m_fakes.baseUrl(kSlack), m_fakes.baseUrl(kDiscord));
    f.makeSlackCard();
    QVERIFY(f.slackSignIn());
    QVERIFY(!m_fakes.misbehave(kSlack, { { "mode", "bigList" }, { "path", "/api/conversations.list" } }).isEmpty());
    f.find(QStringLiteral("ChatChannelRefresh"))->click();
    // The usual deadline is replaced by a minute here, as a list of this size takes longer to
    // arrive and be read.
    QVERIFY(QTest::qWaitFor([&] { return f.slack->availableChannels().size() > 1000; }, 60000));
    const qsizetype listed = f.slack->availableChannels().size();
    auto* rows = f.card->findChild<KeyedRowList*>();
    QVERIFY(rows);
    // The row list knows a key for every channel even though it builds widgets only for those in
    // view. It may catch up a moment after the manager, hence the retrying comparison.
    QTRY_COMPARE(rows->keys().size(), listed);
    QVERIFY2(f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")).size() < 60,
        qPrintable(QString::number(f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")).size())));
    const QString last = f.slack->availableChannels().last().name;
    // Looks only at check boxes that exist at this moment, so a channel outside the view counts as
    // not shown. It uses contains because the row puts "# " before the name.
    const auto shows = [&f](const QString& name) {
        for (QCheckBox* row : f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")))
            if (row->text().contains(name))
                return true;
        return false;
    };
    QVERIFY(!shows(last));
    auto* area = f.card->findChild<QScrollArea*>();
    QVERIFY(area);
    // There is nothing to scroll until the long list has been laid out, and setting the bar before
    // that would leave it at 0.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The layout run after the first jump can change the scroll range, so the bar is moved again,
    // to the new maximum.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QTRY_VERIFY(shows(last));
    QVERIFY(f.all<QCheckBox>(QStringLiteral("ChatChannelCheck")).size() < 60);
    // The search narrows the list to it.
    area->verticalScrollBar()->setValue(0);
    f.card->setChannelSearch(last);
    QTRY_VERIFY(shows(last));

    // This card's rows and area pointers are dead after the delete. The member is cleared so that
    // nothing uses the freed card before makeDiscordCard sets the new one.
    delete f.card;
    f.card = nullptr;
    f.makeDiscordCard();
    // Unlike the Slack half, the long list is armed before the sign-in, because the servers are
    // loaded as part of it.
    QVERIFY(!m_fakes.misbehave(kDiscord, { { "mode", "bigList" }, { "path", "/api/v10/users/@me/guilds" } }).isEmpty());
    QVERIFY(f.discordSignIn());
    QVERIFY(QTest::qWaitFor([&] { return f.discord->availableGuilds().size() > 1000; }, 60000));
    QTRY_VERIFY(!f.all(QStringLiteral("DiscordServerRow")).isEmpty());
    QVERIFY2(f.all(QStringLiteral("DiscordServerRow")).size() < 60,
        qPrintable(QString::number(f.all(QStringLiteral("DiscordServerRow")).size())));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

// --- Discord ----------------------------------------------------------------------

void TestChatCards::discordDisplayName_data()
{
    // The column holds an optional, so that a missing discriminator and the text "0" are separate
    // cases. Both show the bare name, and only a real number is added after a hash sign.
    QTest::addColumn<std::optional<QString>>("discriminator");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << std::optional<QString>() << "ada";
    QTest::newRow("zero") << std::optional<QString>(QStringLiteral("0")) << "ada";
    QTest::newRow("four digits") << std::optional<QString>(QStringLiteral("0427")) << "ada#0427";
}

void TestChatCards::discordDisplayName()
{
    QFETCH(std::optional<QString>, discriminator);
    QTEST(DiscordCardView::displayName(QStringLiteral("ada"), discriminator), "shown");
}

void TestChatCards::discordPasteAndConnect()
{
    Fixture f({}, m_fakes.baseUrl(kDiscord));
    f.makeDiscordCard();
    // Before any paste the status line says so. The same text has to come back when a blank paste
    // empties the staged token, which discordBlankClipboardStartsNothing checks.
    QCOMPARE(f.find<QLabel>(QStringLiteral("DiscordPasteStatus"))->text(), QStringLiteral("Nothing pasted yet"));
    f.save(QStringLiteral("discord-sign-in.png"));

    QVERIFY(!m_fakes.misbehave(kDiscord, { { "mode", "slow" }, { "path", "/api/v10/users/@me" }, { "delayMs", 1500 } })
                 .isEmpty());
    putOnClipboard(QStringLiteral("  ") + kDiscordToken + QStringLiteral("\n"));
    // Discord has no separate Connect step: pasting trims the text, stages it and starts the check
    // in the same click. The slow answer set above keeps that check running while the lines below
    // look at it.
    f.find(QStringLiteral("DiscordPasteButton"))->click();
    QCOMPARE(f.discord->stagedToken(), kDiscordToken);
    QVERIFY(f.discord->isVerifying());
    QVERIFY(!f.find(QStringLiteral("DiscordPasteButton"))->isEnabled());
    const QString preview = f.find<QLabel>(QStringLiteral("DiscordPasteStatus"))->text();
    // The preview may show a short beginning of the token, but not its first eight characters in a
    // row.
    QVERIFY2(!preview.contains(kDiscordToken.left(8)), qPrintable(preview));
    f.save(QStringLiteral("discord-signing-in.png"));

    QVERIFY(QTest::qWaitFor([&] { return f.discord->isConnected() && !f.discord->availableGuilds().isEmpty(); },
        quorent_test::waitDeadlineMs));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatAccountSection")));
    QVERIFY(f.find<QWidget>(QStringLiteral("DiscordServerPicker")));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::discordBlankClipboardStartsNothing()
{
    Fixture f;
    // A value staged beforehand makes the two cases distinguishable: an image on the clipboard
    // leaves "old" in place, while blank text clears it.
    f.discord->setStagedToken(QStringLiteral("old"));
    f.makeDiscordCard();
    // No text on the clipboard: nothing changes.
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data);
    f.find(QStringLiteral("DiscordPasteButton"))->click();
    QCOMPARE(f.discord->stagedToken(), QStringLiteral("old"));
    // Only spaces: the staged token empties, no check, no error.
    putOnClipboard(QStringLiteral("   "));
    f.find(QStringLiteral("DiscordPasteButton"))->click();
    QCOMPARE(f.discord->stagedToken(), QString());
    QVERIFY(!f.discord->isVerifying());
    QVERIFY(!f.discord->verifyError());
    QCOMPARE(f.find<QLabel>(QStringLiteral("DiscordPasteStatus"))->text(), QStringLiteral("Nothing pasted yet"));
}

void TestChatCards::discordServerAndChannelPickers()
{
    const QJsonObject guild2 { { "id", "201" }, { "name", "Looms" }, { "icon", QJsonValue() },
        { "banner", QJsonValue() }, { "owner", false }, { "permissions", "0" }, { "features", QJsonArray() } };
    // Adds to the fake's existing state and does not replace it, so the server it starts with
    // stays and the picker shows two rows.
    QJsonArray guilds = m_fakes.state(kDiscord).value("guilds").toArray();
    guilds.append(guild2);
    QJsonObject channels = m_fakes.state(kDiscord).value("channels").toObject();
    // Channels are filed under their server's id. The two entries here are what the picker has to
    // show once server 201 is chosen.
    channels.insert("201", QJsonArray { discordChannel("301", "weaving"), discordChannel("302", "punch-cards") });
    QVERIFY(m_fakes.setState(kDiscord, { { "guilds", guilds }, { "channels", channels } }, true));
    Fixture f({}, m_fakes.baseUrl(kDiscord));
    f.makeDiscordCard();
    QVERIFY(f.discordSignIn());
    // No server chosen yet: the server picker without a tick, no channel picker.
    QList<QAbstractButton*> rows = f.all(QStringLiteral("DiscordServerRow"));
    QCOMPARE(rows.size(), 2);
    for (QAbstractButton* row : rows)
        QVERIFY(!row->property("ticked").toBool());
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    f.save(QStringLiteral("discord-server-picker.png"));

    // A channel choice made before any server is picked, there only to be cleared: channel ids
    // belong to one server and must not be carried over to another.
    f.discord->setSelectedChannelIDs({ QStringLiteral("300") });
    for (QAbstractButton* row : rows)
        if (row->property("id").toString() == QLatin1String("201"))
            row->click();
    QCOMPARE(f.discord->selectedGuildID(), std::optional<QString>(QStringLiteral("201")));
    QVERIFY(f.discord->selectedChannelIDs().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return f.discord->availableChannels().size() == 2; }, quorent_test::waitDeadlineMs));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    QCOMPARE(f.find<QLabel>(QStringLiteral("ChatChannelSummary"))->text(),
        QStringLiteral("Monitoring all channels in this server."));
    // The loop looks at every row, and the flag ends up true only if a row is ticked and the last
    // ticked one is server 201.
    bool ticked = false;
    for (QAbstractButton* row : f.all(QStringLiteral("DiscordServerRow")))
        if (row->property("ticked").toBool())
            ticked = row->property("id").toString() == QLatin1String("201");
    QVERIFY(ticked);
    f.save(QStringLiteral("discord-channel-picker.png"));

    // The chosen server again: the tick stays, its channels load again and
    // the channel choice starts afresh.
    const auto channelLoads = [this] {
        int n = 0;
        for (const QJsonValue& r : m_fakes.requests(kDiscord))
            if (r.toObject().value(QStringLiteral("path")).toString() == QLatin1String("/api/v10/guilds/201/channels"))
                ++n;
        return n;
    };
    const int loads = channelLoads();
    // Gives the second click something to clear; with an empty choice the check below would pass
    // even if the click did nothing.
    f.discord->setSelectedChannelIDs({ QStringLiteral("301") });
    for (QAbstractButton* row : f.all(QStringLiteral("DiscordServerRow")))
        if (row->property("id").toString() == QLatin1String("201"))
            row->click();
    QVERIFY(f.discord->selectedChannelIDs().isEmpty());
    QCOMPARE(f.discord->selectedGuildID(), std::optional<QString>(QStringLiteral("201")));
    QVERIFY(QTest::qWaitFor([&] { return channelLoads() > loads; }, quorent_test::waitDeadlineMs));

    f.find(QStringLiteral("IntegrationSignOutButton"))->click();
    QCOMPARE(f.events.value(0).second.value(QStringLiteral("type")), QStringLiteral("discord"));
    QVERIFY(!f.discord->isConnected());
    QVERIFY(!f.find<QWidget>(QStringLiteral("DiscordServerPicker")));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

void TestChatCards::discordTokenExpiredReconnects()
{
    Fixture f({}, m_fakes.baseUrl(kDiscord));
    f.makeDiscordCard();
    QVERIFY(f.discordSignIn());
    // Chooses the server directly on the manager, as the picker has its own test. Polling needs
    // channels to read, so the test waits for them before it sets the refusal.
    f.discord->setSelectedGuildID(QStringLiteral("200"));
    QVERIFY(QTest::qWaitFor([&] { return !f.discord->availableChannels().isEmpty(); }, quorent_test::waitDeadlineMs));
    QVERIFY(
        !m_fakes.misbehave(kDiscord, { { "mode", "unauthorized" }, { "path", "/api/v10/channels/" }, { "times", 5 } })
             .isEmpty());
    // Polls directly and does not wait for the timer, so the refused answer comes at a known
    // point.
    f.discord->pollChannels();
    QVERIFY(QTest::qWaitFor([&] { return f.discord->tokenExpired(); }, quorent_test::waitDeadlineMs));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatTokenExpiredBadge")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatReauthBlock")));
    // Still connected: the pickers stay.
    QVERIFY(f.find<QWidget>(QStringLiteral("DiscordServerPicker")));
    QVERIFY(f.find<QWidget>(QStringLiteral("ChatChannelPicker")));
    f.save(QStringLiteral("discord-token-expired.png"));

    putOnClipboard(kDiscordToken);
    // Pasting alone renews the session. The token is the same as before: the refusal was set for
    // the channel requests, while the check of a pasted token asks for the user, so it can
    // succeed.
    f.find(QStringLiteral("DiscordPasteButton"))->click();
    QVERIFY(QTest::qWaitFor(
        [&] { return !f.discord->tokenExpired() && !f.discord->isVerifying(); }, quorent_test::waitDeadlineMs));
    QVERIFY(!f.find<QWidget>(QStringLiteral("ChatReauthBlock")));
    QVERIFY(f.find<QWidget>(QStringLiteral("IntegrationConnectedBadge")));
    QUORENT_VERIFY_NO_VIOLATIONS(m_fakes);
}

// Creates the application object that widgets and the clipboard need, then runs the private slots
// as tests. The class with Q_OBJECT sits in this source file and not in a header, so its generated
// moc code has to be included below it.
QTEST_MAIN(TestChatCards)
#include "tst_chatcards.moc"
