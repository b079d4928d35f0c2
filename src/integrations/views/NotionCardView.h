#pragma once

#include "integrations/notion/NotionCalendarManager.h"
#include "ui/AppTheme.h"

#include <QMap>
#include <QSize>
#include <QUrl>
#include <QWidget>
#include <functional>

class KeyedRowList;
class NotionCalendarManager;
class QMenu;
class QVBoxLayout;
struct NotionDatabase;

// The Notion card of the settings panel. Not connected: the token form with
// a short setup guide. Connected: the account with Disconnect, the databases
// shared with the integration (the chosen one ticked) and, once a database
// is chosen, which of its columns hold the title, the date and the done
// state, how many open to-dos it yields, and what is written back to Notion.
// Follows the client's state live; Notion's texts are shown as plain text.
class NotionCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        NotionCalendarManager* notion = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
        // Opens the setup page; the desktop's browser when empty.
        std::function<void(const QUrl&)> openUrl;
    };

    // The three column choices, in the order the card lists them.
    enum class Column { title, date, done };

    explicit NotionCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The prefixes Notion gives internal integration tokens.
    static QStringList tokenPrefixes();
    static bool hasValidPrefix(const QString& text);
    // A setup step's text with `link` put where "{{link}}" stands: the part
    // before the first placeholder, the link, the part up to a second one
    // (anything after it is dropped); without a placeholder the link follows.
    static QString withLink(const QString& text, const QString& link);
    // The column types a choice accepts.
    static QStringList acceptedTypes(Column column);

    QString stagedToken() const { return m_stagedToken; }
    void setStagedToken(const QString& token);

    // What the card starts when it comes into view: the databases when none
    // are listed, the chosen database's columns when none are loaded.
    void loadOnAppear();
    // The databases, when none are listed and none are being asked for.
    void loadDatabases();
    void connectToken();
    void disconnectIntegration();
    void selectDatabase(const NotionDatabase& database);
    // Stores the column name (empty: none) and reloads the to-dos.
    void setMapping(const QString& name, Column column);
    void reloadProperties();
    void refreshTodos();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // A named section box added to `column`; returns the box's own column.
    QVBoxLayout* addBox(QVBoxLayout* column, const QString& name, int padding, int spacing);
    void buildTokenForm(QVBoxLayout* column);
    void buildAccount(QVBoxLayout* column);
    // The sections of a connected card (NotionDatabaseSections.cpp).
    void buildDatabases(QVBoxLayout* column);
    void buildMapping(QVBoxLayout* column);
    void buildPending(QVBoxLayout* column);
    void buildWriteBack(QVBoxLayout* column);
    QWidget* mappingRow(Column column);
    QWidget* databaseRow(const NotionDatabase& database, QWidget* parent);
    QString storedName(Column column) const;

    Dependencies m_d;
    QString m_stagedToken;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    // Kept across redraws; its rows show m_shownDatabases.
    KeyedRowList* m_databaseRows = nullptr;
    QList<NotionDatabase> m_shownDatabases;
};
