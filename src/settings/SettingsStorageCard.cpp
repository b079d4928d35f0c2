/*
 * Shows the sync switch and, while it is on, the number of synced tasks and their estimated size.
 * Everything visible is derived in refresh, which runs at construction, after the switch is used,
 * when the stored sync setting changes and when the tasks change. The user's toggle is stored
 * first, then drawn, and the resync callback follows from the event queue. The task manager, the
 * status card and the resync callback may each be absent, and the card then works without them.
 */
#include "settings/SettingsStorageCard.h"

#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardParts.h"
#include "sync/TaskSyncStore.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

StorageCardView::StorageCardView(const SettingsCardContext& context, const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_defaults(context.defaults)
    , m_deps(d)
    , m_tasks(d.taskManager)
{
    setObjectName(QStringLiteral("StorageCardView"));
    const AppTheme& theme = context.theme;
    Defaults& defaults = *m_defaults;
    // The estimator needs a TaskManager to refer to. Without one it stays null, and refresh shows
    // the text for zero bytes instead.
    if (m_tasks)
        m_estimator = std::make_unique<TaskSyncStore>(*m_tasks, defaults);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the storage card in the settings
    auto* frame = new SettingsCardFrame(tr("Sync"), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    QWidget* body = items->parentWidget();
    items->setSpacing(28);
    // Adding the status card to the layout makes it a child of body, so it is destroyed together
    // with this card.
    if (d.syncStatusCard)
        items->addWidget(d.syncStatusCard);

    auto* section = new QWidget(body);
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(18);
    sectionColumn->addWidget(settingscard::label(
        //: Explanation on the storage card
        tr("Your tasks live on this computer. With sync on, Quorent mirrors them to your own sync folder or server so "
           "your other computers stay in step — Quorent has no server and never sees your data. Turn it off to keep "
           "everything on this computer only; nothing is deleted either way."),
        fonts::system(15), theme.foreground, section, true));
    m_switch = new ToggleSwitch(theme);
    m_switch->setObjectName(QStringLiteral("ICloudSwitch"));
    //: Switch on the storage card: mirror the tasks to the sync storage
    QWidget* switchRow = settingscard::row(
        tr("Use Sync"), fonts::system(17, QFont::DemiBold), QString(), QFont(), m_switch, theme, section);
    switchRow->setContentsMargins(0, 8, 0, 8);
    sectionColumn->addWidget(switchRow);
    items->addWidget(section);

    // One container for all the figures, so refresh can show or hide them with a single call.
    m_data = new QWidget(body);
    m_data->setObjectName(QStringLiteral("ICloudDataSection"));
    auto* dataColumn = new QVBoxLayout(m_data);
    dataColumn->setContentsMargins(0, 3, 0, 5);
    dataColumn->setSpacing(8);
    dataColumn->addWidget(settingscard::divider(theme, m_data, 7));
    dataColumn->addWidget(settingscard::label(
        //: Heading of the storage card's figures
        tr("Your Synced Data"), fonts::system(15, QFont::DemiBold), theme.foreground, m_data));
    // Adds a line with a name on the left and an empty value on the right, and returns the value
    // label for refresh to fill.
    const auto figure = [&](const QString& name, const char* id) {
        auto* line = new QHBoxLayout;
        line->addWidget(settingscard::label(name, QFont(), theme.secondary, m_data));
        line->addStretch(1);
        QLabel* value = settingscard::label(QString(), fonts::system(15, QFont::DemiBold), theme.accent, m_data);
        value->setObjectName(QLatin1String(id));
        line->addWidget(value);
        dataColumn->addLayout(line);
        return value;
    };
    //: Label of the number of tasks kept in the sync storage
    m_count = figure(tr("Synced task records:"), "RecordCount");
    //: Label of the estimated size of the tasks in the sync storage
    m_estimate = figure(tr("Approximate storage used:"), "StorageEstimate");
    dataColumn->addSpacing(4);
    dataColumn->addWidget(settingscard::label(
        //: Note under the storage card's figures
        tr("Stored in your own sync folder or on your own server, which counts against that disk's or account's "
           "space — not against any Quorent quota."),
        fonts::system(12), theme.secondary, m_data, true));
    items->addWidget(m_data);
    items->addStretch(1);

    // The write comes before refresh, which takes the state from the store and not from the
    // switch. The resync is asked for when sync is turned off as well as on.
    connect(m_switch, &QAbstractButton::toggled, this, [this, &defaults](bool on) {
        settings::icloudEnabled.write(defaults, on);
        refresh();
        // After this change has been drawn.
        if (m_deps.resyncAllToCloud)
            QMetaObject::invokeMethod(this, m_deps.resyncAllToCloud, Qt::QueuedConnection);
    });
    connect(&defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::icloudEnabled.key())
            refresh();
    });
    // While sync is off, refresh returns before it measures, so frequent task changes cost little.
    if (m_tasks)
        connect(m_tasks, &TaskManager::tasksChanged, this, &StorageCardView::refresh);
    refresh();
}

// Defined here because destroying m_estimator needs the complete TaskSyncStore type, which this
// file includes.
StorageCardView::~StorageCardView() = default;

void StorageCardView::refresh()
{
    const bool on = settings::icloudEnabled.read(*m_defaults);
    {
        // Without the blocker, a change that came from the store would run the toggled handler,
        // which writes the setting again and queues a resync.
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(on);
    }
    m_data->setVisible(on);
    // Measured only while shown: the estimate encodes every task.
    if (!on)
        return;
    // The switch follows the stored setting, while the count also asks isICloudEnabled. If that
    // says no, or there is no task manager, the card shows 0; otherwise it shows the size of the
    // whole task list, so 12 tasks give "12".
    const qsizetype count = m_tasks && isICloudEnabled(*m_defaults) ? m_tasks->tasks().size() : 0;
    m_count->setText(QString::number(count));
    m_estimate->setText(m_estimator ? m_estimator->estimatedCloudStorageText() : TaskSyncStore::storageText(0));
}
