#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class QNetworkReply;

namespace codereview {

// What one finished request brought back.
struct Answer {
    // 0 when no usable HTTP answer came (no connection, time-out, cut mid-way).
    int status = 0;
    QByteArray body;
    QByteArray retryAfter;
};

Answer readAnswer(QNetworkReply& reply);

// Members read only when they have the expected JSON type.
std::optional<QString> textMember(const QJsonObject& object, const QString& key);
std::optional<bool> boolMember(const QJsonObject& object, const QString& key);
// Whole numbers only; 3.5 or "3" read as absent.
std::optional<qint64> integerMember(const QJsonObject& object, const QString& key);

} // namespace codereview
