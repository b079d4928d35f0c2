/*
 * Checks the settings registry in two ways: by running it against throwaway stores, and by reading
 * the program's own source. Table rows give a key, a stored value and the expected reading; the
 * tests look the key up with settings::find and dispatch on its type to reach the typed setting.
 * Other tests cover writing through to the file, resetting, and the consistency of the full list.
 * The last test strips each source file down to code and literals, then searches both for keys
 * used outside the catalogue. Stores live in a temporary directory made by each test, so no test
 * depends on what another wrote.
 */
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A typed read of any declared setting, for tables over every kind.
QVariant readAny(const SettingBase& setting, const Defaults& defaults)
{
    // The casts are unchecked: they hold as long as type() names the template argument the setting
    // was declared with. A new SettingType needs a case here and in storedAny.
    switch (setting.type()) {
    case SettingType::boolean:
        return static_cast<const Setting<bool>&>(setting).read(defaults);
    case SettingType::integer:
        return static_cast<const Setting<qint64>&>(setting).read(defaults);
    case SettingType::real:
        return static_cast<const Setting<double>&>(setting).read(defaults);
    case SettingType::text:
        return static_cast<const Setting<QString>&>(setting).read(defaults);
    }
    // Reached when type() matches no case; the invalid result then fails the type comparison in
    // reads().
    return {};
}

// Unlike readAny, this keeps "nothing usable is stored" apart from the default: an empty result
// from stored() becomes an invalid QVariant.
QVariant storedAny(const SettingBase& setting, const Defaults& defaults)
{
    // The condition tests whether a value is present, not what it is, so a stored false or an
    // empty text still gives a valid QVariant.
    auto wrap = [](const auto& value) { return value ? QVariant::fromValue(*value) : QVariant(); };
    switch (setting.type()) {
    case SettingType::boolean:
        return wrap(static_cast<const Setting<bool>&>(setting).stored(defaults));
    case SettingType::integer:
        return wrap(static_cast<const Setting<qint64>&>(setting).stored(defaults));
    case SettingType::real:
        return wrap(static_cast<const Setting<double>&>(setting).stored(defaults));
    case SettingType::text:
        return wrap(static_cast<const Setting<QString>&>(setting).stored(defaults));
    }
    return {};
}

// One source file as the compiler sees it: string literals with their lines,
// and the code with comments and literal contents blanked out.
struct Source {
    // Line breaks are kept even where a comment is dropped, so counting them up to an offset gives
    // the line in the original text.
    QString code;
    QList<QPair<QString, int>> literals;
};

// Walks the text once, choosing at each position between line comment, block comment, quoted
// literal and plain code. For example, the line set("a", 1); // x leaves set("", 1); in the code
// and records the literal a with its line number.
Source scan(const QString& text)
{
    Source out;
    out.code.reserve(text.size());
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // At the last character this is a null QChar, so neither comment test can match or read
        // past the end.
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            while (i < text.size() && text.at(i) != u'\n')
                ++i;
            // Steps back so that the outer loop's increment lands on the line break, which the
            // last branch then copies and counts.
            --i;
        } else if (c == u'/' && next == u'*') {
            out.code += u' ';
            for (i += 2; i + 1 < text.size() && !(text.at(i) == u'*' && text.at(i + 1) == u'/'); ++i) {
                if (text.at(i) == u'\n') {
                    ++line;
                    out.code += u'\n';
                }
            }
            ++i;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && text.at(i - 1).isDigit()))) {
            // A quote after a digit separates digits (43'200); elsewhere it opens a character.
            QString literal;
            for (++i; i < text.size() && text.at(i) != c; ++i) {
                // The backslash is dropped and the character after it is taken as it stands, so an
                // escaped quote does not end the literal. Escapes are not translated: \n adds the
                // letter n.
                if (text.at(i) == u'\\')
                    ++i;
                literal += text.at(i);
            }
            if (c == u'"')
                out.literals.append({ literal, line });
            // Both quotes are written whatever stood between them. The patterns in the source test
            // rely on this: a literal still shows as a pair of quotes, but its contents cannot be
            // mistaken for code.
            out.code += c;
            out.code += c;
        } else {
            // The comparison adds 1 for a line break and 0 for anything else.
            line += c == u'\n';
            out.code += c;
        }
    }
    return out;
}

// The build has to define the macro as a string literal, because QStringLiteral accepts nothing
// else.
QString sourceRoot() { return QStringLiteral(QUORENT_SOURCE_DIR); }

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the slot of the same name. Renaming one of a pair means renaming the other.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void storedIsEmptyWhenUnsetOrUnreadable_data();
    void storedIsEmptyWhenUnsetOrUnreadable();
    void writesKeepTheSettingsType_data();
    void writesKeepTheSettingsType();
    void resetRemovesTheValueAndSignals();
    void registryEnumeratesEveryDeclaration();
    void sourceReadsSettingsOnlyThroughTheRegistry();
};

void TestSettings::reads_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored"); // invalid: absent
    QTest::addColumn<QVariant>("expected");
    const QVariant absent;
    // Serves as the wrong type for bools, integers and doubles alike.
    const QVariant bytes(QByteArray("\x01", 1));

    // Loose bools: numbers and text convert; other types give the default.
    QTest::newRow("loose bool absent") << "showButtonHints" << absent << QVariant(true);
    QTest::newRow("loose bool stored") << "showButtonHints" << QVariant(false) << QVariant(false);
    QTest::newRow("loose bool from text") << "use24HourClock" << QVariant(QStringLiteral("YES")) << QVariant(true);
    QTest::newRow("loose bool from number") << "use24HourClock" << QVariant(qint64(2)) << QVariant(true);
    QTest::newRow("loose bool wrong type") << "showButtonHints" << bytes << QVariant(true);
    // Strict bools: only a stored bool counts.
    QTest::newRow("cloud sync absent") << "icloudEnabled" << absent << QVariant(true);
    QTest::newRow("cloud sync off") << "icloudEnabled" << QVariant(false) << QVariant(false);
    // A loose reading of 0 or NO would give false, so the expected true shows that the value was
    // passed over for the default. The floating timer row does the same in reverse: its default is
    // false and its text says true.
    QTest::newRow("cloud sync 0 is no bool") << "icloudEnabled" << QVariant(qint64(0)) << QVariant(true);
    QTest::newRow("cloud sync text is no bool") << "icloudEnabled" << QVariant(QStringLiteral("NO")) << QVariant(true);
    QTest::newRow("floating timer text") << "floatingTimerEnabled" << QVariant(QStringLiteral("true"))
                                         << QVariant(false);
    QTest::newRow("floating timer on") << "floatingTimerEnabled" << QVariant(true) << QVariant(true);
    // Unset means on; a value without a bool reading means off.
    QTest::newRow("opt-in absent") << "analyticsOptIn" << absent << QVariant(true);
    QTest::newRow("opt-in wrong type") << "analyticsOptIn" << bytes << QVariant(false);
    QTest::newRow("opt-in text no") << "analyticsOptIn" << QVariant(QStringLiteral("no")) << QVariant(false);

    // Integers, with and without bounds.
    QTest::newRow("integer absent") << "focusHoursStart" << absent << QVariant(qint64(540));
    QTest::newRow("integer stored") << "focusHoursEnd" << QVariant(qint64(1200)) << QVariant(qint64(1200));
    // 3000 is more than the 1440 minutes of a day, yet it comes back unchanged because this
    // setting declares no bounds.
    QTest::newRow("integer unbounded") << "focusHoursStart" << QVariant(qint64(3000)) << QVariant(qint64(3000));
    // The fraction is cut off, not rounded: 600.9 gives 600, not 601.
    QTest::newRow("integer from double") << "focusHoursStart" << QVariant(600.9) << QVariant(qint64(600));
    QTest::newRow("integer wrong type") << "focusHoursStart" << bytes << QVariant(qint64(540));
    // Text is an accepted type even when it holds no number, so it reads as 0, while the bytes in
    // the row above fall back to 540.
    QTest::newRow("integer non-numeric text")
        << "focusHoursStart" << QVariant(QStringLiteral("soon")) << QVariant(qint64(0));
    QTest::newRow("day start in range") << "dayStartMinutes" << QVariant(qint64(240)) << QVariant(qint64(240));
    // Out-of-range values move to the nearest bound instead of falling back to the default: -5
    // becomes 0 and 2000 becomes 1439.
    QTest::newRow("day start below") << "dayStartMinutes" << QVariant(qint64(-5)) << QVariant(qint64(0));
    QTest::newRow("day start above") << "dayStartMinutes" << QVariant(qint64(2000)) << QVariant(qint64(1439));
    QTest::newRow("day start text") << "dayStartMinutes" << QVariant(QStringLiteral(" 300 ")) << QVariant(qint64(300));
    QTest::newRow("peek absent") << "peekDurationSeconds" << absent << QVariant(qint64(5));
    QTest::newRow("peek 0 counts as unset") << "peekDurationSeconds" << QVariant(qint64(0)) << QVariant(qint64(5));
    // Here a value below the usable range gives the default 5, unlike the day start, which is
    // clamped.
    QTest::newRow("peek negative") << "peekDurationSeconds" << QVariant(qint64(-3)) << QVariant(qint64(5));
    QTest::newRow("peek stored") << "peekDurationSeconds" << QVariant(qint64(12)) << QVariant(qint64(12));

    // Doubles.
    QTest::newRow("opacity absent") << "appOpacity" << absent << QVariant(1.0);
    QTest::newRow("opacity 0 counts as unset") << "appOpacity" << QVariant(0.0) << QVariant(1.0);
    QTest::newRow("opacity stored") << "appOpacity" << QVariant(0.6) << QVariant(0.6);
    QTest::newRow("opacity from integer") << "appOpacity" << QVariant(qint64(1)) << QVariant(1.0);
    QTest::newRow("opacity from text") << "appOpacity" << QVariant(QStringLiteral("0.5")) << QVariant(0.5);
    QTest::newRow("opacity wrong type") << "appOpacity" << bytes << QVariant(1.0);

    // Text.
    QTest::newRow("text absent") << "selectedTheme" << absent << QVariant(QStringLiteral("System"));
    QTest::newRow("text stored") << "selectedTheme" << QVariant(QStringLiteral("Nord"))
                                 << QVariant(QStringLiteral("Nord"));
    QTest::newRow("text from number") << "selectedTheme" << QVariant(qint64(5)) << QVariant(QStringLiteral("5"));
    // Numbers turn into text but bools do not, so a stored true gives the default theme and not
    // the word true.
    QTest::newRow("text from bool") << "selectedTheme" << QVariant(true) << QVariant(QStringLiteral("System"));
    QTest::newRow("base URL trimmed") << "updateChecker_apiBase" << QVariant(QStringLiteral(" http://127.0.0.1:9 "))
                                      << QVariant(QStringLiteral("http://127.0.0.1:9"));
    // Trimming comes before the test for emptiness, so a value of spaces alone counts as unset.
    QTest::newRow("blank base URL") << "updateChecker_apiBase" << QVariant(QStringLiteral("  "))
                                    << QVariant(QStringLiteral("https://updates.quorent.app"));
}

void TestSettings::reads()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    // An absent row leaves the key unwritten, which is a different case from storing an empty
    // value.
    if (stored.isValid())
        d.set(key, stored);
    const SettingBase* setting = settings::find(key);
    QVERIFY(setting);
    const QVariant read = readAny(*setting, d);
    // The types are compared separately because QVariant equality converts between numeric types:
    // a qint64 1 equals a double 1.0.
    QCOMPARE(read.metaType(), expected.metaType());
    QCOMPARE(read, expected);
}

void TestSettings::storedIsEmptyWhenUnsetOrUnreadable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected"); // invalid: nothing
    QTest::newRow("absent") << "updateChecker_dismissedVersion" << QVariant() << QVariant();
    // A QVariant holding a null QString is still valid, which is what separates this row from the
    // absent one.
    QTest::newRow("empty text is a value")
        << "updateChecker_dismissedVersion" << QVariant(QString()) << QVariant(QString());
    QTest::newRow("bool is no text") << "updateChecker_dismissedVersion" << QVariant(true) << QVariant();
    // The bounds apply to stored() as well as read(): 5000 comes back as 1439, not as nothing.
    QTest::newRow("clamped") << "dayStartMinutes" << QVariant(qint64(5000)) << QVariant(qint64(1439));
    QTest::newRow("strict bool from text") << "icloudEnabled" << QVariant(QStringLiteral("false")) << QVariant();
}

void TestSettings::storedIsEmptyWhenUnsetOrUnreadable()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    if (stored.isValid())
        d.set(key, stored);
    // The pointer is used without a check, so each key in the table has to be a declared one.
    const QVariant got = storedAny(*settings::find(key), d);
    QCOMPARE(got.isValid(), expected.isValid());
    QCOMPARE(got, expected);
}

// One row per SettingType. Each key must be that of the setting written in the matching case of
// the test, since the switch there goes by type and not by key.
void TestSettings::writesKeepTheSettingsType_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bool") << "use24HourClock" << QVariant(true);
    QTest::newRow("integer") << "dayStartMinutes" << QVariant(qint64(64));
    // A double without a fraction is the case most easily read back as an integer; likewise the
    // text 64 below must not turn into a number.
    QTest::newRow("whole double") << "drawerRightEdgeX" << QVariant(64.0);
    QTest::newRow("text") << "selectedTheme" << QVariant(QStringLiteral("64"));
}

void TestSettings::writesKeepTheSettingsType()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    {
        // The writing store is confined to this block, so it is gone before the file is opened
        // again.
        Defaults d(path);
        switch (settings::find(key)->type()) {
        case SettingType::boolean:
            settings::use24HourClock.write(d, value.toBool());
            break;
        case SettingType::integer:
            settings::dayStartMinutes.write(d, value.toLongLong());
            break;
        case SettingType::real:
            settings::drawerRightEdgeX.write(d, value.toDouble());
            break;
        case SettingType::text:
            settings::selectedTheme.write(d, value.toString());
            break;
        }
        QVERIFY(d.flush());
    }
    // The file on disk keeps the type, so another reader sees the same value.
    const Defaults reloaded(path);
    QCOMPARE(reloaded.value(key).metaType(), value.metaType());
    QCOMPARE(reloaded.value(key), value);
    QCOMPARE(readAny(*settings::find(key), reloaded), value);
}

void TestSettings::resetRemovesTheValueAndSignals()
{
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    // The spy is attached before the first write, so that both changes are counted.
    QSignalSpy changed(&d, &Defaults::changed);
    QVERIFY(!settings::focusHoursEnabled.isSet(d));
    settings::focusHoursEnabled.write(d, false);
    // Absent is not false: a stored false counts as set.
    QVERIFY(settings::focusHoursEnabled.isSet(d));
    settings::focusHoursEnabled.reset(d);
    QVERIFY(!settings::focusHoursEnabled.isSet(d));
    // One signal for the write and one for the reset; asking isSet in between emits none. Index 1
    // below is therefore the reset's signal, whose first argument is the key.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), settings::focusHoursEnabled.key());
}

void TestSettings::registryEnumeratesEveryDeclaration()
{
    const QList<const SettingBase*>& all = settings::all();
    QSet<QString> keys;
    QTemporaryDir dir;
    // Nothing is written to this store, so each reading from it has to come from the setting's
    // default.
    const Defaults empty(dir.filePath(QStringLiteral("d.json")));
    for (const SettingBase* setting : all) {
        QVERIFY2(!setting->key().isEmpty(), "a setting without a key");
        QVERIFY2(!keys.contains(setting->key()), qPrintable(QStringLiteral("declared twice: ") + setting->key()));
        keys.insert(setting->key());
        // Compares pointers: a lookup must return the very object in the list, not another one
        // with the same key.
        QCOMPARE(settings::find(setting->key()), setting);
        // The enumerated default is what an empty store reads.
        QCOMPARE(readAny(*setting, empty), setting->defaultVariant());
        // Invalid for a setting without a lower bound. Where there is one, it must have the
        // default's type, so that the two can be compared without conversion.
        const QVariant minimum = setting->minimumVariant();
        if (minimum.isValid())
            QCOMPARE(minimum.metaType(), setting->defaultVariant().metaType());
    }
    // This key belongs to a data store and not to the settings. The source test below expects to
    // find it among the data keys.
    QVERIFY(!settings::find(QStringLiteral("LocalTasksStorage")));
    // The groups name declared settings.
    for (const Setting<bool>* card : settings::settingsCards)
        QVERIFY(keys.contains(card->key()));
    for (const Setting<QString>* colour : settings::customThemeColours)
        QVERIFY(keys.contains(colour->key()));
    QCOMPARE(settings::dayStartMinutes.minimumVariant(), QVariant(qint64(0)));
    QCOMPARE(settings::dayStartMinutes.maximumVariant(), QVariant(qint64(1439)));
}

// Every settings key lives in the catalogue: no store call names a key as
// text, no other file spells a registered key, typed scalar reads of the store
// happen only in the registry, and each key constant of the data stores is
// declared once.
void TestSettings::sourceReadsSettingsOnlyThroughTheRegistry()
{
    const QString root = sourceRoot();
    const QString catalogue = QStringLiteral("platform/SettingsCatalog.h");
    // These files are exempt from the typed-read rule alone; a key written as text is still
    // reported in them.
    const QSet<QString> storeItself { QStringLiteral("platform/Defaults.h"), QStringLiteral("platform/Defaults.cpp") };
    QSet<QString> registered;
    for (const SettingBase* setting : settings::all())
        registered.insert(setting->key());

    // A call on the settings store (m_defaults, defaults(), m_env.defaults, ...).
    const QString receiver = QStringLiteral(R"(\b\w*[dD]efaults(\(\))?\s*(\.|->)\s*)");
    // The optional group before the quote allows for a wrapper, so both m_defaults.value("") and
    // m_defaults.value(QStringLiteral("")) match, while m_defaults.value(key) does not.
    const QRegularExpression literalKey(receiver
        + QStringLiteral(
            R"((contains|value|storedBool|boolValue|integer|doubleValue|string|data|array|map|set|remove|setAside)\s*\(\s*(\w+(::\w+)*\s*\(\s*)?")"));
    // No quote is required here: a call such as defaults().integer(key) matches whatever its
    // argument is. The general calls, such as value or data, are left out because data stores may
    // use them.
    const QRegularExpression scalarRead(
        receiver + QStringLiteral(R"((storedBool|boolValue|integer|doubleValue|string)\s*\()"));
    // Matches the empty pair of quotes that scan leaves, so it runs on the stripped code and not
    // on the raw text.
    const QRegularExpression keyConstant(QStringLiteral(R"(constexpr\s+auto\s+(\w*(Key|key)\w*)\s*=\s*""\s*;)"));

    // A task record's field that a stored setting happens to share its name with.
    const QSet<QString> taskRecord { QStringLiteral("model/Task.cpp"), QStringLiteral("model/TaskCloudRecord.cpp") };
    // File and literal must both match for the exemption, so any other registered key in those two
    // files is still reported.
    const QSet<QString> recordFields { QStringLiteral("notionDatabaseID") };

    // Collected and checked at the end, so that one run lists every fault instead of stopping at
    // the first.
    QStringList faults;
    QHash<QString, QString> dataKeys; // literal -> where declared
    QDirIterator files(
        root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString rel = QDir(root).relativeFilePath(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const Source source = scan(text);
        ++scanned;
        auto lineAt = [&source](qsizetype offset) { return source.code.left(offset).count(u'\n') + 1; };

        for (auto m = literalKey.globalMatch(source.code); m.hasNext();) {
            const auto match = m.next();
            faults
                << QStringLiteral("%1:%2: a settings key written as text").arg(rel).arg(lineAt(match.capturedStart()));
        }
        // The prefix covers the catalogue and any other file in platform whose name begins with
        // Setting.
        if (!storeItself.contains(rel) && !rel.startsWith(QStringLiteral("platform/Setting"))) {
            for (auto m = scalarRead.globalMatch(source.code); m.hasNext();) {
                const auto match = m.next();
                faults << QStringLiteral("%1:%2: a typed read of the store outside the registry")
                              .arg(rel)
                              .arg(lineAt(match.capturedStart()));
            }
        }
        if (rel != catalogue) {
            for (const auto& [literal, line] : source.literals)
                if (registered.contains(literal) && !(taskRecord.contains(rel) && recordFields.contains(literal)))
                    faults << QStringLiteral("%1:%2: \"%3\" is a registered key; use the catalogue")
                                  .arg(rel)
                                  .arg(line)
                                  .arg(literal);
        }
        // Data keys: each constant's literal is the one on its line.
        for (auto m = keyConstant.globalMatch(source.code); m.hasNext();) {
            const auto match = m.next();
            const int line = lineAt(match.capturedStart());
            // The match has only empty quotes, so the key's text is recovered through the line
            // number. That line is where constexpr stands, so a declaration has to keep its
            // literal on the same line, with no other string beside it.
            for (const auto& [literal, literalLine] : source.literals) {
                if (literalLine != line)
                    continue;
                const QString where = QStringLiteral("%1:%2").arg(rel).arg(line);
                if (dataKeys.contains(literal))
                    faults << QStringLiteral("%1: \"%2\" is declared again (first at %3)")
                                  .arg(where, literal, dataKeys.value(literal));
                dataKeys.insert(literal, where);
            }
        }
    }
    // Guards against passing on nothing: a wrong root would give no files and so no faults.
    QVERIFY2(scanned > 100, qPrintable(QStringLiteral("scanned only %1 files under %2").arg(scanned).arg(root)));
    // The scan does see the data keys it lets through.
    QVERIFY(dataKeys.contains(QStringLiteral("LocalTasksStorage")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Starts a QCoreApplication without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
