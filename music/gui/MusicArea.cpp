/*
 * Hands everything its viewport receives to the music window that owns it and keeps no state
 * besides that window. Paints are clipped to the event's rectangle inside a paint scope, mouse
 * positions become integer viewport points with the left and right button states as flags, and
 * keys the window refuses go on to the scroll area's own handling.
 */
#include "music/gui/MusicArea.h"

#include "music/gui/MDIChildMuz.h"
#include "platform/qt/PaintScope.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// The window is the Qt parent, so the area is deleted with it.
TMusicArea::TMusicArea(TMDIChildMuz& window) : QAbstractScrollArea(&window), Window(window)
{
    setObjectName("MusicArea");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Moves with no button held still reach AreaMouseMove.
    viewport()->setMouseTracking(true);
    // Qt erases nothing first, so PaintMusic has to cover the whole rectangle it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMusicArea::paintEvent(QPaintEvent* event)
{
    TPaintScope painting;
    QPainter painter(viewport());
    Window.PaintMusic(painter, event->rect());
}

void TMusicArea::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint at = event->position().toPoint();
    Window.AreaMousePress(at.x(), at.y(), event->buttons() & Qt::LeftButton, event->buttons() & Qt::RightButton);
}

void TMusicArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Window.AreaMouseMove(at.x(), at.y(), event->buttons() & Qt::LeftButton, event->buttons() & Qt::RightButton);
}

void TMusicArea::mouseReleaseEvent(QMouseEvent* event)
{
    // On a release the buttons no longer include the one released, so the flags tell what is still
    // held.
    Window.AreaMouseRelease(event->buttons() & Qt::LeftButton, event->buttons() & Qt::RightButton);
}

void TMusicArea::keyPressEvent(QKeyEvent* event)
{
    if (Window.AreaKeyPress(*event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

// The offsets are dropped and the viewport's pixels are not moved by the base class; the window
// only hears that a scroll happened.
void TMusicArea::scrollContentsBy(int, int)
{
    Window.AreaScrolled();
}

void TMusicArea::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the viewport has its new size before the scroll bars are worked
    // out.
    QAbstractScrollArea::resizeEvent(event);
    Window.UpdateScrollBars();
}
