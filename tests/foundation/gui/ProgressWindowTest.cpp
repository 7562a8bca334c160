#include "foundation/gui/ProgressWindow.h"

#include "support/UpperVectorState.h"

#include <gtest/gtest.h>

#include <QWidget>

// The windows painted before the work began may leave the wide registers in
// use: the work's first chunks must not run with them so, any more than the
// chunks after a serving of events. The work begins when the watcher comes,
// or after the dialogs asked meanwhile, at its first call.
TEST(ProgressWindow, LongWorkStartsWithTheWideVectorRegistersClear)
{
    if (!UpperVectorStateInUse())
        GTEST_SKIP() << "this processor does not tell whether the wide registers are in use";
    QWidget owner;
    DirtyUpperVectorState();
    ASSERT_TRUE(*UpperVectorStateInUse());
    TProgressWindow watcher(&owner);
    EXPECT_FALSE(*UpperVectorStateInUse());

    DirtyUpperVectorState();
    ASSERT_TRUE(*UpperVectorStateInUse());
    EXPECT_FALSE(watcher.StopWanted(0, 0));
    EXPECT_FALSE(*UpperVectorStateInUse());
}
