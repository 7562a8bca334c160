#pragma once
#include <QGuiApplication>
#include <QStyleHints>

// A double-click time of a minute while it lives: QTest's clock moves on by
// half a second after each click's release, so that every second click of a
// test is a double click whatever the machine's speed.
struct LongDoubleClickTime {
    QStyleHints* hints = QGuiApplication::styleHints();
    int kept = hints->mouseDoubleClickInterval();
    LongDoubleClickTime() { hints->setMouseDoubleClickInterval(60000); }
    ~LongDoubleClickTime() { hints->setMouseDoubleClickInterval(kept); }
};
