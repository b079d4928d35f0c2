#include "app/MessageBoxUpdatePresenter.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Notices the application being asked to quit. Quitting closes every window,
// and QMessageBox takes a close for its escape button ("Later"); an alert
// closed that way was not answered.
class QuitWatch : public QObject {
public:
    QuitWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool quitRequested() const { return m_quitRequested; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            m_quitRequested = true;
        return false;
    }

private:
    bool m_quitRequested = false;
};

} // namespace

void MessageBoxUpdatePresenter::showAlert(
    const UpdateAlert& alert, std::function<void(UpdateAlertAnswer answer)> answered)
{
    QMessageBox box(alert.style == UpdateAlert::Style::critical ? QMessageBox::Critical : QMessageBox::Information,
        alert.title, alert.title);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(alert.body);
    // The informative text holds release notes from the service.
    for (auto* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    QPushButton* confirm = box.addButton(alert.confirmButton, QMessageBox::AcceptRole);
    QPushButton* dismiss = box.addButton(alert.dismissButton, QMessageBox::RejectRole);
    box.setDefaultButton(confirm);
    const QuitWatch quit;
    box.exec();
    if (quit.quitRequested())
        answered(UpdateAlertAnswer::unanswered);
    else if (box.clickedButton() == confirm)
        answered(UpdateAlertAnswer::confirmed);
    else if (box.clickedButton() == dismiss)
        answered(UpdateAlertAnswer::dismissed);
    else
        answered(UpdateAlertAnswer::unanswered);
}

void MessageBoxUpdatePresenter::openFile(const QUrl& file)
{
    if (!QDesktopServices::openUrl(file))
        qCInfo(lcUpdates).noquote() << "[UpdateChecker] no application opened" << file.toLocalFile();
}
