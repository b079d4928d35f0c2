#include "app/shell/CalendarAccessWiring.h"

#include "calendars/apple/AppleCalendarManager.h"
#include "calendars/apple/RemindersManager.h"
#include "calendars/views/CalendarConsentDialog.h"
#include "model/Task.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

FaceButton* actionButton(const QString& text, const AppTheme& theme, QWidget* parent)
{
    FaceButton::Face face;
    face.text = text;
    face.font = fonts::rounded(13, QFont::DemiBold);
    face.foreground = theme.accent;
    face.fill = systemcolor::withOpacity(theme.accent, 0.12);
    face.corner = 8;
    face.insets = QMargins(10, 5, 10, 5);
    auto* button = new FaceButton(face, parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// One line: the name, its state, and the connect button while not connected.
void addAccessLine(QVBoxLayout* column, const QString& name, bool connected, const AppTheme& theme, QWidget* parent,
    const std::function<void()>& connect)
{
    auto* line = new QHBoxLayout;
    line->addWidget(plainLabel(name, fonts::rounded(15, QFont::DemiBold), theme.foreground, parent), 1);
    if (connected) {
        //: State of the local calendar or to-dos after the user allowed access
        line->addWidget(plainLabel(
            QCoreApplication::translate("CalendarAccess", "Connected"), fonts::system(13), theme.secondary, parent));
    } else {
        //: Button that asks for access to the local calendar folder
        auto* button = actionButton(QCoreApplication::translate("CalendarAccess", "Connect"), theme, parent);
        QObject::connect(button, &FaceButton::clicked, parent, connect);
        line->addWidget(button);
    }
    column->addLayout(line);
}

class CalendarAccessBody : public QWidget {
public:
    explicit CalendarAccessBody(const AppTheme& theme)
        : m_theme(theme)
    {
        AppleCalendarManager& calendar = AppleCalendarManager::shared();
        RemindersManager& reminders = RemindersManager::shared();
        const auto folder = [] { return AppleCalendarManager::shared().rootFolder(); };
        const auto over = [] { return QApplication::activeWindow(); };
        calendar.setConsentPrompt(makeCalendarConsentPrompt(CalendarConsentKind::events, folder, over));
        reminders.setConsentPrompt(makeCalendarConsentPrompt(CalendarConsentKind::reminders, folder, over));

        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(12);
        QObject::connect(&calendar, &AppleCalendarManager::authorizationChanged, this, [this] { rebuild(); });
        QObject::connect(&reminders, &RemindersManager::authorizationChanged, this, [this] { rebuild(); });
        QObject::connect(&reminders, &RemindersManager::remindersChanged, this, [this] { rebuild(); });
        rebuild();
        // The page appearing reads the to-dos again.
        reminders.fetchReminders();
    }

private:
    void rebuild()
    {
        while (QLayoutItem* item = m_column->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            if (QLayout* l = item->layout())
                clear(l);
            delete item;
        }
        auto* content = new QWidget(this);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        m_column->addWidget(content);

        AppleCalendarManager& calendar = AppleCalendarManager::shared();
        RemindersManager& reminders = RemindersManager::shared();
        column->addWidget(
            plainLabel(QDir::toNativeSeparators(calendar.rootFolder()), fonts::system(12), m_theme.secondary, content));
        //: Name of the local calendar folder's events in the calendar sync card
        addAccessLine(column, QCoreApplication::translate("CalendarAccess", "Calendar"), calendar.isAuthorized(),
            m_theme, content, [] { AppleCalendarManager::shared().requestAccess(); });
        //: Name of the local calendar folder's to-dos in the calendar sync card
        addAccessLine(column, QCoreApplication::translate("CalendarAccess", "Reminders"), reminders.isAuthorized(),
            m_theme, content, [] { RemindersManager::shared().requestAccess(); });
        for (const LocalReminder& reminder : reminders.reminders()) {
            auto* line = new QHBoxLayout;
            //: A to-do without a title in the calendar sync card
            const QString title = reminder.title.value_or(QCoreApplication::translate("CalendarAccess", "Reminder"));
            line->addWidget(plainLabel(title, fonts::system(13), m_theme.foreground, content), 1);
            //: Button that turns a to-do into a one-hour task
            auto* schedule
                = actionButton(QCoreApplication::translate("CalendarAccess", "Schedule as Task"), m_theme, content);
            QObject::connect(schedule, &FaceButton::clicked, content,
                [reminder] { RemindersManager::shared().scheduleAsTask(reminder); });
            line->addWidget(schedule);
            column->addLayout(line);
        }
    }

    static void clear(QLayout* layout)
    {
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            if (QLayout* l = item->layout())
                clear(l);
            delete item;
        }
    }

    AppTheme m_theme;
    QVBoxLayout* m_column;
};

} // namespace

QWidget* makeCalendarAccessBody(const AppTheme& theme) { return new CalendarAccessBody(theme); }
