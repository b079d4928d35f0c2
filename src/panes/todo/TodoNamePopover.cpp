/*
 * Builds the widget that asks for a list's or group's name and reports what the user does through
 * three optional callbacks. Typing goes to onEdited and then to refreshCreate(), which alone
 * decides whether Create is enabled. Return and the Create button both lead to onCreate, which
 * gets no name, so its owner must have kept the last onEdited text or read field().
 */
#include "panes/todo/TodoNamePopover.h"

#include "todos/TodoManager.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TodoNamePopoverContent::TodoNamePopoverContent(
    const Texts& texts, const QString& name, const AppTheme& theme, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("TodoNamePopover"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);

    auto* title = new QLabel(texts.title, this);
    // Plain text, so a title holding markup is shown as typed.
    title->setTextFormat(Qt::PlainText);
    title->setFont(fonts::rounded(15, QFont::Bold));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, theme.foreground);
    title->setPalette(pal);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    m_field = new QLineEdit(name, this);
    m_field->setPlaceholderText(texts.placeholder);
    m_field->setFixedWidth(200);
    layout->addWidget(m_field, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    //: Button closing the new list or new group popover without creating anything
    m_cancel = new QPushButton(tr("Cancel"), this);
    //: Button creating the list or group named in the popover
    m_create = new QPushButton(tr("Create"), this);
    m_create->setDefault(true);
    // The prominent style: filled with the accent, so the way forward stands out.
    const QColor accent = theme.accent;
    // Lightness is the mean of the strongest and weakest channel: #99CCFF gives 0.8 and a black
    // label, #3366CC gives 0.5 and a white one.
    const QColor label = accent.lightnessF() > 0.7 ? QColor(Qt::black) : QColor(Qt::white);
    m_create->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 6px; padding: 4px 14px; background: %1; color: %2; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:disabled { background: %5; color: %6; }")
            .arg(accent.name(QColor::HexArgb), label.name(QColor::HexArgb), accent.lighter(110).name(QColor::HexArgb),
                accent.darker(115).name(QColor::HexArgb), systemcolor::withOpacity(accent, 0.4).name(QColor::HexArgb),
                systemcolor::withOpacity(label, 0.7).name(QColor::HexArgb)));
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_create);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // textEdited reports only the user's typing: a setText() from code neither calls onEdited nor
    // refreshes Create. onEdited must not delete this widget, as refreshCreate() uses it next.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_actions.onEdited)
            m_actions.onEdited(text);
        refreshCreate();
    });
    // The field emits returnPressed whatever state Create is in, so a blank name has to be stopped
    // here.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_create->isEnabled() && m_actions.onCreate)
            m_actions.onCreate();
    });
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (m_actions.onCreate)
            m_actions.onCreate();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_actions.onCancel)
            m_actions.onCancel();
    });
    // The field may open with a name already in it, which sends no textEdited.
    refreshCreate();
    setFocusProxy(m_field);
}

void TodoNamePopoverContent::refreshCreate()
{
    m_create->setEnabled(!TodoManager::trimmedBlanks(m_field->text()).isEmpty());
}
