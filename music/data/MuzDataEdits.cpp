/*
 * Edits the symbols of one stave inside one bar, where all staves' symbols share one list ordered
 * by position, with clef numbers and pitches also keys of that order. Each insertion anchors on
 * the edge of a chord, works out where the new symbol starts, checks that the stave's positions
 * stay within what a file holds, stops there for a test-only call, and otherwise shifts the
 * stave's later symbols before putting the new one into the bar. Swaps and clef moves change
 * positions or clef numbers, then let the bar re-place each changed symbol with MoveSymbol. The
 * pitch helpers search a note's chord for free places.
 */
#include "music/data/MuzData.h"

#include "music/parts/SinglePartMuz.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzNote.h"
#include "music/symbols/Rest.h"
#include "platform/Assertions.h"

#include <algorithm>
#include <vector>

namespace {

bool IsTimeSymbol(const TStaveSymbol* symbol)
{
    return symbol && symbol->IsTimeSymbol();
}

TStaveTimeSymbol* AsTime(TStaveSymbol* symbol)
{
    return IsTimeSymbol(symbol) ? static_cast<TStaveTimeSymbol*>(symbol) : nullptr;
}

// Inserting beside a chord member means beside the whole chord: after its
// last member, before its first, so that no chord is torn apart.
TStaveSymbol* AnchorForSide(TStaveSymbol* symbol, uint8_t side)
{
    if (!IsTimeSymbol(symbol))
        return symbol;
    auto* time = static_cast<TStaveTimeSymbol*>(symbol);
    return side == insertAfter ? time->GetLastChordSymbolInOol() : time->GetFirstChordSymbolInOol();
}

// Nothing goes before a bar's opening clef; inside a tuplet only before its
// first and after its last member.
bool MayInsertBeside(const TStaveSymbol* symbol, uint8_t side)
{
    if (side == insertBefore && symbol->IsClef() && static_cast<const TClef*>(symbol)->IsBarStartClef())
        return false;
    // In a tuplet of MultiOol 3 with members at PosInOol 0, 1 and 2, insertBefore is allowed only
    // at 0 and insertAfter only at 2; MultiOol 1 at PosInOol 0 passes both.
    if (const auto* time = AsTime(const_cast<TStaveSymbol*>(symbol))) {
        if (side == insertBefore && time->GetPosInOol() > 0)
            return false;
        if (side == insertAfter && time->GetPosInOol() < time->GetMultiOol() - 1)
            return false;
    }
    return true;
}

// Puts symbol into its bar and hands it back through inserted, when asked for.
template <class Symbol>
void InsertInBar(TSinglePartMuz* bar, std::unique_ptr<Symbol> symbol, Symbol** inserted)
{
    // The bar hands back a base pointer, cast to the type that went in; inserted may be nullptr
    // when the caller wants no pointer.
    auto* raw = static_cast<Symbol*>(bar->InsertSymbol(std::move(symbol)));
    if (inserted)
        *inserted = raw;
}

} // namespace

void TMuzData::AdjustPositionForSide(double& position, const TStaveSymbol* symbol, uint8_t side) const
{
    // After a time symbol the new one starts at its end: position 1.0 with length 0.25 gives 1.25.
    // Before any symbol, or after a clef, the position stays.
    if (side == insertAfter && IsTimeSymbol(symbol))
        position += static_cast<const TStaveTimeSymbol*>(symbol)->GetLength();
}

bool TMuzData::InsertNote(TNoteStave* stave, TStaveSymbol* symbol, uint8_t side, int32_t pitch,
                          uint8_t noteLengthKind, int32_t points, uint8_t articulation, uint8_t drawStickKind,
                          TNoteGroup* group, TMuzNote** inserted, bool testOnly)
{
    // A null symbol returns before inserted is cleared, so *inserted keeps the caller's value only
    // in that case.
    if (!symbol)
        return false;
    if (inserted)
        *inserted = nullptr;
    if (side == insertBefore || side == insertAfter) {
        // The tuplet and opening-clef rule is checked on the symbol passed in, before it is
        // widened to the chord's edge.
        if (!MayInsertBeside(symbol, side))
            return false;
        symbol = AnchorForSide(symbol, side);
        TNoteStave* onStave = stave ? stave : symbol->GetNoteStave();
        double position = symbol->GetPosition();
        AdjustPositionForSide(position, symbol, side);
        // After the anchor, the symbols from its successor on move by the note's length; before
        // it, the anchor moves too, so the check starts there.
        if (!KeepsPositionsReadable(side == insertAfter ? symbol->GetNext() : symbol,
                                    TStaveTimeSymbol::LengthOf(noteLengthKind, points), onStave, position))
            return false;
        if (testOnly)
            return true;
        auto note = std::make_unique<TMuzNote>(this, group, noteLengthKind, points, position, pitch, onStave,
                                               noteShiftNormal, sool, 0, articulation,
                                               symbol->GetSinglePartMuz(), drawStickKind);
        // Shifting comes before the insert, so the new note is not moved by its own length.
        ShiftPositions(symbol, note->GetLength(), side == insertAfter, onStave);
        InsertInBar(symbol->GetSinglePartMuz(), std::move(note), inserted);
        return true;
    }
    if (side != insertInChord || symbol->IsClef())
        return false;
    if (symbol->IsNote()) {
        const TMuzNote* chord = static_cast<const TMuzNote*>(symbol);
        if (IsPitchInChord(pitch, chord))
            return false;
        if (testOnly)
            return true;
        // The chord member copies the chord note's length, points, position, tuplet data and
        // articulation; only group, pitch and stick kind come from the caller, and nothing shifts.
        InsertInBar(symbol->GetSinglePartMuz(),
                    std::make_unique<TMuzNote>(this, group, chord->GetNoteLengthKind(), chord->GetPoints(),
                                               chord->GetPosition(), pitch, chord->GetNoteStave(), noteShiftNormal,
                                               chord->GetMultiOol(), chord->GetPosInOol(), chord->GetNoteArtKind(),
                                               chord->GetSinglePartMuz(), drawStickKind),
                    inserted);
        return true;
    }
    // A rest gives way to a note of its length and place.
    if (!QB_CHECK(stave != nullptr) || !QB_CHECK(group != nullptr))
        return false;
    // Here stave and group must come from the caller; there is no fallback to the symbol's stave.
    if (testOnly)
        return true;
    TRest* rest = static_cast<TRest*>(symbol);
    TSinglePartMuz* bar = rest->GetSinglePartMuz();
    auto note = std::make_unique<TMuzNote>(this, group, rest->GetNoteLengthKind(), rest->GetPoints(),
                                           rest->GetPosition(), pitch, stave, noteShiftNormal, rest->GetMultiOol(),
                                           rest->GetPosInOol(), noteArtNormal, bar, drawStickKind);
    // The note has already copied the rest's length, position and tuplet place, so the rest can go
    // first; its articulation is normal.
    bar->DeleteSymbol(rest);
    InsertInBar(bar, std::move(note), inserted);
    return true;
}

bool TMuzData::InsertRest(TNoteStave* stave, TStaveSymbol* symbol, uint8_t side, int32_t points,
                          uint8_t noteLengthKind, TRest** inserted, bool testOnly)
{
    if (inserted)
        *inserted = nullptr;
    if (!symbol || (side != insertBefore && side != insertAfter) || !MayInsertBeside(symbol, side))
        return false;
    symbol = AnchorForSide(symbol, side);
    TNoteStave* onStave = stave ? stave : symbol->GetNoteStave();
    double position = symbol->GetPosition();
    AdjustPositionForSide(position, symbol, side);
    if (!KeepsPositionsReadable(side == insertAfter ? symbol->GetNext() : symbol,
                                TStaveTimeSymbol::LengthOf(noteLengthKind, points), onStave, position))
        return false;
    if (testOnly)
        return true;
    auto rest = std::make_unique<TRest>(noteLengthKind, points, position, onStave, sool, 0,
                                        symbol->GetSinglePartMuz());
    ShiftPositions(symbol, rest->GetLength(), side == insertAfter, onStave);
    InsertInBar(symbol->GetSinglePartMuz(), std::move(rest), inserted);
    return true;
}

bool TMuzData::InsertClef(TNoteStave* stave, TStaveSymbol* symbol, uint8_t side, int8_t keyKind, TClef** inserted,
                          bool testOnly)
{
    if (inserted)
        *inserted = nullptr;
    if (!symbol || (side != insertBefore && side != insertAfter))
        return false;
    symbol = AnchorForSide(symbol, side);
    TNoteStave* onStave = stave ? stave : symbol->GetNoteStave();
    double position = symbol->GetPosition();
    AdjustPositionForSide(position, symbol, side);
    // A clef takes no time, so nothing shifts and only its own position is checked.
    if (!KeepsPositionsReadable(nullptr, 0.0, onStave, position))
        return false;
    if (testOnly)
        return true;
    // Clef numbers order a stave's clefs at one position. Beside clef 2 the new one gets 3 after
    // it or 2 before it; before a note behind clefs 1 and 2 it gets 3; after a note or rest it
    // keeps 1 at the note's end.
    int32_t number = 1;
    if (symbol->IsClef()) {
        number = static_cast<TClef*>(symbol)->GetClefNumber() + (side == insertAfter ? 1 : 0);
    } else if (side == insertBefore) {
        // Before a note or rest: behind the clefs of the stave at its place.
        for (TStaveSymbol* prev = symbol->GetPrev(); prev && prev->GetPosition() == position; prev = prev->GetPrev())
            if (prev->IsClef() && prev->GetNoteStave() == onStave)
                number = std::max(number, static_cast<TClef*>(prev)->GetClefNumber() + 1);
    }
    auto clef = std::make_unique<TClef>(this, keyKind, 0, position, onStave, number, symbol->GetSinglePartMuz());
    // Renumbering runs before the insert, so only the clefs already there move up, not the new
    // one.
    RenumberClefsAfter(number, onStave, position, symbol, side == insertAfter);
    InsertInBar(symbol->GetSinglePartMuz(), std::move(clef), inserted);
    return true;
}

void TMuzData::RenumberClefsAfter(int32_t startNumber, const TNoteStave* stave, double position,
                                  TStaveSymbol* symbol, bool skipSymbol)
{
    // Example: inserting before clef 2 at p starts at that clef with startNumber 2, so it becomes
    // 3 and a clef 3 behind it becomes 4.
    TStaveSymbol* walk = symbol && skipSymbol ? symbol->GetNext() : symbol;
    // After a note the new position lies beyond the note's own.
    while (walk && walk->GetPosition() < position)
        walk = walk->GetNext();
    int32_t number = startNumber;
    for (; walk && walk->GetPosition() == position; walk = walk->GetNext())
        if (walk->IsClef() && walk->GetNoteStave() == stave)
            static_cast<TClef*>(walk)->SetClefNumber(++number);
}

bool TMuzData::KeepsPositionsReadable(const TStaveSymbol* from, double delta, const TNoteStave* stave,
                                      double position)
{
    // Starts at the new symbol's own position; followers of the stave count only for a positive
    // shift, e.g. 3.75 shifted by 0.5 is checked as 4.25 against FarthestPosition.
    double farthest = position;
    if (delta > 0)
        for (const TStaveSymbol* walk = from; walk; walk = walk->GetNext())
            if (walk->GetNoteStave() == stave)
                farthest = std::max(farthest, walk->GetPosition() + delta);
    return farthest <= TStaveSymbol::FarthestPosition;
}

void TMuzData::ShiftPositions(TStaveSymbol* symbol, double delta, bool excludeSymbol, const TNoteStave* stave)
{
    if (!symbol)
        return;
    const TNoteStave* onStave = stave ? stave : symbol->GetNoteStave();
    if (!onStave || delta == 0)
        return;
    TSinglePartMuz* bar = symbol->GetSinglePartMuz();
    // MoveSymbol can relink a shifted symbol, so its neighbour is saved first. A shift back walks
    // forward and a shift on walks back from the end, so a moved symbol lands on the side already
    // walked and is not moved twice.
    if (delta < 0) {
        TStaveSymbol* walk = excludeSymbol ? symbol->GetNext() : symbol;
        while (walk) {
            TStaveSymbol* next = walk->GetNext();
            if (walk->GetNoteStave() == onStave) {
                walk->SetPosition(walk->GetPosition() + delta);
                bar->MoveSymbol(walk);
            }
            walk = next;
        }
        return;
    }
    TStaveSymbol* walk = symbol;
    while (walk->GetNext())
        walk = walk->GetNext();
    while (walk) {
        const bool last = walk == symbol;
        if (last && excludeSymbol)
            break;
        TStaveSymbol* prev = walk->GetPrev();
        if (walk->GetNoteStave() == onStave) {
            walk->SetPosition(walk->GetPosition() + delta);
            bar->MoveSymbol(walk);
        }
        if (last)
            break;
        walk = prev;
    }
}

bool TMuzData::SwitchSymbols(TStaveSymbol* firstPrev, TStaveSymbol* lastPrev, TStaveSymbol* firstNext,
                             TStaveSymbol* lastNext)
{
    // Nothing changes unless all four share bar and stave, lastPrev directly precedes firstNext,
    // each run has one kind and position, and only notes form runs of more than one.
    if (!QB_CHECK(firstPrev && lastPrev && firstNext && lastNext))
        return false;
    TSinglePartMuz* bar = firstPrev->GetSinglePartMuz();
    const TNoteStave* stave = firstPrev->GetNoteStave();
    for (const TStaveSymbol* s : {lastPrev, firstNext, lastNext})
        if (!QB_CHECK(s->GetSinglePartMuz() == bar && s->GetNoteStave() == stave))
            return false;
    if (!QB_CHECK(lastPrev->IsPrevOf(*firstNext)))
        return false;
    if (!QB_CHECK(firstPrev->GetStaveSymbolKind() == lastPrev->GetStaveSymbolKind())
        || !QB_CHECK(firstNext->GetStaveSymbolKind() == lastNext->GetStaveSymbolKind())
        || !QB_CHECK(firstPrev->GetPosition() == lastPrev->GetPosition())
        || !QB_CHECK(firstNext->GetPosition() == lastNext->GetPosition())
        || !QB_CHECK(firstPrev->IsNote() || firstPrev == lastPrev)
        || !QB_CHECK(firstNext->IsNote() || firstNext == lastNext))
        return false;
    // Clefs stay off the marks' way, so a run ends at its last symbol.
    auto markRun = [stave](TStaveSymbol* first, TStaveSymbol* last, int32_t mark) {
        for (TStaveSymbol* s = first; s; s = s->GetNext()) {
            if (s->GetNoteStave() == stave && s->IsTimeSymbol())
                static_cast<TStaveTimeSymbol*>(s)->SetMark(mark);
            if (s == last)
                break;
        }
    };
    // The runs trade places: a quarter (0.25) at 1.0 then a half (0.5) at 1.25 give newPosition
    // 1.5, so the half moves to 1.0 and the quarter to 1.5. A clef run adds no length.
    const double oldPosition = firstPrev->GetPosition();
    const double newPosition =
        oldPosition + (firstNext->IsTimeSymbol() ? static_cast<TStaveTimeSymbol*>(firstNext)->GetLength() : 0.0);
    if (firstPrev->IsTimeSymbol())
        markRun(firstPrev, lastPrev, 2);
    if (firstNext->IsTimeSymbol())
        markRun(firstNext, lastNext, 1);
    // Two clefs only trade numbers; a clef beside a time run moves to the other run's start, and
    // only if that position differs.
    if (firstPrev->IsClef() && firstNext->IsClef()) {
        SwapClefOrder(static_cast<TClef*>(firstPrev), static_cast<TClef*>(firstNext));
    } else if (firstPrev->IsClef()) {
        if (newPosition != oldPosition)
            MoveClef(static_cast<TClef*>(firstPrev), newPosition, firstNext);
    } else if (firstNext->IsClef()) {
        if (firstNext->GetPosition() != oldPosition)
            MoveClef(static_cast<TClef*>(firstNext), oldPosition, firstPrev);
    }
    TStaveSymbol* walk = bar->GetSymbols();
    while (walk) {
        TStaveSymbol* next = walk->GetNext();
        if (walk->GetNoteStave() == stave && walk->IsTimeSymbol()) {
            auto* time = static_cast<TStaveTimeSymbol*>(walk);
            // The mark is cleared before MoveSymbol, so a symbol re-placed ahead of the walk is
            // passed over when reached again.
            if (time->GetMark() != 0) {
                time->SetPosition(time->GetMark() == 1 ? oldPosition : newPosition);
                time->ClearMark();
                bar->MoveSymbol(time);
            }
        }
        walk = next;
    }
    return true;
}

void TMuzData::MoveClef(TClef* clef, double newPosition, TStaveSymbol* neighbour)
{
    if (!QB_CHECK(clef != nullptr) || !QB_CHECK(clef->GetPosition() != newPosition))
        return;
    int32_t number = 1;
    // Moving back, the clef goes behind a clef of its stave already at the new position; otherwise
    // it takes number 1.
    if (newPosition <= clef->GetPosition() && neighbour) {
        // Behind the clef of its stave that stands there already.
        TStaveSymbol* prev = neighbour->FindPrevClef(clef->GetNoteStave());
        if (prev && prev != clef && prev->GetPosition() == newPosition)
            number = static_cast<TClef*>(prev)->GetClefNumber() + 1;
    }
    clef->SetClefNumber(number);
    clef->SetPosition(newPosition);
    clef->GetSinglePartMuz()->MoveSymbol(clef);
}

void TMuzData::SwapClefOrder(TClef* earlier, TClef* later)
{
    if (!QB_CHECK(earlier && later) || !QB_CHECK(earlier->GetClefNumber() == later->GetClefNumber() - 1)
        || !QB_CHECK(earlier->GetPosition() == later->GetPosition())
        || !QB_CHECK(earlier->GetNoteStave() == later->GetNoteStave()))
        return;
    const int32_t n = earlier->GetClefNumber();
    TSinglePartMuz* bar = earlier->GetSinglePartMuz();
    // The earlier clef goes to 0 first so the two never share a number: 2 and 3 become 0 and 3,
    // then 0 and 2, then 3 and 2.
    earlier->SetClefNumber(0);
    bar->MoveSymbol(earlier);
    later->SetClefNumber(n);
    bar->MoveSymbol(later);
    earlier->SetClefNumber(n + 1);
    bar->MoveSymbol(earlier);
}

bool TMuzData::IsPitchInChord(int32_t pitch, const TMuzNote* note) const
{
    if (!note)
        return false;
    TStaveTimeSymbol* first = const_cast<TMuzNote*>(note)->GetFirstChordSymbolInOol();
    for (TStaveTimeSymbol* s = first; s; s = s->GetNextChordSymbolInOol())
        if (s->IsNote() && static_cast<TMuzNote*>(s)->GetPitch() == pitch)
            return true;
    return false;
}

bool TMuzData::UpperPosition(const TMuzNote* note, int32_t& pitch) const
{
    // Takes the nearest free pitch above: from 10 in a chord of 10, 11 and 12 it gives 13; false
    // when every pitch up to MaxPitch is taken.
    for (int32_t p = note->GetPitch() + 1; p <= MaxPitch; ++p)
        if (!IsPitchInChord(p, note)) {
            pitch = p;
            return true;
        }
    return false;
}

bool TMuzData::LowerPosition(const TMuzNote* note, int32_t& pitch) const
{
    for (int32_t p = note->GetPitch() - 1; p >= MinPitch; --p)
        if (!IsPitchInChord(p, note)) {
            pitch = p;
            return true;
        }
    return false;
}

bool TMuzData::UpperOctPosition(const TMuzNote* note, int32_t& pitch) const
{
    // Exactly seven above with no search; past MaxPitch or already in the chord it fails, leaving
    // pitch unchanged.
    const int32_t p = note->GetPitch() + 7;
    if (p > MaxPitch || IsPitchInChord(p, note))
        return false;
    pitch = p;
    return true;
}

bool TMuzData::LowerOctPosition(const TMuzNote* note, int32_t& pitch) const
{
    const int32_t p = note->GetPitch() - 7;
    if (p < MinPitch || IsPitchInChord(p, note))
        return false;
    pitch = p;
    return true;
}

bool TMuzData::HasNotesAfterClef(const TClef* clef) const
{
    // Scans to the next clef of the same stave, passing other staves' symbols and rests; the first
    // note answers true.
    for (TStaveSymbol* s = clef->GetNext(); s; s = s->GetNext()) {
        if (s->GetNoteStave() != clef->GetNoteStave())
            continue;
        if (s->IsNote())
            return true;
        if (s->IsClef())
            return false;
    }
    return false;
}

void TMuzData::ShiftNotesAfterClef(const TClef* clef, int32_t pitchDelta)
{
    // Notes are gathered before any pitch changes, since re-placing one during the walk could make
    // it skip or revisit notes.
    std::vector<TMuzNote*> notes;
    for (TStaveSymbol* s = clef->GetNext(); s; s = s->GetNext()) {
        if (s->GetNoteStave() != clef->GetNoteStave())
            continue;
        if (s->IsClef())
            break;
        if (s->IsNote())
            notes.push_back(static_cast<TMuzNote*>(s));
    }
    // A pitch is a key of the order: each note is put back in its place.
    for (TMuzNote* note : notes) {
        note->SetPitch(note->GetPitch() + pitchDelta);
        note->GetSinglePartMuz()->MoveSymbol(note);
    }
}
