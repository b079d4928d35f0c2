/*
 * Joins a lazy row list to a key model it owns. New keys go to the model, whose signals make the
 * base class drop and remake rows; viewport painting comes back here for the hairlines. Between
 * detach and attach the list is hidden, so no rows are laid out.
 */
#include "ui/KeyedRowList.h"

#include "ui/Fonts.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

KeyedRowList::KeyedRowList(RowFactory factory, const AppTheme& theme, QWidget* parent)
    : LazyRowList(new RowKeyModel, std::move(factory), parent)
    , m_keys(static_cast<RowKeyModel*>(model()))
    , m_line(systemcolor::withOpacity(theme.secondary, 0.3))
{
    // The model is made before this object can own it; as a child it is deleted with the list.
    m_keys->setParent(this);
    setObjectName(QStringLiteral("KeyedRowList"));
    // A scroll area's viewport stands on Base, whose text colour would override the rows' labels' own.
    viewport()->setBackgroundRole(QPalette::Window);
    // One pixel above each row, the first too, for its hairline.
    setPadding(QMargins(0, 1, 0, 0));
    setSpacing(1);
    setFitsContent(true);
}

void KeyedRowList::setKeys(const QStringList& keys) { m_keys->setKeys(keys); }

const QStringList& KeyedRowList::keys() const { return m_keys->keys(); }

void KeyedRowList::detach(QWidget* card)
{
    hide();
    setParent(card);
}

void KeyedRowList::attach(QVBoxLayout* box)
{
    box->addWidget(this);
    show();
}

void KeyedRowList::setSeparateRows(int spacing)
{
    m_hairlines = false;
    setPadding({});
    setSpacing(spacing);
}

void KeyedRowList::setHairlineInset(int inset)
{
    m_inset = inset;
    viewport()->update();
}

void KeyedRowList::paintBehindRows(QPainter& painter)
{
    if (!m_hairlines)
        return;
    const int width = viewport()->width();
    // With inset 12, a row at top 1 in a 300-pixel viewport gets its line at y 0, 276 wide.
    for (const QWidget* row : rowWidgets())
        painter.fillRect(QRect(m_inset, row->geometry().top() - 1, std::max(0, width - 2 * m_inset), 1), m_line);
}
