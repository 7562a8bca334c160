// The note render pool with notes of the test's own: how many notes keep
// their sounds at once, which note a failure names and what it shows, and
// the notes a failure or a Stop leaves in flight.
#include "music/NoteInFlight.h"
#include "music/parts/NoteRenderPool.h"

#include "foundation/StopReason.h"
#include "platform/AllocationHook.h"
#include "platform/RecordingMessageService.h"
#include "platform/WorkProgress.h"
#include "wave/Wave.h"
#include "wave/WaveLoops.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// Only a pool that hangs waits this long: every wait below ends on its effect.
constexpr std::chrono::seconds HangLimit{60};

// What the notes of one render did, written by whichever thread made, mixed
// or freed them; the notes' gates wait for it.
struct PoolNotes {
    std::thread::id walker = std::this_thread::get_id();
    std::atomic<int> alive{0};
    std::atomic<int> mostAlive{0};
    std::atomic<int> madeOnWorkers{0};
    // Mixed on the walking thread only.
    std::map<int, int> mixes;

    std::mutex mutex;
    std::condition_variable changed;
    int handedOver = -1;
    std::set<int> began;
    std::set<int> made;
    std::set<int> freed;
    // A note freed on a worker waits until this note is handed over.
    int freeingHeldUntil = -1;
    bool hung = false;

    template <class Change>
    void Record(Change&& change)
    {
        {
            const std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }
    // Waits until done() holds; false, and marked, when the pool seems to hang.
    template <class Done>
    bool WaitUntil(Done&& done)
    {
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, HangLimit, done))
            return true;
        hung = true;
        return false;
    }
    bool WaitMade(int note)
    {
        return WaitUntil([&] { return made.count(note) > 0; });
    }
    bool WaitBegan(int note)
    {
        return WaitUntil([&] { return began.count(note) > 0; });
    }
    bool WaitHandedOver(int note)
    {
        return WaitUntil([&] { return handedOver >= note; });
    }
};

// Runs until its flag is set, as a long sound operation does; false when the
// pool seems never to set it.
bool RunUntilStopped(StopFlag* flag)
{
    const auto limit = std::chrono::steady_clock::now() + HangLimit;
    while (!IsStopped(flag)) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// A note with a sound to make: make runs on the thread that makes it and
// says how that went, the note giving its reason: broken, or the stop's. One
// made may still fail, broken, when it is mixed.
class PoolNote : public TNoteInFlight {
public:
    using Maker = std::function<ENoteMade(StopFlag*, bool onWorker)>;

    PoolNote(PoolNotes& notes, int number, Maker make = {}, bool mixFails = false)
        : notes(notes), number(number), make(std::move(make)), mixFails(mixFails)
    {
        const int now = ++notes.alive;
        int most = notes.mostAlive.load();
        while (now > most && !notes.mostAlive.compare_exchange_weak(most, now)) {
        }
        notes.Record([&] { notes.handedOver = number; });
    }
    ~PoolNote() override
    {
        // Held as a worker frees it, the note keeps its sound meanwhile.
        if (std::this_thread::get_id() != notes.walker)
            notes.WaitUntil([this] { return notes.handedOver >= notes.freeingHeldUntil; });
        notes.Record([this] { notes.freed.insert(number); });
        --notes.alive;
    }

    bool HasWork() const override { return true; }
    ENoteMade Make(StopFlag* stop, std::string& reason) override
    {
        const bool onWorker = std::this_thread::get_id() != notes.walker;
        if (onWorker)
            ++notes.madeOnWorkers;
        notes.Record([&] { notes.began.insert(number); });
        const ENoteMade made = make ? make(stop, onWorker) : ENoteMade::Made;
        if (made != ENoteMade::Made)
            reason = Reason(made == ENoteMade::Stopped ? StoppedRunReason() : "broken");
        notes.Record([&] { notes.made.insert(number); });
        return made;
    }
    bool Mix(StopFlag*, std::string& message) override
    {
        ++notes.mixes[number];
        if (!mixFails)
            return true;
        message = Reason("broken");
        return false;
    }

private:
    PoolNotes& notes;
    int number;
    Maker make;
    bool mixFails;

    std::string Reason(const std::string& why) const { return "note " + std::to_string(number) + ": " + why; }
};

// Fails an allocation of its own, as a note's sound operation may.
ENoteMade RunOutOfMemory(StopFlag* flag)
{
    AllocationHook::FailNextHere();
    const RefPtr<Wave> wave = NewWave(flag, 64);
    AllocationHook::FailNextHere(0);
    return wave && !IsStopped(flag) ? ENoteMade::Made : ENoteMade::Stopped;
}

// Hands notes over until the pool refuses one, then finishes and closes it.
struct PoolRender {
    StopFlag stop = 0;
    std::string message;
    bool ok = true;
    // Looks at the notes once the walk is done, before the pool closes.
    std::function<void()> walked;

    template <class NoteAt>
    void Run(int threads, int count, NoteAt&& noteAt)
    {
        TNoteRenderPool pool(&stop, threads, 0);
        for (int i = 0; ok && i < count; ++i)
            ok = pool.Add(noteAt(i), i, message);
        if (ok)
            ok = pool.Finish(message);
        if (walked)
            walked();
        pool.Close();
    }
};

} // namespace

// A thread keeps the sounds of at most 8 notes, the one being handed over
// counted: those in flight, and those mixed in that wait for a worker to free
// them. The two workers are held so that both reach their most at once (M
// notes in flight, 12 for 3 threads): worker A holds note 0 and B note 1
// while the walking thread makes notes 2 to M - 2; A then takes note M - 1
// and holds it while B, let go at note M + 1, takes note M and frees note 0,
// held; the walking thread mixes notes 1 to M - 2 and makes M + 1 to 2M - 3;
// then A, let go, takes note 2M - 2 and frees notes 1 to M - 2, held, and the
// walking thread mixes note M - 1 in and hands the notes up to 2M over.
TEST(MusicRenderPoolTest, TheNotesKeptAtOnceReachTheBoundAndNoMore)
{
    constexpr int threads = 3;
    const int most = static_cast<int>(NoteRenderInFlightPerThread) * threads;
    PoolNotes notes;
    notes.freeingHeldUntil = 2 * most;
    // Each gate waits for the walk to reach a note; none when the walking thread makes the note.
    const std::map<int, std::function<bool()>> gates = {
        {0, [&] { return notes.WaitMade(most - 2); }},
        {1, [&] { return notes.WaitHandedOver(most + 1); }},
        {most - 1, [&] { return notes.WaitMade(2 * most - 3); }},
    };
    PoolRender render;
    render.Run(threads, 4 * most, [&](int i) {
        // The first two notes go to the two workers before the walk goes on.
        if (i == 1 || i == 2)
            notes.WaitBegan(i - 1);
        auto gate = gates.find(i);
        PoolNote::Maker make;
        if (gate != gates.end())
            make = [wait = gate->second](StopFlag*, bool onWorker) {
                if (onWorker)
                    wait();
                return ENoteMade::Made;
            };
        return std::make_unique<PoolNote>(notes, i, make);
    });
    EXPECT_TRUE(render.ok) << render.message;
    EXPECT_FALSE(notes.hung);
    EXPECT_EQ(notes.alive.load(), 0);
    EXPECT_EQ(notes.mostAlive.load(), 2 * most);
}

// An allocation that fails on a worker, and on no other thread: the render
// fails with that note's reason, and the memory message is shown once, by
// the walking thread.
TEST(MusicRenderPoolTest, AFailedAllocationOnAWorkerAloneIsShownOnce)
{
    RecordingMessageService messages;
    PoolNotes notes;
    PoolRender render;
    render.Run(4, 100, [&](int i) {
        return std::make_unique<PoolNote>(notes, i, [](StopFlag* flag, bool onWorker) {
            return onWorker ? RunOutOfMemory(flag) : ENoteMade::Made;
        });
    });
    EXPECT_FALSE(render.ok);
    EXPECT_EQ(render.message.substr(0, 5), "note ");
    EXPECT_EQ(render.message.substr(render.message.size() - std::string(NotEnoughMemoryText).size()),
              NotEnoughMemoryText);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, NotEnoughMemoryText);
    EXPECT_EQ(messages.Last().thread, std::this_thread::get_id());
}

// A note that fails, as it is made or as it is mixed: the render names it,
// it is mixed once at most and never when it was not made, the notes after
// it never, and the caller's flag stays as the caller left it.
TEST(MusicRenderPoolTest, AFailingNoteIsMixedOnceAtMostAndLeavesTheCallersFlag)
{
    const std::string memory = NotEnoughMemoryText;
    const struct {
        const char* what;
        PoolNote::Maker make;
        bool mixFails;
        std::string message;
        int mixes;
        size_t shown;
    } cases[] = {
        {"out of memory as it is made", [](StopFlag* flag, bool) { return RunOutOfMemory(flag); }, false,
         "note 2: " + memory, 0, 1},
        {"broken as it is made", [](StopFlag*, bool) { return ENoteMade::Failed; }, false, "note 2: broken", 0, 0},
        {"broken as it is mixed", {}, true, "note 2: broken", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int threads : {1, 4}) {
            SCOPED_TRACE(threads);
            RecordingMessageService messages;
            PoolNotes notes;
            PoolRender render;
            render.Run(threads, 6, [&](int i) {
                return i == 2 ? std::make_unique<PoolNote>(notes, i, c.make, c.mixFails)
                              : std::make_unique<PoolNote>(notes, i);
            });
            EXPECT_FALSE(render.ok);
            EXPECT_EQ(render.message, c.message);
            EXPECT_EQ(notes.mixes[0], 1);
            EXPECT_EQ(notes.mixes[1], 1);
            EXPECT_EQ(notes.mixes[2], c.mixes);
            for (int later = 3; later < 6; ++later)
                EXPECT_EQ(notes.mixes[later], 0) << later;
            EXPECT_EQ(render.stop, 0);
            EXPECT_EQ(messages.Count(), c.shown);
        }
    }
}

// The first note in the walk's order that fails by itself is the reason,
// however many threads make them: note 0 fails with a reason of its own once
// note 1, after it, has run out of memory on another worker. One thread never
// makes note 1, so no thread count shows its memory message.
TEST(MusicRenderPoolTest, TheFirstNoteToFailByItselfIsTheReasonOnEveryThreadCount)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        RecordingMessageService messages;
        PoolNotes notes;
        PoolRender render;
        render.Run(threads, 4, [&](int i) {
            // Notes 0 and 1 go to workers of their own.
            if (i == 1 || i == 2)
                notes.WaitBegan(i - 1);
            PoolNote::Maker make;
            if (i == 0)
                make = [&notes](StopFlag*, bool onWorker) {
                    if (onWorker)
                        notes.WaitMade(1);
                    return ENoteMade::Failed;
                };
            if (i == 1)
                make = [](StopFlag* flag, bool) { return RunOutOfMemory(flag); };
            return std::make_unique<PoolNote>(notes, i, make);
        });
        EXPECT_FALSE(render.ok);
        EXPECT_EQ(render.message, "note 0: broken");
        EXPECT_EQ(messages.Count(), 0u) << messages.Last().text;
        EXPECT_EQ(render.stop, 0);
        EXPECT_FALSE(notes.hung);
    }
}

// A note that fails by itself behind the oldest stops the notes after it and
// the walk, and none before it. Note 1 fails on its worker while note 0 is
// held on another, note 2 runs on the third and note 3 waits for a worker:
// note 2 stops at once, note 3 is never made, the walk's next note is refused
// and freed as it is refused, and note 0 is still mixed in, the render naming
// note 1.
TEST(MusicRenderPoolTest, AFailureBehindTheOldestNoteStopsTheNotesAfterItAndTheWalk)
{
    const struct {
        const char* what;
        ENoteMade (*fail)(StopFlag*);
        std::string message;
        size_t shown;
    } cases[] = {
        {"out of memory", RunOutOfMemory, std::string("note 1: ") + NotEnoughMemoryText, 1},
        {"broken", [](StopFlag*) { return ENoteMade::Failed; }, "note 1: broken", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessageService messages;
        PoolNotes notes;
        std::atomic<int> ranOut{0};
        // Note 1's failure is settled: note 2 stopped, or note 3 was taken, as a
        // pool that left it waiting does at once, so that one fails without a hang.
        // Read under the notes' mutex.
        const auto failureSettled = [&notes] { return notes.made.count(2) > 0 || notes.began.count(3) > 0; };
        PoolRender render;
        render.walked = [&notes] {
            const std::lock_guard lock(notes.mutex);
            EXPECT_EQ(notes.handedOver, 4);
            EXPECT_EQ(notes.freed.count(4), 1u);
        };
        // Three workers: notes 0, 1 and 2 go to one each, and note 3 waits.
        render.Run(4, 6, [&](int i) {
            if (i >= 1 && i <= 3)
                notes.WaitBegan(i - 1);
            PoolNote::Maker make;
            if (i == 0)
                make = [&notes, failureSettled](StopFlag*, bool onWorker) {
                    if (onWorker)
                        notes.WaitUntil(failureSettled);
                    return ENoteMade::Made;
                };
            if (i == 1)
                // Once the walk is out of the pool, with note 3 waiting.
                make = [&notes, &c](StopFlag* flag, bool) {
                    notes.WaitUntil([&notes] { return notes.began.count(2) > 0 && notes.handedOver >= 4; });
                    return c.fail(flag);
                };
            if (i == 2)
                make = [&ranOut](StopFlag* flag, bool) {
                    if (!RunUntilStopped(flag))
                        ++ranOut;
                    return ENoteMade::Stopped;
                };
            auto note = std::make_unique<PoolNote>(notes, i, make);
            if (i == 4)
                notes.WaitUntil(failureSettled);
            return note;
        });
        EXPECT_FALSE(render.ok);
        EXPECT_EQ(render.message, c.message);
        EXPECT_EQ(notes.mixes[0], 1);
        EXPECT_EQ(notes.mixes[1], 0);
        EXPECT_EQ(notes.began.count(3), 0u);
        EXPECT_EQ(ranOut.load(), 0);
        EXPECT_EQ(messages.Count(), c.shown);
        EXPECT_FALSE(notes.hung);
    }
}

namespace {

// Presses Stop once the notes it waits for run.
class StopWhenRunning : public WorkProgress {
public:
    explicit StopWhenRunning(std::function<bool()> running) : running(std::move(running)), previous(WatchWork(this))
    {
    }
    ~StopWhenRunning() override { WatchWork(previous); }
    StopWhenRunning(const StopWhenRunning&) = delete;
    StopWhenRunning& operator=(const StopWhenRunning&) = delete;
    bool StopWanted(int64_t, int64_t) override { return running(); }

private:
    std::function<bool()> running;
    WorkProgress* previous;
};

} // namespace

// Two notes that run until stopped, behind one that fails by itself once
// they run (for memory, or with a reason of its own), or that runs until
// stopped as well when the user presses Stop: they stop at once, each on its
// worker, and the render ends with the first note's reason.
TEST(MusicRenderPoolTest, TheNotesAfterAFailureOrAStopStopAtOnce)
{
    const struct {
        const char* what;
        ENoteMade (*first)(StopFlag*);
        bool userStops;
        std::string message;
    } cases[] = {
        {"out of memory", RunOutOfMemory, false, std::string("note 0: ") + NotEnoughMemoryText},
        {"broken", [](StopFlag*) { return ENoteMade::Failed; }, false, "note 0: broken"},
        {"stopped by the user", nullptr, true, StoppedByUserText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessageService messages;
        PoolNotes notes;
        std::atomic<int> ranOut{0};
        // Read under the notes' mutex.
        const auto bothRun = [&notes] { return notes.began.count(1) > 0 && notes.began.count(2) > 0; };
        const PoolNote::Maker untilStopped = [&ranOut](StopFlag* flag, bool) {
            if (!RunUntilStopped(flag))
                ++ranOut;
            return ENoteMade::Stopped;
        };
        const PoolNote::Maker first = [&notes, &c, bothRun, untilStopped](StopFlag* flag, bool onWorker) {
            notes.WaitUntil(bothRun);
            return c.first ? c.first(flag) : untilStopped(flag, onWorker);
        };
        std::unique_ptr<StopWhenRunning> user;
        if (c.userStops)
            user = std::make_unique<StopWhenRunning>([&notes] {
                const std::lock_guard lock(notes.mutex);
                return notes.began.size() == 3;
            });
        // Three workers, one for each note.
        PoolRender render;
        render.Run(4, 3, [&](int i) { return std::make_unique<PoolNote>(notes, i, i == 0 ? first : untilStopped); });
        user.reset();
        EXPECT_FALSE(render.ok);
        EXPECT_EQ(render.message, c.message);
        EXPECT_EQ(notes.madeOnWorkers.load(), 3);
        EXPECT_EQ(ranOut.load(), 0);
        EXPECT_FALSE(notes.hung);
    }
}
