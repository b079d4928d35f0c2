#pragma once

#include "support/X11Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

// Drives the real app on an X11Desktop from outside, as a user does: the
// tray icon, the drawer docked at the screen's right edge and the panel that
// opens beside it, clicks and keys through xdotool, pictures of the screen
// through ImageMagick's import.
class DesktopDriver {
public:
    DesktopDriver(X11Desktop& desktop, int screenWidth, int stepWaitMs)
        : m_desktop(desktop)
        , m_screenWidth(screenWidth)
        , m_stepWait(stepWaitMs)
    {
    }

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

    bool click(const QPoint& at) const
    {
        return m_desktop.run(QStringLiteral("xdotool"),
            { "mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click", "1" });
    }

    QImage grab() const
    {
        const QString path = m_pictures.filePath(QStringLiteral("screen.png"));
        m_desktop.run(QStringLiteral("import"), { "-window", "root", path });
        QImage image(path);
        QFile::remove(path);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The screen once two pictures in a row agree (slides and fades done).
    QImage grabSettled() const
    {
        QImage last = grab();
        for (int attempt = 0; attempt < 20; ++attempt) {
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
    X11Desktop& m_desktop;
    int m_screenWidth;
    int m_stepWait;
    QTemporaryDir m_pictures;
};
