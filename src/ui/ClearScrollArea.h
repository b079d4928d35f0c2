#pragma once

#include <QScrollArea>

// A scroll area that draws nothing of its own: no frame, no scroll bars, a
// transparent viewport and content, so the card or panel under it shows
// through. The content takes the area's width and scrolls by wheel and
// touch pad.
class ClearScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ClearScrollArea(QWidget* content, QWidget* parent = nullptr);
};
