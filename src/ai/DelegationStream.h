#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QJsonObject;

// The two web APIs a task can be delegated to, streamed as server-sent events.
enum class StreamVendor { anthropic, openai };

namespace delegationstream {

// "Anthropic" or "OpenAI", as the messages name them.
QString vendorName(StreamVendor vendor);
// The request path under the vendor's base address.
QString path(StreamVendor vendor);
// The most tokens the answer may take: the answer's own share, and for a
// model that reasons before it answers room for that reasoning as well.
int tokenCap(StreamVendor vendor, const QString& model);
// The JSON body of the one streamed request: model, token cap, stream, the prompt.
QByteArray requestBody(StreamVendor vendor, const QString& model, const QString& prompt);
// The answer text one event payload carries; nothing for every other shape.
std::optional<QString> textOf(StreamVendor vendor, const QJsonObject& payload);
// Whether the payload says the answer ends at the token cap (or the model's
// context), short of where the assistant would have finished.
bool endsCut(StreamVendor vendor, const QJsonObject& payload);
// The "message" of an error body {"error": {"message": …}}, as sent.
std::optional<QString> apiErrorMessage(const QByteArray& body);
// The "code" of an error body {"error": {"code": …}}: "model_not_found".
std::optional<QString> apiErrorCode(const QByteArray& body);

} // namespace delegationstream

// Turns the bytes of an event stream, in chunks as they arrive, into the
// answer texts of its complete events. A character split across chunks is
// kept whole; an event is read once its closing blank line has arrived. An
// event longer than maxEventBytes is skipped, as one line that is no JSON.
class DelegationEventStream {
public:
    static constexpr qsizetype maxEventBytes = 1024 * 1024;

    explicit DelegationEventStream(StreamVendor vendor)
        : m_vendor(vendor)
    {
    }

    // The texts of the events this chunk completes, in order.
    QStringList feed(QByteArrayView chunk);
    // Data lines whose payload was no JSON object, so far.
    int skippedLines() const { return m_skipped; }
    // An event said the answer ends at the token cap.
    bool cut() const { return m_cut; }

private:
    void handleEvent(QStringView event, QStringList& texts);

    StreamVendor m_vendor;
    // The bytes of the event not yet complete.
    QByteArray m_buffer;
    // The event in the buffer has grown past the bound and is being skipped.
    bool m_oversized = false;
    int m_skipped = 0;
    bool m_cut = false;
};
