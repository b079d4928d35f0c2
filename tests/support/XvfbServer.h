/*
 * Forks a child that becomes Xvfb, which picks a free display and reports its number through a
 * pipe; the parent then puts it in DISPLAY. A failed start leaves the environment untouched and
 * isRunning() false. The destructor ends the server.
 */
#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// An Xvfb server of a test's own, started before the application connects
// (DISPLAY points at it afterwards), so nothing reaches a real desktop.
class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "800x600x24")
    {
        const QByteArray program = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toLocal8Bit();
        if (program.isEmpty())
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const QByteArray fd = QByteArray::number(fds[1]);
            execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen, "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        // Once the parent's write end is closed, an Xvfb that dies early ends the pipe, so read()
        // returns 0 instead of poll() waiting out its 15 s.
        close(fds[1]);
        QByteArray number;
        pollfd p { fds[0], POLLIN, 0 };
        while (m_pid > 0 && poll(&p, 1, 15000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.isEmpty()) {
            stop();
            return;
        }
        // The bytes "99" before the newline become ":99".
        m_display = ":" + number;
        qputenv("DISPLAY", m_display);
        qunsetenv("XAUTHORITY");
    }
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !m_display.isEmpty(); }

private:
    void stop()
    {
        // After a failed fork m_pid is -1, which kill() would take as every process it may signal.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    QByteArray m_display;
};
