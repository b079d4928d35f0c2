#include "schedule/week/WeekDraftEditor.h"

#include "model/Formatters.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

WeekDraftEditor::WeekDraftEditor(QWidget* parent)
    : QFrame(parent)
    , m_title(new QLineEdit(this))
    , m_add(new QPushButton(tr("Add"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("weekDraftEditor"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    //: Placeholder of the title field of a block just drawn on the week grid.
    m_title->setPlaceholderText(tr("Block title"));

    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(3);
    const QList<QColor>& colors = taskColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto* swatch = new QToolButton(this);
        swatch->setCheckable(true);
        swatch->setAutoExclusive(true);
        swatch->setChecked(i == 0);
        swatch->setFixedSize(14, 14);
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 7px; border: none; }"
                                             "QToolButton:checked { border: 2px solid palette(text); }")
                                  .arg(colors.at(i).name()));
        connect(swatch, &QToolButton::clicked, this, [this, i] { m_colorIndex = i; });
        swatches->addWidget(swatch);
        m_swatches << swatch;
    }
    swatches->addStretch(1);

    auto* buttons = new QHBoxLayout;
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

QString WeekDraftEditor::title() const { return m_title->text(); }

void WeekDraftEditor::setTitle(const QString& title) { m_title->setText(title); }

void WeekDraftEditor::setColorIndex(qint64 index)
{
    m_colorIndex = index;
    if (index >= 0 && index < m_swatches.size())
        m_swatches.at(index)->setChecked(true);
}

void WeekDraftEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QFrame::keyPressEvent(event);
}
