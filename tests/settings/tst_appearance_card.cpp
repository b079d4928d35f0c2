// The appearance card: what it shows from the stored settings, what each
// control stores, the theme list with the Custom colours, the colour well
// and its dialog, and the language picker with its relaunch prompt.
// Pictures of the card go to artifacts/.

#include "language/AppLanguageManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/PositionedColorWell.h"
#include "settings/SettingsView.h"
#include "settings/panel/SettingsPanelModel.h"
#include "ui/CustomThemeColors.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Drives a real AppearanceCardView over throwaway stores and checks it from both ends: what its
// widgets show for given stored values, and what the stores hold after a click, a slider move or a
// colour pick. A test builds a Fixture, may write settings first, then calls make() for the card
// and reaches its controls through accessors. Checks made with QTRY wait for effects that may
// arrive on a later turn of the event loop. The colour dialog comes from a static accessor and
// outlives a card, so cleanup() hides it between tests. The declaration here lets a theme be a
// column in a data table.
Q_DECLARE_METATYPE(SettingsTheme)

namespace {

// Goes into the card's context and onto the backdrop of the pictures, so the two match. It does
// not follow the stored theme: a test that stores Custom still hands the card Light.
const AppTheme kTheme = AppTheme::named(QStringLiteral("Light"));

// Members are destroyed in reverse order, so the models go before the stores they were built on
// and the folder goes last. Declare a card after its fixture, as the tests do, so that it is
// destroyed while the objects behind its raw pointers still live.
struct Fixture {
    QTemporaryDir dir;
    // Uses dir in its initialiser, which works only because dir is declared above it.
    std::unique_ptr<Defaults> defaults = std::make_unique<Defaults>(dir.filePath(QStringLiteral("defaults.json")));
    Clock clock;
    std::unique_ptr<CloudKeyValueStore> kv
        = std::make_unique<CloudKeyValueStore>(dir.filePath(QStringLiteral("kv.json")), clock);
    // These three stay null until make() runs, so f.languages may be used only after that.
    std::unique_ptr<CustomThemeColors> colors;
    std::unique_ptr<AppLanguageManager> languages;
    std::unique_ptr<SettingsPanelModel> panel;
    // One entry for each recorded event: its name, a space and its "language" property, as in
    // "app_language_changed ja".
    QStringList usage;

    Fixture()
    {
        // The cloud mirror stays out of these tests.
        settings::icloudEnabled.write(*defaults, false);
    }

    // Builds the three models afresh and returns a shown card that the caller owns. A second call
    // destroys the earlier models, so the earlier card has to be gone by then; stored settings
    // survive, because defaults is kept.
    std::unique_ptr<AppearanceCardView> make()
    {
        colors = std::make_unique<CustomThemeColors>(*defaults, *kv);
        languages = std::make_unique<AppLanguageManager>(*defaults);
        languages->setUsageRecorder([this](const QString& name, const QMap<QString, QString>& properties) {
            usage << name + QLatin1Char(' ') + properties.value(QStringLiteral("language"));
        });
        panel = std::make_unique<SettingsPanelModel>(*defaults);
        SettingsCardContext context;
        context.card = SettingsCard::appearance;
        context.theme = kTheme;
        context.defaults = defaults.get();
        context.panel = panel.get();
        context.size = SettingsView::cardSize;
        // Only pointers are handed over; the fixture keeps ownership.
        AppearanceCardView::Dependencies d { defaults.get(), colors.get(), languages.get() };
        auto card = std::make_unique<AppearanceCardView>(context, d);
        card->resize(SettingsView::cardSize);
        // Shown without waiting for the window to be exposed. Code that depends on that, such as
        // savePicture(), waits for itself.
        card->show();
        return card;
    }
};

// A failed QVERIFY in a helper returns from the helper alone: the test is marked as failed, but
// its caller runs on.
void pickLanguage(AppearanceCardView& card, AppLanguage language)
{
    QComboBox* picker = card.languagePicker();
    // Looks the language up by its stored raw value, not by its caption; -1 means the list lacks
    // it.
    const int index = picker->findData(applanguage::rawValue(language));
    QVERIFY(index >= 0);
    picker->setCurrentIndex(index);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so it is sent
    // by hand. It also goes out when the index stays the same, which is what picking the current
    // language again needs.
    emit picker->activated(index);
}

// Grabs the card on a window filled with the theme's background. The card changes parent for this,
// which hides it and ends its time as a window of its own, so take pictures only where that does
// not matter.
void savePicture(QWidget& card, const QString& name)
{
    QWidget backdrop;
    QPalette palette = backdrop.palette();
    palette.setColor(QPalette::Window, kTheme.background);
    backdrop.setPalette(palette);
    backdrop.setAutoFillBackground(true);
    // Null for a card that is a window of its own, which makes it one again when it is given back
    // below.
    QWidget* oldParent = card.parentWidget();
    card.setParent(&backdrop);
    card.move(0, 0);
    backdrop.resize(card.size());
    backdrop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
    QDir().mkpath(QStringLiteral("artifacts"));
    QVERIFY(backdrop.grab().save(QStringLiteral("artifacts/") + name));
    // A widget deletes its children, and the card belongs to the caller's unique_ptr, so it leaves
    // the backdrop before the backdrop goes out of scope.
    card.setParent(oldParent);
}

} // namespace

// QTest runs the private slots as tests, with init() and cleanup() around each one and around each
// row of a data table.
class AppearanceCardTest : public QObject {
    Q_OBJECT
private slots:
    // Points the standard path lookups at test locations, away from the user's own files.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void cleanup()
    {
        // The pointer is checked because a test may not have opened the dialog. One left open
        // would carry its active well into the next test, just as it does across a rebuilt card in
        // colourWellPicks().
        if (QColorDialog* panel = PositionedColorWell::colorPanel())
            panel->hide();
    }

    void showsTheDefaultsWhenNothingIsStored()
    {
        Fixture f;
        auto card = f.make();
        QVERIFY(card->themeButton(SettingsTheme::system)->isChecked());
        // Going through the whole list also shows that no second theme is marked.
        for (SettingsTheme theme : settingstheme::allCases())
            QCOMPARE(card->themeButton(theme)->isChecked(), theme == SettingsTheme::system);
        QVERIFY(card->liquidGlassSwitch()->isChecked());
        QCOMPARE(card->menuBarStylePicker()->value(), QStringLiteral("iconAndTimer"));
        QCOMPARE(card->fillColorPicker()->value(), QStringLiteral("taskColor"));
        QCOMPARE(card->opacityLabel()->text(), QStringLiteral("100%"));
        QCOMPARE(card->opacitySlider()->value(), 100);
        QVERIFY(!card->keepOpenSwitch()->isChecked());
        QVERIFY(!card->floatingTimerSwitch()->isChecked());
        QCOMPARE(card->languagePicker()->currentData().toString(), QStringLiteral("system"));
        // isHidden() asks for the widget's own flag, whereas isVisible() would also depend on the
        // windows around it.
        QVERIFY(card->relaunchPrompt()->isHidden());
        QVERIFY(card->customColorEditor()->isHidden());
        // Showing the card stores nothing.
        QVERIFY(!settings::liquidGlassEnabled.isSet(*f.defaults));
        // read() gives a value in either case, so only isSet() can tell a default from a stored
        // entry.
        QVERIFY(!settings::appOpacity.isSet(*f.defaults));
        QVERIFY(!settings::selectedTheme.isSet(*f.defaults));
        savePicture(*card, QStringLiteral("appearance-card.png"));
    }

    // Every control writes its setting at once, with the setting's own type.
    void controlsStoreAtOnce()
    {
        Fixture f;
        auto card = f.make();
        QTest::mouseClick(card->liquidGlassSwitch(), Qt::LeftButton);
        // value() returns the variant as it lies in the store, without going through the setting's
        // own read().
        QCOMPARE(f.defaults->value(settings::liquidGlassEnabled.key()), QVariant(false));
        QTest::mouseClick(card->keepOpenSwitch(), Qt::LeftButton);
        QCOMPARE(f.defaults->value(settings::disableAutoClose.key()), QVariant(true));
        QTest::mouseClick(card->floatingTimerSwitch(), Qt::LeftButton);
        QCOMPARE(f.defaults->value(settings::floatingTimerEnabled.key()), QVariant(true));
        // One string serves as the segment's name, the picker's value and the stored text.
        QTest::mouseClick(card->menuBarStylePicker()->segment(QStringLiteral("iconBadge")), Qt::LeftButton);
        QCOMPARE(settings::menuBarStyle.read(*f.defaults), QStringLiteral("iconBadge"));
        QTest::mouseClick(card->fillColorPicker()->segment(QStringLiteral("white")), Qt::LeftButton);
        QCOMPARE(settings::menuBarFillColor.read(*f.defaults), QStringLiteral("white"));

        card->opacitySlider()->setValue(57);
        // The slider counts whole percents and the setting a fraction: 57 has to be stored as the
        // double 0.57, not as the integer 57.
        QCOMPARE(f.defaults->value(settings::appOpacity.key()).metaType().id(), QMetaType::Double);
        QCOMPARE(settings::appOpacity.read(*f.defaults), 0.57);
        QCOMPARE(card->opacityLabel()->text(), QStringLiteral("57%"));
        // The slider stays within 0.4 … 1.0.
        card->opacitySlider()->setValue(10);
        // A request beyond the range ends at the nearest limit instead of being dropped: 10 gives
        // 0.4 here, and 150 below gives 1.0.
        QCOMPARE(settings::appOpacity.read(*f.defaults), 0.4);
        card->opacitySlider()->setValue(150);
        QCOMPARE(settings::appOpacity.read(*f.defaults), 1.0);
    }

    // The card follows changes made elsewhere (opacity hot keys, another
    // machine) without writing anything back.
    void followsStoredChanges()
    {
        Fixture f;
        auto card = f.make();
        // This value lies between two slider steps. The label cuts it to 57% where rounding would
        // give 58%, and the store must still hold 0.576 afterwards: a slider that wrote back its
        // own step would leave 0.57.
        settings::appOpacity.write(*f.defaults, 0.576);
        QCOMPARE(card->opacityLabel()->text(), QStringLiteral("57%"));
        QCOMPARE(settings::appOpacity.read(*f.defaults), 0.576);
        settings::menuBarStyle.write(*f.defaults, QStringLiteral("timerOnly"));
        QCOMPARE(card->menuBarStylePicker()->value(), QStringLiteral("timerOnly"));
        settings::selectedTheme.write(*f.defaults, QStringLiteral("Custom"));
        QVERIFY(card->themeButton(SettingsTheme::custom)->isChecked());
        QVERIFY(!card->customColorEditor()->isHidden());
    }

    // Each row pairs a stored text with the button to be marked. Text that is no exact raw value,
    // through its case or its name, falls back to System.
    void themeList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<SettingsTheme>("marked");
        QTest::newRow("Nord") << "Nord" << SettingsTheme::nord;
        // The rest of the app draws Dark for this one; the list marks System.
        QTest::newRow("lower-case dark") << "dark" << SettingsTheme::system;
        QTest::newRow("unknown") << "Neon" << SettingsTheme::system;
    }

    void themeList()
    {
        QFETCH(QString, stored);
        QFETCH(SettingsTheme, marked);
        Fixture f;
        // Written before the card exists, so the first check covers what the card reads while it
        // is built.
        settings::selectedTheme.write(*f.defaults, stored);
        auto card = f.make();
        for (SettingsTheme theme : settingstheme::allCases())
            QCOMPARE(card->themeButton(theme)->isChecked(), theme == marked);

        // A click stores the raw value; a second click on it keeps it chosen.
        QTest::mouseClick(card->themeButton(SettingsTheme::solarizedLight), Qt::LeftButton);
        // Waited for, as the choice may be stored on a later turn.
        QTRY_COMPARE(settings::selectedTheme.read(*f.defaults), QStringLiteral("Solarized Light"));
        QTest::mouseClick(card->themeButton(SettingsTheme::solarizedLight), Qt::LeftButton);
        // Lets queued work run first, so that a late unchecking by the second click would be
        // caught.
        QTest::qWait(0);
        QVERIFY(card->themeButton(SettingsTheme::solarizedLight)->isChecked());
        QVERIFY(!card->themeButton(marked)->isChecked());
    }

    // Custom shows the five wells with the stored colour or the default;
    // another theme hides them and keeps the colours.
    void customColours()
    {
        Fixture f;
        // Only the accent is stored, so the wells below show a mix: index 2 has the stored colour,
        // 0 and 4 their defaults.
        settings::customThemeAccent.write(*f.defaults, QStringLiteral("#112233"));
        auto card = f.make();
        QTest::mouseClick(card->themeButton(SettingsTheme::custom), Qt::LeftButton);
        QTRY_VERIFY(!card->customColorEditor()->isHidden());
        const QList<PositionedColorWell*> wells = card->colorWells();
        QCOMPARE(wells.size(), 5);
        QCOMPARE(wells.at(0)->color(), QColor(QStringLiteral("#212124")));
        QCOMPARE(wells.at(2)->color(), QColor(QStringLiteral("#112233")));
        QCOMPARE(wells.at(4)->color(), QColor(QStringLiteral("#8E8E93")));
        // The colour rows sit at the bottom of the card.
        auto* scroll = card->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // The editor has just appeared. Without a fresh layout and size the scroll bar's maximum
        // could still be the old one, and the picture would miss the colour rows.
        card->layout()->activate();
        scroll->widget()->adjustSize();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        savePicture(*card, QStringLiteral("appearance-card-custom.png"));
        QTest::mouseClick(card->themeButton(SettingsTheme::dark), Qt::LeftButton);
        QTRY_VERIFY(card->customColorEditor()->isHidden());
        QCOMPARE(settings::customThemeAccent.read(*f.defaults), QStringLiteral("#112233"));
    }

    // A pick in the colour dialog is stored at once and raises the custom
    // theme's version. When the card is rebuilt while the dialog is open (a
    // theme change rebuilds the drawer), later picks still arrive and the new
    // well is the active one, never reset under the user's hands.
    void colourWellPicks()
    {
        Fixture f;
        settings::selectedTheme.write(*f.defaults, QStringLiteral("Custom"));
        auto card = f.make();
        // Belongs to the card and dangles once card.reset() has run below.
        PositionedColorWell* accent = card->colorWells().at(2);
        QTest::mouseClick(accent, Qt::LeftButton);
        QColorDialog* dialog = PositionedColorWell::colorPanel();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->currentColor(), QColor(QStringLiteral("#ED7525")));
        // Opening is no pick.
        QCOMPARE(settings::customThemeVersion.read(*f.defaults), 0);
        QVERIFY(accent->isActive());
        QVERIFY(!card->colorWells().at(0)->isActive());

        // The dialog reports this change like one made by hand. 10, 20, 30 are 0A, 14, 1E in hex,
        // and one pick raises the version by exactly one.
        dialog->setCurrentColor(QColor(10, 20, 30));
        QCOMPARE(settings::customThemeAccent.read(*f.defaults), QStringLiteral("#0A141E"));
        QCOMPARE(settings::customThemeVersion.read(*f.defaults), 1);
        QCOMPARE(accent->color(), QColor(10, 20, 30));

        // The card goes while the dialog stays open, and make() then replaces the colour model
        // too. Later picks must therefore reach the new objects.
        card.reset();
        auto rebuilt = f.make();
        PositionedColorWell* again = rebuilt->colorWells().at(2);
        // The new well is another object for the same colour, so being active cannot be kept in
        // the well alone.
        QVERIFY(again->isActive());
        QCOMPARE(again->color(), QColor(10, 20, 30));
        dialog->setCurrentColor(QColor(200, 100, 0));
        QCOMPARE(settings::customThemeAccent.read(*f.defaults), QStringLiteral("#C86400"));
        QCOMPARE(again->color(), QColor(200, 100, 0));
        // An update of the bound value while picking leaves the well alone.
        settings::customThemeAccent.write(*f.defaults, QStringLiteral("#000000"));
        // Ignored while the dialog is open; otherwise the stored black would replace the colour
        // being picked.
        again->updateFromBinding();
        QCOMPARE(again->color(), QColor(200, 100, 0));
        // Hiding the dialog ends the pick, and from then on the stored value counts again.
        dialog->hide();
        again->updateFromBinding();
        QCOMPARE(again->color(), QColor(Qt::black));
    }

    // The dialog stands beside the well's window, inside the screen's work area.
    void colourDialogBesideTheWindow()
    {
        Fixture f;
        settings::selectedTheme.write(*f.defaults, QStringLiteral("Custom"));
        auto card = f.make();
        card->move(300, 200);
        // The frame's geometry is reliable only once the window is on screen, and the expected
        // place is worked out from it.
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QTest::mouseClick(card->colorWells().at(0), Qt::LeftButton);
        QColorDialog* dialog = PositionedColorWell::colorPanel();
        const QRect workArea = card->screen()->availableGeometry();
        // Computed with the app's own function, so this checks that its result is applied;
        // tst_color_panel.cpp checks the distances themselves.
        const QPoint expected
            = appearance::colorPanelPosition(card->frameGeometry(), dialog->frameGeometry().size(), workArea);
        QTRY_COMPARE(dialog->pos(), expected);
        QVERIFY(workArea.contains(QRect(expected, dialog->frameGeometry().size())));
    }

    // Picking the language already chosen changes nothing; another one asks
    // for a relaunch, and the prompt stays when the first is picked again.
    void languageAndRelaunchPrompt()
    {
        Fixture f;
        settings::appLanguageChoice.write(*f.defaults, QStringLiteral("de"));
        auto card = f.make();
        QCOMPARE(card->languagePicker()->currentData().toString(), QStringLiteral("de"));
        // Reaches the card as a real activation although the index stays the same.
        pickLanguage(*card, AppLanguage::german);
        QVERIFY(card->relaunchPrompt()->isHidden());
        QVERIFY(f.usage.isEmpty());
        pickLanguage(*card, AppLanguage::japanese);
        QVERIFY(!card->relaunchPrompt()->isHidden());
        QCOMPARE(settings::appLanguageChoice.read(*f.defaults), QStringLiteral("ja"));
        // Comparing the whole list also shows that the first, unchanged pick recorded nothing.
        QCOMPARE(f.usage, QStringList { "app_language_changed ja" });
        pickLanguage(*card, AppLanguage::german);
        QVERIFY(!card->relaunchPrompt()->isHidden());

        // The prompt's button relaunches; a failure keeps the app and the prompt.
        f.languages->setProcessStarter([](const QString&, const QStringList&, QString* error) {
            *error = QStringLiteral("no such program");
            return false;
        });
        bool quit = false;
        f.languages->setQuitHandler([&] { quit = true; });
        // Has to be set before the click, and the test fails if this exact warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "[Language] relaunch failed: no such program");
        QTest::mouseClick(
            card->relaunchPrompt()->findChild<QAbstractButton*>(QStringLiteral("RelaunchButton")), Qt::LeftButton);
        // A start that failed must not reach the quit handler.
        QVERIFY(!quit);
        QVERIFY(!card->relaunchPrompt()->isHidden());
        auto* error = card->relaunchPrompt()->findChild<QLabel*>(QStringLiteral("RelaunchError"));
        QVERIFY(error);
        QVERIFY(!error->isHidden());
        QVERIFY(error->text().contains(QStringLiteral("no such program")));
    }

    // Both header buttons close the card through its flag and keep every change.
    void headerButtonsClose_data()
    {
        // The column holds the object names by which the buttons are found.
        QTest::addColumn<QString>("button");
        QTest::newRow("back") << "CardBackButton";
        QTest::newRow("close") << "CardCloseButton";
    }

    void headerButtonsClose()
    {
        QFETCH(QString, button);
        Fixture f;
        // Turned on first, as the check for false at the end would otherwise prove nothing.
        settings::showAppearanceCard.write(*f.defaults, true);
        auto card = f.make();
        QTest::mouseClick(card->keepOpenSwitch(), Qt::LeftButton);
        QTest::mouseClick(card->findChild<QAbstractButton*>(button), Qt::LeftButton);
        QVERIFY(!settings::showAppearanceCard.read(*f.defaults));
        QVERIFY(settings::disableAutoClose.read(*f.defaults));
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(AppearanceCardTest)
#include "tst_appearance_card.moc"
