/*
 * Lays out the main settings page: a fixed header with a close button above a scrolling list of
 * card rows, the usage-data switch, help links and a quit row. The page does little itself. Clicks
 * go to the panel model or to the callbacks in `SettingsListServices`, which are copied into the
 * handlers because those run long after the constructor. The one part that changes from outside is
 * the badge on the hidden-items row, which `refreshHiddenBadge()` updates whenever the store
 * reports a change.
 */
#include "settings/SettingsListPage.h"

#include "calendars/hidden/HiddenEventsStore.h"
#include "settings/SettingsCardHost.h"
#include "settings/panel/SettingsPanelModel.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

} // namespace

SettingsListPage::SettingsListPage(SettingsPanelModel& panel, const AppTheme& theme, HiddenEventsStore* hiddenStore,
    const SettingsListServices& services, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_hiddenStore(hiddenStore)
{
    setObjectName(QStringLiteral("SettingsListPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(26, 14, 26, 0);
    //: Title of the settings panel
    header->addWidget(plainwidgets::textLabel(tr("Settings"), fonts::rounded(32, QFont::Bold), theme.foreground, this));
    header->addStretch(1);
    FaceButton::Face closeFace;
    closeFace.symbol = QStringLiteral("xmark");
    closeFace.symbolSize = 17;
    closeFace.foreground = theme.foreground;
    closeFace.fill = systemcolor::withOpacity(theme.card, 0.15);
    closeFace.circle = true;
    closeFace.insets = QMargins(8, 8, 8, 8);
    auto* close = new FaceButton(closeFace, this);
    close->setObjectName(QStringLiteral("SettingsCloseButton"));
    //: Tooltip of the button that closes the settings panel
    close->setToolTip(tr("Close Settings"));
    // The button shows only a symbol, so screen readers need the tooltip's text as its name.
    close->setAccessibleName(close->toolTip());
    // The callback is moved into the handler, which leaves the parameter unusable from here on. An
    // empty callback makes the click do nothing.
    connect(close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    header->addWidget(close);
    column->addLayout(header);

    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(16, 36, 16, 24);
    list->setSpacing(14);

    // The row handlers keep this pointer by value. The model itself is not copied, so it must live
    // as long as the rows can be clicked.
    SettingsPanelModel* model = &panel;
    const settingslist::UsageRecorder record = services.recordUsage;
    for (const QList<SettingsListRow>& group : settingslist::groups()) {
        auto* card = new CardGroup(theme, content);
        // Groups and rows appear in the order `settingslist::groups()` gives them, so a new entry
        // there gets its row, title and click handler here without further code.
        for (const SettingsListRow& entry : group) {
            CardRow::Content face;
            face.icon = entry.icon;
            face.text = settingsCardTitle(entry.card);
            face.trailing = QStringLiteral("chevron.right");
            // The appearance row stands alone in its group, without a hairline.
            face.hairline = entry.card != SettingsCard::appearance;
            auto* row = new CardRow(
                face, theme, [model, entry, record] { settingslist::open(*model, entry, record); }, card);
            row->setObjectName(QStringLiteral("SettingsRow_") + settingscards::viewName(entry.card));
            card->addRow(row);
            // Kept by card so that `refreshHiddenBadge()` can find its row again; the rows
            // therefore have to exist before that call at the end.
            m_rows.insert(entry.card, row);
        }
        list->addWidget(card);
    }
    list->addSpacing(22);

    // The usage-data switch starts from the collector's choice; only the
    // user's own changes are passed on.
    auto* privacyGroup = new CardGroup(theme, content);
    auto* privacy = new QWidget(privacyGroup);
    auto* privacyRow = new QHBoxLayout(privacy);
    privacyRow->setContentsMargins(10, 10, 10, 10);
    privacyRow->setSpacing(12);
    auto* hand = new QLabel(privacy);
    hand->setFixedWidth(28);
    hand->setAlignment(Qt::AlignCenter);
    hand->setPixmap(Symbols::pixmap(QStringLiteral("hand.raised.fill"), theme.foreground, 16));
    privacyRow->addWidget(hand);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    //: Title of the usage-data switch in the settings
    texts->addWidget(
        plainwidgets::textLabel(tr("Privacy"), fonts::system(16, QFont::DemiBold), theme.foreground, privacy));
    //: Subtitle of the usage-data switch in the settings
    const QString shareText = tr("Share anonymous usage data");
    texts->addWidget(plainwidgets::textLabel(shareText, fonts::system(11), theme.secondary, privacy));
    privacyRow->addLayout(texts);
    privacyRow->addStretch(1);
    m_privacy = new ToggleSwitch(theme, privacy);
    m_privacy->setObjectName(QStringLiteral("PrivacySwitch"));
    m_privacy->setAccessibleName(shareText);
    // Set before the connection below, so that showing the starting state is not passed on as a
    // choice by the user. Without an `isOptedIn` callback the switch starts on.
    m_privacy->setChecked(services.isOptedIn ? services.isOptedIn() : true);
    // `services` is captured by value because the constructor only has a reference to it, which
    // may not last until the switch is used.
    connect(m_privacy, &QAbstractButton::toggled, this,
        [services](bool on) { settingslist::changeOptIn(on, services.setOptIn, services.recordUsage); });
    privacyRow->addWidget(m_privacy);
    privacyGroup->addRow(privacy);
    list->addWidget(privacyGroup);

    // The help links and the quit row sit at the bottom of the space left.
    list->addStretch(1);
    auto* help = new CardGroup(theme, content);
    // Adds one help row. This helper captures by reference and is fine only inside the
    // constructor, while the row's own handler copies what it needs.
    const auto link = [&](const QString& icon, const QString& text, const QString& path, const QString& name) {
        CardRow::Content face { icon, text, QStringLiteral("arrow.up.right.square"), std::nullopt, true };
        const std::function<void(const QUrl&)> openUrl = services.openUrl;
        auto* row = new CardRow(face, theme, [openUrl, path] {
            // The address is built at the click. If it is not valid, or there is no callback to
            // open it, the click has no effect.
            const QUrl url = settingslist::helpPage(path);
            if (openUrl && url.isValid())
                openUrl(url);
        });
        row->setObjectName(name);
        help->addRow(row);
    };
    //: Settings row that opens the how-to page of the web site
    link(QStringLiteral("book"), tr("How to use"), QStringLiteral("/how-to-use"), QStringLiteral("HelpHowToUse"));
    //: Settings row that opens the frequently asked questions
    link(QStringLiteral("questionmark.bubble"), tr("FAQs"), QStringLiteral("/faq"), QStringLiteral("HelpFaq"));
    //: Settings row that opens the feedback page of the web site
    link(QStringLiteral("text.bubble"), tr("Provide Feedback"), QStringLiteral("/feedback"),
        QStringLiteral("HelpFeedback"));
    list->addWidget(help);

    auto* quitGroup = new CardGroup(theme, content);
    //: Settings row that quits the app
    CardRow::Content quitFace { QStringLiteral("power"), tr("Quit Quorent"), QStringLiteral("chevron.right"),
        std::nullopt, true };
    auto* quit = new CardRow(quitFace, theme, [quitApp = services.quit] {
        if (quitApp)
            quitApp();
    });
    quit->setObjectName(QStringLiteral("QuitRow"));
    quitGroup->addRow(quit);
    list->addWidget(quitGroup);

    // The stretch factor gives the list the height left under the header, so the header stays in
    // place while the list scrolls.
    column->addWidget(new ClearScrollArea(content, this), 1);

    // The store is optional: without one there is nothing to listen to, and the call below simply
    // leaves the row without a badge.
    if (m_hiddenStore)
        connect(m_hiddenStore, &HiddenEventsStore::itemsChanged, this, &SettingsListPage::refreshHiddenBadge);
    refreshHiddenBadge();
}

void SettingsListPage::refreshHiddenBadge()
{
    // The lookup gives null when the list has no hidden-items row, and then there is nothing to
    // mark.
    CardRow* hidden = m_rows.value(SettingsCard::hiddenItems);
    if (!hidden)
        return;
    // The count is read afresh from the store instead of being tracked, so a missed or repeated
    // signal cannot make it drift.
    const qsizetype count = m_hiddenStore ? m_hiddenStore->items().size() : 0;
    // Three hidden items give the badge "3"; none clears the badge instead of showing "0".
    hidden->setBadge(count > 0 ? std::optional<QString>(QString::number(count)) : std::nullopt);
}
