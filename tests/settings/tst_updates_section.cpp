// The updates section of the settings: what each state of the update checker
// looks like, what its buttons start, and the section over a real checker
// talking to a fake update service. Pictures of each state go to artifacts/.

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/UpdatesSection.h"
#include "settings/UpdatesSectionParts.h"
#include "settings/UpdatesSettingsPanel.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "updates/FakeHttpServer.h"
#include "updates/SigningKey.h"
#include "updates/UpdateChecker.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// Checks the updates section in two ways. The first cases fill in an UpdateStatus by hand, show it
// through Shown and compare the header, the rows and the action each button starts. The later ones
// put the settings panel over a real UpdateChecker, which talks to a local fake server, and follow
// it from the click to the saved installer or to the error. initTestCase has to run before these,
// because it moves the home folder that downloads are saved under. The status type is registered
// so that the data tables can carry it.
Q_DECLARE_METATYPE(UpdateStatus)

namespace {

const AppTheme kTheme = AppTheme::named(QStringLiteral("Light"));
// Stands for a finished download. The file need not exist, because the cases that use this address
// record the call to open it and open nothing.
const QUrl kInstaller = QUrl::fromLocalFile(QStringLiteral("/home/u/Downloads/Quorent-1.4.2.AppImage"));

// A complete release with made-up contents. The checksum has the length of a SHA-256 in hex but
// belongs to no file, which is enough for cases that show a release without downloading it.
UpdateInfo release(const QString& notes = QStringLiteral("Faster drawer.\nFewer clicks."))
{
    UpdateInfo info;
    info.version = QStringLiteral("1.4.2");
    info.minimumOSVersion = QStringLiteral("2.31");
    info.downloadUrl = QUrl(QStringLiteral("https://downloads.quorent.test/Quorent.AppImage"));
    info.sha256Checksum = QString(64, QLatin1Char('a'));
    info.releaseNotes = notes;
    info.publishedAt = QDateTime(QDate(2026, 2, 20), QTime(10, 30), Qt::UTC);
    return info;
}

// Sets both the flag and the release, as the two are separate fields; buttonsCallTheirActions
// covers a release without the flag. The tables start from this value and change single fields, so
// a row differs from a plain offer just by what it sets.
UpdateStatus offered(const QString& notes = QStringLiteral("Faster drawer.\nFewer clicks."))
{
    UpdateStatus s;
    s.updateAvailable = true;
    s.latestUpdate = release(notes);
    return s;
}

// Looks through the whole tree and warns before returning null, so that a wrong object name can be
// read in the test output ahead of whatever the caller does with the result.
template <typename T> T* child(const QWidget& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// Reads the palette role that a QLabel paints its text with, so it gives the colour set on this
// label and not the theme's default.
QColor textColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// The rows shown, by name, top to bottom.
QStringList visibleRows(const UpdatesSection& section)
{
    // Each entry pairs the row's vertical position with its name. Sorting the pairs orders them by
    // position, so the result tells where the rows really are and not the order of the list below.
    // The positions are relative to each row's parent, so comparing them relies on the rows
    // sharing one.
    QList<QPair<int, QString>> rows;
    for (const char* name : { "UpdatesProgressRow", "UpdatesCheckError", "UpdatesDownloadError", "UpdatesInstallerRow",
             "UpdatesNotesRow" }) {
        const QWidget* row = child<QWidget>(section, name);
        // Hidden rows are left out here, before sorting, because the layout does not keep their
        // position up to date.
        if (row && row->isVisibleTo(&section))
            rows.append({ row->y(), QString::fromLatin1(name) });
    }
    std::sort(rows.begin(), rows.end());
    QStringList names;
    for (const auto& row : rows)
        names.append(row.second);
    return names;
}

// Creates the folder first, since saving does not create it. Whether the picture was written is
// not checked, so a case does not fail over it.
void saveShot(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral("artifacts"));
    widget.grab().save(QStringLiteral("artifacts/updates-%1.png").arg(name));
}

// Shows a section on a window of the theme's background, at the settings' width.
struct Shown {
    QWidget window;
    // Belongs to the window through Qt's parent link and goes with it.
    UpdatesSection* section;

    // The actions may be left empty by cases that press no button. The window must be shown and
    // its events handled before the constructor returns, because the cases ask for isVisible() and
    // for label heights, which are settled by then.
    Shown(const UpdateStatus& status, UpdatesSection::Actions actions = {})
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kTheme.background);
        window.setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 16, 0, 16);
        section = new UpdatesSection(status, std::move(actions), kTheme, &window);
        layout->addWidget(section);
        layout->addStretch();
        window.resize(460, 420);
        window.show();
        // Wrapped labels settle their height once the layout request is handled.
        QCoreApplication::processEvents();
    }
};

} // namespace

class UpdatesSectionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // The end-to-end case saves into the Downloads folder of a home of our own.
        qputenv("HOME", m_home.path().toUtf8());
        // Makes sure Qt really took over the new home. If the machine's own configuration points
        // the Downloads folder elsewhere, this comparison fails, and Qt Test then runs none of the
        // other cases, so nothing is saved into a real Downloads folder.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
            m_home.filePath(QStringLiteral("Downloads")));
    }

    // --- The header, state by state ---

    void headerFollowsTheState_data()
    {
        using Tint = UpdatesHeaderLook::Tint;
        // The tints travel as int because the Tint type is not registered for use in a column; the
        // test casts them back.
        QTest::addColumn<UpdateStatus>("status");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<int>("statusTint");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("iconTint");
        // Empty: the spinner stands in for the button.
        QTest::addColumn<QString>("button");

        UpdateStatus checking;
        checking.isChecking = true;
        // A check that runs while a release is already known. The line says "Checking…", but line
        // and icon keep the green of the offer.
        UpdateStatus checkingWithOffer = offered();
        checkingWithOffer.isChecking = true;
        UpdateStatus downloading = offered();
        downloading.isDownloading = true;
        downloading.downloadProgress = 0.427;
        // The address of the file is what turns the offer into "Ready to install"; the full
        // progress alone would not name a file to open.
        UpdateStatus downloaded = offered();
        downloaded.downloadProgress = 1.0;
        downloaded.downloadedFileURL = kInstaller;
        UpdateStatus failedCheck;
        failedCheck.checkError = QStringLiteral("Server returned 503");
        // The earlier offer still stands although the new check failed, so the header goes on
        // offering it and leaves the error to the row below.
        UpdateStatus failedCheckWithOffer = offered();
        failedCheckWithOffer.checkError = QStringLiteral("Server returned 503");
        // The progress stays at 0.3 from the broken attempt. It must not make the header look like
        // a running download, since the downloading flag is off.
        UpdateStatus failedDownload = offered();
        failedDownload.downloadError = QStringLiteral("Download failed: Connection refused");
        failedDownload.downloadProgress = 0.3;

        const QString arrow = QStringLiteral("arrow.down.circle.fill");
        const QString check = QStringLiteral("checkmark.circle.fill");
        const int accent = int(Tint::accent);
        const int green = int(Tint::green);
        const int secondary = int(Tint::secondary);
        QTest::newRow("nothing-on-offer") << UpdateStatus() << "Up to date" << secondary << arrow << accent << "Check";
        QTest::newRow("checking") << checking << "Checking…" << secondary << arrow << accent << "";
        QTest::newRow("offer") << offered() << "Version 1.4.2 available" << green << arrow << green << "Install Now";
        QTest::newRow("checking-with-offer") << checkingWithOffer << "Checking…" << green << arrow << green << "";
        // The one state here where the line is in the accent colour while the icon is green, so
        // the two tints need columns of their own.
        QTest::newRow("downloading") << downloading << "Downloading…" << accent << arrow << green << "";
        QTest::newRow("downloaded") << downloaded << "Ready to install" << green << check << green << "Open";
        // A failed check found nothing out: not "Up to date", and Check tries again.
        QTest::newRow("failed-check") << failedCheck << "Check failed" << int(Tint::orange) << arrow << accent
                                      << "Check";
        QTest::newRow("failed-check-with-offer")
            << failedCheckWithOffer << "Version 1.4.2 available" << green << arrow << green << "Install Now";
        QTest::newRow("failed-download") << failedDownload << "Version 1.4.2 available" << green << arrow << green
                                         << "Install Now";
        // No service set up: nothing was checked, so nothing reads as up to date.
        UpdateStatus notSetUp;
        notSetUp.isSetUp = false;
        QTest::newRow("not-set-up") << notSetUp << "Not set up" << secondary << arrow << accent << "Check";
    }
    void headerFollowsTheState()
    {
        QFETCH(UpdateStatus, status);
        QFETCH(QString, statusText);
        QFETCH(int, statusTint);
        QFETCH(QString, icon);
        QFETCH(int, iconTint);
        QFETCH(QString, button);

        // Turns a tint into the colour the section should use. The secondary case leaves the
        // switch and shares the return at the end, which also gives a value for a number outside
        // the enum.
        const auto colorOf = [](int tint) {
            switch (UpdatesHeaderLook::Tint(tint)) {
            case UpdatesHeaderLook::Tint::accent:
                return kTheme.accent;
            case UpdatesHeaderLook::Tint::green:
                return systemcolor::green();
            case UpdatesHeaderLook::Tint::orange:
                return systemcolor::orange();
            case UpdatesHeaderLook::Tint::secondary:
                break;
            }
            return kTheme.secondary;
        };
        Shown shown(status);
        const UpdatesSection& section = *shown.section;
        QCOMPARE(child<QLabel>(section, "UpdatesTitle")->text(), QStringLiteral("Updates"));
        const QLabel* line = child<QLabel>(section, "UpdatesStatus");
        QCOMPARE(line->text(), statusText);
        QCOMPARE(textColor(line), colorOf(statusTint));
        const auto* badge = child<UpdatesIconBadge>(section, "UpdatesIcon");
        QCOMPARE(badge->symbol(), icon);
        QCOMPARE(badge->color(), colorOf(iconTint));
        // A matching name is not enough: the symbol must also be known to Symbols.
        QVERIFY2(Symbols::has(icon), qPrintable(icon));

        const auto* action = child<UpdatesCapsuleButton>(section, "UpdatesActionButton");
        const auto* spinner = child<UpdatesSpinner>(section, "UpdatesSpinner");
        // Button and spinner exclude each other. Both are checked in either branch, so a state
        // that shows the two together, or neither, fails.
        if (button.isEmpty()) {
            QVERIFY(!action->isVisible());
            QVERIFY(spinner->isVisible());
            QVERIFY(spinner->isTurning());
            QCOMPARE(spinner->width(), 60);
        } else {
            QVERIFY(action->isVisible());
            QVERIFY(!spinner->isVisible());
            // Hiding the spinner is not enough; it has to stop turning as well, or its animation
            // would go on unseen.
            QVERIFY(!spinner->isTurning());
            QCOMPARE(action->text(), button);
            // The button wears the icon's colour.
            QCOMPARE(action->fill(), colorOf(iconTint));
            // The label fits its capsule.
            QVERIFY(action->width() >= QFontMetrics(action->font()).horizontalAdvance(button));
        }
        saveShot(shown.window, QString::fromLatin1(QTest::currentDataTag()));
    }

    // --- The rows under the header ---

    void rowsFollowTheState_data()
    {
        QTest::addColumn<UpdateStatus>("status");
        QTest::addColumn<QStringList>("rows");

        // A new download while the installer of an earlier one is still recorded. The progress row
        // wins, so the user is not offered the old file in the meantime.
        UpdateStatus downloadingAgain = offered();
        downloadingAgain.isDownloading = true;
        downloadingAgain.downloadedFileURL = kInstaller;
        // Empty notes take the notes row away, which leaves the installer row alone.
        UpdateStatus downloaded = offered(QString());
        downloaded.downloadedFileURL = kInstaller;
        // Both errors without any release, so nothing but the error rows can appear and their
        // order is plain to see.
        UpdateStatus bothErrors;
        bothErrors.checkError = QStringLiteral("Server returned 500");
        bothErrors.downloadError = QStringLiteral("Checksum mismatch — the download may be corrupt. Please try again.");

        QTest::newRow("nothing on offer") << UpdateStatus() << QStringList();
        QTest::newRow("offer with notes") << offered() << QStringList { "UpdatesNotesRow" };
        QTest::newRow("offer without notes") << offered(QString()) << QStringList();
        QTest::newRow("download hides an earlier installer")
            << downloadingAgain << QStringList { "UpdatesProgressRow", "UpdatesNotesRow" };
        QTest::newRow("downloaded") << downloaded << QStringList { "UpdatesInstallerRow" };
        QTest::newRow("check error above download error")
            << bothErrors << QStringList { "UpdatesCheckError", "UpdatesDownloadError" };
        UpdateStatus notSetUp;
        notSetUp.isSetUp = false;
        // The check error is empty in this status, yet its row shows: the section uses it for its
        // own message.
        QTest::newRow("not set up") << notSetUp << QStringList { "UpdatesCheckError" };
    }
    void rowsFollowTheState()
    {
        QFETCH(UpdateStatus, status);
        QFETCH(QStringList, rows);
        Shown shown(status);
        // Compares the order as well as the names, because visibleRows() lists them from top to
        // bottom.
        QCOMPARE(visibleRows(*shown.section), rows);
    }

    // The message comes from the section itself, as the status carries no error text, just the
    // flag.
    void saysWhenUpdatesAreNotSetUp()
    {
        UpdateStatus status;
        status.isSetUp = false;
        Shown shown(status);
        QCOMPARE(child<QLabel>(*shown.section, "UpdatesCheckErrorText")->text(),
            QStringLiteral("Updates are not set up: no update service is configured."));
    }

    void errorsAndNotesAreShownAsSent()
    {
        // The texts contain tags on purpose. A QLabel left to guess the format would take them for
        // rich text, hide the tags and show a link. text() returns the raw string either way, so
        // it is the check of textFormat() that proves they are shown as sent.
        UpdateStatus status = offered(QStringLiteral("<b>Bold?</b> & <i>more</i>\nSecond line"));
        status.checkError = QStringLiteral("<font color=red>Server returned 502</font>");
        status.downloadError = QStringLiteral("Download failed: <a href='x'>link</a>");
        Shown shown(status);
        const UpdatesSection& section = *shown.section;
        const QLabel* checkError = child<QLabel>(section, "UpdatesCheckErrorText");
        const QLabel* downloadError = child<QLabel>(section, "UpdatesDownloadErrorText");
        const QLabel* notes = child<QLabel>(section, "UpdatesNotesText");
        for (const QLabel* label : { checkError, downloadError, notes })
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(checkError->text(), status.checkError);
        QCOMPARE(textColor(checkError), systemcolor::orange());
        QCOMPARE(downloadError->text(), status.downloadError);
        QCOMPARE(textColor(downloadError), systemcolor::red());
        QCOMPARE(notes->text(), status.latestUpdate->releaseNotes);
        QCOMPARE(child<QLabel>(section, "UpdatesNotesTitle")->text(), QStringLiteral("What's new in 1.4.2"));
        // Every line of the notes shows; nothing is cut off.
        QVERIFY(checkError->wordWrap() && notes->wordWrap());
        // The notes hold one line break, so they need at least two lines. With a line spacing of
        // 15 pixels, for example, the label must be 30 or higher; a lower one would cut off the
        // second line.
        QVERIFY2(
            notes->height() >= 2 * notes->fontMetrics().lineSpacing(), qPrintable(QString::number(notes->height())));
        saveShot(shown.window, QStringLiteral("errors-and-notes"));
    }

    void progressShowsWholePercentRoundedDown_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("percent");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("0.427") << 0.427 << 42;
        // Rounding down keeps 100% for a finished download: 0.999 reads 99% and not 100%.
        QTest::newRow("0.999") << 0.999 << 99;
        // 0.29 × 100 is 28.999… in binary; it still reads 29.
        QTest::newRow("0.29") << 0.29 << 29;
        QTest::newRow("0.57") << 0.57 << 57;
        QTest::newRow("1") << 1.0 << 100;
    }
    // Text and bar are fed from the same progress but checked separately, because the text drops
    // the fraction of a percent and the bar must keep it.
    void progressShowsWholePercentRoundedDown()
    {
        QFETCH(double, progress);
        QFETCH(int, percent);
        UpdateStatus status = offered();
        status.isDownloading = true;
        status.downloadProgress = progress;
        Shown shown(status);
        QCOMPARE(child<QLabel>(*shown.section, "UpdatesProgressText")->text(),
            QStringLiteral("Downloading… %1%").arg(percent));
        const QProgressBar* bar = child<QProgressBar>(*shown.section, "UpdatesProgressBar");
        // The cast avoids an integer division, which would give 0 for anything below the maximum.
        // The bar needs steps finer than one percent: 0.427 fits a scale of 1000 as 427, but on a
        // scale of 100 it would become 0.42 and fail.
        QCOMPARE(double(bar->value()) / bar->maximum(), progress);
    }

    // --- What the buttons start ---

    void buttonsCallTheirActions_data()
    {
        QTest::addColumn<UpdateStatus>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");

        UpdateStatus downloaded = offered();
        downloaded.downloadedFileURL = kInstaller;
        // A release held without the flag still downloads: the action follows the release.
        UpdateStatus heldRelease;
        heldRelease.latestUpdate = release();
        QTest::newRow("Check") << UpdateStatus() << "UpdatesActionButton"
                               << "check";
        QTest::newRow("Install Now") << offered() << "UpdatesActionButton"
                                     << "download 1.4.2";
        QTest::newRow("release without the flag") << heldRelease << "UpdatesActionButton"
                                                  << "download 1.4.2";
        QTest::newRow("Open") << downloaded << "UpdatesActionButton"
                              << "open " + kInstaller.toString();
        // A second button with the same effect as "Open" in the header, this one in the installer
        // row.
        QTest::newRow("Open Installer") << downloaded << "UpdatesOpenInstallerButton"
                                        << "open " + kInstaller.toString();
    }
    void buttonsCallTheirActions()
    {
        QFETCH(UpdateStatus, status);
        QFETCH(QString, button);
        QFETCH(QString, call);
        // Declared before the section, since the lambdas hold a reference to it and must not
        // outlive it.
        QStringList calls;
        UpdatesSection::Actions actions;
        actions.check = [&] { calls << QStringLiteral("check"); };
        actions.download = [&](const UpdateInfo& info) {
            // On a mismatch QCOMPARE leaves just this lambda and not the test function. The call
            // is then not recorded, so the comparison at the end fails too. The release is looked
            // up when the lambda runs, so rows without one are not affected.
            QCOMPARE(info, *status.latestUpdate);
            calls << QStringLiteral("download ") + info.version;
        };
        actions.open = [&](const QUrl& file) { calls << QStringLiteral("open ") + file.toString(); };
        Shown shown(status, actions);
        auto* target = child<QAbstractButton>(*shown.section, qPrintable(button));
        // A real mouse click has to reach a button the user could see, so this is checked before
        // clicking. It also catches a row that names a button its state hides.
        QVERIFY(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
        // Comparing the whole list shows that the click started this action once and no other.
        QCOMPARE(calls, QStringList { call });
    }

    // --- Over a real checker and a fake update service ---

    void followsTheCheckerFromCheckToInstaller()
    {
        // Goes the whole way: check, offer, download, installer. Just the server is fake; the
        // checker, the settings and the panel are the real ones.
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        ManualClock clock;
        FakeHttpServer server;
        QVERIFY(server.isListening());
        SigningKey key;
        // 200 KiB of one letter, 204800 bytes.
        const QByteArray installer(200 * 1024, 'q');
        server.route(
            QStringLiteral("/files/Quorent.AppImage"), { 200, installer, "application/octet-stream", true, 8, 2 });
        const QString url = server.url(QStringLiteral("/files/Quorent.AppImage")).toString();
        // The real hash of the bytes served, in hex. The checker compares the download with it, so
        // it has to be computed from the same array.
        const QString digest
            = QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex());
        // The signature is made over the text that signedText() builds from this record. The JSON
        // below repeats its values, and they have to stay equal: a value changed in one place
        // alone would no longer match the signature.
        UpdateChecker::ReleaseRecord record;
        record.version = QStringLiteral("1.4.2");
        record.minimumOSVersion = QStringLiteral("2.0");
        record.downloadUrl = url;
        record.sha256Checksum = digest;
        record.releaseNotes = QStringLiteral("Faster drawer.");
        record.publishedAt = QStringLiteral("2026-02-20T10:30:00Z");
        const QJsonObject latest {
            { QStringLiteral("version"), record.version },
            { QStringLiteral("minimumOSVersion"), record.minimumOSVersion },
            { QStringLiteral("downloadUrl"), url },
            { QStringLiteral("sha256Checksum"), digest },
            { QStringLiteral("releaseNotes"), record.releaseNotes },
            { QStringLiteral("critical"), false },
            { QStringLiteral("signature"), key.sign(UpdateChecker::signedText(record)) },
            { QStringLiteral("publishedAt"), record.publishedAt },
        };
        server.route(QStringLiteral("/api/updates/latest"),
            { 200,
                QJsonDocument(QJsonObject { { QStringLiteral("success"), true },
                                  { QStringLiteral("updateAvailable"), true }, { QStringLiteral("latest"), latest } })
                    .toJson() });
        // The address and the public key are stored before the checker is built, so it finds them
        // from the start. The key belongs to the same SigningKey that signed the release,
        // otherwise the signature would not verify.
        defaults.set(settings::updateCheckerApiBase.key(), server.base());
        defaults.set(settings::updateCheckerPublicKey.key(), key.publicKeyBase64());
        UpdateChecker checker(defaults, clock);
        // The installed 1.2.0 is older than the 1.4.2 on offer, and the system version 2.36 set
        // next is above the required 2.0, so neither stands in the way of the offer.
        checker.setApplicationVersion(QStringLiteral("1.2.0"));
        checker.setSystemVersion(QVersionNumber(2, 36));

        QList<QUrl> opened;
        UpdatesSettingsPanel panel(checker, kTheme, nullptr);
        // The section belongs to the panel, so this reference holds as long as the panel does.
        UpdatesSection& section = *panel.updatesSection();
        // Records the files in place of handing them to the desktop, so the test starts no
        // program.
        section.setOpener([&](const QUrl& file) { opened << file; });
        panel.resize(460, 520);
        panel.show();
        const QLabel* line = child<QLabel>(section, "UpdatesStatus");
        auto* action = child<QAbstractButton>(section, "UpdatesActionButton");
        QCOMPARE(line->text(), QStringLiteral("Up to date"));

        QTest::mouseClick(action, Qt::LeftButton);
        // Read directly after the click, with no wait: the panel has to show the check before any
        // reply can arrive.
        QCOMPARE(line->text(), QStringLiteral("Checking…"));
        QVERIFY(child<QWidget>(section, "UpdatesSpinner")->isVisible());
        // From here the event loop has to run, because the reply comes over a local connection.
        QTRY_COMPARE(line->text(), QStringLiteral("Version 1.4.2 available"));
        QTRY_VERIFY(action->isVisible());
        QCOMPARE(action->text(), QStringLiteral("Install Now"));
        QCOMPARE(child<QLabel>(section, "UpdatesNotesText")->text(), QStringLiteral("Faster drawer."));
        // One request after one click shows that building or opening the panel did not send a
        // check of its own.
        QCOMPARE(server.requestCount(QStringLiteral("/api/updates/latest")), 1);

        QTest::mouseClick(action, Qt::LeftButton);
        // The download has to be under way when the click returns; otherwise the wait on the next
        // line would end at once without having waited for anything.
        QVERIFY(checker.isDownloading());
        // Allows 20 seconds instead of the default 5, so that a slow machine does not fail the
        // case.
        QTRY_VERIFY_WITH_TIMEOUT(!checker.isDownloading(), 20000);
        QVERIFY2(checker.downloadError().isEmpty(), qPrintable(checker.downloadError()));
        QCOMPARE(line->text(), QStringLiteral("Ready to install"));
        QCOMPARE(action->text(), QStringLiteral("Open"));
        // The progress row has gone again, and the installer row has taken the place above the
        // notes.
        QCOMPARE(visibleRows(section), (QStringList { "UpdatesInstallerRow", "UpdatesNotesRow" }));
        saveShot(panel, QStringLiteral("settings-panel-downloaded"));

        // The button in the header and the one in the installer row must open the same file, which
        // is why the list at the end holds it twice.
        QTest::mouseClick(action, Qt::LeftButton);
        QTest::mouseClick(child<QAbstractButton>(section, "UpdatesOpenInstallerButton"), Qt::LeftButton);
        // The file is named after the version and not after the last part of the address:
        // Quorent.AppImage is served, and Quorent-1.4.2.AppImage is saved. The folder is the one
        // initTestCase set up.
        const QUrl saved = QUrl::fromLocalFile(m_home.filePath(QStringLiteral("Downloads/Quorent-1.4.2.AppImage")));
        QCOMPARE(checker.downloadedFileURL(), saved);
        QCOMPARE(opened, (QList<QUrl> { saved, saved }));
    }

    void failedCheckShowsTheFailure()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        ManualClock clock;
        FakeHttpServer server;
        QVERIFY(server.isListening());
        // The server has to be listening first, so that its address names a real port. It is
        // stored before the server closes, which leaves the checker with an address that refuses
        // connections.
        defaults.set(settings::updateCheckerApiBase.key(), server.base());
        server.close(); // nothing answers there any more
        UpdateChecker checker(defaults, clock);
        checker.setApplicationVersion(QStringLiteral("1.2.0"));

        UpdatesSettingsPanel panel(checker, kTheme, nullptr);
        UpdatesSection& section = *panel.updatesSection();
        panel.resize(460, 520);
        panel.show();
        const QLabel* line = child<QLabel>(section, "UpdatesStatus");
        QTest::mouseClick(child<QAbstractButton>(section, "UpdatesActionButton"), Qt::LeftButton);
        // Waits for the check to end and not for a text, so that the comparisons below report what
        // the panel shows in the end.
        QTRY_VERIFY_WITH_TIMEOUT(!checker.isChecking(), 20000);
        // Not "Up to date" over the reason it could not tell.
        QCOMPARE(line->text(), QStringLiteral("Check failed"));
        QCOMPARE(textColor(line), systemcolor::orange());
        // The message names the host and says what happened in plain words, without the raw
        // network error.
        QCOMPARE(child<QLabel>(section, "UpdatesCheckErrorText")->text(),
            QStringLiteral("The server 127.0.0.1 refused the connection."));
        QCOMPARE(child<QAbstractButton>(section, "UpdatesActionButton")->text(), QStringLiteral("Check"));
        saveShot(panel, QStringLiteral("settings-panel-check-failed"));
    }

    // The close button reports through the callback given to the constructor. The other cases pass
    // nullptr there because they do not press it.
    void settingsPanelCloses()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        ManualClock clock;
        UpdateChecker checker(defaults, clock);
        int closed = 0;
        UpdatesSettingsPanel panel(checker, kTheme, [&] { ++closed; });
        panel.show();
        QTest::mouseClick(child<QToolButton>(panel, "SettingsCloseButton"), Qt::LeftButton);
        QCOMPARE(closed, 1);
    }
};

// Makes the main() of this test, with an application object for the widgets. The generated include
// after it has to stay, because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(UpdatesSectionTest)
#include "tst_updates_section.moc"
