#include "wave/window/gui/SizeHeldUntilMapped.h"

#include "support/gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QWindow>

namespace {

// A bar of the window's bottom edge, hidden: shown, it takes a row and so
// raises the window's least height, as a document kind's tool bars do.
QToolBar* BottomBar(QMainWindow& window)
{
    auto* bar = new QToolBar(&window);
    bar->addAction("Bar");
    window.addToolBar(Qt::BottomToolBarArea, bar);
    window.addToolBarBreak(Qt::BottomToolBarArea);
    bar->hide();
    return bar;
}

QSize LeastSize(QMainWindow& window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return window.layout()->totalMinimumSize();
}

} // namespace

// Held until mapped, the window system's window keeps the held size, least
// and largest, though the window's layout asks for more room meanwhile (a
// project's documents open before the window manager maps the window, and
// bring their tool bars): the window manager must not find it resizable.
// Mapped, the window takes its layout's bounds again, and they go on
// following its layout.
TEST(SizeHeldUntilMapped, TheHeldSizeStandsWhateverTheLayoutAsksUntilTheMap)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    QToolBar* first = BottomBar(window);
    QToolBar* second = BottomBar(window);
    const QSize held(700, 500);
    window.resize(held);
    window.winId();
    QWindow* handle = window.windowHandle();
    const QSize bare = LeastSize(window);

    // Shown, as the program shows it; its map is not served yet.
    HoldSizeUntilMapped(window, held);
    window.show();
    ASSERT_FALSE(handle->isExposed());
    first->show();
    const QSize withBar = LeastSize(window);
    ASSERT_GT(withBar.height(), bare.height());
    EXPECT_EQ(handle->minimumSize(), held);
    EXPECT_EQ(handle->maximumSize(), held);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), held);
    EXPECT_EQ(handle->minimumSize(), withBar);
    EXPECT_EQ(handle->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    second->show();
    const QSize withBars = LeastSize(window);
    ASSERT_GT(withBars.height(), withBar.height());
    EXPECT_EQ(handle->minimumSize(), withBars);
    EXPECT_EQ(window.minimumSize(), withBars);
}
