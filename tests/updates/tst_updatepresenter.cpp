/*
 * Drives MessageBoxUpdatePresenter through real modal message boxes and checks which
 * UpdateAlertAnswer reaches its callback. The tests count on showAlert blocking in a nested event
 * loop until the box is gone, so each action is queued on a zero timer before the alert is shown.
 * One test runs a table of ways to answer through a shared helper; the other quits the application
 * while the alert is up.
 */
#include "app/MessageBoxUpdatePresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

// QTest::addColumn and QFETCH carry values by metatype, so the enum is declared as one.
Q_DECLARE_METATYPE(UpdateAlertAnswer)

class TestUpdatePresenter : public QObject {
    Q_OBJECT

    // Shows the alert and, once it is up, lets `act` answer it.
    static std::optional<UpdateAlertAnswer> answer(
        const UpdateAlert& alert, const std::function<void(QMessageBox*)>& act)
    {
        std::optional<UpdateAlertAnswer> result;
        // Must be queued before showAlert blocks; it then fires inside the box's own loop, while
        // the captured locals are still alive.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            act(box);
        });
        MessageBoxUpdatePresenter().showAlert(alert, [&](UpdateAlertAnswer a) { result = a; });
        return result;
    }

    // Matches the whole label exactly; gives nullptr when no button has that text.
    static QPushButton* button(QMessageBox* box, const QString& text)
    {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text)
                return qobject_cast<QPushButton*>(b);
        return nullptr;
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<UpdateAlertAnswer>("expected");
        QTest::newRow("confirm") << "Install Now" << UpdateAlertAnswer::confirmed;
        QTest::newRow("dismiss") << "Later" << UpdateAlertAnswer::dismissed;
        // Values in angle brackets are not labels: answers() turns them into a key press or a
        // window close, and clicks the button named by any other value.
        QTest::newRow("escape") << "<escape>" << UpdateAlertAnswer::dismissed;
        QTest::newRow("window closed by the user") << "<close>" << UpdateAlertAnswer::dismissed;
    }
    void answers()
    {
        QFETCH(QString, press);
        QFETCH(UpdateAlertAnswer, expected);
        const UpdateAlert alert { QStringLiteral("Quorent 1.4.2 is available"), QStringLiteral("<b>Faster</b> drawer"),
            QStringLiteral("Install Now"), QStringLiteral("Later"), UpdateAlert::Style::critical };
        const auto result = answer(alert, [&](QMessageBox* box) {
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->defaultButton(), button(box, QStringLiteral("Install Now")));
            // Release notes are shown as the service sent them, never as markup.
            bool notesShown = false;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // The body contains <b> tags, so a label left on automatic format detection would
                // render them. notesShown keeps the loop from passing when no label holds the
                // text.
                if (label->text() == alert.body) {
                    QCOMPARE(label->textFormat(), Qt::PlainText);
                    notesShown = true;
                }
            }
            QVERIFY(notesShown);
            if (press == QLatin1String("<escape>")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (press == QLatin1String("<close>")) {
                // As the window manager's close button does.
                QVERIFY(box->windowHandle());
                box->windowHandle()->close();
            } else {
                button(box, press)->click();
            }
        });
        // Still empty if the callback did not run before showAlert returned.
        QVERIFY(result.has_value());
        QCOMPARE(*result, expected);
    }

    // Quitting closes every window; the alert it closes was not answered.
    // Last: it runs the application's own loop and ends it.
    void quittingIsNoAnswer()
    {
        const UpdateAlert alert { QStringLiteral("Quorent 1.4.2 is available"), QStringLiteral("Faster drawer"),
            QStringLiteral("Install Now"), QStringLiteral("Later"), UpdateAlert::Style::informational };
        std::optional<UpdateAlertAnswer> result;
        bool shown = false;
        // The outer timer fires once exec() is running, so the alert's loop nests inside the
        // application's; the inner one then quits from within the alert.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                QCoreApplication::quit();
            });
            MessageBoxUpdatePresenter().showAlert(alert, [&](UpdateAlertAnswer a) { result = a; });
        });
        QCoreApplication::exec();
        QVERIFY(shown);
        // Quitting must still run the callback, and with a different answer from the dismissed
        // that a user's close gives.
        QVERIFY(result.has_value());
        QCOMPARE(*result, UpdateAlertAnswer::unanswered);
    }
};

QTEST_MAIN(TestUpdatePresenter)
#include "tst_updatepresenter.moc"
