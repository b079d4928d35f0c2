#pragma once

#include "chat/views/ChatCardView.h"

#include <QMap>
#include <QMargins>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

// A chat card over one service's manager: named "<title>CardView", drawn
// anew on each change the manager publishes, its channel picker reading and
// storing the manager's channel choice, and Sign Out. The card supplies its
// sign-in, its pickers and its texts.
template <typename Manager> class ChatServiceCard : public ChatCardView {
public:
    // Records "integration_disconnected" for the service, then signs out.
    void signOut()
    {
        recordUsage(QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), m_usageType } });
        m_manager.disconnect();
    }

protected:
    // Usage events name the service `title` in lower case ("slack").
    ChatServiceCard(
        Manager& manager, const QString& title, const Settings& settings, const Context& context, QWidget* parent)
        : ChatCardView(manager, title, settings, context, parent)
        , m_manager(manager)
        , m_usageType(title.toLower())
    {
        setObjectName(title + QStringLiteral("CardView"));
        connect(&manager, &Manager::stateChanged, this, [this] { rebuild(); });
    }

    Manager& manager() const { return m_manager; }

    chatselection::State channelState() const override
    {
        chatselection::State state;
        for (const auto& channel : m_manager.availableChannels())
            state.channels.append({ channel.id, channel.name });
        state.selected = m_manager.selectedChannelIDs();
        state.monitorNone = m_manager.monitorNone();
        return state;
    }

    void storeChannelState(const chatselection::State& state) override
    {
        if (!state.monitorNone)
            m_manager.setMonitorNone(false);
        m_manager.setSelectedChannelIDs(state.selected);
        if (state.monitorNone)
            m_manager.setMonitorNone(true);
    }

    // The sign-in block, padded, that `fill` fills.
    void addSignInBlock(QVBoxLayout* column, QWidget* owner, const std::function<void(QVBoxLayout*, QWidget*)>& fill)
    {
        QVBoxLayout* signIn = nullptr;
        QWidget* box = block(theme(), &signIn, QMargins(16, 16, 16, 16), 16, owner);
        box->setObjectName(QStringLiteral("ChatSignInSection"));
        fill(signIn, box);
        column->addWidget(box);
    }

private:
    Manager& m_manager;
    QString m_usageType;
};
