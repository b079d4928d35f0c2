#pragma once

#include "model/Template.h"
#include "ui/AppTheme.h"

#include <QWidget>

// All blocks of a template on one row, scaled from the earliest start to
// the latest end, with those two times written under the row.
class TemplateTimelinePreview : public QWidget {
    Q_OBJECT
public:
    TemplateTimelinePreview(
        const QList<TemplateBlock>& blocks, const AppTheme& theme, bool use24Hour, QWidget* parent = nullptr);

    void setBlocks(const QList<TemplateBlock>& blocks);
    void setUse24Hour(bool use24Hour);
    QString startLabel() const;
    QString endLabel() const;
    // The bar row's rectangle in widget coordinates.
    QRectF barRow() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TemplateBlock> m_blocks;
    AppTheme m_theme;
    bool m_use24Hour;
};
