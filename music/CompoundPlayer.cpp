/*
 * A compound player owns an ordered list of parts (OnePlayers) and plays a note through all of
 * them. Every lookup of a part is by pointer identity through Find, which inserting, deleting, the
 * neighbour queries and PositionOf share. Deleting also clears CurrentOnePlayer when it held the
 * removed part. All playing goes through TPlayerNote: StartNoteInto hands out a started note whose
 * Make and Mix run later, PlayNoteInto runs both at once into a given target, and PlayNote renders
 * into a stereo silence it makes itself. Lead time and sound length are each the largest value
 * over all parts.
 */
#include "music/CompoundPlayer.h"

#include "foundation/StopReason.h"
#include "music/PlayerNote.h"
#include "music/PlayerTexts.h"
#include "platform/Assertions.h"
#include "wave/StereoSound.h"
#include "wave/WaveLoops.h"

#include <algorithm>

// A linear search comparing owned pointers; it gives end when the part is not in the list.
TCompoundPlayer::PartList::const_iterator TCompoundPlayer::Find(const TOnePlayer* part) const
{
    return std::find_if(OnePlayers.begin(), OnePlayers.end(), [part](const auto& each) { return each.get() == part; });
}

// A null after puts the part at the front; any other after puts it right behind that part.
TOnePlayer& TCompoundPlayer::InsertOnePlayer(const TOnePlayer* after, std::unique_ptr<TOnePlayer> part)
{
    // Taken before the move, since part is empty afterwards; the owned object itself does not move
    // when the list grows.
    TOnePlayer& inserted = *part;
    auto place = OnePlayers.begin();
    // Appending, as a reader does part after part, needs no search.
    if (after && after == GetLastOnePlayer()) {
        place = OnePlayers.end();
    } else if (after) {
        auto found = Find(after);
        QB_CHECK(found != OnePlayers.end());
        // The offset turns the const iterator into a position one past it: found at index 2 gives
        // begin() + 3. An after that is not in the list fails the check and the part goes at the
        // end.
        place = found == OnePlayers.end() ? OnePlayers.end() : OnePlayers.begin() + (found - OnePlayers.begin()) + 1;
    }
    OnePlayers.insert(place, std::move(part));
    return inserted;
}

// Ownership goes to the caller. Null when the part is not in the list, or when it is the only
// part, so a player never loses its last part.
std::unique_ptr<TOnePlayer> TCompoundPlayer::DeleteOnePlayer(const TOnePlayer* part)
{
    auto found = Find(part);
    if (!QB_CHECK(found != OnePlayers.end()) || OnePlayers.size() < 2)
        return nullptr;
    // A mutable position is needed to move the owned pointer out before the entry is erased.
    auto place = OnePlayers.begin() + (found - OnePlayers.begin());
    std::unique_ptr<TOnePlayer> taken = std::move(*place);
    OnePlayers.erase(place);
    if (CurrentOnePlayer == taken.get())
        CurrentOnePlayer = nullptr;
    return taken;
}

TOnePlayer* TCompoundPlayer::GetPrevOnePlayer(const TOnePlayer* part) const
{
    auto found = Find(part);
    // Null for the first part and for a part not in the list.
    return found == OnePlayers.end() || found == OnePlayers.begin() ? nullptr : std::prev(found)->get();
}

TOnePlayer* TCompoundPlayer::GetNextOnePlayer(const TOnePlayer* part) const
{
    auto found = Find(part);
    // Null for the last part and for a part not in the list.
    return found == OnePlayers.end() || std::next(found) == OnePlayers.end() ? nullptr : std::next(found)->get();
}

int TCompoundPlayer::PositionOf(const TOnePlayer* part) const
{
    auto found = Find(part);
    // One-based, with 0 for not found: the third part gives 3.
    return found == OnePlayers.end() ? 0 : static_cast<int>(found - OnePlayers.begin()) + 1;
}

// Stops at the first part whose factory cannot be found. The message names the player and carries
// that part's reason. An empty list passes.
bool TCompoundPlayer::Validate(std::string& message)
{
    for (const auto& part : OnePlayers) {
        std::string reason;
        if (!part->FindFactory(reason)) {
            message = "Player \"" + NamePlayer + "\": " + reason;
            return false;
        }
    }
    return true;
}

std::unique_ptr<TNoteInFlight> TCompoundPlayer::StartNoteInto(StopFlag* stop, Sound& target, const TNotePlace& place,
                                                              const TPlayedNote& note, std::string& message)
{
    // Placed at place.Time in the target. A failing Start gives null, with the reason wrapped by
    // InPlayer.
    auto started = std::make_unique<TPlayerNote>(NamePlayer, target, place.Time);
    std::string reason;
    if (started->Start(OnePlayers, stop, note, place, reason))
        return started;
    message = started->InPlayer(reason);
    return nullptr;
}

bool TCompoundPlayer::PlayNoteInto(StopFlag* stop, Sound& target, const TNotePlace& place, const TPlayedNote& note,
                                   std::string& message)
{
    const std::unique_ptr<TNoteInFlight> started = StartNoteInto(stop, target, place, note, message);
    if (!started)
        return false;
    // As when each part is played and mixed in turn: the parts made before
    // one that fails stay in the target.
    std::string reason;
    const bool made = started->Make(stop, reason) == ENoteMade::Made;
    // Mix runs even after a failed Make, and MixParts stops at the first unmade part. A failing
    // Mix wins over the Make reason.
    if (!started->Mix(stop, message))
        return false;
    if (!made)
        message = reason;
    return made;
}

SoundPtr TCompoundPlayer::PlayNote(StopFlag* stop, int32_t sampleFreq, int16_t bytesPerSample,
                                   const TPlayedNote& note, const TNotePlace& place, bool& ok, std::string& message)
{
    // A failing part leaves its own message and ok false; nothing is allocated before both values
    // are known.
    const double lead = GetLeadTime(note, ok, message);
    if (!ok)
        return nullptr;
    const double length = GetSoundLength(note, ok, message);
    if (!ok)
        return nullptr;
    auto fail = [&](const std::string& reason) -> SoundPtr {
        ok = false;
        message = reason;
        return nullptr;
    };
    // Always stereo, whatever the music: a note is played on its own.
    StereoSound empty(sampleFreq, bytesPerSample);
    int32_t b = 0;
    int32_t e = 0;
    // The silence is lead + length long: a lead of 0.2 and a length of 1.5 give 1.7. The outputs b
    // and e are not used.
    SoundPtr result = empty.InsertSilence(stop, lead + length, b, e);
    // A null sound counts as stopped, like a set flag.
    if (!result || IsStopped(stop))
        return fail(StoppedRunReason());
    // The note's start goes in after the longest lead; it names no player.
    TPlayerNote alone(NamePlayer, *result, lead);
    std::string reason;
    if (!alone.Start(OnePlayers, stop, note, place, reason))
        return fail(reason);
    // MakeParts and MixParts give the parts' reasons without the InPlayer prefix. A stopped note
    // and a failed one are both reported as failures here.
    if (alone.MakeParts(stop, reason) != ENoteMade::Made || !alone.MixParts(stop, reason))
        return fail(reason);
    ok = true;
    return result;
}

double TCompoundPlayer::Largest(const TPlayedNote& note, bool leadTime, bool& ok, std::string& message) const
{
    double largest = 0.0;
    for (const auto& part : OnePlayers) {
        bool partOk = true;
        const double value = leadTime ? part->GetLeadTime(note, partOk, message)
                                      : part->GetSoundLength(note, partOk, message);
        if (!partOk) {
            ok = false;
            return 0.0;
        }
        largest = std::max(largest, value);
    }
    ok = true;
    return largest;
}

double TCompoundPlayer::GetLeadTime(const TPlayedNote& note, bool& ok, std::string& message) const
{
    return Largest(note, true, ok, message);
}

double TCompoundPlayer::GetSoundLength(const TPlayedNote& note, bool& ok, std::string& message) const
{
    return Largest(note, false, ok, message);
}
