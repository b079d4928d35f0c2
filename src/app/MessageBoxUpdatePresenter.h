#pragma once

#include "updates/UpdatePresenter.h"

// Shows the update checker's alerts as modal message boxes and opens the
// downloaded installer with the desktop's default handler.
class MessageBoxUpdatePresenter : public UpdatePresenter {
public:
    void showAlert(const UpdateAlert& alert, std::function<void(UpdateAlertAnswer answer)> answered) override;
    void openFile(const QUrl& file) override;
};
