#include "wave/window/gui/NormalGeometryKeeper.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

void TNormalGeometryTrack::Add(const QRect& geometry, Kind kind)
{
    if (geometry == Places.back().geometry) {
        if (kind == Back)
            Places.back().kind = Back;
        return;
    }
    // Enough for the steps of one change; older places are of no use.
    constexpr size_t Kept = 8;
    if (Places.size() == Kept)
        Places.erase(Places.begin());
    Places.push_back({geometry, kind});
}

void TNormalGeometryTrack::Moved(const QRect& geometry, bool reported)
{
    // The first place after the state came back is where the window returned to.
    if (Returned) {
        Returned.reset();
        Add(geometry, Back);
        return;
    }
    Add(geometry, reported ? Reported : Asked);
}

void TNormalGeometryTrack::Restored(const QRect& geometry)
{
    Left.reset();
    LeftByProgram = false;
    // Still at the place it was maximised to: its own place follows.
    if (MaximisedAt && geometry == *MaximisedAt)
        Returned = geometry;
    else
        Add(geometry, Back);
    MaximisedAt.reset();
}

void TNormalGeometryTrack::LeftNormal(const QRect& geometry, bool reported, bool covers)
{
    if (Returned) {
        Add(*Returned, Back);
        Returned.reset();
    }
    // Asked by the program, the state came first.
    LeftByProgram = !reported;
    MaximisedAt.reset();
    // Asked by the program, it is still at its normal place; a window not
    // shown yet was put there with no move reported.
    if (reported) {
        MovedWhileLeft(geometry, covers);
    } else {
        Left.reset();
        Add(geometry, Asked);
    }
}

void TNormalGeometryTrack::MovedWhileLeft(const QRect& geometry, bool covers)
{
    if (covers && !MaximisedAt)
        MaximisedAt = geometry;
    if (covers && !LeftByProgram)
        Left = geometry;
    else
        Left.reset();
}

namespace {

// Whether the place is a step from the one before to the maximised one: it
// brings some of its numbers nearer the maximised ones and none further
// (fluxbox takes a height a little short of the maximised one first, and
// moves the window by its border).
bool StepTowards(const QRect& place, const QRect& before, const QRect& maximised)
{
    const int now[] = {place.x(), place.y(), place.width(), place.height()};
    const int was[] = {before.x(), before.y(), before.width(), before.height()};
    const int end[] = {maximised.x(), maximised.y(), maximised.width(), maximised.height()};
    bool nearer = false;
    for (int n = 0; n < 4; ++n) {
        const int distance = std::abs(now[n] - end[n]), before = std::abs(was[n] - end[n]);
        if (distance > before)
            return false;
        nearer = nearer || distance < before;
    }
    return nearer;
}

} // namespace

QRect TNormalGeometryTrack::Normal() const
{
    if (Returned)
        return *Returned;
    size_t at = Places.size() - 1;
    if (!Left)
        return Places[at].geometry;
    while (at > 0 && Places[at].kind == Reported && StepTowards(Places[at].geometry, Places[at - 1].geometry, *Left))
        --at;
    // A maximise starts with the size, or takes the maximised place at once;
    // other moves before its size were the user's.
    while (at + 1 < Places.size() - 1 && Places[at + 1].geometry.size() == Places[at].geometry.size() &&
           Places[at + 1].geometry.topLeft() != Left->topLeft())
        ++at;
    return Places[at].geometry;
}

namespace {

constexpr Qt::WindowStates NotNormal = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

bool IsNormal(const QWidget& window)
{
    return (window.windowState() & NotNormal) == 0;
}

// Whether the window's frame covers the available area of its screen, as a
// maximised window's does.
bool CoversArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize();
    const QSize frame = window.frameGeometry().size();
    return frame.width() >= area.width() && frame.height() >= area.height();
}

// Tells the track each place and state of the window.
class TNormalGeometryKeeper : public QObject {
public:
    explicit TNormalGeometryKeeper(QWidget& window) : QObject(&window), Window(window), Track(window.geometry())
    {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    static constexpr const char* Name = "NormalGeometryKeeper";
    QRect Normal() const { return Track.Normal(); }
    void SetNormal(const QRect& normal) { Track.Moved(normal, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &Window)
            return QObject::eventFilter(watched, event);
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (moved && IsNormal(Window))
            Track.Moved(Window.geometry(), event->spontaneous());
        else if (moved)
            Track.MovedWhileLeft(Window.geometry(), CoversArea(Window));
        else if (event->type() == QEvent::WindowStateChange && IsNormal(Window))
            Track.Restored(Window.geometry());
        else if (event->type() == QEvent::WindowStateChange)
            Track.LeftNormal(Window.geometry(), event->spontaneous(), CoversArea(Window));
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

void SetNormalGeometry(QWidget& window, const QRect& normal)
{
    if (auto* keeper =
            window.findChild<TNormalGeometryKeeper*>(TNormalGeometryKeeper::Name, Qt::FindDirectChildrenOnly))
        keeper->SetNormal(normal);
}

QRect NormalGeometry(const QWidget& window)
{
    if (IsNormal(window))
        return window.geometry();
    const auto* keeper =
        window.findChild<TNormalGeometryKeeper*>(TNormalGeometryKeeper::Name, Qt::FindDirectChildrenOnly);
    return keeper ? keeper->Normal() : window.normalGeometry();
}
