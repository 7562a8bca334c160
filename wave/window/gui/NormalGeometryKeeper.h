#pragma once
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// The place and size a top-level window has while neither maximised, full
// screen nor minimised: where it comes back to, and what a project keeps of
// it. Qt's own normal geometry takes the maximised place for the normal one
// when a window manager reports the new place before the new state (xfwm4 and
// icewm do, when the user maximises the window).
void KeepNormalGeometry(QWidget& window);

// The window's normal place and size: its geometry while it is normal, the
// one kept before it was maximised otherwise (Qt's when none is kept).
QRect NormalGeometry(const QWidget& window);

// What the keeper follows, apart from the window: the places a normal window
// has had. A window manager that maximises a window may report its new sizes
// and places before its new state (xfwm4 and icewm the size, then the place;
// fluxbox the height, then the width): reported so, they were taken for
// normal ones. Each of them takes some of the numbers of the maximised place
// and brings none further from it; the place before the first of them is the
// normal one.
class TNormalGeometryTrack {
public:
    explicit TNormalGeometryTrack(const QRect& geometry) { Places.push_back({geometry, false}); }

    // The normal window stands at the geometry now, as the program asked
    // (reported false) or the window system reported.
    void Moved(const QRect& geometry, bool reported);

    // The window system reported the window maximised or full screen, at the
    // geometry it has now; covers: whether its frame covers the available area
    // of its screen in either direction, as a maximised one does. One that
    // does not is still at its normal place: the state came first.
    void LeftNormal(const QRect& geometry, bool covers);

    const QRect& Normal() const { return Places.back().geometry; }

private:
    struct Place {
        QRect geometry;
        bool reported;
    };
    // The latest places, the last the normal one.
    std::vector<Place> Places;
};
