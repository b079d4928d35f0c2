#pragma once

#include "support/X11Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

// Drives the real app on an X11Desktop from outside, as a user does: the
// tray icon, the drawer docked at the screen's right edge and the panel that
// opens beside it, clicks and keys through xdotool, pictures of the screen
// read from the X server over a connection of the driver's own (link xcb).
class DesktopDriver {
public:
    // Between two pictures grabSettled() compares: a slide or a fade still
    // under way shows as a difference.
    static constexpr int settleMs = 250;

    DesktopDriver(X11Desktop& desktop, int screenWidth, int stepWaitMs)
        : m_desktop(desktop)
        , m_screenWidth(screenWidth)
        , m_stepWait(stepWaitMs)
    {
    }
    ~DesktopDriver() { disconnect(); }
    DesktopDriver(const DesktopDriver&) = delete;
    DesktopDriver& operator=(const DesktopDriver&) = delete;

    static bool eventually(const std::function<bool()>& condition, int ms)
    {
        return X11Desktop::eventually(condition, ms);
    }

    static QStringList ids(const QByteArray& text)
    {
        QStringList out;
        for (const QString& line : QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.trimmed();
        return out;
    }

    // Pixels in `area` where the two pictures differ by more than anti-aliasing.
    static int differingPixels(const QImage& a, const QImage& b, const QRect& area)
    {
        if (a.isNull() || b.isNull() || a.size() != b.size())
            return area.width() * area.height();
        const QRect r = area.intersected(a.rect());
        int count = 0;
        // Row pointers, not pixel(): whole screens are compared many times a step.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = rowA[x];
                const QRgb q = rowB[x];
                if (p != q && qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 30)
                    ++count;
            }
        }
        return count;
    }

    static int pixelsWhere(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
    {
        const QRect r = area.intersected(image.rect());
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                count += test(row[x]) ? 1 : 0;
        }
        return count;
    }

    // The accent the back chevron is drawn in.
    static bool accentBlue(QRgb p) { return qBlue(p) > 150 && qBlue(p) - qRed(p) > 70; }

    // A card's back chevron: the leftmost mark in `area`, accent-coloured on
    // most cards and dark on some; its middle, if there is one.
    static std::optional<QPoint> backChevron(const QImage& image, const QRect& area)
    {
        const auto mark = [](QRgb p) { return accentBlue(p) || qRed(p) + qGreen(p) + qBlue(p) < 250; };
        const QRect r = area.intersected(image.rect());
        int left = -1;
        for (int x = r.left(); x <= r.right() && left < 0; ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (mark(image.pixel(x, y))) {
                    left = x;
                    break;
                }
        if (left < 0)
            return std::nullopt;
        qint64 sx = 0, sy = 0, n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = left; x <= qMin(r.right(), left + 10); ++x)
                if (mark(image.pixel(x, y))) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        if (n < 6)
            return std::nullopt;
        return QPoint(int(sx / n), int(sy / n));
    }

    // The tray panel's frame once it holds an icon.
    std::optional<QRect> trayerFrame() const
    {
        for (const QString& id : ids(m_desktop.output(QStringLiteral("xdotool"), { "search", "--class", "trayer" }))) {
            const X11Desktop::Window window = m_desktop.window(id);
            if (window.viewable && window.frame.width() > 4 && window.frame.height() > 4)
                return window.frame;
        }
        return std::nullopt;
    }

    // The drawer: the app's visible window named after it, the largest such.
    QRect drawerFrame() const
    {
        QRect largest;
        for (const QString& id :
            ids(m_desktop.output(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--name", "^Quorent$" }))) {
            const X11Desktop::Window window = m_desktop.window(id);
            if (window.viewable && window.frame.width() * window.frame.height() > largest.width() * largest.height())
                largest = window.frame;
        }
        return largest;
    }

    // The drawer's frame once it has stopped moving: a panel opens with the
    // window growing leftwards, and a frame read mid-slide puts every later
    // click beside its target.
    QRect settledDrawerFrame() const
    {
        QRect last = drawerFrame();
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTest::qWait(150);
            const QRect next = drawerFrame();
            if (next == last)
                return next;
            last = next;
        }
        return last;
    }

    // The drawer with a panel beside it, once it has slid to the screen's edge.
    bool panelShown(QRect& drawer) const
    {
        drawer = settledDrawerFrame();
        return drawer.width() > 720 && drawer.right() == m_screenWidth - 1;
    }
    bool panelClosed(QRect& drawer) const
    {
        drawer = settledDrawerFrame();
        return drawer.width() == 720 && drawer.right() == m_screenWidth - 1;
    }

    // A key press from outside now and then goes missing while the app takes
    // a keyboard map change (xdotool makes some): pressed again until `shown`.
    bool press(const QString& keys, const std::function<bool()>& shown) const
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!m_desktop.run(QStringLiteral("xdotool"), { "key", keys }))
                return false;
            if (eventually(shown, m_stepWait / 5))
                return true;
        }
        return false;
    }

    // `turns` turns of the mouse wheel at `at`, up (button 4) or down (5),
    // from one xdotool.
    bool wheel(const QPoint& at, int button, int turns) const
    {
        return m_desktop.run(QStringLiteral("xdotool"),
            { "mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
                QString::number(turns), "--delay", "30", QString::number(button) });
    }

    bool click(const QPoint& at) const
    {
        return m_desktop.run(QStringLiteral("xdotool"),
            { "mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click", "1" });
    }

    // The whole screen; a null picture when the server cannot be read.
    QImage grab() const
    {
        const QByteArray display = m_desktop.environment().value(QStringLiteral("DISPLAY")).toLocal8Bit();
        if (display != m_display || !m_x || xcb_connection_has_error(m_x)) {
            disconnect();
            int screenNumber = 0;
            m_x = xcb_connect(display.constData(), &screenNumber);
            m_display = display;
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_x));
            for (int i = 0; i < screenNumber && it.rem; ++i)
                xcb_screen_next(&it);
            m_screen = xcb_connection_has_error(m_x) ? nullptr : it.data;
        }
        if (!m_screen)
            return {};
        const int width = m_screen->width_in_pixels;
        const int height = m_screen->height_in_pixels;
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(m_x,
                xcb_get_image(
                    m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, 0, 0, quint16(width), quint16(height), ~0u),
                nullptr),
            &std::free);
        // The desktop's 24-bit screen holds a pixel in 32 bits, blue first:
        // QImage's RGB32 on this little-endian machine.
        const int length = reply ? xcb_get_image_data_length(reply.get()) : 0;
        if (!reply || reply->depth != 24 || length != width * height * 4)
            return {};
        return QImage(xcb_get_image_data(reply.get()), width, height, width * 4, QImage::Format_RGB32).copy();
    }

    // The screen once two pictures settleMs apart agree (slides and fades done).
    QImage grabSettled() const
    {
        QImage last = grab();
        for (int attempt = 0; attempt < 20; ++attempt) {
            QTest::qWait(settleMs);
            const QImage next = grab();
            if (differingPixels(last, next, next.rect()) < 300) // a running countdown may tick
                return next;
            last = next;
        }
        return last;
    }

    // `image` as artifacts/`name`.png beside the test program, for review.
    static void saveShot(const QImage& image, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(dir);
        image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private:
    void disconnect() const
    {
        if (m_x)
            xcb_disconnect(m_x);
        m_x = nullptr;
        m_screen = nullptr;
    }

    X11Desktop& m_desktop;
    int m_screenWidth;
    int m_stepWait;
    mutable xcb_connection_t* m_x = nullptr;
    mutable xcb_screen_t* m_screen = nullptr;
    mutable QByteArray m_display;
};
