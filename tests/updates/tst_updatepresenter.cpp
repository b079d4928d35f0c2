#include "app/MessageBoxUpdatePresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestUpdatePresenter : public QObject {
    Q_OBJECT

    // Shows the alert and, once it is up, lets `act` answer it.
    static std::optional<bool> answer(const UpdateAlert& alert, const std::function<void(QMessageBox*)>& act)
    {
        std::optional<bool> result;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            act(box);
        });
        MessageBoxUpdatePresenter().showAlert(alert, [&](bool confirmed) { result = confirmed; });
        return result;
    }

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
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirm") << "Install Now" << true;
        QTest::newRow("dismiss") << "Later" << false;
        QTest::newRow("escape") << "" << false;
    }
    void answers()
    {
        QFETCH(QString, press);
        QFETCH(bool, confirmed);
        const UpdateAlert alert{QStringLiteral("Quorent 1.4.2 is available"), QStringLiteral("<b>Faster</b> drawer"),
                                QStringLiteral("Install Now"), QStringLiteral("Later"),
                                UpdateAlert::Style::critical};
        const auto result = answer(alert, [&](QMessageBox* box) {
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->defaultButton(), button(box, QStringLiteral("Install Now")));
            // Release notes are shown as the service sent them, never as markup.
            bool notesShown = false;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == alert.body) {
                    QCOMPARE(label->textFormat(), Qt::PlainText);
                    notesShown = true;
                }
            }
            QVERIFY(notesShown);
            if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else
                button(box, press)->click();
        });
        QCOMPARE(result, std::optional<bool>(confirmed));
    }
};

QTEST_MAIN(TestUpdatePresenter)
#include "tst_updatepresenter.moc"
