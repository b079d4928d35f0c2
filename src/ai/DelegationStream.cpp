#include "ai/DelegationStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

QString delegationstream::vendorName(StreamVendor vendor)
{
    return vendor == StreamVendor::anthropic ? QStringLiteral("Anthropic") : QStringLiteral("OpenAI");
}

QString delegationstream::path(StreamVendor vendor)
{
    return vendor == StreamVendor::anthropic ? QStringLiteral("/v1/messages") : QStringLiteral("/v1/chat/completions");
}

int delegationstream::tokenCap(StreamVendor vendor, const QString& model)
{
    constexpr int answer = 8096;
    if (vendor == StreamVendor::anthropic)
        return answer;
    // OpenAI's reasoning models (the o-series, GPT-5 and later) count their
    // hidden reasoning against the cap: its guide to them advises reserving
    // 25,000 tokens for it. Every one of them writes 65,536 or more; a model
    // without reasoning may write only 16,384 (gpt-4o, and GPT-5's "-chat"
    // variants), so it keeps the answer's.
    static const QRegularExpression reasoning(QStringLiteral("^(o[0-9]|gpt-([5-9]|[1-9][0-9])([^0-9]|$))"));
    const bool reasons = reasoning.match(model).hasMatch() && !model.contains(QLatin1String("-chat"));
    return reasons ? answer + 25000 : answer;
}

QByteArray delegationstream::requestBody(StreamVendor vendor, const QString& model, const QString& prompt)
{
    const QJsonObject body {
        { QStringLiteral("model"), model },
        // OpenAI's reasoning models refuse max_tokens; every chat model takes this.
        { vendor == StreamVendor::anthropic ? QStringLiteral("max_tokens") : QStringLiteral("max_completion_tokens"),
            tokenCap(vendor, model) },
        { QStringLiteral("stream"), true },
        { QStringLiteral("messages"),
            QJsonArray { QJsonObject {
                { QStringLiteral("role"), QStringLiteral("user") }, { QStringLiteral("content"), prompt } } } },
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

std::optional<QString> delegationstream::textOf(StreamVendor vendor, const QJsonObject& payload)
{
    if (vendor == StreamVendor::anthropic) {
        if (payload.value(QLatin1String("type")).toString() != QLatin1String("content_block_delta"))
            return std::nullopt;
        const QJsonValue delta = payload.value(QLatin1String("delta"));
        if (!delta.isObject() || delta[QLatin1String("type")].toString() != QLatin1String("text_delta"))
            return std::nullopt;
        const QJsonValue text = delta[QLatin1String("text")];
        return text.isString() ? std::optional<QString>(text.toString()) : std::nullopt;
    }
    const QJsonArray choices = payload.value(QLatin1String("choices")).toArray();
    if (choices.isEmpty() || !choices.first().isObject())
        return std::nullopt;
    const QJsonValue delta = choices.first()[QLatin1String("delta")];
    if (!delta.isObject())
        return std::nullopt;
    const QJsonValue content = delta[QLatin1String("content")];
    return content.isString() ? std::optional<QString>(content.toString()) : std::nullopt;
}

bool delegationstream::endsCut(StreamVendor vendor, const QJsonObject& payload)
{
    if (vendor == StreamVendor::anthropic) {
        if (payload.value(QLatin1String("type")).toString() != QLatin1String("message_delta"))
            return false;
        const QString reason = payload.value(QLatin1String("delta"))[QLatin1String("stop_reason")].toString();
        return reason == QLatin1String("max_tokens") || reason == QLatin1String("model_context_window_exceeded");
    }
    const QJsonArray choices = payload.value(QLatin1String("choices")).toArray();
    return !choices.isEmpty() && choices.first()[QLatin1String("finish_reason")].toString() == QLatin1String("length");
}

namespace {

std::optional<QString> errorField(const QByteArray& body, QLatin1String field)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue error = doc.object().value(QLatin1String("error"));
    if (!error.isObject())
        return std::nullopt;
    const QJsonValue value = error[field];
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

std::optional<QString> delegationstream::apiErrorMessage(const QByteArray& body)
{
    return errorField(body, QLatin1String("message"));
}

std::optional<QString> delegationstream::apiErrorCode(const QByteArray& body)
{
    return errorField(body, QLatin1String("code"));
}

QStringList DelegationEventStream::feed(QByteArrayView chunk)
{
    QStringList texts;
    static constexpr QByteArrayView separator("\n\n");
    // Only the new bytes are searched, with the one before them that may begin
    // a separator: a long event in many chunks costs its length once.
    qsizetype from = std::max<qsizetype>(0, m_buffer.size() - (separator.size() - 1));
    m_buffer.append(chunk);
    qsizetype start = 0;
    qsizetype end;
    while ((end = m_buffer.indexOf(separator, from)) >= 0) {
        // Decoded whole: the separator is plain ASCII, so no character is split.
        if (!std::exchange(m_oversized, false))
            handleEvent(QString::fromUtf8(QByteArrayView(m_buffer).sliced(start, end - start)), texts);
        start = from = end + separator.size();
    }
    m_buffer.remove(0, start);
    if (m_buffer.size() > maxEventBytes) {
        // No text delta is this long: the event is skipped up to its end, and
        // only its last byte is kept, which may begin the separator.
        if (!std::exchange(m_oversized, true))
            ++m_skipped;
        m_buffer.remove(0, m_buffer.size() - 1);
    }
    return texts;
}

void DelegationEventStream::handleEvent(QStringView event, QStringList& texts)
{
    static const QString prefix = QStringLiteral("data: ");
    for (QStringView line : event.split(u'\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QStringView payload = line.mid(prefix.size());
        if (payload == QLatin1String("[DONE]"))
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8());
        if (!doc.isObject()) {
            ++m_skipped;
            continue;
        }
        if (auto text = delegationstream::textOf(m_vendor, doc.object()))
            texts << *text;
        if (delegationstream::endsCut(m_vendor, doc.object()))
            m_cut = true;
    }
}
