/*
 * Builds a note from values that may be out of range, mending each one through its setter, and
 * answers what players and the layout ask of it. A pitch is turned into sound by counting diatonic
 * steps from A4 into octaves and semitones, and then into a period. Its start and played length
 * come from its position, note value, place in the tuplet and articulation. Rendering goes through
 * the note group's player into the group's render sound. PlayNote renders the note on its own at
 * position 0 and hands the result to the main form.
 */
#include "music/symbols/MuzNote.h"

#include "foundation/values/unitFactor.h"
#include "foundation/values/unitInteger.h"
#include "foundation/xml/XMLComplexElement.h"
#include "music/NoteInFlight.h"
#include "music/NotePlayerAccess.h"
#include "music/data/MuzData.h"
#include "music/document/UnitMuz.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "platform/Assertions.h"
#include "wave/MainFormAccess.h"
#include "wave/view/ViewXml.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Exponent step of one semitone: 2 raised to this is the frequency ratio between neighbouring
// semitones.
constexpr long double OneTwelfth = 1.0L / 12.0L;

} // namespace

// Keeps the tuplet only when the note value can be drawn in it. For this check alone, an unknown
// length kind is taken as 4 and points are clamped to 0..MaxPoints. Otherwise QB_CHECK reports,
// and the note gets sool with place 0.
TMuzNote::TTuplet TMuzNote::MendedTuplet(uint8_t noteLengthKind, int32_t points, uint8_t multiOol, int32_t posInOol)
{
    std::string reason;
    if (TStaveTimeSymbol::IsValidTimeValue(IsNoteLengthKind(noteLengthKind) ? noteLengthKind : 4,
                                           std::clamp(points, 0, MaxPoints), multiOol, posInOol, reason))
        return {multiOol, posInOol};
    QB_CHECK(!"a note value that can be drawn");
    return {sool, 0};
}

// Mends the tuplet before delegating, because the base class receives it in the initializer list,
// before any constructor body could run.
TMuzNote::TMuzNote(TMuzData* muzData, TNoteGroup* noteGroup, uint8_t noteLengthKind, int32_t points,
                   double position, int32_t pitch, TNoteStave* noteStave, uint8_t noteShiftKind, uint8_t multiOol,
                   int32_t posInOol, uint8_t noteArtKind, TSinglePartMuz* singlePartMuz, uint8_t drawStickKind)
    : TMuzNote(muzData, noteGroup, noteLengthKind, points, position, pitch, noteStave, noteShiftKind,
               MendedTuplet(noteLengthKind, points, multiOol, posInOol), noteArtKind, singlePartMuz, drawStickKind)
{
}

// Members start at their defaults, and the setters then store each value, mending what is out of
// range. QB_CHECK reports a pitch outside MinPitch..MaxPitch, and SetPitch then clamps it.
TMuzNote::TMuzNote(TMuzData* muzData, TNoteGroup* noteGroup, uint8_t noteLengthKind, int32_t points,
                   double position, int32_t pitch, TNoteStave* noteStave, uint8_t noteShiftKind, TTuplet tuplet,
                   uint8_t noteArtKind, TSinglePartMuz* singlePartMuz, uint8_t drawStickKind)
    : TStaveTimeSymbol(position, noteStave, noteLengthKind, points, tuplet.multiOol, tuplet.posInOol, singlePartMuz),
      NoteGroup(noteGroup), MuzData(muzData), Pitch(0), NoteShiftKind(noteShiftNormal), NoteArtKind(noteArtNormal),
      DrawStickKind(drawStickAuto)
{
    QB_CHECK(pitch >= MinPitch && pitch <= MaxPitch);
    SetPitch(pitch);
    SetNoteShift(noteShiftKind);
    SetNoteArtKind(noteArtKind);
    SetDrawStickKind(drawStickKind);
}

int32_t TMuzNote::GetTouchDistanceY(int32_t y) const
{
    // The head lies 5 px per DrawHeight above the stave's middle. With middle 100, DrawHeight 2
    // and y 85, the distance is |100 - 10 - 85| = 5.
    return std::abs(NoteStave->GetMiddleY() - 5 * DrawHeight - y);
}

TNote* TMuzNote::GetNextNote() const
{
    // The following symbol need not be a note, so GetFirstNote searches onwards from it.
    TStaveSymbol* next = GetNext();
    return next ? next->GetFirstNote() : nullptr;
}

TCompoundPlayer* TMuzNote::GetCompoundPlayer() const
{
    return NoteGroup ? NoteGroup->GetFoundPlayer() : nullptr;
}

double TMuzNote::GetStartPosition() const
{
    // A tuplet member starts PosInOol shares of length/MultiOol after Position. With length 0.25,
    // MultiOol 3 and PosInOol 1, it starts 0.25/3 later.
    return Position + GetLength() * PosInOol / MultiOol;
}

namespace {

// Octaves from A4 and the semitones above that octave's A of a pitch with
// its accidental.
struct TSoundingPlace {
    int32_t octave;
    int32_t semitones;
};

// Pitch 5 is A4, so h counts steps from A4. Step is the letter above the A at or below it (0 A ...
// 6 G), kept non-negative for negative h, and octave is the floor of h/7. Doubling step gives A0
// B2 C4 D6 E8 F10 G12; taking one off above 2 and another above 8 makes A0 B2 C3 D5 E7 F8 G10.
// Example: pitch 0 gives h -5, step 2, octave -1 and semitones 3.
TSoundingPlace SoundingPlace(int32_t pitch, uint8_t noteShiftKind)
{
    const int32_t h = pitch - 5;
    const int32_t step = ((h % 7) + 7) % 7;
    const int32_t octave = (h - step) / 7;
    int32_t semitones = 2 * step;
    if (semitones > 8)
        semitones -= 1;
    if (semitones > 2)
        semitones -= 1;
    const TNoteShiftInfo* shift = FindNoteShiftInfo(noteShiftKind);
    // An accidental without info sounds as natural.
    semitones += shift ? shift->semitones : 0;
    return {octave, semitones};
}

} // namespace

double TMuzNote::GetPeriod() const
{
    const TSoundingPlace place = SoundingPlace(Pitch, NoteShiftKind);
    // Frequency is 440 times 2 to the power (octave + semitones/12), computed in long double; the
    // period is its inverse. Pitch 5 natural gives 1/440 s.
    return static_cast<double>(1.0L / (440.0L * std::pow(2.0L, place.semitones * OneTwelfth + place.octave)));
}

int32_t TMuzNote::SemitonesAboveA4(int32_t pitch, uint8_t noteShiftKind)
{
    const TSoundingPlace place = SoundingPlace(pitch, noteShiftKind);
    // Twelve semitones per octave, so pitch 0 natural gives 12 * -1 + 3 = -9.
    return 12 * place.octave + place.semitones;
}

int32_t TMuzNote::GetLowestSemitone()
{
    return SemitonesAboveA4(MinPitch, noteShiftDoubleMol);
}

int32_t TMuzNote::GetHighestSemitone()
{
    return SemitonesAboveA4(MaxPitch, noteShiftDoubleKruis);
}

double TMuzNote::GetFreqFactor() const
{
    // A note outside any group sounds unscaled.
    return NoteGroup ? NoteGroup->FreqFactor.GetValue() : 1.0;
}

double TMuzNote::GetVolumeFactor() const
{
    return NoteGroup ? NoteGroup->VolumeFactor.GetValue() : 1.0;
}

double TMuzNote::GetPlayLength() const
{
    const TNoteArtInfo* art = FindNoteArtInfo(NoteArtKind);
    // The length is shared out over the tuplet and scaled by the articulation's factor, which is 1
    // when the articulation has no info.
    return GetLength() / MultiOol * (art ? art->factor : 1.0);
}

bool TMuzNote::IsPlayable() const
{
    // Needs both a stave that is played and drawn and a group that plays.
    return NoteStave && NoteStave->EnablePlayAndDraw && NoteGroup && NoteGroup->EnablePlay;
}

void TMuzNote::SetPitch(int32_t pitch)
{
    Pitch = std::clamp(pitch, MinPitch, MaxPitch);
}

void TMuzNote::SetNoteShift(uint8_t noteShiftKind)
{
    // QB_CHECK reports a kind past noteShiftDoubleMol, and the note falls back to noteShiftNormal.
    NoteShiftKind = QB_CHECK(noteShiftKind <= noteShiftDoubleMol) ? noteShiftKind : uint8_t{noteShiftNormal};
}

void TMuzNote::SetNoteArtKind(uint8_t noteArtKind)
{
    NoteArtKind = QB_CHECK(FindNoteArtInfo(noteArtKind) != nullptr) ? noteArtKind : uint8_t{noteArtNormal};
}

void TMuzNote::SetDrawStickKind(uint8_t drawStickKind)
{
    DrawStickKind = QB_CHECK(drawStickKind <= drawStickAuto) ? drawStickKind : uint8_t{drawStickAuto};
}

uint8_t TMuzNote::GetBerDrawStickKind() const
{
    // Only the automatic kind defers to the group; without a group it is returned as it is.
    if (DrawStickKind == drawStickAuto && NoteGroup)
        return NoteGroup->GetDrawStickKind();
    return DrawStickKind;
}

std::unique_ptr<TNoteInFlight> TMuzNote::StartRenderInto(StopFlag* stop, const TNotePlace& bar, int32_t shift,
                                                         double tempo, std::string& message) const
{
    Sound* target = NoteGroup ? NoteGroup->GetRenderSound() : nullptr;
    TCompoundPlayer* player = GetCompoundPlayer();
    // Both a render sound and a player are needed. When the sound is missing, the message names
    // the sound even if the player is missing too.
    if (!target || !player) {
        message = target ? "The note has no player." : "There is no sound to render the note into.";
        return nullptr;
    }
    const double start = GetStartPosition();
    const TPlayedNote note{GetShiftedPeriod(shift), GetFreqFactor(), GetVolumeFactor(), GetPlayLength(), tempo};
    // The bar's place moves on to the note's start, and Time grows by start times tempo: start 0.5
    // at tempo 2 adds 1.
    TNotePlace place = bar;
    place.MusicPosition += start;
    place.Time += start * tempo;
    return NotePlayers().StartNoteInto(*player, stop, *target, place, note, message);
}

bool TMuzNote::PlayNote(std::string& message)
{
    // Without a group, this returns false and leaves message as it was; otherwise FindPlayer
    // decides.
    if (!NoteGroup || !NoteGroup->FindPlayer(message))
        return false;
    StopFlag stop = 0;
    bool ok = true;
    // The note is rendered alone at position 0, with the document's tempo, sample rate, sample
    // size and channels.
    const double tempo = MuzData->Tempo.GetValue();
    TNotePlace alone;
    alone.MonoStereo = static_cast<int16_t>(MuzData->GetMonoStereo());
    SoundPtr sound = RenderNew(0, tempo, &stop, static_cast<int32_t>(MuzData->GetSampleFreq()),
                               static_cast<int16_t>(MuzData->GetBytesPSample()), alone, ok, message);
    // A render that reports success but gives no sound still counts as a failure.
    if (!ok || !sound)
        return false;
    MainForm().PlaySound(*sound, false);
    return true;
}

bool TMuzNote::AutoPlay(const TUnitMuz& document)
{
    std::string message;
    // With automatic play off, nothing sounds and the call succeeds; a failing play's reason is
    // dropped.
    return document.GetAutoPlay() ? PlayNote(message) : true;
}

std::unique_ptr<TXMLComplexElement> TMuzNote::WriteXml(bool selected) const
{
    // Position, value and height are always written. Dots, place in tuplet, accidental, tuplet,
    // articulation and stem appear only when set, and an automatic stem writes no element.
    auto element = std::make_unique<TXMLComplexElement>("Note");
    unitFactorPos(Position, EHNone).WriteXml("Position", *element);
    unitInteger(NoteLengthKind, EHNone).WriteXml("Length", *element);
    if (Points > 0)
        unitInteger(Points, EHNone).WriteXml("Points", *element);
    unitInteger(Pitch, EHNone).WriteXml("Height", *element);
    if (const TNoteShiftInfo* shift = FindNoteShiftInfo(NoteShiftKind); shift && shift->element)
        WriteEmptyElement(shift->element, *element);
    if (const TMultiOolInfo* tuplet = FindMultiOolInfo(MultiOol); tuplet && tuplet->element)
        WriteEmptyElement(tuplet->element, *element);
    if (PosInOol > 0)
        unitInteger(PosInOol, EHNone).WriteXml("PosInOol", *element);
    if (const TNoteArtInfo* art = FindNoteArtInfo(NoteArtKind); art && art->element)
        WriteEmptyElement(art->element, *element);
    if (DrawStickKind == drawStickUp)
        WriteEmptyElement("NoteStickUp", *element);
    else if (DrawStickKind == drawStickDown)
        WriteEmptyElement("NoteStickDown", *element);
    if (selected)
        WriteEmptyElement("Selected", *element);
    return element;
}
