#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

// How a delegation is carried out: a command-line agent or a streamed web API.
enum class DelegationMode { cli, api, codexCLI, openaiAPI };

namespace delegationmode {
// The stored raw value ("cli", "api", "codex", "openai").
QString rawValue(DelegationMode mode);
// Exact, case-sensitive match of a raw value; nothing for any other text.
std::optional<DelegationMode> fromRaw(const QString& raw);
// Whether the mode runs a command-line tool.
inline bool isCommandLine(DelegationMode mode)
{
    return mode == DelegationMode::cli || mode == DelegationMode::codexCLI;
}
} // namespace delegationmode

// The delegation state of one task.
struct DelegationStatus {
    enum class Kind { completed, needsInput, failed, running };

    Kind kind = Kind::running;
    // The final answer (completed, needsInput) or the message (failed).
    QString text;
    // The answer stops where the service's token cap ended it, not where the
    // assistant finished.
    bool cut = false;

    static DelegationStatus completed(QString output) { return { Kind::completed, std::move(output) }; }
    static DelegationStatus needsInput(QString output) { return { Kind::needsInput, std::move(output) }; }
    static DelegationStatus failed(QString error) { return { Kind::failed, std::move(error) }; }
    static DelegationStatus running() { return { Kind::running, {} }; }

    bool isRunning() const { return kind == Kind::running; }

    friend bool operator==(const DelegationStatus& a, const DelegationStatus& b)
    {
        return a.kind == b.kind && (a.kind == Kind::running || (a.text == b.text && a.cut == b.cut));
    }
};
Q_DECLARE_METATYPE(DelegationStatus)
