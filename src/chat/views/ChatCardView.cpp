/*
 * Lays out a chat card as a fixed header over a scrolling column, whose content rebuild() throws
 * away and makes anew when a setting or the connection changes. The constructor makes only the
 * frame, so finishSetup() has to follow to fill it. Settings are written to defaults() first and
 * read back while building, which keeps the widgets from holding a second copy. The channel search
 * text and the open command reference are members and so outlive the widgets. Channel rows sit in
 * a kept list that is detached before the old content goes and attached again by
 * fillChannelList(), which also refreshes the picker alone during a search.
 */
#include "chat/views/ChatCardView.h"

#include "chat/views/ChatCardParts.h"
#include "chat/views/ChatSymbols.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/IntegrationSymbols.h"
#include "platform/Defaults.h"
#include "platform/Setting.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

using namespace chatparts;

namespace {

// A check box shows its text with mnemonics; a name is shown as it is.
QString literalButtonText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

} // namespace

// The values are minutes and reach selectDuration() unchanged: "1.5h" stores 90.
QList<QPair<QString, int>> ChatCardView::durationOptions()
{
    return {
        //: Duration option, 15 minutes
        { tr("15m"), 15 },
        //: Duration option, 30 minutes
        { tr("30m"), 30 },
        //: Duration option, 1 hour
        { tr("1h"), 60 },
        //: Duration option, 1½ hours
        { tr("1.5h"), 90 },
        //: Duration option, 2 hours
        { tr("2h"), 120 },
    };
}

// The values are seconds, unlike those of durationOptions(): "5m" stores 300.
QList<QPair<QString, int>> ChatCardView::pollIntervalOptions()
{
    return {
        //: Poll interval option, 30 seconds
        { tr("30s"), 30 },
        //: Poll interval option, 1 minute
        { tr("1m"), 60 },
        //: Poll interval option, 2 minutes
        { tr("2m"), 120 },
        //: Poll interval option, 5 minutes
        { tr("5m"), 300 },
        //: Poll interval option, 10 minutes
        { tr("10m"), 600 },
    };
}

// The client is kept by reference and must outlive the card. No content is built here, only the
// header, the scroll area and the hidden row list.
ChatCardView::ChatCardView(
    ChatThreadClient& client, const QString& title, const Settings& settings, const Context& context, QWidget* parent)
    : QWidget(parent)
    , m_client(client)
    , m_title(title)
    , m_settings(settings)
    , m_context(context)
{
    registerChatSymbols();
    registerIntegrationSymbols();
    // As tall as the panel makes it, whenever the window changes.
    setFixedWidth(context.size.width());
    resize(context.size);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);
    auto* header = new CardHeader(title, context.theme, this);
    header->setContentsMargins(4, 0, 4, 8);
    connect(header, &CardHeader::closeRequested, this, &ChatCardView::closeCard);
    column->addWidget(header);

    auto* holder = new QWidget;
    m_contentColumn = new QVBoxLayout(holder);
    m_contentColumn->setContentsMargins(4, 8, 4, 0);
    m_contentColumn->setSpacing(0);
    column->addWidget(new ClearScrollArea(holder, this), 1);
    // The factory finds a row's channel by its index in m_shownChannels, so that list has to be
    // set before the keys are. An index past its end gives an empty widget instead of reading out
    // of range.
    m_channelRows = makeKeptList([this](int row, QWidget* parent) {
        return row < m_shownChannels.size() ? channelRow(m_shownChannels.at(row), parent) : new QWidget(parent);
    });
    m_channelRows->setHairlineInset(16);
    connect(&client, &ChatThreadClient::connectedChanged, this, &ChatCardView::rebuild);
}

// The list starts as a hidden child of the card, not of the content, and is noted in m_keptLists
// so that rebuild() can take it out in time. A list made any other way would be deleted with the
// content it was placed in.
KeyedRowList* ChatCardView::makeKeptList(KeyedRowList::RowFactory factory)
{
    auto* list = new KeyedRowList(std::move(factory), m_context.theme, this);
    list->hide();
    m_keptLists.append(list);
    return list;
}

// The first build is kept apart from the constructor, so that whatever rebuild() reads can be set
// up in between.
void ChatCardView::finishSetup() { rebuild(); }

// The callback is optional; without one the event is dropped.
void ChatCardView::recordUsage(const QString& event, const QMap<QString, QString>& properties) const
{
    if (m_context.recordUsage)
        m_context.recordUsage(event, properties);
}

// Only asks the context to hide the card; nothing is closed or deleted here.
void ChatCardView::closeCard()
{
    if (m_context.setShowing)
        m_context.setShowing(false);
}

// The write comes first because rebuild() reads the setting back to decide which button is lit;
// the other way round, the old choice would stay marked.
void ChatCardView::selectDuration(int minutes)
{
    m_settings.defaultDuration->write(defaults(), minutes);
    rebuild();
}

void ChatCardView::selectPollInterval(int seconds)
{
    m_settings.pollInterval->write(defaults(), seconds);
    // The new interval is already stored when startPolling() is called, so it is there to be read.
    // Without a connection nothing is started.
    if (isConnected())
        m_client.startPolling();
    rebuild();
}

// Needs no rebuild: the switch shows its own state, and no other block built here depends on this
// setting.
void ChatCardView::setSendConfirmation(bool on) { m_settings.sendConfirmation->write(defaults(), on); }

// Rebuilds because the setting decides two places at once: the "current" line of the summary and
// the body of the query group.
void ChatCardView::setQueryEnabled(bool on)
{
    m_settings.queryEnabled->write(defaults(), on);
    rebuild();
}

// Rebuilds for the same reason as the query switch: both the note line of the summary and the note
// group follow this setting.
void ChatCardView::setNotesEnabled(bool on)
{
    m_settings.notesEnabled->write(defaults(), on);
    rebuild();
}

// The flag is a member and not a state of the widgets, so an open reference stays open when some
// other change rebuilds the card.
void ChatCardView::toggleAllCommands()
{
    m_showAllCommands = !m_showAllCommands;
    rebuild();
}

QString ChatCardView::consoleStep()
{
    //: Sign-in instruction of the chat cards; the keys are the browsers' own
    return tr("Open the browser's developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)");
}

// Until a user name is known, the examples read "@yourname create task ...".
QString ChatCardView::mentionName() const { return userName().value_or(QStringLiteral("yourname")); }

// Reached both from typing and from code, such as the clear button. Only the list is filled again,
// not the whole card, so the field keeps its focus and cursor while the user types.
void ChatCardView::setChannelSearch(const QString& text)
{
    if (text == m_channelSearch)
        return;
    m_channelSearch = text;
    // Text that was typed is already in the field, and setting it again would move the cursor to
    // the end.
    if (m_searchField && m_searchField->text() != text)
        m_searchField->setText(text);
    fillChannelList();
}

QList<chatselection::Channel> ChatCardView::filteredChannels() const
{
    return chatselection::filtered(channelState().channels, m_channelSearch);
}

bool ChatCardView::allFilteredSelected() const
{
    return chatselection::allFilteredSelected(channelState(), filteredChannels());
}

bool ChatCardView::isChannelMonitored(const QString& id) const
{
    return chatselection::isMonitored(channelState(), id);
}

// Starts from a fresh channelState(), not from the m_shownChoice copy the rows were drawn with,
// and stores the derived state as a whole.
void ChatCardView::setChannel(const QString& id, bool monitored)
{
    storeChannelState(chatselection::setChannel(channelState(), id, monitored));
}

// The state is read once, so the listed channels and the answer to whether all of them are
// selected come from the same moment. Only channels that match the search are handed over to be
// toggled.
void ChatCardView::toggleFilteredChannels()
{
    const chatselection::State state = channelState();
    const QList<chatselection::Channel> shown = chatselection::filtered(state.channels, m_channelSearch);
    storeChannelState(chatselection::toggleFiltered(state, shown, chatselection::allFilteredSelected(state, shown)));
}

// The order of the cases matters: monitorNone wins over any selection, and an empty selection
// without it gives the text for all channels, not for none.
QString ChatCardView::channelSummary() const
{
    const chatselection::State state = channelState();
    if (state.monitorNone)
        //: Summary of the channel picker when no channel is watched
        return tr("Not monitoring any channels.");
    if (!state.selected.isEmpty())
        //: Summary of the channel picker; %n is the number of chosen channels
        return tr("%n channels selected.", nullptr, int(state.selected.size()));
    return texts().allChannels;
}

// Hands back two things: the box as the result and its layout through `column`, which must not be
// null.
QWidget* ChatCardView::block(const AppTheme& theme, QVBoxLayout** column, QMargins padding, int spacing, QWidget* owner)
{
    QWidget* box = new plainwidgets::RoundedFill(theme.card, 14, owner);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->setSpacing(spacing);
    *column = layout;
    return box;
}

// An empty `reload` means the picker gets no refresh button. The box has no padding of its own, so
// the header here and the rows added later each bring their margins.
QWidget* ChatCardView::pickerBlock(const QString& name, const QString& title, const QString& refreshName,
    const QString& refreshTip, const std::function<void()>& reload, QVBoxLayout** column, QWidget* owner)
{
    const AppTheme& t = theme();
    QWidget* box = block(t, column, QMargins(), 0, owner);
    box->setObjectName(name);
    auto* headerHolder = new QWidget(box);
    auto* header = new QHBoxLayout(headerHolder);
    header->setContentsMargins(16, 14, 16, 8);
    header->addWidget(textLabel(title, fonts::rounded(15, QFont::DemiBold), t.foreground, box));
    header->addStretch(1);
    if (reload) {
        FaceButton::Face face;
        face.symbol = QStringLiteral("arrow.clockwise");
        face.symbolSize = 12;
        face.foreground = t.accent;
        face.fill = Qt::transparent;
        auto* refresh = new FaceButton(face, box);
        refresh->setObjectName(refreshName);
        refresh->setToolTip(refreshTip);
        // The button shows only a symbol, so the tooltip also serves as its name for screen
        // readers.
        refresh->setAccessibleName(refresh->toolTip());
        connect(refresh, &QAbstractButton::clicked, this, reload);
        header->addWidget(refresh);
    }
    (*column)->addWidget(headerHolder);
    return box;
}

// The order is fixed: note the search focus, rescue the kept lists, retire the old content, build
// the new one, then give the focus back. Whatever a build reads, such as settings, channel state
// and search text, must be stored before this is called.
void ChatCardView::rebuild()
{
    // Read while the old field still exists. A change of connection can rebuild the card in the
    // middle of typing, and the new field then takes over focus and cursor.
    const bool searching = m_searchField && m_searchField->hasFocus();
    const int cursor = m_searchField ? m_searchField->cursorPosition() : 0;
    // The lists are taken back by the card first; left inside the old content, they would be
    // deleted along with it.
    for (KeyedRowList* list : std::as_const(m_keptLists))
        list->detach(this);
    // The old content may hold the button whose click led here: it goes later.
    if (m_content) {
        m_contentColumn->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // Both pointed into the old content. They stay null unless a picker is built again, which is
    // what setChannelSearch() and fillChannelList() check for.
    m_searchField = nullptr;
    m_channelList = nullptr;
    auto* content = new QWidget;
    m_content = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    // Neither the sign-in nor the account yet: the keyring has not said.
    if (m_client.isAwaitingKeyring())
        column->addWidget(plainwidgets::keyringWaitingLine(theme(), content));
    else
        buildSessionBlock(column, content);
    // The session blocks need a connection, while the commands and settings below are shown with
    // or without one.
    if (isConnected())
        buildSessionBlocks(column, content);
    column->addWidget(commandsSection(content));
    column->addWidget(settingsBlock(content));
    // Takes up the spare height, so the blocks keep to the top of a tall card.
    column->addItem(new QSpacerItem(0, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_contentColumn->addWidget(content);
    // Shown before the focus is restored below, since a hidden widget cannot take the keyboard
    // focus at once.
    content->show();
    if (searching && m_searchField) {
        m_searchField->setFocus();
        // The old position still fits, because the new field was filled from the same
        // m_channelSearch.
        m_searchField->setCursorPosition(cursor);
    }
}

// Builds the frame of the picker once per rebuild: search field, bulk button and an empty list
// holder, which fillChannelList() then fills and refills. With no channels to list, none of these
// are made and m_channelList stays null.
QWidget* ChatCardView::channelPicker(QWidget* owner)
{
    const AppTheme& t = theme();
    QVBoxLayout* column = nullptr;
    QWidget* box = pickerBlock(QStringLiteral("ChatChannelPicker"),
        //: Heading of a chat card's channel picker
        tr("Monitor Channels"), QStringLiteral("ChatChannelRefresh"),
        //: Tooltip of the channel picker's reload button
        tr("Refresh channel list"),
        canRefreshChannels() ? std::function<void()>([this] { refreshChannels(); }) : nullptr, &column, owner);

    if (channelState().channels.isEmpty()) {
        // The text for an empty list appears only when there is no failure, since after a failure
        // the missing channels need not mean that there are none.
        if (lastFailure().isEmpty()) {
            QLabel* empty = textLabel(texts().noChannels, fonts::system(12), t.secondary, box);
            empty->setObjectName(QStringLiteral("ChatChannelsEmpty"));
            empty->setWordWrap(true);
            empty->setContentsMargins(16, 0, 16, 14);
            column->addWidget(empty);
        } else {
            column->addSpacing(6);
        }
        return box;
    }

    auto* searchHolder = new QWidget(box);
    auto* searchRow = new QHBoxLayout(searchHolder);
    searchRow->setContentsMargins(16, 0, 16, 8);
    searchRow->setSpacing(8);
    QWidget* field = new plainwidgets::RoundedFill(systemcolor::withOpacity(t.foreground, 0.07), 7, box);
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(8, 6, 8, 6);
    fieldRow->setSpacing(6);
    fieldRow->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), t.secondary, 11, field));
    auto* edit = new QLineEdit(field);
    edit->setObjectName(QStringLiteral("ChatChannelSearch"));
    edit->setFrame(false);
    edit->setFont(fonts::system(12));
    //: Placeholder of the channel picker's search field
    edit->setPlaceholderText(tr("Search channels"));
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(t.foreground.name()));
    edit->setText(m_channelSearch);
    fieldRow->addWidget(edit, 1);
    FaceButton::Face clearFace;
    clearFace.symbol = QStringLiteral("xmark.circle.fill");
    clearFace.symbolSize = 11;
    clearFace.foreground = t.secondary;
    clearFace.fill = Qt::transparent;
    auto* clear = new FaceButton(clearFace, field);
    clear->setObjectName(QStringLiteral("ChatChannelSearchClear"));
    //: Button that empties the channel search
    clear->setAccessibleName(tr("Clear search"));
    // Right only for the moment of building; fillChannelList() updates it with each change of the
    // search.
    clear->setVisible(!m_channelSearch.isEmpty());
    connect(clear, &QAbstractButton::clicked, this, [this] { setChannelSearch(QString()); });
    fieldRow->addWidget(clear);
    searchRow->addWidget(field, 1);

    FaceButton::Face bulkFace;
    bulkFace.font = fonts::rounded(11, QFont::DemiBold);
    bulkFace.foreground = t.accent;
    bulkFace.fill = Qt::transparent;
    // Made without a label, because fillChannelList() sets it from the current selection.
    auto* bulk = new FaceButton(bulkFace, box);
    bulk->setObjectName(QStringLiteral("ChatChannelBulk"));
    connect(bulk, &QAbstractButton::clicked, this, &ChatCardView::toggleFilteredChannels);
    searchRow->addWidget(bulk);
    column->addWidget(searchHolder);

    m_searchField = edit;
    // textEdited reports only the user's typing, so the setText() in setChannelSearch() does not
    // lead back here.
    connect(edit, &QLineEdit::textEdited, this, &ChatCardView::setChannelSearch);

    auto* list = new QWidget(box);
    list->setObjectName(QStringLiteral("ChatChannelList"));
    // The two buttons lie outside the list holder, so it carries pointers to them for
    // fillChannelList(). They are stored as QObject pointers and cast back there.
    list->setProperty("clear", QVariant::fromValue<QObject*>(clear));
    list->setProperty("bulk", QVariant::fromValue<QObject*>(bulk));
    // The layout has to exist before the first fill, which fetches it from the holder and uses it
    // without a check.
    new QVBoxLayout(list);
    m_channelList = list;
    column->addWidget(list);
    fillChannelList();
    return box;
}

// Renews what depends on the search or the selection and leaves the search field alone. Does
// nothing while no picker is on the card.
void ChatCardView::fillChannelList()
{
    if (!m_channelList)
        return;
    const AppTheme& t = theme();
    QWidget* list = m_channelList;
    if (auto* clear = qobject_cast<QWidget*>(list->property("clear").value<QObject*>()))
        clear->setVisible(!m_channelSearch.isEmpty());
    // The label names what a click will do to the listed channels: if all of them are selected it
    // offers to deselect them, otherwise to select them, even when some already are.
    if (auto* bulk = qobject_cast<FaceButton*>(list->property("bulk").value<QObject*>()))
        bulk->setLabel(allFilteredSelected()
                //: Bulk button of the channel picker: stop watching the listed channels
                ? tr("Deselect All")
                //: Bulk button of the channel picker: watch the listed channels
                : tr("Select All"));

    auto* column = qobject_cast<QVBoxLayout*>(list->layout());
    // takeAt() gives up the layout item but not its widget, so the item is deleted here and the
    // widget separately.
    while (QLayoutItem* item = column->takeAt(0)) {
        // The row list is spared because it is used again below; the labels of the last fill are
        // not.
        if (QWidget* widget = item->widget(); widget && widget != m_channelRows) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QLabel* summary = textLabel(channelSummary(), fonts::system(11), t.secondary, list);
    summary->setObjectName(QStringLiteral("ChatChannelSummary"));
    summary->setContentsMargins(16, 0, 16, 6);
    column->addWidget(summary);

    const QList<chatselection::Channel> shown = filteredChannels();
    if (shown.isEmpty()) {
        //: The channel search found nothing; %1 is the search text as typed
        QLabel* none
            = textLabel(tr("No channels match \"%1\".").arg(m_channelSearch), fonts::system(12), t.secondary, list);
        none->setObjectName(QStringLiteral("ChatChannelNoMatch"));
        none->setContentsMargins(16, 0, 16, 14);
        column->addWidget(none);
        // The loop above took the row list out of the layout but left it a child of the holder, so
        // without this the rows of the previous search could stay on screen.
        m_channelRows->hide();
        return;
    }
    // Set before setKeys(), because the row factory looks the channels up here by index.
    m_shownChannels = shown;
    // The choice read once: each reading lists every channel again.
    m_shownChoice = channelState();
    // The rows only need the choice, so the channel list in this copy is dropped; isMonitored()
    // then has to answer from the choice alone.
    m_shownChoice.channels.clear();
    QStringList keys;
    keys.reserve(shown.size());
    // A key spells out what channelRow() draws: the id, the name and a "+" when ticked, so a new
    // name or tick gives a different key. The control character keeps the parts apart: id "C1"
    // with name "2x" and id "C12" with name "x" would otherwise both give "C12x".
    for (const chatselection::Channel& channel : shown)
        keys << channel.id + QChar(0x1f) + channel.name
                + (chatselection::isMonitored(m_shownChoice, channel.id) ? QStringLiteral("+") : QString());
    m_channelRows->setKeys(keys);
    // Attached on every fill, since either the loop above or rebuild() has taken the list out of
    // its layout.
    m_channelRows->attach(column);
    column->addSpacing(6);
}

// Called by the row list's factory. The tick comes from m_shownChoice, the same copy the keys were
// made from, so key and row agree.
QWidget* ChatCardView::channelRow(const chatselection::Channel& channel, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* check = new QCheckBox(literalButtonText(QStringLiteral("# ") + channel.name), holder);
    check->setObjectName(QStringLiteral("ChatChannelCheck"));
    check->setProperty("id", channel.id);
    check->setFont(fonts::rounded(13));
    check->setChecked(chatselection::isMonitored(m_shownChoice, channel.id));
    // Copied because `channel` refers into m_shownChannels, which the next search replaces while
    // the row may live on.
    const QString id = channel.id;
    // clicked is sent for the user's clicks and not for setChecked(), so drawing a row never
    // stores a choice.
    connect(check, &QCheckBox::clicked, this, [this, id](bool on) { setChannel(id, on); });
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(check);
    return holder;
}

// Shows the commands at two levels: a summary with one example per group that is on and, when
// opened, the full reference with the switches. Both settings are read once at the top, so the two
// levels agree.
QWidget* ChatCardView::commandsSection(QWidget* owner)
{
    const AppTheme& t = theme();
    const Texts words = texts();
    QVBoxLayout* column = nullptr;
    QWidget* box = block(t, &column, QMargins(), 0, owner);
    box->setObjectName(QStringLiteral("ChatCommandsSection"));
    const bool query = m_settings.queryEnabled->read(defaults());
    const bool notes = m_settings.notesEnabled->read(defaults());
    const QString at = QStringLiteral("@") + mentionName();

    auto* summaryHolder = new QWidget(box);
    summaryHolder->setObjectName(QStringLiteral("ChatCommandsSummary"));
    auto* summary = new QVBoxLayout(summaryHolder);
    summary->setContentsMargins(14, 14, 14, 14);
    summary->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(symbolLabel(QStringLiteral("at"), t.accent, 13, box));
    //: Heading of a chat card's command reference
    header->addWidget(textLabel(tr("Commands"), fonts::rounded(14, QFont::DemiBold), t.foreground, box));
    header->addStretch(1);
    summary->addLayout(header);
    // Creating tasks cannot be switched off, so its line is always there: one line with both
    // settings off, three with both on.
    QStringList lines { at + QStringLiteral(" create task Set up linux servers") };
    if (query)
        lines << at + QStringLiteral(" current");
    if (notes)
        lines << words.noteSummaryLine;
    for (const QString& line : lines)
        summary->addWidget(new ChatCommandExample(line, t, summaryHolder));
    column->addWidget(summaryHolder);
    column->addWidget(divider(t, 12, box));

    FaceButton::Face face;
    //: Row that opens the full command reference
    face.text = tr("All commands");
    face.font = fonts::rounded(13, QFont::Medium);
    face.foreground = t.secondary;
    face.fill = Qt::transparent;
    face.expands = true;
    face.trailingSymbol = m_showAllCommands ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
    face.trailingSymbolSize = 11;
    face.trailingColor = t.secondary;
    face.insets = QMargins(14, 11, 14, 11);
    auto* all = new FaceButton(face, box);
    all->setObjectName(QStringLiteral("ChatAllCommands"));
    connect(all, &QAbstractButton::clicked, this, &ChatCardView::toggleAllCommands);
    column->addWidget(all);
    // While closed, the reference is not built at all; opening it goes through toggleAllCommands()
    // and a rebuild.
    if (!m_showAllCommands)
        return box;

    auto* reference = new QWidget(box);
    reference->setObjectName(QStringLiteral("ChatCommandReference"));
    auto* groups = new QVBoxLayout(reference);
    groups->setContentsMargins(0, 0, 0, 14);
    groups->setSpacing(14);
    groups->addWidget(divider(t, 12, reference));
    // With `alwaysOn` set the section has no switch, so unlike the two groups below there is no
    // signal to connect.
    groups->addWidget(new ChatCommandSection(
        //: Command group of the chat cards
        tr("Create task"), QStringLiteral("plus.circle"), true, true,
        { at + QStringLiteral(" create task Set up linux servers"),
            at + QStringLiteral(" add task Team standup at 9am for 30m"),
            at + QStringLiteral(" new task Deploy release tomorrow at 2pm for 1h") },
        words.createHelp, t, reference));
    groups->addWidget(divider(t, 12, reference));
    auto* queries = new ChatCommandSection(
        //: Command group of the chat cards
        tr("Query tasks"), QStringLiteral("magnifyingglass"), query, false,
        { at + QStringLiteral(" current"), at + QStringLiteral(" next"), at + QStringLiteral(" notes"),
            at + QStringLiteral(" notes for Set up linux servers") },
        words.queryHelp, t, reference);
    // A fixed tag that tells the group apart whatever language its title is in.
    queries->setProperty("setting", QStringLiteral("query"));
    // The slot rebuilds the card and with it this very switch, which is why rebuild() deletes the
    // old content later and not on the spot.
    connect(queries, &ChatCommandSection::enabledChanged, this, &ChatCardView::setQueryEnabled);
    groups->addWidget(queries);
    groups->addWidget(divider(t, 12, reference));
    auto* noteGroup = new ChatCommandSection(words.noteGroupTitle, QStringLiteral("text.bubble"), notes, false,
        { QStringLiteral("note: blocked on infra approval"),
            QStringLiteral("notes: picked up 2 tickets from backlog") },
        words.noteHelp, t, reference);
    noteGroup->setProperty("setting", QStringLiteral("notes"));
    connect(noteGroup, &ChatCommandSection::enabledChanged, this, &ChatCardView::setNotesEnabled);
    groups->addWidget(noteGroup);
    column->addWidget(reference);
    return box;
}

// Each control takes its state from defaults() as the block is built. The option rows hand back
// the value of the clicked button, not its label: "2m" passes 120 to selectPollInterval().
QWidget* ChatCardView::settingsBlock(QWidget* owner)
{
    const AppTheme& t = theme();
    QVBoxLayout* column = nullptr;
    QWidget* box = block(t, &column, QMargins(), 0, owner);
    box->setObjectName(QStringLiteral("ChatSettingsBlock"));
    QWidget* duration = optionRow(
        //: Heading of the chat cards' task length choice
        tr("Default Task Duration"), durationOptions(), m_settings.defaultDuration->read(defaults()), t,
        [this](int minutes) { selectDuration(minutes); }, box);
    duration->setObjectName(QStringLiteral("ChatDurationRow"));
    column->addWidget(duration);
    column->addWidget(divider(t, 12, box));
    QWidget* poll = optionRow(
        //: Heading of the chat cards' poll interval choice
        tr("Poll Interval"), pollIntervalOptions(), m_settings.pollInterval->read(defaults()), t,
        [this](int seconds) { selectPollInterval(seconds); }, box);
    poll->setObjectName(QStringLiteral("ChatPollIntervalRow"));
    column->addWidget(poll);
    column->addWidget(divider(t, 12, box));

    auto* confirmHolder = new QWidget(box);
    auto* confirm = new QHBoxLayout(confirmHolder);
    confirm->setContentsMargins(16, 14, 16, 14);
    confirm->setSpacing(12);
    // This local hides the texts() method for the rest of the function.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The texts wrap beside the switch where a translation is longer than the row.
    texts->addWidget(plainwidgets::wrappedLabel(
        //: Title of the chat cards' reaction switch
        tr("React with Confirmation"), fonts::rounded(15, QFont::DemiBold), t.foreground, box));
    texts->addWidget(plainwidgets::wrappedLabel(
        //: Subtitle of the chat cards' reaction switch; the emoji are the reactions posted
        tr("👍 when task is created · ✅ when task is completed"), fonts::rounded(12), t.secondary, box));
    confirm->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(t, box);
    toggle->setObjectName(QStringLiteral("ChatConfirmationToggle"));
    toggle->setAccessibleName(tr("React with Confirmation"));
    // Set before the connection below, so showing the stored value does not write it back.
    toggle->setChecked(m_settings.sendConfirmation->read(defaults()));
    connect(toggle, &QAbstractButton::toggled, this, &ChatCardView::setSendConfirmation);
    confirm->addWidget(toggle);
    column->addWidget(confirmHolder);
    return box;
}

// Builds the block of a signed-in account: avatar and names with a status, then the problem if
// there is one, the renewed sign-in if the token has expired, and the sign-out button. `reauth` is
// called only for an expired token and may be empty otherwise; `signOut` must be set, since
// calling an empty std::function throws.
QWidget* ChatCardView::accountSection(const QColor& tint, const QStringList& nameLines, bool tokenExpired,
    const QString& problem, const std::function<void(QVBoxLayout*, QWidget*)>& reauth,
    const std::function<void()>& signOut, QWidget* owner)
{
    const AppTheme& t = theme();
    QVBoxLayout* column = nullptr;
    QWidget* box = block(t, &column, QMargins(), 0, owner);
    box->setObjectName(QStringLiteral("ChatAccountSection"));

    auto* rowHolder = new QWidget(box);
    auto* row = new QHBoxLayout(rowHolder);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto* avatar = new plainwidgets::SymbolTile(QStringLiteral("person.fill"), tint, 0.15, box);
    avatar->setObjectName(QStringLiteral("ChatAvatar"));
    row->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    // Only the first line is set as a heading; further lines are smaller and in the secondary
    // colour.
    for (qsizetype i = 0; i < nameLines.size(); ++i) {
        QLabel* line = i == 0 ? textLabel(nameLines.at(i), fonts::rounded(15, QFont::DemiBold), t.foreground, box)
                              : textLabel(nameLines.at(i), fonts::system(12), t.secondary, box);
        line->setObjectName(QStringLiteral("ChatAccountName"));
        names->addWidget(line);
    }
    row->addLayout(names);
    row->addStretch(1);
    if (tokenExpired) {
        auto* badge = new QWidget(box);
        badge->setObjectName(QStringLiteral("ChatTokenExpiredBadge"));
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        badgeRow->setSpacing(6);
        badgeRow->addWidget(plainwidgets::dot(systemcolor::orange(), 7, badge));
        //: Status of a chat account whose session the service refused
        badgeRow->addWidget(textLabel(tr("Token expired"), fonts::system(12, QFont::Medium), t.secondary, badge));
        row->addWidget(badge);
    } else {
        // With a valid token the badge follows `problem`: empty shows connected, any text shows
        // failed. The problem line below does not depend on the badge and also appears beside an
        // expired token.
        row->addWidget(makeIntegrationConnectedBadge(
            t, box, problem.isEmpty() ? IntegrationLink::connected : IntegrationLink::failed));
    }
    column->addWidget(rowHolder);
    if (!problem.isEmpty()) {
        auto* problemHolder = new QWidget(box);
        auto* problemRow = new QVBoxLayout(problemHolder);
        problemRow->setContentsMargins(16, 0, 16, 12);
        problemRow->addWidget(makeIntegrationErrorLine(problem, problemHolder));
        column->addWidget(problemHolder);
    }

    if (tokenExpired) {
        column->addWidget(divider(t, 12, box));
        auto* reauthHolder = new QWidget(box);
        reauthHolder->setObjectName(QStringLiteral("ChatReauthBlock"));
        auto* reauthColumn = new QVBoxLayout(reauthHolder);
        reauthColumn->setContentsMargins(16, 0, 16, 14);
        reauthColumn->setSpacing(10);
        // Called during the build and not kept, so `reauth` may refer to the caller's locals as
        // long as the widgets it makes do not.
        reauth(reauthColumn, reauthHolder);
        column->addWidget(reauthHolder);
    }

    column->addWidget(divider(t, 12, box));
    QAbstractButton* signOutButton = makeIntegrationSignOutButton(box);
    // `signOut` is copied into the lambda, because the parameter is a reference that need not
    // outlive this call, while the click comes later.
    connect(signOutButton, &QAbstractButton::clicked, this, [signOut] { signOut(); });
    auto* signOutRow = new QHBoxLayout;
    signOutRow->setContentsMargins(0, 12, 0, 12);
    signOutRow->addStretch(1);
    signOutRow->addWidget(signOutButton);
    signOutRow->addStretch(1);
    column->addLayout(signOutRow);
    return box;
}
