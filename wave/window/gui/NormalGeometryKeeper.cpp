#include "wave/window/gui/NormalGeometryKeeper.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

void TNormalGeometryTrack::Moved(const QRect& geometry, bool reported)
{
    if (geometry == Normal())
        return;
    // Enough for the steps of one change; older places are of no use.
    constexpr size_t Kept = 8;
    if (Places.size() == Kept)
        Places.erase(Places.begin());
    Places.push_back({geometry, reported});
}

namespace {

// Whether the place is a step from the one before to the maximised one: some
// of its numbers are the maximised ones, and none is further from them than
// before (fluxbox moves the window by its border as it takes the new height).
bool StepTowards(const QRect& place, const QRect& before, const QRect& maximised)
{
    const int now[] = {place.x(), place.y(), place.width(), place.height()};
    const int was[] = {before.x(), before.y(), before.width(), before.height()};
    const int end[] = {maximised.x(), maximised.y(), maximised.width(), maximised.height()};
    bool reached = false;
    for (int n = 0; n < 4; ++n) {
        if (std::abs(now[n] - end[n]) > std::abs(was[n] - end[n]))
            return false;
        reached = reached || (now[n] == end[n] && was[n] != end[n]);
    }
    return reached;
}

} // namespace

void TNormalGeometryTrack::LeftNormal(const QRect& geometry, bool covers)
{
    if (!covers)
        return;
    size_t at = Places.size() - 1;
    while (at > 0 && Places[at].reported && StepTowards(Places[at].geometry, Places[at - 1].geometry, geometry))
        --at;
    Places.resize(at + 1);
}

namespace {

constexpr Qt::WindowStates NotNormal = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

bool IsNormal(const QWidget& window)
{
    return (window.windowState() & NotNormal) == 0;
}

// Whether the window's frame covers the available area of its screen in
// either direction, as a maximised window's does in both.
bool CoversArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize();
    const QSize frame = window.frameGeometry().size();
    return frame.width() >= area.width() || frame.height() >= area.height();
}

// Follows the window's places while it is normal. Only a state the window
// system reports can come after its place: one the program asks for is set
// before the window moves.
class TNormalGeometryKeeper : public QObject {
public:
    explicit TNormalGeometryKeeper(QWidget& window) : QObject(&window), Window(window), Track(window.geometry())
    {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    static constexpr const char* Name = "NormalGeometryKeeper";
    const QRect& Normal() const { return Track.Normal(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &Window)
            return QObject::eventFilter(watched, event);
        // Back to normal, it may stand at its place already (mutter reports
        // the place first).
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                           event->type() == QEvent::WindowStateChange;
        if (moved && IsNormal(Window))
            Track.Moved(Window.geometry(), event->spontaneous());
        else if (event->type() == QEvent::WindowStateChange && event->spontaneous() && !IsNormal(Window))
            Track.LeftNormal(Window.geometry(), CoversArea(Window));
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& Window;
    TNormalGeometryTrack Track;
};

} // namespace

void KeepNormalGeometry(QWidget& window)
{
    if (!window.findChild<TNormalGeometryKeeper*>(TNormalGeometryKeeper::Name, Qt::FindDirectChildrenOnly))
        new TNormalGeometryKeeper(window);
}

QRect NormalGeometry(const QWidget& window)
{
    if (IsNormal(window))
        return window.geometry();
    const auto* keeper =
        window.findChild<TNormalGeometryKeeper*>(TNormalGeometryKeeper::Name, Qt::FindDirectChildrenOnly);
    return keeper ? keeper->Normal() : window.normalGeometry();
}
