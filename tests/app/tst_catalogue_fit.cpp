// Every language fits the widgets it is shown in: the task editor, the
// drawer's bottom bar and the quick-task dial, drawn with the German and the
// Japanese catalogue as lrelease compiled them for the app, and every text
// they draw checked for an ellipsis it had to add or an edge it ran past.
// Pictures of each view in each language go to <build>/tests/app/artifacts.

#include "QuietOffscreen.h"
#include "drawer/FooterBar.h"
#include "drawer/QuickTaskDial.h"
#include "drawer/RowParts.h"
#include "editor/SubDrawerView.h"
#include "model/Formatters.h"
#include "model/TaskStoreFixture.h"
#include "platform/Defaults.h"
#include "support/DrawnText.h"
#include "ui/AppWindowMode.h"
#include "ui/FaceWidgets.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTranslator>
#include <QVBoxLayout>
#include <memory>

namespace {

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// The whole text of the app's painted widgets that keep it apart from Qt's.
QString fullTextOf(const QWidget* widget)
{
    if (const auto* pill = qobject_cast<const Pill*>(widget))
        return pill->look().text;
    if (const auto* face = qobject_cast<const FaceButton*>(widget))
        return face->face().text;
    if (const auto* label = qobject_cast<const ElidedLabel*>(widget))
        return label->text();
    if (const auto* label = qobject_cast<const ClampedTextLabel*>(widget))
        return label->text();
    return {};
}

// A window of the view's size on the theme's background, as the drawer shows it.
struct Host {
    QWidget window;
    explicit Host(const QSize& size, const AppTheme& theme)
    {
        // As wide as the drawer gives the view, not as wide as the view would like.
        window.setFixedWidth(size.width());
        window.resize(size);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, theme.background);
        window.setPalette(palette);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
    }
    void show(QWidget* view, const QString& name, QStringList& problems)
    {
        window.layout()->addWidget(view);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            problems << QStringLiteral("%1 was never shown").arg(name);
        QCoreApplication::processEvents();
        window.grab().save(artifactDir() + QStringLiteral("/fit-%1.png").arg(name));
        for (const QString& problem : cutTexts(&window, fullTextOf))
            problems << name + QStringLiteral(": ") + problem;
    }
};

} // namespace

class CatalogueFitTest : public QObject {
    Q_OBJECT

private slots:
    void init() { quietOffscreenPlatform(); }

    void theCheckSeesCutAndClippedTexts()
    {
        QWidget window;
        window.resize(200, 100);
        PillLook look;
        look.text = QStringLiteral("A length far too long");
        look.font = QFont();
        look.fixedSize = QSize(40, 30);
        auto* pill = new Pill(look, &window);
        auto* label = new QLabel(QStringLiteral("A label far wider than its room"), &window);
        label->setGeometry(0, 40, 50, 20);
        auto* fits = new QLabel(QStringLiteral("Fits"), &window);
        fits->setGeometry(0, 70, 100, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList problems = cutTexts(&window, fullTextOf);
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems.at(0).startsWith(QStringLiteral("Pill")) && problems.at(0).contains(QStringLiteral(" cut ")),
            qPrintable(problems.at(0)));
        QVERIFY2(
            problems.at(1).startsWith(QStringLiteral("QLabel")) && problems.at(1).contains(QStringLiteral("run past")),
            qPrintable(problems.at(1)));
        Q_UNUSED(pill);
    }

    void viewsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Japanese") << "ja";
    }

    void viewsFitTheirTexts()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral("quorent_") + language, QStringLiteral(QUORENT_QM_DIR)),
            qPrintable(QStringLiteral("no compiled catalogue for %1 in %2").arg(language, QUORENT_QM_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QLocale previous;
        QLocale::setDefault(QLocale(language));
        const auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&translator);
            QLocale::setDefault(previous);
        });
        const AppTheme theme = AppTheme::named(QStringLiteral("Light"));
        QStringList problems;

        // The task editor, for a new task and for a stored one, at the side panel's width.
        {
            StoreFixture f;
            Host host(QSize(460, 860), theme);
            SubDrawerView::Dependencies d;
            d.store = f.store.get();
            d.theme = theme;
            host.show(new SubDrawerView(d, &host.window), language + QStringLiteral("-editor-new"), problems);
        }
        {
            const Task stored = makeTask(QStringLiteral("Review"), at(11, 0), at(12, 30));
            StoreFixture f({ stored });
            Host host(QSize(460, 860), theme);
            SubDrawerView::Dependencies d;
            d.store = f.store.get();
            d.theme = theme;
            d.task = stored;
            host.show(new SubDrawerView(d, &host.window), language + QStringLiteral("-editor-stored"), problems);
        }

        // The drawer's bottom bar, docked and detached, at the drawer's width.
        for (const DrawerPresentation presentation : { DrawerPresentation::panel, DrawerPresentation::window }) {
            QTemporaryDir dir;
            Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
            AppWindowMode mode(defaults);
            mode.setPresentation(presentation);
            FooterBarSection::State state;
            state.showsTaskListTools = true;
            Host host(QSize(720, 64), theme);
            host.show(new FooterBarSection(theme, defaults, mode, {}, {}, state),
                language
                    + (presentation == DrawerPresentation::panel ? QStringLiteral("-footer-docked")
                                                                 : QStringLiteral("-footer-detached")),
                problems);
        }

        // The quick-task dial, with the longest length chosen.
        {
            auto* dial = new QuickTaskDial(theme, [](int, int) {});
            Host host(dial->sizeHint(), theme);
            host.show(dial, language + QStringLiteral("-quick-dial"), problems);
            QTest::mouseClick(dial->chip(90), Qt::LeftButton);
            QCOMPARE(dial->startText(),
                QCoreApplication::translate("QuickTaskDial", "Start %1 Now").arg(formatDurationShort(90)));
            host.window.resize(dial->sizeHint());
            for (const QString& problem : cutTexts(&host.window, fullTextOf))
                problems << language + QStringLiteral("-quick-dial (1h 30m): ") + problem;
            // The chips and the button say a length the same way.
            QVERIFY2(dial->startText().contains(dial->chip(90)->look().text), qPrintable(dial->startText()));
        }

        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(CatalogueFitTest)
#include "tst_catalogue_fit.moc"
