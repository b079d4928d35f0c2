#include "editor/RecurrenceEditor.h"

#include "editor/DetailsParts.h"
#include "editor/SubDrawerModel.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/ThemeSurfaces.h"
#include "ui/ToggleSwitch.h"

#include <QActionGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using Frequency = RecurrenceRule::Frequency;

namespace {

using systemcolor::withOpacity;

QDateTime now(const SubDrawerModel& model) { return model.store().clock().now(); }

FaceButton* stepButton(const QString& symbol, const AppTheme& theme, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = 9;
    face.foreground = theme.foreground;
    face.fill = theme.card;
    face.corner = 6;
    face.insets = QMargins(7, 5, 7, 5);
    face.disabledOpacity = 0.35;
    return new FaceButton(face, parent);
}

} // namespace

RecurrenceEditor::RecurrenceEditor(SubDrawerModel& model, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("RecurrenceEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildHeader());
    column->addWidget(buildIntervalRow());
    column->addWidget(buildWeekdayRow());
    column->addWidget(buildEndRow());
    m_endField = details::dateField(theme, this);
    connect(m_endField, &QDateEdit::dateChanged, this, [this](QDate day) { setEndDay(m_model, day); });
    column->addWidget(m_endField, 0, Qt::AlignLeft);
    m_summary = details::textLabel(QString(), fonts::rounded(11, QFont::Medium), withOpacity(theme.accent, 0.85), this);
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);

    connect(&m_model, &SubDrawerModel::changed, this, &RecurrenceEditor::refresh);
    refresh();
}

// --- Rule edits ----------------------------------------------------------------------

RecurrenceRule RecurrenceEditor::startingRule()
{
    RecurrenceRule rule;
    rule.frequency = Frequency::weekly;
    rule.interval = 1;
    rule.weekdays.clear();
    rule.endDate.reset();
    return rule;
}

RecurrenceRule RecurrenceEditor::withFrequency(const std::optional<RecurrenceRule>& rule, Frequency frequency)
{
    RecurrenceRule r = rule.value_or(startingRule());
    // Interval, weekdays and end stay: weekdays come back when weekly is chosen again.
    r.frequency = frequency;
    return r;
}

RecurrenceRule RecurrenceEditor::withInterval(const std::optional<RecurrenceRule>& rule, qint64 interval)
{
    RecurrenceRule r = rule.value_or(startingRule());
    r.interval = std::max(interval, minInterval);
    return r;
}

RecurrenceRule RecurrenceEditor::withWeekdayToggled(const std::optional<RecurrenceRule>& rule, qint64 weekday)
{
    RecurrenceRule r = rule.value_or(startingRule());
    if (r.weekdays.contains(weekday))
        r.weekdays.remove(weekday);
    else
        r.weekdays.insert(weekday);
    return r;
}

RecurrenceRule RecurrenceEditor::withEnd(const std::optional<RecurrenceRule>& rule, bool on, const QDateTime& now)
{
    RecurrenceRule r = rule.value_or(startingRule());
    if (!on) {
        r.endDate.reset();
    } else if (!r.endDate) {
        // A calendar month on; the 31st becomes the month's last day.
        const QDateTime monthLater = now.addMonths(1);
        r.endDate = monthLater.isValid() ? monthLater : now;
    }
    return r;
}

RecurrenceRule RecurrenceEditor::withEndDay(const std::optional<RecurrenceRule>& rule, QDate day, const QDateTime& now)
{
    RecurrenceRule r = rule.value_or(startingRule());
    const QTime time = endDateOf(r, now).toLocalTime().time();
    const QDateTime end = wallTime(day, time);
    if (end.isValid())
        r.endDate = end;
    return r;
}

qint64 RecurrenceEditor::intervalOf(const std::optional<RecurrenceRule>& rule)
{
    return rule ? rule->interval : minInterval;
}

QDateTime RecurrenceEditor::endDateOf(const std::optional<RecurrenceRule>& rule, const QDateTime& now)
{
    return rule && rule->endDate ? *rule->endDate : now;
}

// --- Actions on the editor --------------------------------------------------------------

void RecurrenceEditor::clearRecurrence(SubDrawerModel& model) { model.setRecurrence(std::nullopt); }

void RecurrenceEditor::setFrequency(SubDrawerModel& model, Frequency frequency)
{
    model.setRecurrence(withFrequency(model.recurrence(), frequency));
}

void RecurrenceEditor::setInterval(SubDrawerModel& model, qint64 interval)
{
    model.setRecurrence(withInterval(model.recurrence(), interval));
}

void RecurrenceEditor::toggleWeekday(SubDrawerModel& model, qint64 weekday)
{
    model.setRecurrence(withWeekdayToggled(model.recurrence(), weekday));
}

void RecurrenceEditor::setHasEnd(SubDrawerModel& model, bool on)
{
    model.setRecurrence(withEnd(model.recurrence(), on, now(model)));
}

void RecurrenceEditor::setEndDay(SubDrawerModel& model, QDate day)
{
    model.setRecurrence(withEndDay(model.recurrence(), day, now(model)));
}

// --- Layout ----------------------------------------------------------------------------------

QWidget* RecurrenceEditor::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(details::symbolLabel(QStringLiteral("repeat"), m_theme.secondary, 12, header));
    //: Header of the task editor's repeat card
    row->addWidget(details::textLabel(tr("Repeat"), fonts::rounded(13, QFont::DemiBold), m_theme.foreground, header));
    row->addStretch(1);

    m_frequencyButton = new FaceButton(FaceButton::Face {}, header);
    m_frequencyButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_menu = themedMenu(m_theme, this);
    auto* group = new QActionGroup(m_menu);
    //: Menu item of the task editor's repeat card that removes the repeat rule
    QAction* never = m_menu->addAction(tr("Does not repeat"));
    never->setCheckable(true);
    group->addAction(never);
    connect(never, &QAction::triggered, this, [this] { clearRecurrence(m_model); });
    m_menu->addSeparator();
    for (Frequency frequency : RecurrenceRule::allFrequencies()) {
        QAction* action = m_menu->addAction(RecurrenceRule::displayName(frequency));
        action->setCheckable(true);
        action->setData(int(frequency));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, frequency] { setFrequency(m_model, frequency); });
    }
    connect(m_frequencyButton, &FaceButton::clicked, this,
        [this] { m_menu->popup(m_frequencyButton->mapToGlobal(QPoint(0, m_frequencyButton->height()))); });
    row->addWidget(m_frequencyButton);
    return header;
}

QWidget* RecurrenceEditor::buildIntervalRow()
{
    m_intervalRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_intervalRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    //: Before the interval of the task editor's repeat rule, as in "Every 2 weeks"
    row->addWidget(details::textLabel(tr("Every"), fonts::rounded(12), m_theme.secondary, m_intervalRow));
    m_intervalLabel
        = details::textLabel(QString(), fonts::rounded(12, QFont::DemiBold), m_theme.foreground, m_intervalRow);
    row->addWidget(m_intervalLabel);
    auto* steps = new QHBoxLayout;
    steps->setSpacing(2);
    m_decrement = stepButton(QStringLiteral("minus"), m_theme, m_intervalRow);
    m_increment = stepButton(QStringLiteral("plus"), m_theme, m_intervalRow);
    //: Stepper button of the repeat interval
    m_decrement->setToolTip(tr("Fewer"));
    //: Stepper button of the repeat interval
    m_increment->setToolTip(tr("More"));
    m_decrement->setAccessibleName(m_decrement->toolTip());
    m_increment->setAccessibleName(m_increment->toolTip());
    connect(m_decrement, &FaceButton::clicked, this,
        [this] { setInterval(m_model, std::clamp(intervalOf(m_model.recurrence()) - 1, minInterval, maxInterval)); });
    connect(m_increment, &FaceButton::clicked, this,
        [this] { setInterval(m_model, std::clamp(intervalOf(m_model.recurrence()) + 1, minInterval, maxInterval)); });
    steps->addWidget(m_decrement);
    steps->addWidget(m_increment);
    row->addLayout(steps);
    row->addStretch(1);
    return m_intervalRow;
}

QWidget* RecurrenceEditor::buildWeekdayRow()
{
    m_weekdayRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_weekdayRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    const QStringList letters = veryShortWeekdaySymbols();
    const QStringList names = shortWeekdaySymbols();
    // Always Sunday to Saturday, whatever the locale's first day.
    for (int day = 0; day < 7; ++day) {
        auto* chip = new FaceButton(FaceButton::Face {}, m_weekdayRow);
        chip->setFixedSize(26, 26);
        chip->setAccessibleName(names.value(day));
        chip->setProperty("weekdayLetter", letters.value(day));
        connect(chip, &FaceButton::clicked, this, [this, day] { toggleWeekday(m_model, day); });
        row->addWidget(chip);
        m_chips << chip;
    }
    row->addStretch(1);
    return m_weekdayRow;
}

QWidget* RecurrenceEditor::buildEndRow()
{
    m_endRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_endRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    //: Switch of the task editor's repeat card that ends the series on a date
    const QString label = tr("End date");
    row->addWidget(details::textLabel(label, fonts::rounded(12), m_theme.secondary, m_endRow));
    m_endSwitch = new ToggleSwitch(m_theme, m_endRow);
    m_endSwitch->setAccessibleName(label);
    connect(m_endSwitch, &ToggleSwitch::toggled, this, [this](bool on) { setHasEnd(m_model, on); });
    row->addWidget(m_endSwitch);
    row->addStretch(1);
    return m_endRow;
}

void RecurrenceEditor::refresh()
{
    const std::optional<RecurrenceRule>& rule = m_model.recurrence();

    FaceButton::Face value;
    value.text = rule ? RecurrenceRule::displayName(rule->frequency)
                      //: Recurrence picker value when the task does not repeat
                      : tr("Never");
    value.font = fonts::rounded(13, QFont::DemiBold);
    value.foreground = rule ? m_theme.accent : m_theme.secondary;
    value.fill = Qt::transparent;
    value.spacing = 4;
    value.expands = true;
    value.trailingSymbol = QStringLiteral("chevron.up.chevron.down");
    value.trailingSymbolSize = 9;
    value.trailingColor = m_theme.secondary;
    value.insets = QMargins(2, 2, 2, 2);
    m_frequencyButton->setFace(value);
    m_frequencyButton->setFixedSize(m_frequencyButton->sizeHint());
    for (QAction* action : m_menu->actions()) {
        if (action->isSeparator())
            continue;
        const bool current = rule ? action->data().isValid() && action->data().toInt() == int(rule->frequency)
                                  : !action->data().isValid();
        action->setChecked(current);
    }

    m_intervalRow->setVisible(rule.has_value());
    m_weekdayRow->setVisible(rule && rule->frequency == Frequency::weekly);
    m_endRow->setVisible(rule.has_value());
    m_endField->setVisible(rule && rule->endDate);
    m_summary->setVisible(rule.has_value());
    if (!rule)
        return;

    const qint64 interval = rule->interval;
    m_intervalLabel->setText(RecurrenceRule::intervalPhrase(interval, rule->frequency));
    m_decrement->setEnabled(interval > minInterval);
    m_increment->setEnabled(interval < maxInterval);

    for (int day = 0; day < m_chips.size(); ++day) {
        const bool selected = rule->weekdays.contains(day);
        FaceButton::Face chip;
        chip.text = m_chips.at(day)->property("weekdayLetter").toString();
        chip.font = fonts::rounded(11, QFont::Bold);
        chip.foreground = selected ? QColor(Qt::white) : m_theme.secondary;
        chip.fill = selected ? m_theme.accent : withOpacity(m_theme.card, 0.6);
        chip.circle = true;
        m_chips.at(day)->setFace(chip);
    }

    if (m_endSwitch->isChecked() != rule->endDate.has_value()) {
        const QSignalBlocker block(m_endSwitch);
        m_endSwitch->setChecked(rule->endDate.has_value());
    }
    if (rule->endDate)
        details::showDate(m_endField, endDateOf(rule, now(m_model)).toLocalTime().date());
    m_summary->setText(rule->summary());
}
