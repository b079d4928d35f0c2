#pragma once

#include "support/Processes.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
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
    struct Window {
        QRect frame;
        bool viewable = false;
    };

    // Polls `condition` until it holds or `ms` have passed on the clock. QTRY
    // counts its steps instead, and a step here (a screenshot, a window query)
    // takes far longer than the step it counts.
    static bool eventually(const std::function<bool()>& condition, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    X11Desktop() = default;
    ~X11Desktop() { stop(); }
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // Xvfb at `screen` with openbox on it; each may take up to `waitMs` to
    // come up on a busy two-core machine.
    void start(const QSize& screen, int waitMs)
    {
        startServer(screen, waitMs);
        if (!QTest::currentTestFailed())
            startWindowManager(waitMs);
    }

    // The X server alone.
    void startServer(const QSize& screen, int waitMs)
    {
        m_xvfb.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        QVERIFY2(m_xvfb.waitForStarted(10000), qPrintable(m_xvfb.errorString()));
        QByteArray number;
        QVERIFY2(eventually(
                     [&] {
                         number += m_xvfb.readAllStandardOutput();
                         return number.contains('\n');
                     },
                     waitMs),
            "Xvfb did not say its display");
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
        m_env.remove(QStringLiteral("XAUTHORITY"));
    }

    // The server the test process itself was started on (an XvfbServer made
    // before the application): only openbox and the tools run from here.
    void useServerOfThisProcess() { m_env = QProcessEnvironment::systemEnvironment(); }

    // openbox, up once it announces itself on the root window. On a busy
    // machine it can lose a race with the new display and quit at once
    // ("Failed to open the display", twice in a row now and then): then it is
    // started again after a short pause, a few times.
    void startWindowManager(int waitMs)
    {
        m_openbox.setProcessEnvironment(m_env);
        m_openbox.setProcessChannelMode(QProcess::MergedChannels);
        const auto ready = [this] {
            return output(QStringLiteral("xprop"), { "-root", "_NET_SUPPORTING_WM_CHECK" }).contains("window id");
        };
        QByteArray said;
        for (int attempt = 0; attempt < 5 && !ready(); ++attempt) {
            if (m_openbox.state() == QProcess::NotRunning) {
                if (attempt > 0)
                    QTest::qWait(500);
                m_openbox.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
                QVERIFY2(m_openbox.waitForStarted(10000), qPrintable(m_openbox.errorString()));
            }
            eventually([&] { return m_openbox.state() == QProcess::NotRunning || ready(); }, waitMs);
            said += m_openbox.readAll();
        }
        QVERIFY2(ready(), said.constData());
    }

    // A trayer panel started with `arguments`, up once its window exists.
    void startTray(const QStringList& arguments, int waitMs)
    {
        m_trayer.setProcessEnvironment(m_env);
        m_trayer.start(QStringLiteral("trayer"), arguments);
        QVERIFY2(m_trayer.waitForStarted(10000), qPrintable(m_trayer.errorString()));
        QVERIFY2(
            eventually(
                [this] {
                    return output(QStringLiteral("xwininfo"), { "-root", "-tree" }).contains("(\"panel\" \"trayer\")");
                },
                waitMs),
            "trayer did not show its panel");
    }

    // A trayer panel `height` pixels high at the bottom right, as wide as
    // the icons it holds, dark and without transparency.
    void startBottomTray(int height, int waitMs)
    {
        startTray({ "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height",
                      QString::number(height), "--tint", "0x303030", "--transparent", "true", "--alpha", "0" },
            waitMs);
    }

    void stop()
    {
        stopProcess(m_trayer);
        stopProcess(m_openbox);
        stopProcess(m_xvfb);
    }

    const QProcessEnvironment& environment() const { return m_env; }
    // The X server's and the window manager's processes.
    qint64 serverPid() const { return m_xvfb.processId(); }
    qint64 windowManagerPid() const { return m_openbox.processId(); }

    // What `program` prints on this desktop; empty when it does not finish.
    QByteArray output(const QString& program, const QStringList& arguments) const
    {
        return toolOutput(program, arguments, m_env);
    }
    // Runs `program` on this desktop; true when it exits with 0.
    bool run(const QString& program, const QStringList& arguments) const { return runTool(program, arguments, m_env); }

    // Where the window `id` stands on the screen and whether it is mapped.
    Window window(const QString& id) const
    {
        const QString text = QString::fromLatin1(output(QStringLiteral("xwininfo"), { "-id", id }));
        const auto number = [&text](const char* label) {
            const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)));
            return re.match(text).captured(1).toInt();
        };
        Window out;
        out.frame = QRect(
            number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
        out.viewable = text.contains(QLatin1String("Map State: IsViewable"));
        return out;
    }

private:
    QProcess m_xvfb;
    QProcess m_openbox;
    QProcess m_trayer;
    QProcessEnvironment m_env;
};
