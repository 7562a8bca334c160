#include "shell/gui/workarounds/MinimisedBarClicks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace {

// Watches the presses of the whole program (the windows of the area come and
// go) for one on a minimised window of the area. Its release, the pointer
// still where it was pressed, goes to the bar at the place of the press. The
// second press of a
// double-click begun there that lands elsewhere in the main window (on the
// empty area, or on a tool bar that took the bar's place) is taken, with the
// double-click and the release that follow it: the window is restored, as by
// a double-click on its bar, and nothing under the pointer is clicked.
class TMinimisedBarClicks : public QObject {
public:
    explicit TMinimisedBarClicks(QMdiArea& area) : QObject(&area), Area(area)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the widgets count: the window system's window gets each event first.
        if (!widget || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
                         type != QEvent::MouseButtonRelease))
            return false;
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease) {
            if (!Taking)
                return KeptOnBar(watched, mouse);
            if (mouse.button() == Qt::LeftButton) {
                Taking = false;
                Bar = nullptr;
            }
            return true;
        }
        // A press, or the second press of a double-click (which widgets get
        // as a double-click alone).
        if (Taking && FollowsBarPress(mouse))
            return true;
        Taking = false;
        auto* window = qobject_cast<QMdiSubWindow*>(widget);
        if (window && window->mdiArea() == &Area && window->isMinimized() && type == QEvent::MouseButtonPress &&
            mouse.button() == Qt::LeftButton) {
            Bar = window;
            Screen = mouse.globalPosition().toPoint();
            Where = mouse.position();
            Time = mouse.timestamp();
            return false;
        }
        // The bar's own double-click is its own.
        if (window && window == Bar)
            return false;
        if (!Bar || !Bar->isMinimized() || widget->window() != Area.window() || !FollowsBarPress(mouse)) {
            Bar = nullptr;
            return false;
        }
        Taking = true;
        Bar->showNormal();
        return true;
    }

private:
    // The release of a click on the bar, the pointer where it was pressed and
    // the bar moved from under it, goes to the bar where the press was: a
    // button of it (restore, maximise, close) pressed would not act.
    bool KeptOnBar(QObject* watched, const QMouseEvent& release)
    {
        const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        if (watched != Bar || release.button() != Qt::LeftButton ||
            (release.globalPosition().toPoint() - Screen).manhattanLength() > near ||
            (release.position() - Where).manhattanLength() <= near)
            return false;
        QMouseEvent atPress(QEvent::MouseButtonRelease, Where, Bar->mapTo(Bar->window(), Where),
                            release.globalPosition(), release.button(), release.buttons(), release.modifiers(),
                            release.pointingDevice());
        QCoreApplication::sendEvent(Bar, &atPress);
        return true;
    }

    // Within the time and the distance of a double-click from the press on the bar.
    bool FollowsBarPress(const QMouseEvent& press) const
    {
        const QStyleHints* hints = QGuiApplication::styleHints();
        return press.button() == Qt::LeftButton &&
               press.timestamp() - Time < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
               (press.globalPosition().toPoint() - Screen).manhattanLength() <= hints->mouseDoubleClickDistance();
    }

    QMdiArea& Area;
    // The minimised window of the last press, where on the screen and when.
    QPointer<QMdiSubWindow> Bar;
    QPoint Screen;
    QPointF Where;
    quint64 Time = 0;
    // The rest of the double-click is being taken.
    bool Taking = false;
};

} // namespace

void KeepClicksOnMinimisedBars(QMdiArea& area)
{
    new TMinimisedBarClicks(area);
}
