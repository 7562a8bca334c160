/*
 * A note rendered through a player's parts. Start collects one TPartNote per part, and MakeParts
 * makes them in order, recording the first part it could not make in Unmade. MixParts then mixes
 * only the parts before that one into Target at Time. Make and Mix do the same as MakeParts and
 * MixParts but wrap the reason with InPlayer.
 */
#include "music/PlayerNote.h"

#include "foundation/StopReason.h"
#include "music/OnePlayer.h"

#include <algorithm>
#include <cstdint>

TPlayerNote::TPlayerNote(std::string playerName, Sound& target, double time)
    : PlayerName(std::move(playerName)), Target(target), Time(time), Unmade(SIZE_MAX)
{
}

bool TPlayerNote::Start(const std::vector<std::unique_ptr<TOnePlayer>>& parts, StopFlag* stop,
                        const TPlayedNote& note, const TNotePlace& place, std::string& reason)
{
    Parts.reserve(parts.size());
    // Each part fills the entry it has just added. A failing part leaves its partly filled entry
    // in Parts, and Start stops there.
    for (const auto& part : parts)
        if (!part->RunFactoryOrReadSample(stop, note, place, Parts.emplace_back(), reason))
            return false;
    return true;
}

bool TPlayerNote::HasWork() const
{
    // Parts with no Sampler leave nothing for Make to do.
    return std::any_of(Parts.begin(), Parts.end(), [](const TPartNote& part) { return part.Sampler != nullptr; });
}

ENoteMade TPlayerNote::Make(StopFlag* stop, std::string& reason)
{
    std::string partReason;
    const ENoteMade made = MakeParts(stop, partReason);
    if (made != ENoteMade::Made)
        reason = InPlayer(partReason);
    return made;
}

ENoteMade TPlayerNote::MakeParts(StopFlag* stop, std::string& reason)
{
    for (size_t i = 0; i < Parts.size(); ++i)
        if (!Parts[i].Make(stop)) {
            // With three parts and the second failing, Unmade is 1 and MixParts mixes only part 0.
            Unmade = i;
            // The reason when the flag is the note's own doing (a failed
            // allocation); a note stopped by others is dropped unheard.
            reason = StoppedRunReason();
            return ENoteMade::Stopped;
        }
    return ENoteMade::Made;
}

bool TPlayerNote::Mix(StopFlag* stop, std::string& message)
{
    std::string reason;
    if (MixParts(stop, reason))
        return true;
    message = InPlayer(reason);
    return false;
}

bool TPlayerNote::MixParts(StopFlag* stop, std::string& reason)
{
    // Stops at the first part that fails to mix; the parts already mixed stay in Target.
    for (size_t i = 0; i < Parts.size() && i < Unmade; ++i)
        if (!Parts[i].MixInto(stop, Target, Time, reason))
            return false;
    return true;
}

std::string TPlayerNote::InPlayer(const std::string& reason) const
{
    return "in Player \"" + PlayerName + "\": " + reason;
}
