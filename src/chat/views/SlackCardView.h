#pragma once

#include "chat/SlackManager.h"
#include "chat/views/ChatServiceCard.h"

class SlackManager;

// The Slack card of the settings panel. Signed out: the two steps that take
// the session token and the "d" cookie from a browser (through the
// clipboard) and Connect. Signed in: the account, a fresh sign-in while the
// session is refused, Sign Out and the channel picker. Always: the command
// reference and the settings.
class SlackCardView : public ChatServiceCard<SlackManager> {
    Q_OBJECT
public:
    SlackCardView(SlackManager& slack, const Context& context, QWidget* parent = nullptr);

    // The browser console line that yields the first workspace's token.
    static QString tokenScript();

    bool canConnect() const;
    void connectSession();

protected:
    void buildSessionBlock(QVBoxLayout* column, QWidget* owner) override;
    void buildSessionBlocks(QVBoxLayout* column, QWidget* owner) override;
    void refreshChannels() override;
    QString lastFailure() const override;
    Texts texts() const override;

private:
    void buildSignIn(QVBoxLayout* column, QWidget* owner);
    void buildReauth(QVBoxLayout* column, QWidget* owner);
    QWidget* pasteField(const QString& caption, bool cookie, QWidget* owner);
    // The Connect or Refresh Session button.
    QWidget* sessionButton(const QString& title, const QColor& fill, const QString& name, QWidget* owner);
};
