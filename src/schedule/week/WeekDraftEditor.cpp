/*
 * Builds the form for a drawn block: a title field, one swatch for each of taskColors() and two
 * icon buttons. Return in the field or a click on the add button emits confirmed(); Escape or the
 * cancel button emits cancelled(). Neither signal carries data, so the receiver reads title() and
 * colorIndex() from the editor, which neither closes nor clears itself.
 */
#include "schedule/week/WeekDraftEditor.h"

#include "model/Formatters.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

WeekDraftEditor::WeekDraftEditor(QWidget* parent)
    : QFrame(parent)
    , m_title(new QLineEdit(this))
    , m_add(new QToolButton(this))
    , m_cancel(new QToolButton(this))
{
    // The style sheet in setTheme selects by this name, so the card's background and border do not
    // spread to the field and buttons inside.
    setObjectName(QStringLiteral("weekDraftEditor"));
    setAttribute(Qt::WA_StyledBackground);
    //: Button of the editor of a block drawn on the week grid that adds the block.
    m_add->setAccessibleName(tr("Add"));
    m_add->setToolTip(m_add->accessibleName());
    //: Button of the editor of a block drawn on the week grid that drops the block.
    m_cancel->setAccessibleName(tr("Cancel"));
    m_cancel->setToolTip(m_cancel->accessibleName());
    setTheme(AppTheme::system());
    //: Placeholder of the title field of a block just drawn on the week grid.
    m_title->setPlaceholderText(tr("Block title"));

    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(3);
    const QList<QColor>& colors = taskColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto* swatch = new QToolButton(this);
        swatch->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as one group, so checking a swatch
        // unchecks the one before. The first starts checked to match m_colorIndex, which is 0.
        swatch->setAutoExclusive(true);
        swatch->setChecked(i == 0);
        swatch->setFixedSize(14, 14);
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 7px; border: none; }"
                                             "QToolButton:checked { border: 2px solid palette(text); }")
                                  .arg(colors.at(i).name()));
        // setChecked does not emit clicked, so setColorIndex can move the check mark without
        // passing through here.
        connect(swatch, &QToolButton::clicked, this, [this, i] { m_colorIndex = i; });
        swatches->addWidget(swatch);
        m_swatches << swatch;
    }
    swatches->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_add);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addLayout(swatches);
    layout->addLayout(buttons);

    connect(m_title, &QLineEdit::returnPressed, this, &WeekDraftEditor::confirmed);
    connect(m_add, &QAbstractButton::clicked, this, &WeekDraftEditor::confirmed);
    connect(m_cancel, &QAbstractButton::clicked, this, &WeekDraftEditor::cancelled);
}

void WeekDraftEditor::setTheme(const AppTheme& theme)
{
    setStyleSheet(QStringLiteral("#weekDraftEditor { background: %1; border: 1px solid %2; border-radius: 8px; }")
                      .arg(theme.card.name(), theme.accent.name()));
    m_add->setIcon(Symbols::icon(QStringLiteral("checkmark"), theme.accent, 12));
    m_cancel->setIcon(Symbols::icon(QStringLiteral("xmark"), theme.secondary, 12));
}

QString WeekDraftEditor::title() const { return m_title->text(); }

void WeekDraftEditor::setTitle(const QString& title) { m_title->setText(title); }

void WeekDraftEditor::setColorIndex(qint64 index)
{
    // An index without a swatch is still kept and returned by colorIndex(); the check mark then
    // stays where it was.
    m_colorIndex = index;
    if (index >= 0 && index < m_swatches.size())
        m_swatches.at(index)->setChecked(true);
}

void WeekDraftEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returning without the base call leaves the event accepted, so Escape does not travel on
        // to the parent widget.
        emit cancelled();
        return;
    }
    QFrame::keyPressEvent(event);
}
