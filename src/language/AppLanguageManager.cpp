/*
 * Keeps the user's choice of interface language and turns it into loaded translations. The choice
 * is stored twice: the setting that the constructor reads back, and the platform's language list,
 * which installTranslator reads at startup and which has no entry while the desktop's language is
 * followed. A single table ties enum values, codes and names together for the lookups. Changing
 * the selection writes both places and asks for a relaunch, since translators already installed
 * are not swapped. The relaunch saves and flushes first, then starts the new process, and quits
 * last.
 */
#include "language/AppLanguageManager.h"

#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

namespace {

AppLanguageManager* g_sharedAppLanguageManager = nullptr;

struct LanguageEntry {
    AppLanguage language;
    const char* raw;
    const char16_t* name;
};

// One row per enum value, in the order allCases hands out. The "system" row has to stay first,
// because entry falls back to it. The codes are also stored settings and, with "-" turned into
// "_", catalogue file names, so changing one orphans both.
constexpr LanguageEntry kLanguages[] = {
    { AppLanguage::system, "system", u"System" },
    { AppLanguage::english, "en", u"English" },
    { AppLanguage::french, "fr", u"Fran\u00e7ais" },
    { AppLanguage::german, "de", u"Deutsch" },
    { AppLanguage::spanish, "es", u"Espa\u00f1ol" },
    { AppLanguage::italian, "it", u"Italiano" },
    { AppLanguage::portugueseBR, "pt-BR", u"Portugu\u00eas (BR)" },
    { AppLanguage::dutch, "nl", u"Nederlands" },
    { AppLanguage::japanese, "ja", u"\u65e5\u672c\u8a9e" },
    { AppLanguage::korean, "ko", u"\ud55c\uad6d\uc5b4" },
    { AppLanguage::simplifiedChinese, "zh-Hans", u"\u7b80\u4f53\u4e2d\u6587" },
};

const LanguageEntry& entry(AppLanguage language)
{
    for (const LanguageEntry& e : kLanguages)
        if (e.language == language)
            return e;
    // Reached when an enum value has no row; it is then treated as "system".
    return kLanguages[0];
}

// The language pinned for this app, if any: the first entry of the list.
std::optional<AppLanguage> pinnedLanguage(const Defaults& defaults)
{
    // An empty list or a first item that is not a string counts as nothing pinned, without a
    // warning. A string has to match a code of the table exactly: "pt-BR" is accepted, while
    // "pt_BR" or "en-US" is logged and ignored, as is "system", which names no language to load.
    const QVariantList list = defaults.array(QLatin1String(AppLanguageManager::platformLanguagesKey));
    if (list.isEmpty() || list.first().typeId() != QMetaType::QString)
        return std::nullopt;
    const auto language = applanguage::fromRawValue(list.first().toString());
    if (!language || *language == AppLanguage::system) {
        qCWarning(lcLanguage).noquote() << "[Language] ignoring unknown pinned language" << list.first().toString();
        return std::nullopt;
    }
    return language;
}

bool startDetached(const QString& program, const QStringList& arguments, QString* error)
{
    // The child outlives this local QProcess because it is started detached. Its standard input is
    // the null device, so it does not read from the terminal this instance may have been started
    // in.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

} // namespace

namespace applanguage {

QList<AppLanguage> allCases()
{
    QList<AppLanguage> out;
    for (const LanguageEntry& e : kLanguages)
        out.append(e.language);
    return out;
}

QString rawValue(AppLanguage language) { return QString::fromLatin1(entry(language).raw); }

std::optional<AppLanguage> fromRawValue(const QString& raw)
{
    for (const LanguageEntry& e : kLanguages)
        if (raw == QLatin1String(e.raw))
            return e.language;
    return std::nullopt;
}

QString displayName(AppLanguage language)
{
    // The table's own name for this row is not used here, since "System" has to read in the
    // interface's language while the other names stay in their own.
    if (language == AppLanguage::system) {
        //: Language setting: follow the desktop's language
        return QCoreApplication::translate("AppLanguage", "System", "language");
    }
    return QString::fromUtf16(entry(language).name);
}

QString interfaceLanguageTag(const Defaults& defaults)
{
    if (const auto pinned = pinnedLanguage(defaults))
        return rawValue(*pinned);
    // Qt writes locale names with an underscore, so "de_DE" becomes "de-DE".
    return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QTranslator* installTranslator(QCoreApplication& app, const Defaults& defaults, const QString& directory)
{
    // Folders are tried in order, and the first catalogue that loads ends the search. A directory
    // passed in replaces the built-in places instead of adding to them.
    QStringList folders { directory };
    if (directory.isEmpty()) {
        folders = QStringList { QStringLiteral(":/i18n") };
#ifdef QUORENT_DATA_FROM_BINDIR
        folders << QDir::cleanPath(
            QCoreApplication::applicationDirPath() + QStringLiteral("/" QUORENT_DATA_FROM_BINDIR "/translations"));
#endif
    }
    auto* translator = new QTranslator(&app);
    const auto pinned = pinnedLanguage(defaults);
    bool loaded = false;
    QLocale locale = QLocale::system();
    if (pinned) {
        const QString code = rawValue(*pinned);
        locale = QLocale(code);
        // For "pt-BR" this gives "quorent_pt_BR". The locale is set from the same code, so that
        // Qt's own texts further down follow the pinned language and not the system's.
        const QString name = QStringLiteral("quorent_") + QString(code).replace(QLatin1Char('-'), QLatin1Char('_'));
        for (const QString& folder : std::as_const(folders))
            loaded = loaded || translator->load(name, folder);
        if (!loaded)
            qCWarning(lcLanguage).noquote()
                << "[Language] no catalogue for" << code << "in" << folders.join(QStringLiteral(", "));
    } else {
        // Given a locale instead of a name, QTranslator goes through the user's preferred
        // interface languages and tries less specific names too, such as "quorent_de" for "de_DE".
        for (const QString& folder : std::as_const(folders))
            loaded = loaded || translator->load(locale, QStringLiteral("quorent"), QStringLiteral("_"), folder);
    }
    // Without a catalogue of its own the interface is English; the English
    // catalogue still has to load for its plural forms ("1 task", not "1 tasks").
    for (const QString& folder : std::as_const(folders))
        loaded = loaded || translator->load(QStringLiteral("quorent_en"), folder);
    // Not even English was found. Qt's own catalogue is then left out as well, so its dialogs do
    // not appear translated beside an untranslated app.
    if (!loaded) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);

    // Qt's own texts (standard dialog buttons) in the same language, when installed.
    auto* qtTranslator = new QTranslator(&app);
    if (qtTranslator->load(
            locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;
    return translator;
}

} // namespace applanguage

AppLanguageManager::AppLanguageManager(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_startProcess(&startDetached)
    , m_quit([] { QCoreApplication::quit(); })
{
    // A stored value that matches no code reads as "system". The member is set directly, so
    // loading the choice neither writes it back nor asks for a relaunch.
    m_selection = applanguage::fromRawValue(settings::appLanguageChoice.read(m_defaults)).value_or(AppLanguage::system);
}

AppLanguageManager& AppLanguageManager::shared()
{
    // Created on first use and owned by the application object, which therefore has to exist
    // before the first call.
    if (!g_sharedAppLanguageManager)
        g_sharedAppLanguageManager = new AppLanguageManager(Defaults::standard(), QCoreApplication::instance());
    return *g_sharedAppLanguageManager;
}

void AppLanguageManager::setSelection(AppLanguage language)
{
    if (language == m_selection)
        return;
    // Set before apply, so that slots reached from needsRelaunchChanged already see the new
    // selection; selectionChanged follows once everything is stored.
    m_selection = language;
    apply(language);
    emit selectionChanged(language);
}

void AppLanguageManager::apply(AppLanguage language)
{
    const QString raw = applanguage::rawValue(language);
    settings::appLanguageChoice.write(m_defaults, raw);
    // Following the desktop is expressed by the key being absent: the code "system" must not land
    // in the list, as pinnedLanguage would reject it with a warning.
    if (language == AppLanguage::system)
        m_defaults.remove(QLatin1String(platformLanguagesKey));
    else
        m_defaults.set(QLatin1String(platformLanguagesKey), QVariantList { raw });
    // The signal goes out at the first change only; later changes find the flag already set.
    if (!m_needsRelaunch) {
        m_needsRelaunch = true;
        emit needsRelaunchChanged(true);
    }
    if (m_recordUsage)
        m_recordUsage(QStringLiteral("app_language_changed"), { { QStringLiteral("language"), raw } });
}

void AppLanguageManager::relaunch()
{
    // The message of an earlier attempt is cleared first, so that one does not linger while this
    // attempt runs.
    if (!m_relaunchError.isEmpty()) {
        m_relaunchError.clear();
        emit relaunchErrorChanged(m_relaunchError);
    }
    // The new instance reads the language and the data from disk, so both
    // must be there before it starts.
    if (m_save) {
        QString error;
        if (!m_save(&error)) {
            //: Shown when the app could not restart in the new language. Placeholder is the reason.
            failRelaunch(tr("Your data could not be saved: %1").arg(error));
            return;
        }
    }
    if (!m_defaults.flush()) {
        //: Shown when the app could not restart in the new language. Placeholder is the reason.
        failRelaunch(tr("Your data could not be saved: %1").arg(m_defaults.lastError()));
        return;
    }
    const QString program = m_applicationPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_applicationPath;
    QString error;
    if (program.isEmpty()) {
        //: Shown when the app could not restart in the new language
        error = tr("The app's own program file could not be found.");
    }
    // An error set above skips the start altogether. Otherwise the starter fills in the reason,
    // and this instance stays open to show it.
    if (!error.isEmpty() || !m_startProcess(program, { QLatin1String(relaunchArgument) }, &error)) {
        failRelaunch(error);
        return;
    }
    qCInfo(lcLanguage).noquote() << "[Language] relaunching" << program;
    // Comes last: quitting before the new process has started could leave the user with no running
    // app.
    m_quit();
}

void AppLanguageManager::failRelaunch(const QString& reason)
{
    qCWarning(lcLanguage).noquote() << "[Language] relaunch failed: " + reason;
    m_relaunchError = reason;
    emit relaunchErrorChanged(reason);
}
