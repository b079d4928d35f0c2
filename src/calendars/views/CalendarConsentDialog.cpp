#include "calendars/views/CalendarConsentDialog.h"

#include "ui/OwnedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

CalendarConsentPrompt makeCalendarConsentPrompt(
    CalendarConsentKind kind, std::function<QString()> folder, std::function<QWidget*()> parent)
{
    return [kind, folder, parent](std::function<void(bool)> done) {
        // A dialog of the window that asked, so that it opens over the drawer.
        QWidget* owner = owneddialogs::ownerWindow(parent ? parent() : nullptr);
        auto* box = new QMessageBox(owner);
        owneddialogs::stayOnTopWith(box, owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::Question);
        box->setTextFormat(Qt::PlainText);
        const QString path = QDir::toNativeSeparators(folder ? folder() : QString());
        if (kind == CalendarConsentKind::events) {
            //: Title of the question before the app first reads the local calendars
            box->setWindowTitle(QCoreApplication::translate("CalendarConsent", "Calendar Access"));
            //: Question before the app first reads the local calendars; %1 is a folder
            box->setText(QCoreApplication::translate(
                "CalendarConsent", "Allow Quorent to read the events of the calendars in %1?")
                             .arg(path));
        } else {
            //: Title of the question before the app first reads the local to-dos
            box->setWindowTitle(QCoreApplication::translate("CalendarConsent", "Reminders Access"));
            //: Question before the app first reads the local to-dos; %1 is a folder
            box->setText(QCoreApplication::translate(
                "CalendarConsent", "Allow Quorent to read the open to-dos of the calendars in %1?")
                             .arg(path));
        }
        //: Informative text of the calendar access question
        box->setInformativeText(QCoreApplication::translate(
            "CalendarConsent", "Quorent only reads these files. You can change the folder in the settings."));
        //: Button that gives the app access to the local calendars
        QPushButton* allow
            = box->addButton(QCoreApplication::translate("CalendarConsent", "Allow"), QMessageBox::AcceptRole);
        //: Button that refuses the app access to the local calendars
        box->addButton(QCoreApplication::translate("CalendarConsent", "Don't Allow"), QMessageBox::RejectRole);
        box->setDefaultButton(allow);
        QPointer<QPushButton> allowed(allow);
        // Exactly one answer, whichever way the box goes.
        auto answered = std::make_shared<bool>(false);
        QObject::connect(box, &QMessageBox::finished, box, [box, allowed, done, answered](int) {
            if (*answered)
                return;
            *answered = true;
            done(allowed && box->clickedButton() == allowed);
        });
        box->open();
        owneddialogs::bringForward(box);
    };
}
