#pragma once

#include "chat/DiscordManager.h"
#include "chat/views/ChatServiceCard.h"

class DiscordManager;

// The Discord card of the settings panel. Signed out: the step that takes
// the user token from a browser and one button that pastes it and signs in.
// Signed in: the account, a fresh sign-in while the token is refused, Sign
// Out, the server picker and, once a server is chosen, its channel picker.
// Always: the command reference and the settings.
class DiscordCardView : public ChatServiceCard<DiscordManager> {
    Q_OBJECT
public:
    DiscordCardView(DiscordManager& discord, const Context& context, QWidget* parent = nullptr);

    // The browser console line that yields the user token.
    static QString tokenScript();
    // The user name, with "#" and the discriminator when there is a real one.
    static QString displayName(const QString& userName, const std::optional<QString>& discriminator);

    // Takes the clipboard's text (trimmed) as the token and signs in with it;
    // nothing without text, no check for a blank one.
    void pasteAndConnect();
    // Chooses the server and starts the channel choice afresh.
    void selectServer(const QString& guildID);

protected:
    void buildSessionBlock(QVBoxLayout* column, QWidget* owner) override;
    void buildSessionBlocks(QVBoxLayout* column, QWidget* owner) override;
    bool canRefreshChannels() const override;
    void refreshChannels() override;
    QString lastFailure() const override;
    Texts texts() const override;

private:
    void buildTokenStep(QVBoxLayout* column, QWidget* owner);
    void buildPasteRow(QVBoxLayout* column, QWidget* owner);
    QWidget* serverPicker(QWidget* owner);
    QWidget* serverRow(const DiscordGuild& guild, QWidget* parent);

    // The server rows, showing m_shownGuilds.
    KeyedRowList* m_serverRows = nullptr;
    QList<DiscordGuild> m_shownGuilds;
};
