#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Defaults;
class QCoreApplication;
class QTranslator;

// The interface languages a user can pin, in the order a picker shows them.
enum class AppLanguage {
    system,
    english,
    french,
    german,
    spanish,
    italian,
    portugueseBR,
    dutch,
    japanese,
    korean,
    simplifiedChinese,
};

namespace applanguage {

QList<AppLanguage> allCases();
// The language code ("pt-BR"), or "system".
QString rawValue(AppLanguage language);
// Exactly the eleven raw values, case-sensitive.
std::optional<AppLanguage> fromRawValue(const QString& raw);
// Each language in its own name; only "System" is translated.
QString displayName(AppLanguage language);

// The interface language as a language tag, for what services are asked to
// answer in: the code pinned in "AppleLanguages" ("pt-BR"), else the system
// locale's ("de-DE").
QString interfaceLanguageTag(const Defaults& defaults);

// Installs the app's catalogue for the language the user pinned in
// "AppleLanguages", or for the system's languages when none is pinned.
// Call once after the application object exists and before any window.
// `directory` holds quorent_<code>.qm files (a "-" in the code becomes "_");
// empty, the catalogues built into the program are used, or where they are
// missing, those installed with it.
// Returns the installed translator (owned by the application), or nullptr.
QTranslator* installTranslator(QCoreApplication& app, const Defaults& defaults, const QString& directory = QString());

} // namespace applanguage

// Holds the chosen interface language. The choice is written where the next
// launch reads it ("AppleLanguages"); it shows after a relaunch.
class AppLanguageManager : public QObject {
    Q_OBJECT
public:
    // The platform's per-application language list: one code while a
    // language is pinned, absent while the desktop's language is followed.
    static constexpr auto platformLanguagesKey = "AppleLanguages";

    // Records a usage event: a name and text properties.
    using UsageRecorder = std::function<void(const QString& name, const QMap<QString, QString>& properties)>;
    // Saves the app's stores; false (with a reason) when that failed.
    using SaveHook = std::function<bool(QString* error)>;
    // Starts a program without a shell; false (with a reason) when it did not start.
    using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments, QString* error)>;

    explicit AppLanguageManager(Defaults& defaults, QObject* parent = nullptr);

    static AppLanguageManager& shared();

    AppLanguage selection() const { return m_selection; }
    // A different language is stored, marks the relaunch as needed and is
    // recorded as a usage event; the same one changes nothing.
    void setSelection(AppLanguage language);
    bool needsRelaunch() const { return m_needsRelaunch; }
    // Why the last relaunch did not happen; empty when none failed.
    QString relaunchError() const { return m_relaunchError; }

    // Given to the new instance a relaunch starts: it waits for this one to
    // quit and release the app's lock instead of handing over to it.
    static constexpr auto relaunchArgument = "--relaunched";

    // Saves everything, starts a new instance of the app, then quits this one.
    // If saving or starting fails, this instance keeps running.
    void relaunch();

    void setUsageRecorder(UsageRecorder recorder) { m_recordUsage = std::move(recorder); }
    void setSaveHook(SaveHook hook) { m_save = std::move(hook); }
    // Seams for tests; the defaults start this executable and quit the app.
    void setProcessStarter(ProcessStarter starter) { m_startProcess = std::move(starter); }
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    void setApplicationPath(const QString& path) { m_applicationPath = path; }

signals:
    void selectionChanged(AppLanguage language);
    void needsRelaunchChanged(bool needsRelaunch);
    void relaunchErrorChanged(const QString& error);

private:
    void apply(AppLanguage language);
    void failRelaunch(const QString& reason);

    Defaults& m_defaults;
    AppLanguage m_selection = AppLanguage::system;
    bool m_needsRelaunch = false;
    QString m_relaunchError;
    QString m_applicationPath;
    UsageRecorder m_recordUsage;
    SaveHook m_save;
    ProcessStarter m_startProcess;
    std::function<void()> m_quit;
};
