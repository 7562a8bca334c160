#pragma once
#include <QRect>

class QWidget;

// The part of a widget that its parents, up to its window, leave to be seen,
// in the widget's own coordinates; empty when none. Sibling widgets that
// cover it are not counted: they come and go without telling it. A widget
// larger than what its window can show (a document window far larger than
// its area) draws what this gives rather than the whole of itself.
QRect ShownPart(const QWidget& widget);
