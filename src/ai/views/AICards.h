#pragma once

#include "ai/views/AIViewParts.h"

#include <QMap>
#include <QWidget>
#include <functional>

class AICardFrame;
class ClaudeDelegateManager;
class Defaults;
class KeychainStore;
class MCPConnectorManager;
class QLabel;
class QLineEdit;
class QuorentLocalServer;

// Switches task delegation on and off and chooses the default assistant.
class AIDelegationCardView : public QWidget {
    Q_OBJECT
public:
    AIDelegationCardView(
        const AICardContext& context, Defaults& defaults, ClaudeDelegateManager& manager, QWidget* parent = nullptr);

private:
    void rebuild();

    AICardContext m_context;
    Defaults& m_defaults;
    ClaudeDelegateManager& m_manager;
    AICardFrame* m_frame;
};

// "AI Connectors": the claude tool, the Anthropic key, the local task API's
// switch and port, the AI clients' connectors and the command for others.
class ClaudeCodeCardView : public QWidget {
    Q_OBJECT
public:
    using Tracker = std::function<void(const QString& event, const QMap<QString, QString>& properties)>;
    struct Dependencies {
        Defaults* defaults = nullptr;
        ClaudeDelegateManager* manager = nullptr;
        KeychainStore* keychain = nullptr;
        QuorentLocalServer* server = nullptr;
        MCPConnectorManager* connectors = nullptr;
        QString scriptPath;
        Tracker track;
    };
    ClaudeCodeCardView(const AICardContext& context, const Dependencies& d, QWidget* parent = nullptr);

    // The command an unlisted assistant is pointed at.
    QString setupCommand() const;
    bool copiedCommand() const { return m_copiedCommand; }

private:
    void rebuild();
    void settingChanged(const QString& key);
    void applyPort();
    void copyCommand();

    AICardContext m_context;
    Dependencies m_d;
    AICardFrame* m_frame;
    QString m_cliPathField;
    QString m_portFieldText;
    bool m_copiedCommand = false;
    bool m_enabled = false;
    bool m_detailsShown = false;
    bool m_building = false;
    QLineEdit* m_portField = nullptr;
    QLabel* m_portHint = nullptr;
};

// "ChatGPT": the OpenAI key, the OpenAI API's model and the codex tool.
class ChatGPTCardView : public QWidget {
    Q_OBJECT
public:
    ChatGPTCardView(const AICardContext& context, ClaudeDelegateManager& manager, KeychainStore& keychain,
        QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* modelBox();

    AICardContext m_context;
    ClaudeDelegateManager& m_manager;
    KeychainStore& m_keychain;
    AICardFrame* m_frame;
    QString m_codexPathField;
    // What the model field holds, kept across rebuilds.
    QString m_modelField;
};
