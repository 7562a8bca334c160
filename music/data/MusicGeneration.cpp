/*
 * Renders a piece of music into one sound. TMusicGeneration ties the music to a stave, a group and
 * a set of sound factories, and GenerateWave runs the steps in order: find the factories, bound
 * and measure the length, make a silent target plus the factories' render sounds, render the
 * notes, run the stave factories and hand the target over. Every failure passes through Fail,
 * which releases the render sounds and clears the music's target. The free functions each build a
 * temporary generator for a single call, over the whole music from its start part or over one
 * given part.
 */
#include "music/data/MusicGeneration.h"

#include "music/data/MuzData.h"
#include "music/parts/PartTiming.h"
#include "music/parts/StartPartMuz.h"
#include "music/staves/NoteStave.h"
#include "platform/MessageService.h"
#include "platform/WorkProgress.h"
#include "wave/LongestWave.h"
#include "wave/MonoSound.h"
#include "wave/StereoSound.h"
#include "wave/WaveLoops.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const NoMemory = "There is not enough memmory for this operation.";

// A sound with no samples in the music's format: MonoStereo 1 gives mono, any other value stereo.
SoundPtr EmptySound(const TMuzData& music)
{
    const auto freq = static_cast<int32_t>(music.GetSampleFreq());
    const auto bytes = static_cast<int16_t>(music.GetBytesPSample());
    if (music.GetMonoStereo() == 1)
        return std::make_shared<MonoSound>(freq, bytes);
    return std::make_shared<StereoSound>(freq, bytes);
}

} // namespace

TMusicGeneration::TMusicGeneration(TMuzData& music, TNoteStave* stave, TNoteGroup* group, bool withGroupFactories,
                                   bool withStaveFactories)
    : Music(music), Stave(stave), Group(group),
      Factories(music.GetStartStave(), withGroupFactories, withStaveFactories, stave, group)
{
}

TMusicGeneration::~TMusicGeneration()
{
    // Runs however GenerateWave ended, so render sounds are freed on success too.
    Factories.ReleaseRenderSounds();
}

void TMusicGeneration::Abandon()
{
    Factories.ReleaseRenderSounds();
    Music.SetTargetSound(nullptr);
}

SoundPtr TMusicGeneration::Fail(const std::string& reason)
{
    Abandon();
    // A generation the user stopped ends without a word.
    if (!WorkStoppedByUser())
        ShowMessage("Cannot create music: " + reason, "Error", MsgIcon::Stop);
    // Returns null so that each failure in GenerateWave is a single return of Fail.
    return nullptr;
}

bool TMusicGeneration::CreateRenderSounds(double seconds)
{
    StopFlag stop = 0;
    int32_t begin = 0;
    int32_t end = 0;
    // The target is silence of the full length in seconds; InsertSilence fills begin and end, and
    // neither is used here.
    SoundPtr target = EmptySound(Music)->InsertSilence(&stop, seconds, begin, end);
    if (!target || IsStopped(&stop))
        return false;
    // Stored before the factories' render sounds are made; if making those fails, the caller's
    // Fail clears the target again.
    Music.SetTargetSound(std::move(target));
    return Factories.CreateRenderSounds(Music.GetSampleFreq(), Music.GetBytesPSample(), Music.GetMonoStereo(),
                                        seconds);
}

void TMusicGeneration::RunStaveFactories(bool& ok, std::string& message)
{
    Sound* target = Music.GetTargetSound();
    // A missing target is reported as lack of memory, and the render sounds are released here,
    // since no factory can run without it.
    if (!target) {
        Factories.ReleaseRenderSounds();
        ok = false;
        message = NoMemory;
        return;
    }
    Factories.RunSoundFactories(*target, ok, message);
}

SoundPtr TMusicGeneration::GenerateWave(TPartMuz& part, TTreeDataResult* result)
{
    std::string message;
    if (!Factories.FindSoundFactories(message))
        return Fail(message);
    const TPartWalkLimits limits{Stave, Group, result};
    const double tempo = Music.Tempo.GetValue();
    // Checked before any pass is walked: a repeat counted in thousands of
    // millions would keep the walks going for ever. A played-order node's
    // walk plays its own bars only and reckons the rest.
    const TPlayedBound bound = result ? GetResultBound(*result, tempo) : GetPlayedBound(part, tempo);
    if (!FitsLongestWave(bound.Seconds * Music.GetSampleFreq()) || !FitsLongestWave(bound.Passes))
        return Fail(LongerThanTheLongestWave());
    StopFlag stop = 0;
    TPartWalkValues measured;
    if (!GetStartAndLength(part, measured, limits, tempo, message, &stop))
        return Fail(message);
    // The sound's length is lead plus end; musicLength, floored at 1, goes to RenderNotes
    // separately.
    const double total = measured.Lead + measured.End;
    const double musicLength = std::max(measured.Position, 1.0);
    // Zero length gives an empty sound in the music's format, without creating any render sounds.
    if (total == 0.0)
        return EmptySound(Music);
    // Checked before the size test, so an infinite or NaN length gets its own message.
    if (!std::isfinite(total))
        return Fail("The players give the music no length that can be made.");
    if (!FitsLongestWave(total * Music.GetSampleFreq()))
        return Fail(LongerThanTheLongestWave());
    if (!CreateRenderSounds(total))
        return Fail(NoMemory);
    TPartWalkValues played;
    // The render walk's time starts at the measured lead rather than at 0.
    played.Time = measured.Lead;
    if (!RenderNotes(part, &stop, played, limits, musicLength, GetProgressSpan(measured), tempo,
                     static_cast<int16_t>(Music.GetMonoStereo()), message))
        return Fail(message);
    bool ok = true;
    // Cleared so that only the factories' own message can reach Fail.
    message.clear();
    RunStaveFactories(ok, message);
    if (!ok)
        return Fail(message);
    return Music.TakeTargetSound();
}

bool FindPlayers(TMuzData& music, std::string& message)
{
    TNoteStave* first = music.GetStartStave();
    // Music without a start stave has no players to find, and counts as found.
    return !first || first->FindPlayers(message);
}

SoundPtr MakeWave(TMuzData& music, TNoteStave* stave, TNoteGroup* group, bool withGroupFactories,
                  bool withStaveFactories)
{
    // The temporary generator lives to the end of the statement, so its destructor releases the
    // render sounds right after the wave is made.
    return TMusicGeneration(music, stave, group, withGroupFactories, withStaveFactories)
        .GenerateWave(*music.GetStartPartMuz(), nullptr);
}

SoundPtr MakePartWave(TMuzData& music, TNoteStave* stave, TNoteGroup* group, bool withGroupFactories,
                      bool withStaveFactories, TPartMuz& part)
{
    return TMusicGeneration(music, stave, group, withGroupFactories, withStaveFactories).GenerateWave(part, nullptr);
}

SoundPtr MakeResultPartWave(TMuzData& music, TNoteStave* stave, TNoteGroup* group, bool withGroupFactories,
                            bool withStaveFactories, TTreeDataResult& result)
{
    // Walks from the start part, but with result given, so the length is bounded by GetResultBound
    // instead of GetPlayedBound.
    return TMusicGeneration(music, stave, group, withGroupFactories, withStaveFactories)
        .GenerateWave(*music.GetStartPartMuz(), &result);
}

void ResetLoopCounts(TMuzData& music)
{
    ResetLoopCounts(*music.GetStartPartMuz());
}

double GetMusicLength(TMuzData& music)
{
    return GetPartLength(*music.GetStartPartMuz());
}
