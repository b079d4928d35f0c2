/*
 * Shows a routine's weekdays as seven toggle buttons over a set that lives with the caller. A
 * click reads that set, changes one day, writes it back and then redraws from a fresh read, so the
 * picker keeps no copy that could drift from the caller's. Save and Cancel just call the caller's
 * callbacks; closing the popover and undoing the changes are left to the caller.
 */
#include "panes/templates/RoutineDayPicker.h"

#include "model/Formatters.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using systemcolor::withOpacity;

// `read` and `write` must be set, as they are called without a check, and `read` is already needed
// here through refresh(). `onSave` and `onCancel` may be empty.
RoutineDayPicker::RoutineDayPicker(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_d(d)
{
    setObjectName(QStringLiteral("RoutineDayPicker"));
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    //: Title of the popover that picks a routine's weekdays
    auto* title = new QLabel(tr("Repeat on"), this);
    title->setFont(fonts::rounded(16, QFont::Bold));
    column->addWidget(title, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    const QStringList names = shortWeekdaySymbols();
    for (qint64 day = 0; day < 7; ++day) {
        FaceButton::Face face;
        // The position in the list is the weekday number itself. value() yields an empty label
        // instead of failing if the list of names is shorter than seven.
        face.text = names.value(day);
        face.font = fonts::rounded(11, QFont::DemiBold);
        face.corner = 8;
        auto* button = new FaceButton(face, this);
        button->setFixedSize(42, 30);
        button->setCursor(Qt::PointingHandCursor);
        // The day is captured by value; a reference would dangle once the loop is over.
        connect(button, &QAbstractButton::clicked, this, [this, day] { toggle(day); });
        row->addWidget(button);
        m_days.append(button);
    }
    column->addLayout(row);

    //: Hint under the weekday buttons once at least one day is chosen
    m_hint = new QLabel(tr("Template will auto-apply on selected days"), this);
    m_hint->setFont(fonts::system(11));
    m_hint->setAlignment(Qt::AlignHCenter);
    m_hint->setWordWrap(true);
    QPalette hintPal = m_hint->palette();
    hintPal.setColor(QPalette::WindowText, m_d.theme.secondary);
    m_hint->setPalette(hintPal);
    column->addWidget(m_hint);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    //: Button of the routine weekday popover that closes it without saving
    auto* cancel = new QPushButton(tr("Cancel"), this);
    //: Button of the routine weekday popover that stores the chosen weekdays
    auto* save = new QPushButton(tr("Save"), this);
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_d.onCancel)
            m_d.onCancel();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_d.onSave)
            m_d.onSave();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_cancel = cancel;
    m_save = save;
    // The faces were made without colours, so this first pass gives them theirs and settles
    // whether the hint shows.
    refresh();
}

QStringList RoutineDayPicker::dayLabels() const
{
    QStringList labels;
    // The cast holds because the constructor puts nothing but FaceButtons into m_days.
    for (QAbstractButton* button : m_days)
        labels << static_cast<FaceButton*>(button)->face().text;
    return labels;
}

bool RoutineDayPicker::isDaySelected(qint64 day) const { return m_d.read().contains(day); }

// Asks for the hint's own hidden flag, which refresh() sets, so the answer is right even while the
// picker is not on screen.
bool RoutineDayPicker::showsHint() const { return !m_hint->isHidden(); }

void RoutineDayPicker::toggle(qint64 day)
{
    QSet<qint64> days = m_d.read();
    // remove() returns false when the day was not in the set, and then it is added. With {1, 3},
    // toggling 3 leaves {1}, and toggling 5 gives {1, 3, 5}.
    if (!days.remove(day))
        days.insert(day);
    m_d.write(days);
    refresh();
}

void RoutineDayPicker::refresh()
{
    const QSet<qint64> days = m_d.read();
    for (qint64 day = 0; day < m_days.size(); ++day) {
        auto* button = static_cast<FaceButton*>(m_days[day]);
        FaceButton::Face face = button->face();
        const bool selected = days.contains(day);
        face.foreground = selected ? QColor(Qt::white) : m_d.theme.foreground;
        face.fill = selected ? m_d.theme.accent : withOpacity(m_d.theme.card, 0.6);
        button->setFace(face);
    }
    m_hint->setHidden(days.isEmpty());
}
