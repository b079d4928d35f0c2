#pragma once

#include "support/Waits.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Outside programs a process test starts and drives.

// Whether `tool` is installed.
inline bool haveTool(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

// Ends `process`: asked to quit first, killed when it has not gone within
// `graceMs`.
inline void stopProcess(QProcess& process, int graceMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Runs `program` to its end; true when it exits with 0 within the wait deadline.
inline bool runTool(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(quorent_test::waitDeadlineMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// What `program` prints; empty when it does not finish within the wait deadline.
inline QByteArray toolOutput(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(quorent_test::waitDeadlineMs))
        return {};
    return process.readAllStandardOutput();
}
