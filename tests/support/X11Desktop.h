#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

// A private desktop for tests that drive the real binary from outside: an
// Xvfb server with the openbox window manager and, when asked, a trayer panel
// holding the tray. environment() points a process at it. A start that fails
// fails the current test (check QTest::currentTestFailed()).
class X11Desktop {
public:
    X11Desktop() = default;
    ~X11Desktop() { stop(); }
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // Each part may take up to `waitMs` to come up on a busy two-core machine.
    void start(const QSize& screen, int waitMs)
    {
        m_xvfb.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        QVERIFY2(m_xvfb.waitForStarted(10000), qPrintable(m_xvfb.errorString()));
        QByteArray number;
        QVERIFY2(waitFor(
                     [&] {
                         number += m_xvfb.readAllStandardOutput();
                         return number.contains('\n');
                     },
                     waitMs),
            "Xvfb did not say its display");
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
        m_env.remove(QStringLiteral("XAUTHORITY"));

        m_openbox.setProcessEnvironment(m_env);
        m_openbox.setProcessChannelMode(QProcess::MergedChannels);
        m_openbox.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        QVERIFY2(m_openbox.waitForStarted(10000), qPrintable(m_openbox.errorString()));
        // The window manager announces itself on the root window once it runs.
        QVERIFY2(waitFor(
                     [this] {
                         return output(QStringLiteral("xprop"), { "-root", "_NET_SUPPORTING_WM_CHECK" })
                             .contains("window id");
                     },
                     waitMs),
            "openbox did not take the screen");
    }

    // A trayer panel started with `arguments`, up once its window exists.
    void startTray(const QStringList& arguments, int waitMs)
    {
        m_trayer.setProcessEnvironment(m_env);
        m_trayer.start(QStringLiteral("trayer"), arguments);
        QVERIFY2(m_trayer.waitForStarted(10000), qPrintable(m_trayer.errorString()));
        QVERIFY2(
            waitFor(
                [this] {
                    return output(QStringLiteral("xwininfo"), { "-root", "-tree" }).contains("(\"panel\" \"trayer\")");
                },
                waitMs),
            "trayer did not show its panel");
    }

    void stop()
    {
        stop(m_trayer);
        stop(m_openbox);
        stop(m_xvfb);
    }

    const QProcessEnvironment& environment() const { return m_env; }

    // What `program` prints on this desktop; empty when it does not finish.
    QByteArray output(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(program, arguments);
        if (!process.waitForFinished(10000))
            return {};
        return process.readAllStandardOutput();
    }

private:
    // Polls on the clock: a step here (a window query) takes far longer than
    // the step QTRY would count.
    static bool waitFor(const std::function<bool()>& condition, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcess m_xvfb;
    QProcess m_openbox;
    QProcess m_trayer;
    QProcessEnvironment m_env;
};
