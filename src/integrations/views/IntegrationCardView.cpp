/*
 * Builds a service card's frame once and draws its content afresh whenever the state behind it
 * changes. Coming into view, a client's stateChanged signal, a filter click and a newly added
 * block each lead to rebuild(), which runs build() to pick the waiting line, the connected
 * sections or the connect box. The section helpers append to the column they are given and parent
 * their widgets to m_content, so they belong inside a build. Row lists are children of the card
 * instead and move in and out of the content. A subclass calls addContentColumn() before the first
 * redraw, since m_contentColumn is null until then.
 */
#include "integrations/views/IntegrationCardView.h"

#include "integrations/common/FilterSelection.h"
#include "integrations/common/ServiceManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/IntegrationSymbols.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "ui/CardGroup.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/KeyedRowList.h"
#include "ui/PlainWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Dependencies is copied, so the theme and callbacks live as long as the card, while the task
// manager, the clock and the client are only pointed to and must outlive its use of them. A null
// client is allowed: build() then draws the disconnected content.
IntegrationCardView::IntegrationCardView(const QString& prefix, const QString& title, const Dependencies& d,
    OptionalText Task::*link, integrations::ServiceManager* client, QWidget* parent)
    : QWidget(parent)
    , m_prefix(prefix)
    , m_base(d)
    , m_client(client)
    , m_link(link)
{
    registerIntegrationSymbols();
    // With the prefix "Asana" the card is named "AsanaCardView", which also tags its log lines.
    setObjectName(prefix + QStringLiteral("CardView"));
    // As wide as every card; as tall as the panel makes it, now and after
    // the window docks, detaches or is resized.
    setFixedWidth(d.size.width());
    resize(d.size);
    // Closing only reports setShowing(false); the card does not hide itself here, and without a
    // callback the close action does nothing.
    m_frameColumn = makeIntegrationCardFrame(this, title, d.theme, [this] {
        if (m_base.setShowing)
            m_base.setShowing(false);
    });
    // Virtual calls made while this constructor runs would not reach the subclass, so the lambdas
    // that call fetchOnShow() and rebuild() count on running later, once the whole card is built.
    if (client)
        followClient(client);
}

void IntegrationCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Must precede rebuild(): makeItemRow() reads m_added to choose between tick and add button,
    // and tasks may have come or gone while the card was hidden.
    loadAddedIDs();
    rebuild();
    // Last, so that the card already shows what the client holds while the fetch is under way.
    fetchOnShow();
}

// Waiting for the keyring is tested before the connection, so neither set of sections is drawn
// until that wait ends. A client whose sign-in was refused but which still counts as connected
// gets buildConnected(), where addClientAccount() shows the refusal.
void IntegrationCardView::build(QVBoxLayout* column)
{
    if (m_client)
        logIntegrationSignIn(
            objectName(), m_client->isAwaitingKeyring(), m_client->isConnected(), m_client->isSignInRefused());
    // Neither the connect box nor the account yet: the keyring has not said.
    if (m_client && m_client->isAwaitingKeyring())
        column->addWidget(plainwidgets::keyringWaitingLine(m_base.theme, content()));
    else if (m_client && m_client->isConnected())
        buildConnected(column);
    else
        buildDisconnected(column);
}

// Only stores the column and the spacing; both take effect at the next rebuild().
void IntegrationCardView::addContentColumn(int top, int bottom, int spacing)
{
    m_contentColumn = addIntegrationScrollColumn(m_frameColumn, this, top, bottom);
    m_spacing = spacing;
}

// Each call makes another list and m_lists only grows, so call this once per list while setting
// the card up, not from build().
KeyedRowList* IntegrationCardView::keepList(std::function<QWidget*(int row, QWidget* parent)> makeRow)
{
    // Parented to the card rather than to m_content, so that the list does not go with the content
    // of one redraw.
    auto* list = new KeyedRowList(std::move(makeRow), m_base.theme, this);
    // Qt shows a child along with its parent unless it was hidden explicitly, and this one has no
    // place in a layout until addListBox() attaches it.
    list->hide();
    m_lists.append(list);
    return list;
}

void IntegrationCardView::loadAddedIDs()
{
    // Starting from empty drops the ids of tasks that have since left the board.
    m_added.clear();
    // Reads whichever link member the constructor was given, so tasks without that link are
    // skipped. Tasks linked to "7", "7" and nothing leave the single entry "7".
    for (const Task& task : m_base.taskManager->tasks()) {
        if (const OptionalText& link = task.*m_link)
            m_added.insert(*link);
    }
}

void IntegrationCardView::rebuild()
{
    // Deleting a widget deletes its children, so the lists go back to the card before the content
    // they sit in is redrawn. One that this build does not attach simply stays with the card.
    for (KeyedRowList* list : std::as_const(m_lists))
        list->detach(this);
    // Nothing else sets m_content, which is null before the first redraw; the section helpers rely
    // on it while build() runs.
    redrawIntegrationContent(m_content, m_contentColumn, m_spacing, [this](QVBoxLayout* column) { build(column); });
}

// Holds back only the redraws for signals that arrive while `change` runs; a stateChanged emitted
// afterwards, such as from a finished request, redraws as usual. The flag is not counted, so
// `change` must not call quietly() itself.
void IntegrationCardView::quietly(const std::function<void()>& change)
{
    m_quiet = true;
    change();
    m_quiet = false;
}

void IntegrationCardView::recordUsage(const QString& event, const QMap<QString, QString>& properties) const
{
    if (m_base.recordUsage)
        m_base.recordUsage(event, properties);
}

void IntegrationCardView::recordDisconnect(const QString& type) const
{
    recordUsage(QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), type } });
}

// `id` must equal the text `task` holds in the card's link member. It is put into m_added by hand
// here, but the next showing reads the board again and would lose the tick if the two differed.
void IntegrationCardView::addBlock(
    const Task& task, const QString& id, const QString& event, const QMap<QString, QString>& properties)
{
    m_base.taskManager->addTask(task);
    // Before rebuild(), so that a row drawn there finds its id and gets the tick.
    m_added.insert(id);
    recordUsage(event, properties);
    rebuild();
}

QVBoxLayout* IntegrationCardView::addConnectBox(QVBoxLayout* column, const QString& title, const QString& howTo)
{
    QVBoxLayout* form = nullptr;
    // The box goes into `column`, while its inner column comes back through `form`, which is null
    // until this call. The account, list and filter boxes are made the same way.
    column->addWidget(makeIntegrationBox(m_base.theme, &form, 16, 14, m_content));
    addIntegrationConnectIntro(form, title, howTo, m_base.theme, m_content);
    return form;
}

IntegrationPasteField* IntegrationCardView::addPasteField(
    QVBoxLayout* form, const QString& caption, const QString& name, const QString& value)
{
    auto* field = new IntegrationPasteField(caption, m_base.theme, m_content);
    field->setObjectName(m_prefix + name);
    // Set before the caller can connect to valueChanged, so showing the stored value is not taken
    // for a new entry.
    field->setValue(value);
    form->addWidget(field);
    return field;
}

void IntegrationCardView::addPasteField(QVBoxLayout* form, const QString& caption, const QString& name,
    const QString& value, QObject* client, const std::function<void(const QString&)>& store)
{
    // With `client` as the context, the connection ends when either the field or the client is
    // destroyed. If `store` makes the client emit stateChanged, the card redraws unless that
    // happens within quietly().
    connect(addPasteField(form, caption, name, value), &IntegrationPasteField::valueChanged, client, store);
}

// Leaves the returned button unconnected; the caller decides what a click does. Without an error
// no line is added, not even an empty one.
QAbstractButton* IntegrationCardView::addConnectRow(QVBoxLayout* form, const std::optional<QString>& error, bool ready,
    bool verifying, const QString& connectText, const QString& verifyingText)
{
    if (error)
        form->addWidget(makeIntegrationErrorLine(*error, m_content));
    return addIntegrationConnectRow(
        form, m_prefix, ready, verifying, connectText, verifyingText, m_base.theme, m_content);
}

void IntegrationCardView::addHowTo(QVBoxLayout* column, const QStringList& steps)
{
    column->addWidget(makeIntegrationHowTo(steps, m_base.theme, m_content));
}

// Takes the error and the checking state from m_client without a null test, so it is only for
// cards built with a client; others use the overload that is given both.
void IntegrationCardView::addConnectRow(QVBoxLayout* form, bool ready, const std::function<void()>& connectNow)
{
    QAbstractButton* connectButton = addConnectRow(form, m_client->verifyError(), ready, m_client->isVerifying(),
        //: Button that checks what was entered in an integration card and connects
        tr("Connect"),
        //: Connect button of an integration card while what was entered is being checked
        tr("Verifying…"));
    connect(connectButton, &QAbstractButton::clicked, this, connectNow);
}

void IntegrationCardView::addClientAccount(QVBoxLayout* column, const QString& symbol, const QColor& tint,
    const QString& detail, const std::function<void()>& signOut,
    const std::function<void(QVBoxLayout* account)>& addRows)
{
    // A refused sign-in outranks a failed fetch: with both present the badge shows the refusal.
    const IntegrationLink link = m_client->isSignInRefused() ? IntegrationLink::signInRefused
        : m_client->fetchError()                             ? IntegrationLink::failed
                                                             : IntegrationLink::connected;
    // Without a name the row says "Connected" only while the link works;
    // after a failure it names the service.
    QString name = m_client->displayName().value_or(m_prefix);
    if (!m_client->displayName() && link == IntegrationLink::connected)
        //: Integration account row: shown when the account name is unknown but the link works
        name = tr("Connected");
    QVBoxLayout* account = addAccountBox(column, symbol, tint, name, detail, link);
    // An empty function is the default and means no rows between the divider and Sign Out.
    if (addRows)
        addRows(account);
    connect(addSignOutRow(account), &QAbstractButton::clicked, this, signOut);
}

QVBoxLayout* IntegrationCardView::addAccountBox(QVBoxLayout* column, const QString& symbol, const QColor& tint,
    const QString& name, const QString& detail, IntegrationLink link)
{
    QVBoxLayout* account = nullptr;
    column->addWidget(makeIntegrationBox(m_base.theme, &account, 0, 0, m_content));
    account->addWidget(makeIntegrationAccountRow(
        symbol, tint, name, m_prefix + QStringLiteral("AccountName"), detail, m_base.theme, m_content, link));
    account->addWidget(plainwidgets::divider(m_base.theme, 12, m_content));
    return account;
}

QAbstractButton* IntegrationCardView::addSignOutRow(QVBoxLayout* account)
{
    return addIntegrationSignOutRow(account, m_content);
}

// An error does not replace the rows: three keys and an error give the error line above the three
// rows. Without keys this returns false and leaves `list` unattached, still holding the keys of an
// earlier draw.
bool IntegrationCardView::addListBox(
    QVBoxLayout* column, const ListBox& box, KeyedRowList* list, const QStringList& keys, std::function<void()> refresh)
{
    QVBoxLayout* items = nullptr;
    column->addWidget(makeIntegrationBox(m_base.theme, &items, 0, 0, m_content));
    QAbstractButton* refreshButton = nullptr;
    items->addWidget(makeIntegrationListHeader(box.title, box.busy, box.spinnerName,
        m_prefix + QStringLiteral("RefreshButton"), box.refreshTip, &refreshButton, m_base.theme, m_content));
    // The pointer stays null when the header makes no button, and `refresh` is then dropped.
    if (refreshButton)
        connect(refreshButton, &QAbstractButton::clicked, this, std::move(refresh));
    if (box.error)
        items->addWidget(makeIntegrationListError(*box.error, m_content));
    if (box.notice) {
        QLabel* notice = plainwidgets::textLabel(*box.notice, fonts::system(12), m_base.theme.secondary, m_content);
        notice->setObjectName(m_prefix + QStringLiteral("ListNotice"));
        notice->setWordWrap(true);
        notice->setContentsMargins(16, 0, 16, 10);
        items->addWidget(notice);
    }
    // Reads, for example, "[AsanaCardView] lists 12 item(s), loading".
    qCDebug(lcIntegrationViews).noquote() << QStringLiteral("[%1] lists %2 item(s)%3%4")
                                                 .arg(objectName())
                                                 .arg(keys.size())
                                                 .arg(box.busy ? QStringLiteral(", loading") : QString(),
                                                     box.error ? QStringLiteral(", after a failure") : QString());
    if (keys.isEmpty()) {
        // After a failure nothing is known of the list: no line says it is empty.
        if (!box.busy && !box.error) {
            items->addWidget(makeIntegrationListEmpty(
                box.emptyText, m_prefix + QStringLiteral("EmptyText"), m_base.theme, m_content));
        }
        return false;
    }
    list->setKeys(keys);
    // Brings the list back into the content after rebuild() detached it.
    list->attach(items);
    items->addSpacing(6);
    return true;
}

// The separator is a control character, not expected in ordinary text, so different parts do not
// run together: "ab" with "c" and "a" with "bc" give different keys, where plain joining would
// give "abc" twice.
QString IntegrationCardView::joinKey(const QStringList& parts) { return parts.join(QChar(0x1f)); }

void IntegrationCardView::toggleFilter()
{
    m_showFilter = !m_showFilter;
    // Draws the filter box anew, so the lookup below has to come after it to find the current
    // widget.
    rebuild();
    // The opened list may lie below the visible part.
    if (m_showFilter)
        revealIntegrationWidget(m_content->findChild<QWidget*>(m_prefix + QStringLiteral("FilterBox")));
}

QVBoxLayout* IntegrationCardView::addFilterBox(QVBoxLayout* column, const QString& title, qsizetype chosen,
    const QString& countText, int chipPadding, Qt::Alignment chipAlignment)
{
    QVBoxLayout* box = nullptr;
    column->addWidget(makeIntegrationBox(m_base.theme, &box, 0, 0, m_content));
    // `chosen` only decides whether the chip has text: at 0 it gets an empty string, at 1 or more
    // `countText` as given.
    QAbstractButton* head = addIntegrationFilterHead(box, m_prefix, title, chosen > 0 ? countText : QString(),
        m_showFilter, m_base.theme, m_content, chipPadding, chipAlignment);
    connect(head, &QAbstractButton::clicked, this, &IntegrationCardView::toggleFilter);
    // Closed, only the head is drawn, and null tells the caller to add nothing.
    if (!m_showFilter)
        return nullptr;
    box->addWidget(plainwidgets::divider(m_base.theme, 12, m_content));
    return box;
}

// An empty result means either that there are no items or that the box is closed.
QList<QCheckBox*> IntegrationCardView::addFilter(QVBoxLayout* column, const QString& title, const QString& countText,
    const QList<QPair<QString, QString>>& items, const QString& name, const std::function<QSet<QString>()>& chosen,
    const std::function<void(const QSet<QString>&)>& store)
{
    if (items.isEmpty())
        return {};
    const QSet<QString> now = chosen();
    QVBoxLayout* box = addFilterBox(column, title, now.size(), countText);
    if (!box)
        return {};
    // The ids in item order; each click needs the whole list, not just its own id, to work out the
    // new choice.
    QStringList listed;
    for (const auto& item : items)
        listed << item.first;
    QList<QCheckBox*> toggles;
    for (const auto& [id, text] : items) {
        QCheckBox* toggle = addIntegrationFilterToggle(
            box, text, m_prefix + name, id, filterselection::shows(now, id), m_base.theme, m_content);
        // Calls `chosen` again at the click instead of using `now`, so a choice changed since the
        // draw is not overwritten. The lambda holds copies, since these locals are gone by then.
        // QCheckBox::clicked is not emitted by setChecked(), so ticking a box from code stores
        // nothing.
        connect(toggle, &QCheckBox::clicked, this,
            [chosen, store, listed, id](bool on) { store(filterselection::toggled(chosen(), listed, id, on)); });
        toggles << toggle;
    }
    box->addSpacing(6);
    return toggles;
}

QWidget* IntegrationCardView::makeItemRow(const QString& name, const char* property, const QString& id,
    const std::function<QLabel*(QWidget* row)>& makeMark,
    const std::function<void(QVBoxLayout* texts, QWidget* row)>& fillTexts, const QString& addTip,
    const std::function<void()>& add, QWidget* parent)
{
    const AppTheme& theme = m_base.theme;
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(m_prefix + name);
    rowWidget->setProperty(property, id);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    // `makeMark` must return a label, as it is used at once without a null test.
    QLabel* mark = makeMark(rowWidget);
    mark->setFixedWidth(20);
    mark->setAlignment(Qt::AlignCenter);
    row->addWidget(mark);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // `texts` has no parent widget yet, so the row is handed over as the parent for the labels.
    fillTexts(texts, rowWidget);
    // The stretch of 1 gives the texts the width left over and keeps the tick or button at the far
    // end.
    row->addLayout(texts, 1);

    // `id` must have the same form as the links in m_added, or an added item would still offer its
    // add button.
    if (m_added.contains(id)) {
        QLabel* added = plainwidgets::symbolLabel(QStringLiteral("checkmark.circle.fill"),
            systemcolor::withOpacity(systemcolor::green(), 0.7), 18, rowWidget);
        added->setObjectName(m_prefix + QStringLiteral("AddedMark"));
        row->addWidget(added);
    } else {
        FaceButton* button
            = makeIntegrationSymbolButton(QStringLiteral("plus.circle.fill"), 20, theme.accent, rowWidget);
        button->setObjectName(m_prefix + QStringLiteral("AddButton"));
        button->setToolTip(addTip);
        connect(button, &QAbstractButton::clicked, this, add);
        row->addWidget(button);
    }
    return rowWidget;
}

// Absent `over` or `under` adds no label and so leaves no gap; a present but empty string still
// adds one.
void IntegrationCardView::addItemTexts(QVBoxLayout* texts, const std::optional<QString>& over, const QString& title,
    const QString& titleName, const std::optional<QString>& under, QWidget* row)
{
    const AppTheme& theme = m_base.theme;
    if (over)
        texts->addWidget(plainwidgets::textLabel(*over, fonts::rounded(10, QFont::DemiBold), theme.accent, row));
    auto* label
        = new ClampedTextLabel(title, fonts::system(13), theme.foreground, 2, Qt::AlignLeft | Qt::AlignTop, row);
    label->setObjectName(m_prefix + titleName);
    texts->addWidget(label);
    if (under)
        texts->addWidget(plainwidgets::textLabel(*under, fonts::system(11), theme.secondary, row));
}
