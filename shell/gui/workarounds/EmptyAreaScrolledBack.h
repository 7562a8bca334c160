#pragma once

class QMdiArea;

// A window put at a place in an area that shows no other window stands there.
// The area keeps its scroll bars where they were when its last window went,
// and cuts them to the range the next window gives: scrolled left or up to
// reach a window there, it moves the next window it gets by what it cuts (a
// project opened after such a scroll had its windows moved off their places).
// The scroll bars go back to their start as a window comes into an area that
// shows none.
// It goes with the area.
void ScrollEmptyAreaBack(QMdiArea& area);
