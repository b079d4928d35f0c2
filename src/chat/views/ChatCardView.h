#pragma once

#include "chat/ChatThreadClient.h"
#include "chat/views/ChatChannelSelection.h"
#include "ui/AppTheme.h"
#include "ui/KeyedRowList.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Defaults;
class QLineEdit;
class QVBoxLayout;
template <typename T> class Setting;

// What the Slack and Discord cards share: the frame (header, scroll area),
// the order of the blocks, the channel picker, the command reference and the
// settings block. The service card supplies the session block, its pickers,
// its manager's channel state and its texts. The card keeps no session state
// of its own: it is drawn anew whenever the manager publishes a change.
class ChatCardView : public QWidget {
    Q_OBJECT
public:
    using UsageRecorder = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;

    // The five stored settings of one service.
    struct Settings {
        const Setting<qint64>* defaultDuration = nullptr;
        const Setting<bool>* sendConfirmation = nullptr;
        const Setting<qint64>* pollInterval = nullptr;
        const Setting<bool>* queryEnabled = nullptr;
        const Setting<bool>* notesEnabled = nullptr;
    };

    struct Context {
        Defaults* defaults = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        UsageRecorder recordUsage;
    };

    // Labels with their minutes, and with their seconds.
    static QList<QPair<QString, int>> durationOptions();
    static QList<QPair<QString, int>> pollIntervalOptions();

    void closeCard();
    void selectDuration(int minutes);
    // Stored; a connected service polls again at once with the new interval.
    void selectPollInterval(int seconds);
    void setSendConfirmation(bool on);
    void setQueryEnabled(bool on);
    void setNotesEnabled(bool on);
    bool showAllCommands() const { return m_showAllCommands; }
    void toggleAllCommands();

    // The channel picker.
    QString channelSearch() const { return m_channelSearch; }
    void setChannelSearch(const QString& text);
    QList<chatselection::Channel> filteredChannels() const;
    bool allFilteredSelected() const;
    bool isChannelMonitored(const QString& id) const;
    void setChannel(const QString& id, bool monitored);
    // The bulk button as it reads now.
    void toggleFilteredChannels();
    QString channelSummary() const;

    // The signed-in user's name as the examples mention it, or "yourname".
    QString mentionName() const;

protected:
    // Drawn anew whenever `client` connects or disconnects.
    ChatCardView(ChatThreadClient& client, const QString& title, const Settings& settings, const Context& context,
        QWidget* parent);

    const AppTheme& theme() const { return m_context.theme; }
    Defaults& defaults() const { return *m_context.defaults; }
    void recordUsage(const QString& event, const QMap<QString, QString>& properties) const;
    // Draws the card again from the manager's state.
    void rebuild();
    // Call once the subclass is built.
    void finishSetup();

    // The sign-in instruction, the same for both services, that opens the
    // browser's developer console.
    static QString consoleStep();

    bool isConnected() const { return m_client.isConnected(); }
    std::optional<QString> userName() const { return m_client.userName(); }

    // --- What the service card supplies -------------------------------------
    // The sign-in steps or the account section.
    virtual void buildSessionBlock(QVBoxLayout* column, QWidget* owner) = 0;
    // The blocks shown while connected (pickers).
    virtual void buildSessionBlocks(QVBoxLayout* column, QWidget* owner) = 0;

    virtual chatselection::State channelState() const = 0;
    virtual void storeChannelState(const chatselection::State& state) = 0;
    // Whether the list can be reloaded now, and reloading it.
    virtual bool canRefreshChannels() const { return true; }
    virtual void refreshChannels() = 0;
    // Why the client's last request failed; empty when it worked. A card
    // with a failure says nothing of a list being empty, nor "Connected".
    virtual QString lastFailure() const = 0;

    // The service's own wording of the shared blocks.
    struct Texts {
        QString noChannels; // the channel picker with an empty list
        QString allChannels; // the picker's summary when every channel is watched
        QString noteSummaryLine; // an example note message, shown as written
        QString noteGroupTitle;
        QString createHelp;
        QString queryHelp;
        QString noteHelp;
    };
    // Asked each time the blocks are drawn, so a language change shows.
    virtual Texts texts() const = 0;

    // --- Shared blocks ------------------------------------------------------
    QWidget* channelPicker(QWidget* owner);
    QWidget* commandsSection(QWidget* owner);
    QWidget* settingsBlock(QWidget* owner);
    // The account row (avatar, names, status), the re-auth block while the
    // token expired, and Sign Out running `signOut`.
    // `problem` (the last failed request, shown under the row) may be empty.
    QWidget* accountSection(const QColor& tint, const QStringList& nameLines, bool tokenExpired, const QString& problem,
        const std::function<void(QVBoxLayout*, QWidget*)>& reauth, const std::function<void()>& signOut,
        QWidget* owner);
    static QWidget* block(const AppTheme& theme, QVBoxLayout** column, QMargins padding, int spacing, QWidget* owner);
    // A picker's block named `name`: its heading, and a reload button named
    // `refreshName` that runs `reload` when one is given.
    QWidget* pickerBlock(const QString& name, const QString& title, const QString& refreshName,
        const QString& refreshTip, const std::function<void()>& reload, QVBoxLayout** column, QWidget* owner);
    // A list whose rows are made only in view, kept across redraws: each
    // redraw takes it out of the content before that goes.
    KeyedRowList* makeKeptList(KeyedRowList::RowFactory factory);

private:
    void fillChannelList();
    QWidget* channelRow(const chatselection::Channel& channel, QWidget* parent);

    ChatThreadClient& m_client;
    QString m_title;
    Settings m_settings;
    Context m_context;
    bool m_showAllCommands = false;
    QString m_channelSearch;
    QPointer<QWidget> m_content;
    QVBoxLayout* m_contentColumn = nullptr;
    QPointer<QLineEdit> m_searchField;
    QPointer<QWidget> m_channelList;
    QList<KeyedRowList*> m_keptLists;
    // The channel rows, showing m_shownChannels.
    KeyedRowList* m_channelRows = nullptr;
    QList<chatselection::Channel> m_shownChannels;
    // Which channels are watched, as the rows show it (its list of channels left empty).
    chatselection::State m_shownChoice;
};
