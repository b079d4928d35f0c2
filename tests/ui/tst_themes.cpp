/*
 * Checks theme lookup, conversion between colours and hex text, the custom theme colours with
 * their cloud mirror, and the style of the drawer background. Most tests build a Fixture holding a
 * fresh settings store and key-value store, put values in them, and then read a theme or a
 * CustomThemeColors object made on top. The cloud tests follow a colour in both directions, from
 * setColor out to the mirror and from the mirror into the settings, with the icloudEnabled setting
 * deciding whether it crosses and a version counter recording changes.
 */
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/AppTheme.h"
#include "ui/CustomThemeColors.h"
#include "ui/ThemeSurfaces.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Colour channels are kept in 16 bits, so compare to well within 1/255.
#define COMPARE_CHANNEL(actual, expected) QVERIFY2(qAbs(double(actual) - double(expected)) < 0.001, #actual)

class ThemesTest : public QObject {
    Q_OBJECT

private:
    // Member order matters: dir and clock are built before the stores that take a path or the
    // clock, and are destroyed after them, so the directory outlives both stores.
    struct Fixture {
        QTemporaryDir dir;
        ManualClock clock;
        Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
        CloudKeyValueStore kv { dir.filePath(QStringLiteral("kv.json")), clock };
    };

    static CloudKeyValueStore::Entry remote(const QString& text, ManualClock& clock)
    {
        // Stamped 60 seconds ahead of the fixture's clock, so the entry is newer than anything
        // written at the clock's present time.
        return { text, clock.now().addSecs(60) };
    }

private slots:
    // Matching ignores case but not spacing, and the result carries the display name instead of
    // the text looked up. Names that match nothing give the System theme.
    void lookupByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact display name") << "Solarized Dark"
                                            << "Solarized Dark";
        QTest::newRow("lower case") << "solarized dark"
                                    << "Solarized Dark";
        QTest::newRow("mixed case") << "sOlArIzEd DaRk"
                                    << "Solarized Dark";
        QTest::newRow("two blanks between words") << "solarized  dark"
                                                  << "System";
        QTest::newRow("empty") << ""
                               << "System";
        QTest::newRow("System") << "System"
                                << "System";
        QTest::newRow("unknown") << "Monokai"
                                 << "System";
        QTest::newRow("dracula") << "DRACULA"
                                 << "Dracula";
        QTest::newRow("nord") << "Nord"
                              << "Nord";
        QTest::newRow("solarized light") << "Solarized Light"
                                         << "Solarized Light";
        QTest::newRow("dark") << "Dark"
                              << "Dark";
        QTest::newRow("light") << "light"
                               << "Light";
        QTest::newRow("custom") << "Custom"
                                << "Custom";
    }

    void lookupByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(AppTheme::named(name, f.defaults).name, expected);
    }

    void builtInColours()
    {
        Fixture f;
        const AppTheme dracula = AppTheme::named(QStringLiteral("dracula"), f.defaults);
        // The expected colour is built from the same kind of float fractions, because 0.475 and
        // 0.776 do not fall on whole 8-bit steps.
        QCOMPARE(dracula.accent, QColor::fromRgbF(1.0f, 0.475f, 0.776f));
        const AppTheme dark = AppTheme::named(QStringLiteral("dark"), f.defaults);
        QCOMPARE(dark.foreground, QColor(Qt::white));
        COMPARE_CHANNEL(dark.secondary.alphaF(), 0.7);
        const AppTheme light = AppTheme::named(QStringLiteral("light"), f.defaults);
        QCOMPARE(light.foreground, QColor(Qt::black));
        COMPARE_CHANNEL(light.secondary.alphaF(), 0.6);
    }

    void customThemeReadsSettingsWithDefaults()
    {
        Fixture f;
        // Just the background is stored, so the remaining colours checked below must come from
        // their defaults.
        f.defaults.set(settings::customThemeBackground.key(), QStringLiteral("#102030"));
        const AppTheme custom = AppTheme::named(QStringLiteral("custom"), f.defaults);
        QCOMPARE(custom.background, QColor(0x10, 0x20, 0x30));
        // Unset accent: the default #ED7525.
        QCOMPARE(custom.accent, QColor(0xED, 0x75, 0x25));
        QCOMPARE(custom.card, QColor(0x32, 0x32, 0x35));
        QCOMPARE(custom.foreground, QColor(Qt::white));
        QCOMPARE(custom.secondary, QColor(0x8E, 0x8E, 0x93));
    }

    void currentFollowsSelectedTheme()
    {
        Fixture f;
        // With no theme selected the result is System. The second call, after the setting changes,
        // must see the new name, so an earlier result may not be reused.
        QCOMPARE(AppTheme::current(f.defaults).name, QStringLiteral("System"));
        f.defaults.set(settings::selectedTheme.key(), QStringLiteral("Nord"));
        QCOMPARE(AppTheme::current(f.defaults).name, QStringLiteral("Nord"));
    }

    // Names are matched without regard to case here as well. System, Custom and unknown names
    // force no scheme.
    void colorScheme_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scheme"); // -1 none, 0 light, 1 dark
        QTest::newRow("Dark") << "Dark" << 1;
        QTest::newRow("dracula") << "dracula" << 1;
        QTest::newRow("Nord") << "Nord" << 1;
        QTest::newRow("Solarized Dark") << "Solarized Dark" << 1;
        QTest::newRow("Light") << "Light" << 0;
        QTest::newRow("solarized light") << "solarized light" << 0;
        QTest::newRow("System") << "System" << -1;
        QTest::newRow("Custom") << "Custom" << -1;
        QTest::newRow("unknown") << "Sepia" << -1;
    }

    void colorScheme()
    {
        QFETCH(QString, name);
        QFETCH(int, scheme);
        const auto forced = forcedColorScheme(name);
        // Folds the optional into the column's numbers: dark becomes 1, light becomes 0, and no
        // value becomes -1.
        QCOMPARE(forced.has_value() ? int(*forced == ColorScheme::dark) : -1, scheme);
    }

    // The text is read as a hexadecimal number whose low 24 bits are the colour, after blanks and
    // a "#" or "0x" prefix are dropped. Text without a leading hex digit gives black.
    void hexIn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        const QColor orange(0xED, 0x75, 0x25);
        QTest::newRow("lower case, no hash") << "ed7525" << orange;
        QTest::newRow("hash, upper case") << "#ED7525" << orange;
        QTest::newRow("blanks around") << "  ED7525  " << orange;
        QTest::newRow("0x prefix") << "0xED7525" << orange;
        QTest::newRow("not hex") << "#ZZZZZZ" << QColor(0, 0, 0);
        QTest::newRow("empty") << "" << QColor(0, 0, 0);
        // Not the CSS shorthand for white: 0xFFF is padded on the left to 000FFF.
        QTest::newRow("three digits are a number") << "#FFF" << QColor(0x00, 0x0F, 0xFF);
        // 0x1ED7525 has seven digits; keeping the low 24 bits drops the leading 1.
        QTest::newRow("longer: last six digits count") << "#1ED7525" << orange;
        // Reading ends after "12", and the value 0x12 lands in the blue channel.
        QTest::newRow("stops at first non-hex digit") << "#12zz34" << QColor(0, 0, 0x12);
        // More than 16 digits do not fit in 64 bits. The value saturates, so the low 24 bits are
        // FFFFFF; merely dropping the high digits would have given FFFF00.
        QTest::newRow("overflow reads as all bits set") << "#FFFFFFFFFFFFFFFFFF00" << QColor(0xFF, 0xFF, 0xFF);
    }

    void hexIn()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        QCOMPARE(colorFromHexString(text), expected);
    }

    void hexOut_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("expected");
        QTest::newRow("red") << QColor(Qt::red) << "#FF0000";
        QTest::newRow("upper-case digits") << QColor(0xab, 0xcd, 0xef) << "#ABCDEF";
        // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex; truncating would give 7F.
        QTest::newRow("rounds to nearest") << QColor::fromRgbF(0.5f, 0.0f, 1.0f) << "#8000FF";
        QTest::newRow("from HSV") << QColor::fromHsv(120, 255, 255) << "#00FF00";
        // An invalid colour is written as white, although unreadable text is read as black, so the
        // two directions do not mirror each other on bad input.
        QTest::newRow("invalid colour") << QColor() << "#FFFFFF";
    }

    void hexOut()
    {
        QFETCH(QColor, color);
        QFETCH(QString, expected);
        QCOMPARE(CustomThemeColors::hexString(color), expected);
    }

    // Holds as long as the defaults are written in the form hexString produces: "#" and six
    // upper-case digits. A default in lower case would fail here even though it parses to the
    // right colour.
    void hexRoundTripOfDefaults()
    {
        for (const Setting<QString>* colour : settings::customThemeColours) {
            const QString hex = colour->defaultValue();
            QCOMPARE(CustomThemeColors::hexString(colorFromHexString(hex)), hex);
        }
    }

    void colorForKey()
    {
        Fixture f;
        CustomThemeColors colours(f.defaults, f.kv);
        QCOMPARE(colours.color(settings::customThemeAccent), QColor(0xED, 0x75, 0x25));
        // Stored after the object was created, so color() must read the current setting and not a
        // copy taken at construction.
        f.defaults.set(settings::customThemeCard.key(), QStringLiteral("#102030"));
        QCOMPARE(colours.color(settings::customThemeCard), QColor(0x10, 0x20, 0x30));
    }

    void localChangeBumpsVersion_data()
    {
        QTest::addColumn<bool>("cloudOn");
        QTest::newRow("cloud sync on") << true;
        QTest::newRow("cloud sync off") << false;
    }

    void localChangeBumpsVersion()
    {
        QFETCH(bool, cloudOn);
        Fixture f;
        // Set before CustomThemeColors is built, since construction already acts on this switch,
        // as creationCopiesCloudColours shows.
        f.defaults.set(QStringLiteral("icloudEnabled"), cloudOn);
        f.defaults.set(settings::customThemeVersion.key(), 4);
        CustomThemeColors colours(f.defaults, f.kv);
        QSignalSpy announced(&colours, &CustomThemeColors::colorsChanged);

        const QString key = settings::customThemeAccent.key();
        // One call must store the hex text, raise the version from 4 to 5 and, with sync on, copy
        // the text to the mirror. With sync off the mirror has no entry for the key at all.
        colours.setColor(QColor(Qt::red), settings::customThemeAccent);

        QCOMPARE(f.defaults.string(key), QStringLiteral("#FF0000"));
        QCOMPARE(f.defaults.integer(settings::customThemeVersion.key()), 5);
        QCOMPARE(f.kv.string(key), cloudOn ? std::optional<QString>(QStringLiteral("#FF0000")) : std::nullopt);
        // Announced on the next turn of the event loop, not inside the call.
        QCOMPARE(announced.count(), 0);
        // Runs the event loop until the count reaches 1 or the wait times out; a plain QCOMPARE
        // would fail because the signal is still pending.
        QTRY_COMPARE(announced.count(), 1);
    }

    // An empty expected accent means the setting stays unset. The version rises by one for a whole
    // batch, however many keys it holds, and does so even if no colour is among them.
    void externalChange_data()
    {
        QTest::addColumn<bool>("cloudOn");
        QTest::addColumn<QStringList>("changedKeys");
        QTest::addColumn<QString>("expectedAccent");
        QTest::addColumn<int>("expectedVersion");
        const QString accent = settings::customThemeAccent.key();
        QTest::newRow("colour key") << true << QStringList { accent } << "#00FF00" << 1;
        QTest::newRow("colour and other key")
            << true << QStringList { accent, QStringLiteral("dayStartMinutes") } << "#00FF00" << 1;
        QTest::newRow("only other keys still bump once")
            << true << QStringList { QStringLiteral("dayStartMinutes") } << "" << 1;
        QTest::newRow("cloud sync off: ignored") << false << QStringList { accent } << "" << 0;
    }

    void externalChange()
    {
        QFETCH(bool, cloudOn);
        QFETCH(QStringList, changedKeys);
        QFETCH(QString, expectedAccent);
        QFETCH(int, expectedVersion);
        Fixture f;
        f.defaults.set(QStringLiteral("icloudEnabled"), cloudOn);
        CustomThemeColors colours(f.defaults, f.kv);

        QHash<QString, CloudKeyValueStore::Entry> incoming;
        // The accent arrives as text and the other key as a 64-bit integer, so the batch also
        // mixes value types.
        for (const QString& key : changedKeys)
            incoming.insert(key,
                key == settings::customThemeAccent.key()
                    ? remote(QStringLiteral("#00FF00"), f.clock)
                    : CloudKeyValueStore::Entry { qint64(120), f.clock.now().addSecs(60) });
        // No event loop runs between this call and the checks, so the settings must be updated
        // before it returns.
        f.kv.applyExternal(incoming);

        const QString accent = settings::customThemeAccent.key();
        // A missing accent is turned into an empty string so that it compares equal to the empty
        // text in the row.
        QCOMPARE(f.defaults.string(accent).value_or(QString()), expectedAccent);
        // The version is not set beforehand and is expected to read as 0 when nothing has raised
        // it.
        QCOMPARE(f.defaults.integer(settings::customThemeVersion.key()), expectedVersion);
        // Other mirrored settings are not copied by the theme colours.
        QVERIFY(!f.defaults.contains(QStringLiteral("dayStartMinutes")));
    }

    void creationCopiesCloudColours_data()
    {
        QTest::addColumn<bool>("cloudOn");
        QTest::newRow("cloud sync on") << true;
        QTest::newRow("cloud sync off") << false;
    }

    void creationCopiesCloudColours()
    {
        QFETCH(bool, cloudOn);
        Fixture f;
        f.defaults.set(QStringLiteral("icloudEnabled"), cloudOn);
        const QString card = settings::customThemeCard.key();
        // Filled before the object exists, so a value found in the settings afterwards was copied
        // during construction and not by a change notification.
        f.kv.set(card, QStringLiteral("#010203"));
        CustomThemeColors colours(f.defaults, f.kv);
        QCOMPARE(f.defaults.string(card).has_value(), cloudOn);
        // Reading the mirror is not a change of the user's colours.
        QVERIFY(!f.defaults.contains(settings::customThemeVersion.key()));
    }

    // The radius decides whether there is a shadow: 16 gives an alpha of 0.28 and 0 gives none. An
    // embedded drawer draws nothing, whatever its radius.
    void drawerBackground_data()
    {
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<bool>("draws");
        QTest::addColumn<float>("shadowAlpha");
        QTest::newRow("rounded drawer") << qreal(16) << false << true << 0.28f;
        QTest::newRow("square corners: no shadow") << qreal(0) << false << true << 0.0f;
        QTest::newRow("inside the shell: nothing") << qreal(16) << true << false << 0.0f;
    }

    void drawerBackground()
    {
        QFETCH(qreal, radius);
        QFETCH(bool, embedded);
        QFETCH(bool, draws);
        QFETCH(float, shadowAlpha);
        Fixture f;
        const AppTheme theme = AppTheme::named(QStringLiteral("nord"), f.defaults);
        const DrawerBackgroundStyle style = drawerBackgroundStyle(radius, theme, embedded);
        QCOMPARE(style.drawsBackground, draws);
        // When nothing is drawn, the remaining style fields are left unchecked, so the shadow
        // alpha in the embedded row is a mere placeholder.
        if (!draws)
            return;
        QCOMPARE(style.fill, theme.background);
        COMPARE_CHANNEL(style.shadowColor.alphaF(), shadowAlpha);
        // Blur and offset are the same for square corners; the shadow disappears there through its
        // zero alpha alone.
        QCOMPARE(style.shadowBlurRadius, qreal(24));
        QCOMPARE(style.shadowOffset, QPointF(0, 8));
    }
};

QTEST_MAIN(ThemesTest)
#include "tst_themes.moc"
