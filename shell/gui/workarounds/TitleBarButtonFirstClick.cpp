#include "shell/gui/workarounds/TitleBarButtonFirstClick.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace {

// Watches the presses of the whole program (the windows of the area come and
// go) for one on a window of the area itself, its title bar or frame: before
// the window takes it, it is moved over, once where it means nothing (no
// button, no move, no resize), which clears what it kept, and once where the
// press lands, so that it knows the button, the move or the resize there.
// A window that kept a move or a resize clears it at the next move and marks
// a button only at the one after: the first is needed where the pointer has
// not moved onto the window since, as when Window > Tile brings the window
// under a resting pointer.
class TTitleBarButtonFirstClick : public QObject {
public:
    explicit TTitleBarButtonFirstClick(QMdiArea& area) : QObject(&area), Area(area)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The second press of a double-click, which widgets get as a double-click
        // alone, is left as it comes: the window reads it by what the first
        // click left (a minimised bar comes back by it).
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* window = qobject_cast<QMdiSubWindow*>(watched);
        const auto& press = *static_cast<QMouseEvent*>(event);
        // A window that holds the pointer (moved or sized by keys) follows it already.
        if (!window || window->mdiArea() != &Area || press.button() != Qt::LeftButton ||
            press.buttons() != Qt::LeftButton || QWidget::mouseGrabber())
            return false;
        // A press its contents left to it is none of its title bar's or frame's.
        if (const QWidget* contents = window->widget();
            contents && contents->isVisible() && contents->geometry().contains(press.position().toPoint()))
            return false;
        MoveOver(*window, press, QPointF(-1, -1));
        MoveOver(*window, press, press.position());
        return false;
    }

private:
    // A move of the pointer, no button held, seen by the window at that place of
    // its own; on the screen the pointer stays where the press is.
    static void MoveOver(QMdiSubWindow& window, const QMouseEvent& press, QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, press.scenePosition(), press.globalPosition(), Qt::NoButton,
                         Qt::NoButton, press.modifiers(), press.pointingDevice());
        QCoreApplication::sendEvent(&window, &move);
    }

    QMdiArea& Area;
};

} // namespace

void KeepTitleBarButtonsAtFirstClick(QMdiArea& area)
{
    new TTitleBarButtonFirstClick(area);
}
