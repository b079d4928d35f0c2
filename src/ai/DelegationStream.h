#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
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
// The JSON body of the one streamed request: model, token cap, stream, the prompt.
QByteArray requestBody(StreamVendor vendor, const QString& prompt);
// The answer text one event payload carries; nothing for every other shape.
std::optional<QString> textOf(StreamVendor vendor, const QJsonObject& payload);
// The "message" of an error body {"error": {"message": …}}, as sent.
std::optional<QString> apiErrorMessage(const QByteArray& body);

} // namespace delegationstream

// Turns the bytes of an event stream, in chunks as they arrive, into the
// answer texts of its complete events. A character split across chunks is
// kept whole; an event is read once its closing blank line has arrived.
class DelegationEventStream {
public:
    explicit DelegationEventStream(StreamVendor vendor)
        : m_vendor(vendor)
    {
    }

    // The texts of the events this chunk completes, in order.
    QStringList feed(QByteArrayView chunk);
    // Data lines whose payload was no JSON object, so far.
    int skippedLines() const { return m_skipped; }

private:
    void handleEvent(QStringView event, QStringList& texts);

    StreamVendor m_vendor;
    QStringDecoder m_decoder { QStringDecoder::Utf8 };
    QString m_buffer;
    int m_skipped = 0;
};
