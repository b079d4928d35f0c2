#include "app/MessageBoxUpdatePresenter.h"

#include "platform/Log.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

void MessageBoxUpdatePresenter::showAlert(const UpdateAlert& alert, std::function<void(bool confirmed)> answered)
{
    QMessageBox box(alert.style == UpdateAlert::Style::critical ? QMessageBox::Critical : QMessageBox::Information,
                    alert.title, alert.title);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(alert.body);
    // The informative text holds release notes from the service.
    for (auto* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    QPushButton* confirm = box.addButton(alert.confirmButton, QMessageBox::AcceptRole);
    box.addButton(alert.dismissButton, QMessageBox::RejectRole);
    box.setDefaultButton(confirm);
    box.exec();
    answered(box.clickedButton() == confirm);
}

void MessageBoxUpdatePresenter::openFile(const QUrl& file)
{
    if (!QDesktopServices::openUrl(file))
        qCInfo(lcUpdates).noquote() << "[UpdateChecker] no application opened" << file.toLocalFile();
}
