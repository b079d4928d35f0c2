#pragma once

// Parts the AI cards and the delegate popover share: the ChatGPT colour,
// their symbols, plain-text labels, the card frame and the sections of a
// command-line tool, an API key and an AI client's connector.

#include "localapi/MCPConnectorManager.h"
#include "ui/AppTheme.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace aiviews {

// The colour that marks ChatGPT; Claude is marked with the theme's accent.
QColor chatGPTGreen();
// Adds the symbols these views draw that the registry lacks, once.
void registerSymbols();
// Plain text, never rich text.
QLabel* label(const QString& text, const QFont& font, const QColor& color, bool wrap = false);
// A filled circle.
QWidget* dot(const QColor& color, int size = 8, QWidget* parent = nullptr);
QWidget* divider(const QColor& color);
// A port typed by hand: an optional sign and digits only, within 1 to 65535.
std::optional<quint16> parsePort(const QString& text);
// The clipboard's text trimmed of white space and line breaks; empty when none.
QString pastedKey();

} // namespace aiviews

// What every AI card is given by the settings panel.
struct AICardContext {
    AppTheme theme;
    QSize size { 500, 625 };
    std::function<void(bool)> setShowing;
};

// The common face of the AI cards: the header (both buttons close the card),
// then a scroll area whose column the card fills.
class AICardFrame : public QWidget {
    Q_OBJECT
public:
    AICardFrame(const QString& title, const AICardContext& context, QWidget* parent = nullptr);
    QVBoxLayout* content() const { return m_content; }
    // Empties the column, for a rebuild.
    void clear();

private:
    QVBoxLayout* m_content;
};

// Is a command-line tool found, and where; find it again or take a typed path.
class CLIConfigSection : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString label;
        std::optional<QString> path;
        QString* pathField = nullptr;
        std::function<void()> onRedetect;
        std::function<void()> onApply;
        QString hint;
    };
    CLIConfigSection(const Args& args, const AppTheme& theme, QWidget* parent = nullptr);
};

// Is the vendor's key stored; clear or replace it, or the guide to paste one.
class APIKeySection : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString providerName;
        QString keyPrefix;
        bool isKeySet = false;
        // The keyring has not answered whether a key is stored: the section
        // says it waits, and offers neither the key's buttons nor the guide.
        bool awaitingKeyring = false;
        // The provider's command-line tool is found, so a missing key is no fault.
        bool toolFound = false;
        QString consoleURL;
        QString consoleLinkLabel;
        std::function<void()> onPaste;
        std::function<void()> onClear;
    };
    APIKeySection(const Args& args, const AppTheme& theme, QWidget* parent = nullptr);
    // The key's mask: the prefix, then always 21 bullets.
    static QString masked(const QString& keyPrefix);
};

// One AI client, its state and a Connect or Disconnect button.
class ConnectorRow : public QWidget {
    Q_OBJECT
public:
    ConnectorRow(MCPClient client, const MCPConnectorStatus& status, const AppTheme& theme,
        std::function<void()> onConnect, std::function<void()> onDisconnect, QWidget* parent = nullptr);
};
