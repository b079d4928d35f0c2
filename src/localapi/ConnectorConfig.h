#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

// One AI client's configuration text, parsed once, and the edits that put
// the app's entry ("quorent": node with the connector script) in and take it
// out. An edit changes the text only where our entry goes (the rest keeps
// its bytes: layout, comments, a byte order mark) and is checked by parsing
// what it would write: unless that reads as the user's content plus or minus
// our entry, the edit is refused with a message naming the file.
class ConnectorConfig {
    Q_DECLARE_TR_FUNCTIONS(ConnectorConfig)
public:
    enum class Format { json, toml };
    // What the text holds under our name: nothing, our entry as we write it,
    // or some other entry (the user's own, or one pointing elsewhere).
    enum class Holds { nothing, ours, other };

    // Null with a message naming `path` when the text cannot be understood.
    static std::optional<ConnectorConfig> read(
        Format format, const QByteArray& bytes, const QString& path, const QString& scriptPath, QString* error);

    const QByteArray& bytes() const;
    Holds holds() const;
    // JSON: the text has an "mcpServers" member.
    bool hasServers() const;
    // Nothing but our entry, as a file we made from nothing.
    bool isOnlyOurs() const;
    // The content of `original` with our entry put in, whatever the layout.
    bool isConnectedFrom(const ConnectorConfig& original) const;

    // The text with our entry in (in place of any other of that name).
    bool withOurs(QByteArray* updated, QString* error) const;
    // The text without any entry of our name. The entry `original` held
    // under our name goes back in when it is given; with `dropEmptied`, a
    // JSON "mcpServers" left empty goes too.
    bool withoutOurs(const ConnectorConfig* original, bool dropEmptied, QByteArray* updated, QString* error) const;

    // A TOML basic string, quotes included.
    static QString tomlString(const QString& text);

private:
    struct Data;
    explicit ConnectorConfig(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> d;
};
