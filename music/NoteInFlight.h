#pragma once
#include "wave/Sound.h"

#include <cstdint>
#include <string>

// How making a note's sounds ended.
enum class ENoteMade : uint8_t {
    Made,
    // It found the stop flag set: stopped, or its own allocation failed (which
    // sets the flag and leaves the memory message).
    Stopped,
    // It failed with a reason of its own, whatever the flag says.
    Failed,
};

// A note of a render on its way from the walk of the part tree into its
// render sound. The walking thread has read all the note needs of shared
// state (the windows, the factories, the random generator) when it hands the
// note over; what is left is made by Make, which may run on any thread, and
// mixed in by Mix on the walking thread, the notes strictly in the walk's
// order. A note that was not made is never mixed.
class TNoteInFlight {
public:
    virtual ~TNoteInFlight() = default;

    // Whether Make has a sound to make.
    virtual bool HasWork() const = 0;
    // Makes the note's sounds from what it holds; it reads nothing else but the
    // stop flag, and shows nothing. Not made: with the reason it gives when the
    // failure is its own.
    virtual ENoteMade Make(StopFlag* stop, std::string& reason) = 0;
    // Mixes the made note into its render sound; false with the reason.
    virtual bool Mix(StopFlag* stop, std::string& message) = 0;
};
