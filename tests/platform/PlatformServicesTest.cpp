/*
 * Checks the platform services other tests rely on: a seeded 15-bit random source, a message
 * recorder that captures boxes and answers them from a script, the QB_CHECK and QB_ASSERT macros,
 * and an allocation hook that makes chosen allocations fail. A recorder takes over Messages() and
 * ShowMessage while it lives, and the enclosing one takes over again once it is destroyed.
 */
#include "platform/AllocationHook.h"
#include "platform/Assertions.h"
#include "platform/Random15.h"
#include "platform/RecordingMessageService.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random15, StaysInFifteenBitsAndRepeatsPerSeed)
{
    // Equal seeds must give equal sequences, and seed 43 must differ from seed 42 at least once in
    // 100000 draws.
    Random15 a(42), b(42), c(43);
    bool differs = false;
    int low = Random15::Max, high = 0;
    for (int i = 0; i < 100000; ++i) {
        int x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs |= x != c.Next();
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_TRUE(differs);
    // 100000 draws are expected to reach both ends, 0 and 32767, the largest 15-bit value.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
}

TEST(MessageRecorder, RecordsAndAnswersFromScript)
{
    RecordingMessageService recorder;
    recorder.Answer(MsgAnswer::No);
    EXPECT_EQ(Messages().Show("Save?", "You have unsaved changes", MsgIcon::Question, MsgButtons::YesNoCancel),
              MsgAnswer::No);
    // The script held one answer, already used, so this box gets Yes.
    EXPECT_EQ(Messages().Show("again", "Q", MsgIcon::Question, MsgButtons::YesNoCancel), MsgAnswer::Yes);
    ShowMessage("hello", "Error", MsgIcon::Stop);
    ASSERT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.Last().text, "hello");
    EXPECT_EQ(recorder.Last().caption, "Error");
    EXPECT_EQ(recorder.Last().icon, MsgIcon::Stop);
}

TEST(MessageRecorder, NestedRecordersRestoreTheOuterOne)
{
    RecordingMessageService outer;
    {
        RecordingMessageService inner;
        ShowMessage("inner", "c", MsgIcon::Information);
        EXPECT_EQ(inner.Count(), 1u);
    }
    ShowMessage("outer", "c", MsgIcon::Information);
    ASSERT_EQ(outer.Count(), 1u);
    EXPECT_EQ(outer.Last().text, "outer");
}

TEST(Assertions, NonFatalShowsTheBoxAndCarriesOn)
{
    RecordingMessageService recorder;
    int value = 3;
    // QB_CHECK yields whether the condition held and, when it fails, shows an "Assertion failed"
    // box and goes on.
    bool held = QB_CHECK(value == 4);
    EXPECT_FALSE(held);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Last().caption, "Assertion failed");
    EXPECT_EQ(recorder.Last().text.rfind("In PlatformServicesTest.cpp line ", 0), 0u);
    EXPECT_NE(recorder.Last().text.find(": Condition \"value == 4\"failed!"), std::string::npos);
    EXPECT_TRUE(QB_CHECK(value == 3));
    // A check that holds shows no box, so the count stays at 1.
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(Assertions, FatalIsObservableInTests)
{
    // While trap lives, QB_ASSERT throws FatalAssertion with the condition's text, the file's base
    // name and the line.
    ThrowOnFatalAssertion trap;
    int count = 0;
    try {
        QB_ASSERT(count > 0);
        FAIL() << "no throw";
    } catch (const FatalAssertion& failure) {
        EXPECT_EQ(failure.condition, "count > 0");
        EXPECT_EQ(failure.file, "PlatformServicesTest.cpp");
        EXPECT_GT(failure.line, 0);
    }
}

TEST(AllocationHook, FailsExactlyTheArmedCount)
{
    AllocationHook::FailNext(2);
    EXPECT_TRUE(AllocationHook::ShouldFail());
    EXPECT_TRUE(AllocationHook::ShouldFail());
    EXPECT_FALSE(AllocationHook::ShouldFail());
    AllocationHook::FailNext(1);
    // Reset also disarms a count armed by FailNext but not yet used.
    AllocationHook::Reset();
    EXPECT_FALSE(AllocationHook::ShouldFail());

    // Two succeed, then one fails.
    AllocationHook::FailAfter(2);
    // FailAfter(2) lets two calls pass, fails only the third, and then lets calls pass again.
    EXPECT_FALSE(AllocationHook::ShouldFail());
    EXPECT_FALSE(AllocationHook::ShouldFail());
    EXPECT_TRUE(AllocationHook::ShouldFail());
    EXPECT_FALSE(AllocationHook::ShouldFail());
    AllocationHook::FailAfter(1);
    AllocationHook::Reset();
    EXPECT_FALSE(AllocationHook::ShouldFail());
    EXPECT_FALSE(AllocationHook::ShouldFail());

    // Above a size everything fails, however often, until Reset.
    AllocationHook::FailAbove(100);
    // The limit is exclusive: 100 passes and 101 fails.
    EXPECT_FALSE(AllocationHook::ShouldFail(100));
    EXPECT_TRUE(AllocationHook::ShouldFail(101));
    EXPECT_TRUE(AllocationHook::ShouldFail(101));
    AllocationHook::Reset();
    EXPECT_FALSE(AllocationHook::ShouldFail(101));
}
