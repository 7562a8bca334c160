/*
 * Checks that ClearUpperVectorState leaves the wide registers' upper halves unused after
 * DirtyUpperVectorState used them, skipping where the processor cannot tell.
 */
#include "platform/VectorState.h"

#include "support/UpperVectorState.h"

#include <gtest/gtest.h>

TEST(VectorState, ClearingLeavesTheUpperHalvesOutOfUse)
{
    if (!UpperVectorStateInUse())
        GTEST_SKIP() << "this processor does not tell whether the wide registers are in use";
    DirtyUpperVectorState();
    ASSERT_TRUE(*UpperVectorStateInUse());
    ClearUpperVectorState();
    EXPECT_FALSE(*UpperVectorStateInUse());
}
