// The services' set plus the painting and widget headers of the views.
#include "service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>
