#pragma once

#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

// The content of the "New list" and "New group" popovers: a title, a name
// field, Cancel and Create. Create (and Return) does nothing while the name
// is blank.
class TodoNamePopoverContent : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString placeholder;
    };
    struct Actions {
        std::function<void(const QString& name)> onEdited;
        std::function<void()> onCreate;
        std::function<void()> onCancel;
    };

    TodoNamePopoverContent(
        const Texts& texts, const QString& name, const AppTheme& theme, Actions actions, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void refreshCreate();

    Actions m_actions;
    QLineEdit* m_field = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_cancel = nullptr;
};
