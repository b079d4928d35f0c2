// The app as a user meets it, measured from outside beside a bare Qt tray app
// (bench_bare_tray) in the same run, on a private Xvfb display with trayer as
// the tray:
//   start    process start to tray icon drawn: bare app, empty store, 10,000 tasks
//   rss      resident memory once started: the same three
//   tick     CPU per second over a quiet window: 10,000 tasks vs an empty store
//            (nothing running), a running block vs the bare app re-setting its
//            icon each second, the idle app vs the static bare app
//   drawer   tray click to drawer window mapped, and the app's CPU from the click
//            to 1.5 s after: 1 against 200 blocks today, and 1,000 against
//            50,000 tasks in the store with the same 96 blocks today
// Each prints its medians and the ratio against its reference.
//
//   bench_app_process [--reps N] [--settle SECONDS] [--window SECONDS]
//                     [--only start|rss|tick|drawer]
#include "support/XvfbServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The zero point of the times written into the stores: midnight on 2 January 2001 UTC becomes
// 86400.
constexpr qint64 kReferenceDateEpoch = 978307200; // 2001-01-01 UTC
constexpr int kTrayHeight = 26;

// --- The X side: what is mapped where, read with xcb ------------------------------

class XView {
public:
    // Connects to the display named by DISPLAY. On failure m_root stays 0, which is what ok()
    // reports, and the other methods must not be used.
    XView()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~XView()
    {
        // xcb_connect returns an object even when it fails, and that object has to be released
        // too.
        if (m_c)
            xcb_disconnect(m_c);
    }
    bool ok() const { return m_root != 0; }

    // A system tray announces itself by owning this selection, S0 standing for screen 0. Until
    // someone owns it, an icon has nowhere to dock, so main waits for this before it starts any
    // app.
    bool trayOwned()
    {
        const QByteArray name = "_NET_SYSTEM_TRAY_S0";
        auto* atom = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, name.size(), name.constData()), nullptr);
        if (!atom)
            return false;
        auto* owner = xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, atom->atom), nullptr);
        const bool owned = owner && owner->owner != 0;
        free(owner);
        free(atom);
        return owned;
    }

    // A snapshot: the window may have moved or gone by the time it is used. Viewable means that
    // the window and its ancestors are all mapped.
    struct Window {
        xcb_window_t id = 0;
        xcb_window_t parent = 0;
        bool viewable = false;
        int width = 0;
        int height = 0;
    };

    // Lists the whole tree below the root, without the root itself. It asks the server afresh on
    // each call, as the waiting loops need.
    QList<Window> windows()
    {
        static const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
        if (debug && xcb_connection_has_error(m_c))
            std::fprintf(stderr, "connection error %d\n", xcb_connection_has_error(m_c));
        QList<Window> out;
        walk(m_root, 0, out);
        return out;
    }

    // Whether the window shows more than one colour: drawn, not just its background.
    bool drawn(const Window& w)
    {
        // The server refuses the image of a window that has just been unmapped or lies partly off
        // the screen. That gives a null reply and counts as not drawn, so a polling caller simply
        // tries again.
        auto* image = xcb_get_image_reply(m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w.id, 0, 0, quint16(w.width), quint16(w.height), ~0u),
            nullptr);
        static const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
        if (!image) {
            if (debug)
                std::fprintf(stderr, "no image of %x\n", w.id);
            return false;
        }
        // Reads a pixel as 32 bits, which is how the private display, started at depth 24, lays
        // them out.
        const auto* data = reinterpret_cast<const quint32*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        bool varied = false;
        // The top byte is masked off, so a difference in padding or alpha alone is not taken for
        // drawing. The loop ends at the first pixel that differs from pixel 0.
        for (int i = 1; i < count && !varied; ++i)
            varied = (data[i] & 0xffffff) != (data[0] & 0xffffff);
        if (debug)
            std::fprintf(stderr, "image of %x: depth %d, %d bytes, varied %d\n", w.id, image->depth,
                xcb_get_image_data_length(image), varied);
        free(image);
        return varied;
    }

    // The middle of the window in root coordinates, which is what click needs. A 26x26 icon whose
    // corner is at (1200, 774) gives (1213, 787). The point is (0, 0) if the window is gone.
    QPoint centre(const Window& w)
    {
        auto* r = xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, w.id, m_root, qint16(w.width / 2), qint16(w.height / 2)), nullptr);
        const QPoint p = r ? QPoint(r->dst_x, r->dst_y) : QPoint();
        free(r);
        return p;
    }

private:
    void walk(xcb_window_t window, xcb_window_t parent, QList<Window>& out)
    {
        auto* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr);
        if (!tree)
            return;
        const int n = xcb_query_tree_children_length(tree);
        // Copied out, because the reply that owns the array is freed before the children are used.
        const QList<xcb_window_t> children(xcb_query_tree_children(tree), xcb_query_tree_children(tree) + n);
        free(tree);
        QList<xcb_get_window_attributes_cookie_t> attrs;
        QList<xcb_get_geometry_cookie_t> geoms;
        // Sends the requests for all the children before reading any reply, so a level costs about
        // one round trip instead of two for each window. The tree is read again at every poll, so
        // this keeps the polling from blurring the times.
        for (int i = 0; i < n; ++i) {
            attrs << xcb_get_window_attributes(m_c, children[i]);
            geoms << xcb_get_geometry(m_c, children[i]);
        }
        for (int i = 0; i < n; ++i) {
            Window w;
            w.id = children[i];
            w.parent = window;
            // A window destroyed since the tree was read gives null replies. It is then listed as
            // not viewable with size 0, which the callers' tests turn down.
            auto* a = xcb_get_window_attributes_reply(m_c, attrs[i], nullptr);
            auto* g = xcb_get_geometry_reply(m_c, geoms[i], nullptr);
            w.viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            w.width = g ? g->width : 0;
            w.height = g ? g->height : 0;
            free(a);
            free(g);
            out << w;
        }
        Q_UNUSED(parent);
        // Goes down only after the replies of this level are read, so no cookie is left waiting
        // during the recursion.
        for (int i = 0; i < n; ++i)
            walk(children[i], window, out);
    }

    xcb_connection_t* m_c = nullptr;
    // Stays 0 until a connection has succeeded, and so doubles as the mark of a working view.
    xcb_window_t m_root = 0;

public:
    xcb_window_t root() const { return m_root; }
};

// Tests the condition about every half millisecond, plus the time the test takes, which sets how
// finely the starts and opens are timed. The timeout is checked only between tests, so a slow
// condition can overrun it.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (condition())
            return true;
        QThread::usleep(500);
    }
    return false;
}

// --- The stores --------------------------------------------------------------------

double refSeconds(const QDateTime& t) { return double(t.toSecsSinceEpoch() - kReferenceDateEpoch); }

// One task as the store's JSON holds it, with times in seconds from the 2001 reference date. Every
// fifth has notes, so the stores are not made of bare titles alone.
QJsonObject task(int i, const QDateTime& start, const QDateTime& end, bool completed)
{
    QJsonObject t {
        { QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() },
        { QStringLiteral("title"), QStringLiteral("Block %1: review and plan the next step").arg(i) },
        { QStringLiteral("emoji"), QStringLiteral("📌") },
        { QStringLiteral("colorIndex"), i % 8 },
        { QStringLiteral("durationIndex"), 2 },
        { QStringLiteral("timeIndex"), 0 },
        { QStringLiteral("createdAt"), refSeconds(start) },
        { QStringLiteral("startTime"), refSeconds(start) },
        { QStringLiteral("endTime"), refSeconds(end) },
        { QStringLiteral("isTimerTask"), false },
        { QStringLiteral("isCompleted"), completed },
        { QStringLiteral("checklist"), QJsonArray() },
    };
    if (i % 5 == 0)
        t.insert(QStringLiteral("notes"),
            QStringLiteral("Notes of block %1: what was done, what is left, who to ask.").arg(i));
    return t;
}

// The number after dayOf or Day is the count of blocks today; history1k and history50k give the
// size of the whole store.
enum class Store { empty, history, running, dayOf1, dayOf200, history1kDay96, history50kDay96 };

// Dates are counted from the moment of the call, so a store suits a run on the same day.
// historyCount is read only for Store::history.
QJsonArray makeStore(Store kind, int historyCount)
{
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray tasks;
    switch (kind) {
    case Store::empty:
        break;
    case Store::history: {
        // Ten blocks a day on the days before today.
        const QDate today = now.date();
        // Task 25, for example, lands three days ago (25 / 10 = 2, and one more) at 11:45 (8:00
        // plus 5 times 45 minutes) and lasts 40 minutes. Six in seven are completed.
        for (int i = 0; i < historyCount; ++i) {
            const QDate day = today.addDays(-1 - i / 10);
            const QDateTime start = day.startOfDay().addSecs(8 * 3600 + (i % 10) * 2700);
            tasks << task(i, start, start.addSecs(2400), i % 7 != 0);
        }
        break;
    }
    case Store::running:
        // Began ten minutes ago and ends in fifty. The settle time and the CPU window together
        // must stay below that, or the block ends while it is measured; the defaults take 160 s.
        tasks << task(0, now.addSecs(-600), now.addSecs(3000), false);
        break;
    case Store::dayOf1:
    case Store::dayOf200:
    case Store::history1kDay96:
    case Store::history50kDay96: {
        const int count = kind == Store::dayOf1 ? 1 : kind == Store::dayOf200 ? 200 : 96;
        const QDateTime midnight = now.date().startOfDay();
        for (int i = 0; i < count; ++i) {
            // A block every 7 minutes from midnight. The last of 200 starts at 23:13 and ends
            // before midnight, so all belong to today; from 206 blocks on they would spill into
            // tomorrow.
            const QDateTime start = midnight.addSecs(i * 420);
            tasks << task(i, start, start.addSecs(400), false);
        }
        // The rest of the store on earlier days, ten a day.
        const int history = kind == Store::history1kDay96 ? 1000 - count
            : kind == Store::history50kDay96              ? 50000 - count
                                                          : 0;
        // The blocks of today were taken off the total, so the small store has 96 + 904 = 1,000
        // tasks. Numbering goes on from count to keep the titles distinct.
        for (int i = 0; i < history; ++i) {
            const QDateTime start = midnight.addDays(-1 - i / 10).addSecs(8 * 3600 + (i % 10) * 2700);
            tasks << task(count + i, start, start.addSecs(2400), i % 7 != 0);
        }
        break;
    }
    }
    return tasks;
}

// A home of its own with the settings file holding the store.
class Home {
public:
    explicit Home(const QJsonArray& tasks)
    {
        // Wraps a value with the name of its type, the form each entry of the settings file has.
        const auto typed = [](const char* type, const QJsonValue& value) {
            return QJsonObject { { QStringLiteral("type"), QLatin1String(type) }, { QStringLiteral("value"), value } };
        };
        QJsonObject values {
            { QStringLiteral("updateChecker_apiBase"), typed("string", QStringLiteral("http://127.0.0.1:9")) },
            { QStringLiteral("analyticsConsentShown"), typed("bool", true) },
            { QStringLiteral("icloudEnabled"), typed("bool", false) },
        };
        // The task list is stored as base64 of compact JSON. With no tasks the key is left out
        // altogether, rather than written as an empty list.
        if (!tasks.isEmpty())
            values.insert(QStringLiteral("LocalTasksStorage"),
                typed("data", QString::fromLatin1(QJsonDocument(tasks).toJson(QJsonDocument::Compact).toBase64())));
        // QFile creates the file but not its folders, so the path has to be made first.
        QDir().mkpath(m_dir.filePath(QStringLiteral(".config/Quorent")));
        QFile file(m_dir.filePath(QStringLiteral(".config/Quorent/defaults.json")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject { { QStringLiteral("format"), QStringLiteral("quorent-defaults") },
                                         { QStringLiteral("version"), 1 }, { QStringLiteral("values"), values } })
                           .toJson());
    }
    // Starts from the bench's own environment, so the display is inherited, then moves what points
    // at the user's files into this home.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        // Unset, these fall back to folders under HOME. Left in place, they would lead the app
        // past the settings file written above to the user's own.
        for (const char* var : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            env.remove(QString::fromLatin1(var));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No session bus: both apps use the classic tray.
        env.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorent-bench-bus"));
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        return env;
    }

private:
    // Deletes the folder when the Home is destroyed, so a Home has to outlive the processes that
    // use it.
    QTemporaryDir m_dir;
};

// --- Processes ---------------------------------------------------------------------------

struct Program {
    QString label;
    QString path;
    QStringList arguments;
    // Shared, since several launches may use one home. What a run writes there is still there for
    // the next.
    std::shared_ptr<Home> home;
};

class Running {
public:
    // Only prepares the process. Starting is a separate call, so that startToIcon can note the
    // present windows and start its clock first.
    explicit Running(const Program& program)
        : m_program(program)
    {
        m_process.setProcessEnvironment(program.home->environment());
        // Their log lines are not what is measured.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        // The log is named after the bench's own process, so the programs of one run share a file,
        // and Append keeps each from wiping what the others wrote.
        m_process.setStandardErrorFile(qEnvironmentVariableIsSet("BENCH_DEBUG")
                ? QDir::temp().filePath(QStringLiteral("bench-app-%1.log").arg(QCoreApplication::applicationPid()))
                : QProcess::nullDevice(),
            QIODevice::Append);
    }
    ~Running() { stop(); }
    // Returns without waiting for the program to be ready; startToIcon does the waiting.
    void start() { m_process.start(m_program.path, m_program.arguments); }
    // Asks first and kills only after ten seconds. A second call returns at once, so the
    // destructor may follow an explicit stop.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    qint64 pid() const { return m_process.processId(); }
    const QString& label() const { return m_program.label; }

    // Nanoseconds of CPU of each of its threads so far.
    QHash<QString, qint64> cpuNs() const
    {
        // The first number in a thread's schedstat is its time on a CPU in nanoseconds. A thread
        // that ends between the listing and the read is skipped, and a process that is gone gives
        // an empty table.
        QHash<QString, qint64> out;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid()));
        for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile f(tasks.filePath(tid + QStringLiteral("/schedstat")));
            if (f.open(QIODevice::ReadOnly))
                out.insert(tid, f.readAll().split(' ').value(0).toLongLong());
        }
        return out;
    }
    // What its threads used since `before` (a thread that ended meanwhile is left out).
    qint64 cpuNsSince(const QHash<QString, qint64>& before) const
    {
        // A thread started since then counts in full, as its earlier value is taken as 0. With A
        // at 5 and B at 2 before, and A at 9 and C at 1 now, the sum is 4 + 1 = 5.
        qint64 sum = 0;
        const QHash<QString, qint64> now = cpuNs();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            sum += it.value() - before.value(it.key(), 0);
        return sum;
    }
    double rssMiB() const
    {
        QFile f(QStringLiteral("/proc/%1/status").arg(pid()));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        // The kernel gives the figure in kB, so a line with 51200 kB returns 50. The result is 0
        // when the process has no such line.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
    }

private:
    // Declared before m_process and so destroyed after it. This copy also holds a share of the
    // home, which keeps the folder in place while the process runs.
    Program m_program;
    QProcess m_process;
};

// The form in which a moment's windows are kept, to tell later which are new.
QSet<xcb_window_t> ids(const QList<XView::Window>& windows)
{
    QSet<xcb_window_t> out;
    for (const auto& w : windows)
        out.insert(w.id);
    return out;
}

// A tray icon that was not there before: embedded (not a child of the root),
// mapped and drawn.
std::optional<XView::Window> newIcon(XView& x, const QSet<xcb_window_t>& before)
{
    static const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
    for (const auto& w : x.windows()) {
        if (debug && !before.contains(w.id))
            std::fprintf(
                stderr, "new window %x parent %x viewable %d %dx%d\n", w.id, w.parent, w.viewable, w.width, w.height);
        // The width limit passes over larger windows nested in others. drawn comes last because it
        // fetches the pixels from the server, which the cheaper tests spare for most windows.
        if (!before.contains(w.id) && w.viewable && w.parent != x.root() && w.width > 0 && w.width <= 64 && x.drawn(w))
            return w;
    }
    return std::nullopt;
}

// Starts the program and returns the milliseconds until its tray icon is drawn, or -1.
double startToIcon(XView& x, Running& app, std::optional<XView::Window>* icon = nullptr)
{
    // Has to be taken before the start, or a fast program's icon would count as an old one. It
    // also holds the icons of programs already running, which measureQuiet relies on.
    const QSet<xcb_window_t> before = ids(x.windows());
    QElapsedTimer t;
    // Runs from before the launch, so creating the process is part of the time.
    t.start();
    app.start();
    std::optional<XView::Window> found;
    if (!waitFor([&] { return (found = newIcon(x, before)).has_value(); }, 30000))
        return -1;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // Written only on success; after a -1 the caller's value is as it was.
    if (icon)
        *icon = found;
    return ms;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the mean of the
// middle two: 3, 1, 2, 10 gives 2.5. An empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void line(const char* what, double value, const char* unit) { std::printf("  %-44s %10.3f %s\n", what, value, unit); }
void ratio(const char* what, double a, double b, double goal)
{
    if (b <= 0) {
        // A reference that used no measurable time: any cost is over it.
        std::printf("  %-44s  reference is 0  (goal <= %.1fx: %s)\n", what, goal, a <= 0 ? "met" : "NOT met");
        return;
    }
    const double r = a / b;
    // Judged on the unrounded ratio, with the goal itself still met. So 1.304 against a goal of
    // 1.3 prints as 1.30x and NOT met.
    std::printf("  %-44s %10.2fx  (goal <= %.1fx: %s)\n", what, r, goal, r <= goal ? "met" : "NOT met");
}
// A ratio shown for reading the others, with no goal of its own.
void ratio(const char* what, double a, double b)
{
    // Without a reference there is nothing to compare, and the row is left out.
    if (b > 0)
        std::printf("  %-44s %10.2fx\n", what, a / b);
}

// --- The measurements -------------------------------------------------------------

struct Programs {
    QString app;
    QString bare;
    std::shared_ptr<Home> bareHome = std::make_shared<Home>(QJsonArray());
    std::shared_ptr<Home> empty = std::make_shared<Home>(QJsonArray());
    // Null until main fills it, which must happen before appHistory is used.
    std::shared_ptr<Home> history;
    // The labels and ratio names spell out 10,000, so they have to change along with this.
    int historyCount = 10000;

    Program bareStatic() const { return { QStringLiteral("bare tray app, static"), bare, { "static" }, bareHome }; }
    Program bareEverySecond() const
    {
        return { QStringLiteral("bare tray app, icon set each second"), bare, { "every-second" }, bareHome };
    }
    Program appEmpty() const { return { QStringLiteral("app, empty store"), app, {}, empty }; }
    Program appHistory() const { return { QStringLiteral("app, 10,000 tasks"), app, {}, history }; }
};

void measureStart(XView& x, const Programs& p, int reps)
{
    std::printf("start to tray icon drawn (median of %d)\n", reps);
    // The ratios below pick these by position: 0 is the bare app, 1 the empty store, 2 the full
    // one.
    const QList<Program> programs { p.bareStatic(), p.appEmpty(), p.appHistory() };
    QList<QList<double>> times(programs.size());
    // Each round starts every program once, so a slow spell of the machine spreads over all three
    // instead of falling on one.
    for (int r = 0; r < reps; ++r)
        for (qsizetype i = 0; i < programs.size(); ++i) {
            // Lives for one turn of the loop, so only one of the programs runs at a time.
            Running app(programs[i]);
            const double ms = startToIcon(x, app);
            // A start that timed out is reported but kept out of the median.
            if (ms < 0)
                std::printf("  %s: no tray icon within 30 s\n", qPrintable(programs[i].label));
            else
                times[i] << ms;
            app.stop();
            // Gives the old icon time to leave the display before the next start notes which
            // windows exist.
            QThread::msleep(200);
        }
    for (qsizetype i = 0; i < programs.size(); ++i)
        line(qPrintable(programs[i].label), median(times[i]), "ms");
    ratio("10,000 tasks / bare tray app", median(times[2]), median(times[0]), 1.3);
    ratio("empty store / bare tray app", median(times[1]), median(times[0]));
}

// Starts the five programs one after another and keeps them all running, so that one window
// measures them side by side under the same load.
void measureQuiet(XView& x, const Programs& p, int settleSeconds, int windowSeconds, bool withTick, bool withRss)
{
    const auto homeRunning = std::make_shared<Home>(makeStore(Store::running, 0));
    // The ratios below use these positions: 0 static, 1 each second, 2 empty store, 3 10,000
    // tasks, 4 running block.
    QList<Program> programs { p.bareStatic(), p.bareEverySecond(), p.appEmpty(), p.appHistory(),
        { QStringLiteral("app, one running block"), p.app, {}, homeRunning } };
    // Held by pointer because a QProcess can be neither copied nor moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<Running>> apps;
    for (const Program& program : programs) {
        apps.push_back(std::make_unique<Running>(program));
        if (startToIcon(x, *apps.back()) < 0)
            std::printf("  %s: no tray icon within 30 s\n", qPrintable(program.label));
    }
    // Past start-up and its tails: idle worker threads end 30 s after their
    // last job (in both apps), and the app drops a connection from its
    // start-up after two minutes.
    QThread::sleep(ulong(settleSeconds));
    if (withTick) {
        // Kept in the order of apps, so the same index finds a program's earlier count.
        QList<QHash<QString, qint64>> before;
        for (const auto& app : apps)
            before << app->cpuNs();
        QElapsedTimer t;
        t.start();
        QThread::sleep(ulong(windowSeconds));
        // The time that really passed, since a sleep may run over the seconds asked for.
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        // Milliseconds of CPU for each second of the window: 60,000,000 ns over 30 s is 60 ms / 30
        // = 2 ms, or 0.2% of one core.
        QList<double> perTick;
        for (size_t i = 0; i < apps.size(); ++i)
            perTick << double(apps[i]->cpuNsSince(before[qsizetype(i)])) / 1e6 / seconds;
        std::printf("tick: CPU per second over %d s, from %d s after the icons\n", windowSeconds, settleSeconds);
        for (size_t i = 0; i < apps.size(); ++i)
            line(qPrintable(apps[i]->label()), perTick[qsizetype(i)], "ms");
        ratio("10,000 tasks / empty store (idle)", perTick[3], perTick[2], 1.1);
        ratio("running block / bare icon set each second", perTick[4], perTick[1], 1.2);
        ratio("idle empty store / static bare app", perTick[2], perTick[0], 2.0);
    }
    // Read after the CPU window when both are wanted, so going through /proc for memory does not
    // fall inside it.
    if (withRss) {
        std::printf("rss once started\n");
        for (const auto& app : apps)
            line(qPrintable(app->label()), app->rssMiB(), "MiB");
        // Reads the memory again instead of using the rows above, so the ratio can differ slightly
        // from the printed figures.
        ratio("10,000 tasks / bare tray app", apps[3]->rssMiB(), apps[0]->rssMiB(), 1.8);
        ratio("empty store / bare tray app", apps[2]->rssMiB(), apps[0]->rssMiB());
    }
}

// The drawer's top-level windows that are mapped now.
QSet<xcb_window_t> mappedTopLevels(XView& x)
{
    QSet<xcb_window_t> out;
    // The size limit leaves out the tray's panel, only 26 pixels high, and small popups. The
    // parent test holds as long as no window manager puts the drawer inside a frame of its own.
    for (const auto& w : x.windows())
        if (w.parent == x.root() && w.viewable && w.width >= 200 && w.height >= 200)
            out.insert(w.id);
    return out;
}

// Moves the real pointer and presses the first button. It blocks until xdotool has ended and
// returns true when that exits with 0.
bool click(const QPoint& at)
{
    return QProcess::execute(QStringLiteral("xdotool"),
               { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                   QStringLiteral("1") })
        == 0;
}

void measureDrawer(XView& x, const QString& appPath, int reps)
{
    // Only this measurement needs xdotool, so its absence skips the drawer and leaves the others
    // to run.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::printf("drawer: xdotool is not installed; skipped\n");
        return;
    }
    // What follows a shown window (rows placed a few at a time, the list's
    // counts) belongs to the open: its CPU is counted this long after.
    constexpr int tailMs = 1500;
    std::printf("drawer: tray click to drawer mapped, and CPU from the click to %d ms after "
                "(median of %d, after one warm-up)\n",
        tailMs, reps);
    // The order matters: the ratios at the end compare position 1 with 0 and position 3 with 2.
    const QList<std::pair<QString, Store>> days { { QStringLiteral("1 block today"), Store::dayOf1 },
        { QStringLiteral("200 blocks today"), Store::dayOf200 },
        { QStringLiteral("1,000 tasks, 96 today"), Store::history1kDay96 },
        { QStringLiteral("50,000 tasks, 96 today"), Store::history50kDay96 } };
    QList<double> medians;
    QList<double> cpus;
    QList<double> firsts;
    QList<double> firstCpus;
    for (const auto& [label, kind] : days) {
        Running app({ label, appPath, {}, std::make_shared<Home>(makeStore(kind, 0)) });
        std::optional<XView::Window> icon;
        if (startToIcon(x, app, &icon) < 0) {
            std::printf("  %s: no tray icon\n", qPrintable(label));
            // Zeros hold this store's place, so the figures of the stores after it keep their
            // positions.
            medians << 0;
            cpus << 0;
            firsts << 0;
            firstCpus << 0;
            continue;
        }
        // Past the launch's own tails (the store's load, the first counts).
        QThread::sleep(kind == Store::history50kDay96 ? 6 : 3);
        // Looked up once for all the clicks on this app, which counts on the icon staying where it
        // is.
        const QPoint at = x.centre(*icon);
        QList<double> times;
        QList<double> cpu;
        // One round more than asked for: round 0 is the warm-up, so 7 repetitions open the drawer
        // 8 times.
        for (int r = 0; r <= reps; ++r) {
            // Serves twice: a window not in it means that the drawer has opened, and a return to
            // exactly this set means that it has closed.
            const QSet<xcb_window_t> before = mappedTopLevels(x);
            // Taken before the click so the app's handling of it is included. xdotool is a process
            // of its own, and its CPU is not in the count.
            const QHash<QString, qint64> cpuBefore = app.cpuNs();
            // Timed from before the click: xdotool returns after the app may
            // already have mapped the drawer.
            QElapsedTimer t;
            t.start();
            click(at);
            const bool shown = waitFor(
                [&] {
                    const QSet<xcb_window_t> now = mappedTopLevels(x);
                    return !(now - before).isEmpty();
                },
                10000);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (!shown) {
                std::printf("  %s: the drawer did not open\n", qPrintable(label));
                break;
            }
            // Comes after ms is taken, so the tail adds to the CPU figure but not to the opening
            // time.
            QThread::msleep(tailMs);
            const double cpuMs = double(app.cpuNsSince(cpuBefore)) / 1e6;
            if (r > 0) {
                times << ms;
                cpu << cpuMs;
            } else {
                // The first open is kept apart from the medians and reported in its own table
                // below.
                firsts << ms;
                firstCpus << cpuMs;
            }
            // Closed again by the icon.
            click(at);
            // The next round must begin with the drawer closed, or its window would be in the
            // earlier set and the opening would go unseen.
            waitFor([&] { return mappedTopLevels(x) == before; }, 5000);
            QThread::msleep(600);
        }
        std::printf("  %-44s %10.3f ms  CPU %10.3f ms\n", qPrintable(label), median(times), median(cpu));
        medians << median(times);
        cpus << median(cpu);
    }
    // value gives 0 for a position that was never filled, where indexing would be out of range.
    ratio("200 blocks / 1 block", medians.value(1), medians.value(0), 2.0);
    ratio("200 blocks / 1 block, CPU", cpus.value(1), cpus.value(0), 2.0);
    ratio("50,000 tasks / 1,000 tasks", medians.value(3), medians.value(2), 1.2);
    ratio("50,000 tasks / 1,000 tasks, CPU", cpus.value(3), cpus.value(2), 1.2);
    std::printf("drawer: first open after start\n");
    for (qsizetype i = 0; i < firsts.size(); ++i)
        std::printf("  %-44s %10.3f ms  CPU %10.3f ms\n", qPrintable(days[i].first), firsts[i], firstCpus.value(i));
    // These compare single opens, one for each store, not medians, so they vary more from run to
    // run.
    ratio("200 blocks / 1 block (first open)", firsts.value(1), firsts.value(0), 2.0);
    ratio("200 blocks / 1 block, CPU (first open)", firstCpus.value(1), firstCpus.value(0), 2.0);
    ratio("50,000 / 1,000 tasks (first open)", firsts.value(3), firsts.value(2), 1.2);
    ratio("50,000 / 1,000 tasks, CPU (first open)", firstCpus.value(3), firstCpus.value(2), 1.2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Flushes at each line, so progress shows at once even when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("reps"), QStringLiteral("Repetitions of each start."), QStringLiteral("n"),
        QStringLiteral("7") });
    parser.addOption({ QStringLiteral("settle"), QStringLiteral("Seconds from the tray icons to the quiet window."),
        QStringLiteral("s"), QStringLiteral("130") });
    parser.addOption({ QStringLiteral("window"), QStringLiteral("Seconds of the quiet CPU window."),
        QStringLiteral("s"), QStringLiteral("30") });
    parser.addOption(
        { QStringLiteral("only"), QStringLiteral("One of start, rss, tick, drawer."), QStringLiteral("what") });
    parser.process(app);
    // Text that is not a number reads as 0 and is raised to the minimum: 1 repetition here, 0 s to
    // settle and a window of 5 s below.
    const int reps = std::max(1, parser.value(QStringLiteral("reps")).toInt());
    const int settle = std::max(0, parser.value(QStringLiteral("settle")).toInt());
    const int window = std::max(5, parser.value(QStringLiteral("window")).toInt());
    const QString only = parser.value(QStringLiteral("only"));
    // Without --only everything is wanted. A name that matches none of the four measures nothing.
    const auto wanted = [&](const char* what) { return only.isEmpty() || only == QLatin1String(what); };

    // Checked before anything is started. A return of 2 means that the bench could not run.
    for (const char* tool : { "Xvfb", "trayer" })
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is not installed (scripts/install-deps.sh --test)\n", tool);
            return 2;
        }
    // Declared before the tray, the view and the programs' homes, so it is destroyed after them
    // and the display outlasts its users.
    XvfbServer xvfb("1280x800x24");
    if (!xvfb.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 2;
    }
    QProcess trayer;
    trayer.setStandardOutputFile(QProcess::nullDevice());
    trayer.setStandardErrorFile(QProcess::nullDevice());
    // Puts the tray in the bottom right corner, with the height that mappedTopLevels' size limit
    // has to stay above.
    trayer.start(QStringLiteral("trayer"),
        { QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"), QStringLiteral("right"),
            QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
            QString::number(kTrayHeight), QStringLiteral("--tint"), QStringLiteral("0x303030"),
            QStringLiteral("--transparent"), QStringLiteral("true"), QStringLiteral("--alpha"), QStringLiteral("0") });
    XView x;
    // ok() comes first, because trayOwned needs a working connection.
    if (!x.ok() || !waitFor([&] { return x.trayOwned(); }, 10000)) {
        std::fprintf(stderr, "no tray on the private display\n");
        return 2;
    }

    Programs programs;
    const QString dir = QCoreApplication::applicationDirPath();
    programs.app = QStringLiteral(QUORENT_BINARY);
    // The bare app is looked for beside this program, so the two have to be built into the same
    // folder.
    programs.bare = dir + QStringLiteral("/bench_bare_tray");
    // Made here, not in Programs, since it takes its size from historyCount.
    programs.history = std::make_shared<Home>(makeStore(Store::history, programs.historyCount));

    if (wanted("start"))
        measureStart(x, programs, reps);
    // Both figures come from the same five running programs, so asking for both costs only one
    // settling time.
    if (wanted("tick") || wanted("rss"))
        measureQuiet(x, programs, settle, window, wanted("tick"), wanted("rss"));
    if (wanted("drawer"))
        measureDrawer(x, programs.app, reps);

    // Ended while the display is still there, since the server goes only when main returns.
    trayer.terminate();
    trayer.waitForFinished(5000);
    // Goals are printed, not enforced: a ratio over its goal still ends with 0.
    return 0;
}
