#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Where a viewshot test reads its JSON fixture and writes its pictures.
// QUORENT_VIEWSHOT_FIXTURE and QUORENT_VIEWSHOT_OUT point them elsewhere, so
// the same test can picture any day.
struct ViewshotFiles {
    QJsonObject fixture;
    QString name;
    QDir out;

    // Call from initTestCase (it verifies).
    void open(const QString& defaultFixture)
    {
        QString path = qEnvironmentVariable("QUORENT_VIEWSHOT_FIXTURE");
        if (path.isEmpty())
            path = defaultFixture;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QJsonParseError error;
        fixture = QJsonDocument::fromJson(file.readAll(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        name = QFileInfo(path).completeBaseName();
        QString folder = qEnvironmentVariable("QUORENT_VIEWSHOT_OUT");
        if (folder.isEmpty())
            folder = QStringLiteral("artifacts");
        QVERIFY(QDir().mkpath(folder));
        out = QDir(folder);
    }

    QString picturePath(const QString& picture) const
    {
        return out.filePath(name + QLatin1Char('-') + picture + QStringLiteral(".png"));
    }
};
