#include "music/parts/NoteRenderPool.h"

#include "foundation/StopReason.h"
#include "platform/WorkProgress.h"
#include "wave/WaveLoops.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>

namespace {

// 0: the machine's.
std::atomic<int> noteRenderThreadsSet{0};

constexpr int NoteRenderMost = 64;
// While the walking thread waits for a note it asks the watcher this often
// (through the flag's test), so that Stop is heard as soon as in a single thread.
constexpr std::chrono::milliseconds NoteRenderWaitStep{2};

constexpr const char* NoteNotRendered = "A note could not be rendered.";

} // namespace

int NoteRenderThreads()
{
    const int set = noteRenderThreadsSet.load(std::memory_order_relaxed);
    if (set > 0)
        return set;
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, NoteRenderDefaultMost);
}

void SetNoteRenderThreads(int threads)
{
    noteRenderThreadsSet.store(std::clamp(threads, 0, NoteRenderMost), std::memory_order_relaxed);
}

TNoteRenderPool::TCaught& TNoteRenderPool::TCaught::operator|=(const TCaught& other)
{
    memory = memory || other.memory;
    tooLong = tooLong || other.tooLong;
    return *this;
}

TNoteRenderPool::TNoteRenderPool(StopFlag* stop, int threads, int64_t progressTotal)
    : Stop(stop), Threads(std::clamp(threads, 1, NoteRenderMost)), ProgressTotal(progressTotal),
      MostInFlight(NoteRenderInFlightPerThread * static_cast<size_t>(Threads))
{
    WalkerHold.emplace();
}

TNoteRenderPool::~TNoteRenderPool()
{
    Close();
}

void TNoteRenderPool::StartWorkers()
{
    Started = true;
    for (int i = 1; i < Threads; ++i) {
        try {
            Workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or the walking thread alone: the same sound, later.
            break;
        }
    }
}

void TNoteRenderPool::Work()
{
    std::unique_lock lock(Mutex);
    for (;;) {
        WorkWaiting.wait(lock, [this] { return Closing || !Waiting.empty(); });
        if (Closing)
            break;
        TEntry& entry = *Waiting.front();
        Waiting.pop_front();
        std::vector<std::unique_ptr<TNoteInFlight>> spent;
        spent.swap(Spent);
        const size_t freeing = spent.size();
        Freeing += freeing;
        lock.unlock();
        // Their memory goes back here, not on the walking thread that mixes.
        spent.clear();
        if (freeing > 0) {
            lock.lock();
            Freeing -= freeing;
            lock.unlock();
        }
        TOutcome made = MakeNote(entry);
        lock.lock();
        Settle(entry, std::move(made));
    }
}

TNoteRenderPool::TOutcome TNoteRenderPool::MakeNote(TEntry& entry)
{
    TOutcome made;
    // Nothing shows a message here: Close shows what the notes heard caught.
    const MemoryMessageHold own;
    try {
        made.made = entry.note->Make(&entry.stop, made.reason);
    } catch (...) {
        made.made = ENoteMade::Failed;
        made.error = std::current_exception();
    }
    made.caught = TCaught::Of(own);
    return made;
}

TNoteRenderPool::TOutcome TNoteRenderPool::MixNote(TEntry& entry)
{
    TOutcome mixed;
    const MemoryMessageHold own;
    const bool ok = entry.note->Mix(&entry.stop, mixed.reason);
    mixed.caught = TCaught::Of(own);
    // Its flag found set, or set without a word, stops it; a reason with no flag set is its own.
    if (IsStopped(&entry.stop))
        mixed.made = ENoteMade::Stopped;
    else
        mixed.made = ok ? ENoteMade::Made : ENoteMade::Failed;
    return mixed;
}

void TNoteRenderPool::Settle(TEntry& entry, TOutcome outcome)
{
    entry.caught |= outcome.caught;
    // A note stopped by an allocation of its own failed by itself; the flag
    // is its own, so no other note's failure is taken for one.
    const bool own = outcome.made == ENoteMade::Failed ||
                     (outcome.made == ENoteMade::Stopped && (outcome.caught.memory || outcome.caught.tooLong));
    if (own) {
        entry.state = ENoteState::Failed;
        entry.reason = outcome.reason.empty() ? NoteNotRendered : std::move(outcome.reason);
        entry.error = outcome.error;
        FailedInFlight = true;
        StopAfter(entry.number);
    } else {
        entry.state = outcome.made == ENoteMade::Made ? ENoteState::Made : ENoteState::Stopped;
    }
    WorkSettled.notify_all();
}

void TNoteRenderPool::StopAfter(int64_t number)
{
    for (const std::unique_ptr<TEntry>& entry : InFlight)
        if (entry->number > number)
            SetStopped(&entry->stop);
    std::deque<TEntry*> kept;
    for (TEntry* entry : Waiting) {
        if (entry->number > number)
            Settle(*entry, TOutcome::Stopped());
        else
            kept.push_back(entry);
    }
    Waiting.swap(kept);
}

bool TNoteRenderPool::CallerStopped()
{
    if (!IsStopped(Stop))
        return false;
    if (!StopSeen) {
        StopSeen = true;
        const std::lock_guard lock(Mutex);
        StopAfter(-1);
    }
    return true;
}

bool TNoteRenderPool::FailedAhead()
{
    const std::lock_guard lock(Mutex);
    return FailedInFlight;
}

bool TNoteRenderPool::Add(std::unique_ptr<TNoteInFlight> note, int64_t progress, std::string& message)
{
    // The walk ends before this note: a Stop, or a note in flight failed by itself.
    if (!Ended && (CallerStopped() || FailedAhead()) && MixIn(true, nullptr))
        End(FlagReason());
    if (Ended) {
        message = Failure;
        return false;
    }
    Take(std::move(note), progress);
    if (MixIn(false, nullptr))
        return true;
    message = Failure;
    return false;
}

TNoteRenderPool::TEntry& TNoteRenderPool::Take(std::unique_ptr<TNoteInFlight> note, int64_t progress)
{
    auto owned = std::make_unique<TEntry>();
    TEntry& entry = *owned;
    entry.work = note->HasWork();
    entry.note = std::move(note);
    entry.number = Handed++;
    entry.progress = progress;
    entry.walkCaught = TCaught::Of(*WalkerHold);
    if (entry.work && Threads > 1 && !Started)
        StartWorkers();
    const bool here = entry.work && Workers.empty();
    {
        const std::lock_guard lock(Mutex);
        InFlight.push_back(std::move(owned));
        if (!entry.work) {
            Settle(entry, TOutcome{});
        } else if (!here) {
            Waiting.push_back(&entry);
            WorkWaiting.notify_one();
        }
    }
    // With no worker the walking thread makes every note as it comes.
    if (here) {
        TOutcome made = MakeNote(entry);
        const std::lock_guard lock(Mutex);
        Settle(entry, std::move(made));
    }
    return entry;
}

bool TNoteRenderPool::OldestDue()
{
    if (InFlight.empty())
        return false;
    // Notes settled go in at once; the rest once there are too many in flight,
    // or at once when a note after them failed by itself.
    if (InFlight.size() > MostInFlight)
        return true;
    const std::lock_guard lock(Mutex);
    return InFlight.front()->state != ENoteState::Waiting || FailedInFlight;
}

bool TNoteRenderPool::Finish(std::string& message)
{
    // A Stop read after the last note still ends the render.
    if (!Ended && MixIn(true, nullptr) && CallerStopped())
        End(FlagReason());
    if (Ended)
        message = Failure;
    return !Ended;
}

void TNoteRenderPool::Abandon(std::string& message)
{
    if (!Ended && MixIn(true, &message))
        End(message);
    message = Failure;
}

std::string TNoteRenderPool::FlagReason()
{
    // No note failed by itself: a Stop, or a note that set its flag without a word.
    return WorkStoppedByUser() ? StoppedRunReason() : NoteNotRendered;
}

bool TNoteRenderPool::MixIn(bool all, const std::string* walkReason)
{
    while (!InFlight.empty() && (all || OldestDue())) {
        TEntry& oldest = *InFlight.front();
        switch (MixOldest()) {
        case ENoteState::Made:
            continue;
        case ENoteState::Failed:
            Heard |= oldest.caught;
            WalkHeard = oldest.walkCaught;
            if (oldest.error) {
                const std::exception_ptr error = oldest.error;
                End(NoteNotRendered);
                std::rethrow_exception(error);
            }
            return End(oldest.reason);
        case ENoteState::Waiting:
        case ENoteState::Stopped:
            break;
        }
        return End(walkReason ? *walkReason : FlagReason());
    }
    return true;
}

TNoteRenderPool::ENoteState TNoteRenderPool::MixOldest()
{
    TEntry& oldest = *InFlight.front();
    WaitSettled(oldest);
    // Settled: from here on only this thread writes it.
    if (oldest.state != ENoteState::Made)
        return oldest.state;
    TOutcome mixed = IsStopped(&oldest.stop) ? TOutcome::Stopped() : MixNote(oldest);
    {
        const std::lock_guard lock(Mutex);
        Settle(oldest, std::move(mixed));
    }
    if (oldest.state != ENoteState::Made)
        return oldest.state;
    Heard |= oldest.caught;
    ReportWork(oldest.progress, ProgressTotal);
    Spend();
    return ENoteState::Made;
}

void TNoteRenderPool::WaitSettled(TEntry& entry)
{
    std::unique_lock lock(Mutex);
    while (entry.state == ENoteState::Waiting) {
        if (Waiting.size() > Workers.size()) {
            // More waiting than the workers take next: the walking thread makes
            // one itself. With fewer it only waits, since its mixing is what
            // the workers then wait for.
            TEntry& next = *Waiting.front();
            Waiting.pop_front();
            lock.unlock();
            TOutcome made = MakeNote(next);
            lock.lock();
            Settle(next, std::move(made));
            continue;
        }
        WorkSettled.wait_for(lock, NoteRenderWaitStep);
        if (entry.state == ENoteState::Waiting && !StopSeen) {
            lock.unlock();
            // The watcher lives on this thread: a Stop there stops the notes in flight.
            CallerStopped();
            lock.lock();
        }
    }
}

void TNoteRenderPool::Spend()
{
    std::unique_ptr<TEntry> spent;
    std::vector<std::unique_ptr<TNoteInFlight>> freeHere;
    const std::lock_guard lock(Mutex);
    spent = std::move(InFlight.front());
    InFlight.pop_front();
    // A note's sounds were had on a worker: a worker gives them back too, as
    // it takes its next note, unless so many wait that this thread must.
    if (spent->work && !Workers.empty()) {
        Spent.push_back(std::move(spent->note));
        if (Spent.size() + Freeing >= MostInFlight)
            freeHere.swap(Spent);
    }
}

bool TNoteRenderPool::End(std::string reason)
{
    Ended = true;
    Failure = std::move(reason);
    const std::lock_guard lock(Mutex);
    StopAfter(-1);
    return false;
}

void TNoteRenderPool::Close()
{
    if (Closed)
        return;
    Closed = true;
    {
        // Notes left in flight belong to a render that failed or threw: those
        // still being made stop at once.
        const std::lock_guard lock(Mutex);
        Closing = true;
        StopAfter(-1);
    }
    WorkWaiting.notify_all();
    for (std::thread& worker : Workers)
        worker.join();
    Workers.clear();
    InFlight.clear();
    Spent.clear();
    TCaught shown = Heard;
    shown |= WalkHeard ? *WalkHeard : TCaught::Of(*WalkerHold);
    WalkerHold.reset();
    ShowHeldMessages(shown.memory, shown.tooLong);
}
