#pragma once
#include <QRect>

#include <optional>
#include <vector>

class QWidget;

// The place and size a top-level window has while neither maximised, full
// screen nor minimised: where it comes back to, and what a project keeps of
// it. Qt's own normal geometry takes the maximised place for the normal one
// when a window manager reports the new place before the new state (xfwm4,
// icewm and fluxbox do, when the user maximises the window).
void KeepNormalGeometry(QWidget& window);

// The window's normal place and size: its geometry while it is normal, the
// one kept before it was maximised otherwise (Qt's when none is kept).
QRect NormalGeometry(const QWidget& window);

// The window, put maximised elsewhere than at its normal place, comes back to
// the rectangle: its normal place and size until it is normal again.
void SetNormalGeometry(QWidget& window, const QRect& normal);

// What the keeper follows, apart from the window: the places a normal window
// has had, and the reports of its state. A window manager reports a change of
// state and the new place in either order, or the state between steps of the
// place. Reported after the state, the new place is seen as the window's own.
// Reported before it (xfwm4 and icewm the size, then the place; fluxbox the
// height, then the width), the steps to the maximised place were taken for
// normal ones: each brings some of its numbers nearer the maximised place and
// none further, the first changes the size or takes the maximised place, and
// the place before the first is the normal one.
class TNormalGeometryTrack {
public:
    explicit TNormalGeometryTrack(const QRect& geometry) { Places.push_back({geometry, Asked}); }

    // The normal window stands at the geometry now, as the program asked
    // (reported false) or the window system reported.
    void Moved(const QRect& geometry, bool reported);

    // The window is normal again, at the geometry it has now. That is its
    // new place, unless it is still the one it was maximised to (the state
    // came first, and the place follows).
    void Restored(const QRect& geometry);

    // The window left the normal state at the geometry it has now, as the
    // window system reported (reported) or the program asked; covers: its
    // frame covers the available area of its screen, as a maximised one does.
    void LeftNormal(const QRect& geometry, bool reported, bool covers);

    // The window, not normal, stands at the geometry now.
    void MovedWhileLeft(const QRect& geometry, bool covers);

    QRect Normal() const;

private:
    enum Kind { Asked, Reported, Back };
    struct Place {
        QRect geometry;
        Kind kind;
    };

    void Add(const QRect& geometry, Kind kind);

    // The latest places, the last the newest.
    std::vector<Place> Places;
    // Where the window stood when it was normal again, until it is seen whether its place followed.
    std::optional<QRect> Returned;
    // Where it stands maximised or full screen, when the window system took
    // it there; none otherwise (the program asked, or it is minimised).
    std::optional<QRect> Left;
    bool LeftByProgram = false;
    // The first place it stood at maximised or full screen.
    std::optional<QRect> MaximisedAt;
};
