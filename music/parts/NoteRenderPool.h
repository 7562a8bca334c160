#pragma once
#include "music/NoteInFlight.h"
#include "wave/ChannelThreads.h"
#include "wave/Sound.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// How many threads make the notes of a render, the walking thread counted:
// the machine's cores, at most NoteRenderDefaultMost, unless set. With 1 the
// walking thread makes and mixes every note as it comes.
constexpr int NoteRenderDefaultMost = 8;
int NoteRenderThreads();
// Sets the count for tests and benchmarks (at most 64); 0 goes back to the machine's.
void SetNoteRenderThreads(int threads);

// Notes in flight per thread: enough that no thread runs dry while a long note
// holds up the mixing, few enough that their sounds take little memory.
constexpr size_t NoteRenderInFlightPerThread = 4;

// The notes of one render on their way from the walk into the render sounds.
// The walk hands each note over as it reaches it, with what the note reads of
// shared state already read. Its sound is made on a worker, or on the walking
// thread while that waits, and the walking thread mixes the notes in strictly
// in the walk's order, so the sound is the one a single thread makes.
//
// Memory: at most NoteRenderInFlightPerThread notes a thread are in flight
// (and the one being handed over), and fewer notes mixed in wait for a worker
// to free their sounds, on whose memory they were made: a worker frees them as
// it takes its next note, the walking thread when there would be as many. So
// the sounds of at most 8 notes a thread are kept, the one being handed over
// counted, each note's parts' sounds; the walk waits when there would be more.
//
// Each note is made and mixed with a stop flag of its own, so that no note is
// stopped by the failure of a note after it, nor sets the caller's flag. The
// caller's flag (and the watcher, asked on the walking thread) stops every
// note in flight at once. A note is waiting, made, failed by itself (an
// allocation of its own failed, it threw, or it gave a reason of its own) or
// stopped, decided as it is made or mixed; one that failed by itself stops
// the notes after it at once and the walk takes no more. The walking thread
// then mixes the notes before it in, as one thread would have, and the first
// that fails names the render's failure; those stopped are dropped without a
// word. What the notes' allocations caught is shown once by Close, on the
// walking thread, for the notes that were heard (mixed in, or the one that
// failed) and for the walk up to the failing note: none for what one thread
// would never have made.
//
// The workers are started at the first note that has work and ended by Close;
// they touch nothing but their notes.
class TNoteRenderPool {
public:
    // progressTotal: the total that the progress reported after each note is out of.
    TNoteRenderPool(StopFlag* stop, int threads, int64_t progressTotal);
    ~TNoteRenderPool();
    TNoteRenderPool(const TNoteRenderPool&) = delete;
    TNoteRenderPool& operator=(const TNoteRenderPool&) = delete;

    // Takes the walk's next note, reporting progress when it is mixed in.
    // False with the reason when the render failed meanwhile; from then on
    // the pool takes no more.
    bool Add(std::unique_ptr<TNoteInFlight> note, int64_t progress, std::string& message);
    // The walk is done: mixes the notes still in flight. False with the
    // reason when the render failed, this time or before; a Stop read at the
    // end still ends it.
    bool Finish(std::string& message);
    // The walk failed with message: the notes in flight come before it, and
    // the first of them that fails gives the reason instead.
    void Abandon(std::string& message);
    // Drops what is left, ends the workers (stopping the notes still being
    // made), and shows the memory message (or the longest wave's) once when
    // an allocation that was heard failed.
    void Close();

private:
    enum class ENoteState : uint8_t { Waiting, Made, Failed, Stopped };

    // What an allocation caught: the memory message, the longest wave's.
    struct TCaught {
        bool memory = false;
        bool tooLong = false;
        static TCaught Of(const MemoryMessageHold& hold) { return {hold.Wanted(), hold.TooLongWanted()}; }
        TCaught& operator|=(const TCaught& other);
    };

    // What making or mixing a note came to, before the pool decides on it.
    struct TOutcome {
        ENoteMade made = ENoteMade::Made;
        std::string reason;
        std::exception_ptr error; // thrown again on the walking thread at its turn
        TCaught caught;
        static TOutcome Stopped()
        {
            TOutcome stopped;
            stopped.made = ENoteMade::Stopped;
            return stopped;
        }
    };

    struct TEntry {
        std::unique_ptr<TNoteInFlight> note;
        int64_t number = 0; // in the walk's order
        int64_t progress = 0;
        bool work = false; // whether the note had a sound to make when it came
        StopFlag stop = 0; // the note's own; read and set atomically
        TCaught walkCaught; // what the walk had caught when it handed the note over
        // Written by Settle alone, under Mutex.
        ENoteState state = ENoteState::Waiting;
        std::string reason;
        std::exception_ptr error;
        TCaught caught;
    };

    void StartWorkers();
    void Work();
    static TOutcome MakeNote(TEntry& entry);
    static TOutcome MixNote(TEntry& entry);
    // Under Mutex: the one place a note's state is written. A note that failed
    // by itself stops the notes after it at once.
    void Settle(TEntry& entry, TOutcome outcome);
    // Under Mutex: the notes in flight after the one numbered so: those being
    // made or made stop at once, the ones no thread has taken are never made.
    void StopAfter(int64_t number);
    TEntry& Take(std::unique_ptr<TNoteInFlight> note, int64_t progress);
    // Whether the caller's flag (or the watcher) asks for a stop: every note
    // in flight stops at once.
    bool CallerStopped();
    bool FailedAhead();
    // Whether the oldest note is to be mixed now: it is settled, a note failed
    // by itself, or there are too many in flight.
    bool OldestDue();
    // Mixes the oldest notes in while they are due, or all with all; false
    // when the render ends there. A note stopped ends it with walkReason, or
    // with the flag's reason when the walk goes on.
    bool MixIn(bool all, const std::string* walkReason);
    // Waits until the oldest note is settled, making waiting ones meanwhile,
    // and mixes it in when it was made.
    ENoteState MixOldest();
    void WaitSettled(TEntry& entry);
    // Hands the mixed oldest note to the workers to free, or frees it.
    void Spend();
    // The render fails with reason; the notes still in flight are never heard.
    bool End(std::string reason);
    // Why the render ends when a note was stopped without failing by itself.
    static std::string FlagReason();

    StopFlag* Stop;
    int Threads;
    int64_t ProgressTotal;
    size_t MostInFlight;
    int64_t Handed = 0;
    bool StopSeen = false;
    bool Ended = false;
    std::string Failure;
    bool Started = false;
    bool Closed = false;
    // The walking thread's own: the walk's allocations, what the notes heard caught.
    std::optional<MemoryMessageHold> WalkerHold;
    TCaught Heard;
    // Of the walk, only what it caught before the note that failed.
    std::optional<TCaught> WalkHeard;
    std::vector<std::thread> Workers;

    std::mutex Mutex;
    std::condition_variable WorkWaiting;
    std::condition_variable WorkSettled;
    // Under Mutex (the walking thread reads it alone, and changes it under
    // Mutex): the notes in flight in the walk's order, the oldest first.
    std::deque<std::unique_ptr<TEntry>> InFlight;
    // Under Mutex: the notes no thread has taken yet, the notes mixed in that
    // a worker is to drop, how many a worker is dropping, whether a note in
    // flight failed by itself.
    std::deque<TEntry*> Waiting;
    std::vector<std::unique_ptr<TNoteInFlight>> Spent;
    size_t Freeing = 0;
    bool FailedInFlight = false;
    bool Closing = false;
};
