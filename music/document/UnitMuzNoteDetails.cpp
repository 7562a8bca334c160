// Articulation, stems and note groups of notes, and swapping a symbol with
// its neighbour on the stave.
#include "music/document/MusicEditFollowUp.h"
#include "music/document/SymbolGroups.h"
#include "music/document/UnitMuz.h"
#include "music/parts/SinglePartMuz.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzNote.h"

#include <algorithm>
#include <array>

namespace {

// From the shortest sounding to the longest.
constexpr std::array<uint8_t, 5> ArticulationOrder = {noteArtStaccatissimo, noteArtStaccato, noteArtNormal,
                                                      noteArtPortato, noteArtLegato};

// Gives the position in ArticulationOrder, e.g. noteArtNormal gives 2, or -1 for a code outside
// the list.
int32_t ArticulationRank(uint8_t articulation)
{
    const auto at = std::find(ArticulationOrder.begin(), ArticulationOrder.end(), articulation);
    return at == ArticulationOrder.end() ? -1 : static_cast<int32_t>(at - ArticulationOrder.begin());
}

} // namespace

void TUnitMuz::ArticulationExecute(uint8_t articulation)
{
    // In add mode only the setting for the next note changes; nothing is marked modified.
    if (UnitMuzMode == unitMuzNew) {
        InsertArticulation = articulation;
        return;
    }
    TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr;
    if (!note)
        return;
    // Every note of the selected note's chord takes the articulation; rests in the chord are
    // skipped.
    for (TStaveTimeSymbol* member : ChordOf(note))
        if (member->IsNote())
            static_cast<TMuzNote*>(member)->SetNoteArtKind(articulation);
    // The selected note is passed as the one that sounds.
    FollowEdit(TMusicEdit::NoteDetail, note);
}

bool TUnitMuz::CanArticulationExecute() const
{
    return UnitMuzMode == unitMuzNew || (UnitMuzMode == unitMuzSel && GetSelectedNote());
}

bool TUnitMuz::IsArticulationChecked(uint8_t articulation) const
{
    // In add mode a button shows as checked only while notes, not rests or clefs, are being
    // inserted.
    if (UnitMuzMode == unitMuzNew)
        return InsertModeKind == insertModeNote && InsertArticulation == articulation;
    const TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr;
    return note && note->GetNoteArtKind() == articulation;
}

void TUnitMuz::MoreLegatoExecute()
{
    uint8_t articulation = 0;
    if (!GetCurrentArticulation(articulation))
        return;
    const int32_t rank = ArticulationRank(articulation);
    // One step toward legato: staccato (rank 1) becomes normal (rank 2). Legato (rank 4) and a
    // code outside the list (-1) change nothing.
    if (rank >= 0 && rank + 1 < static_cast<int32_t>(ArticulationOrder.size()) && CanArticulationExecute())
        ArticulationExecute(ArticulationOrder[rank + 1]);
}

void TUnitMuz::MoreStaccatoExecute()
{
    uint8_t articulation = 0;
    if (!GetCurrentArticulation(articulation))
        return;
    const int32_t rank = ArticulationRank(articulation);
    // Staccatissimo (rank 0) is already the shortest and stays, as does a code outside the list.
    if (rank > 0 && CanArticulationExecute())
        ArticulationExecute(ArticulationOrder[rank - 1]);
}

bool TUnitMuz::GetCurrentStickKind(uint8_t& kind) const
{
    // Only add mode while inserting notes, or edit mode with a note selected, yields a kind;
    // delete mode never does.
    if (UnitMuzMode == unitMuzNew) {
        if (InsertModeKind != insertModeNote)
            return false;
        kind = InsertStickKind;
        return true;
    }
    if (const TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr) {
        kind = note->GetDrawStickKind();
        return true;
    }
    return false;
}

void TUnitMuz::SetStickKind(uint8_t kind)
{
    // The two stem actions toggle: the chosen direction again means automatic.
    if (UnitMuzMode == unitMuzNew) {
        if (InsertModeKind == insertModeNote)
            InsertStickKind = InsertStickKind == kind ? static_cast<uint8_t>(drawStickAuto) : kind;
        return;
    }
    TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr;
    if (!note)
        return;
    // The same toggle applies to the selected note only, not to the rest of its chord.
    note->SetDrawStickKind(note->GetDrawStickKind() == kind ? static_cast<uint8_t>(drawStickAuto) : kind);
    FollowEdit(TMusicEdit::NoteDetail, note);
}

// Both stem actions are enabled under the same condition; only their checked state differs.
bool TUnitMuz::CanNoteStickUpExecute() const
{
    uint8_t kind = 0;
    return GetCurrentStickKind(kind);
}

bool TUnitMuz::CanNoteStickDownExecute() const
{
    uint8_t kind = 0;
    return GetCurrentStickKind(kind);
}

bool TUnitMuz::IsNoteStickUpChecked() const
{
    uint8_t kind = 0;
    return GetCurrentStickKind(kind) && kind == drawStickUp;
}

bool TUnitMuz::IsNoteStickDownChecked() const
{
    uint8_t kind = 0;
    return GetCurrentStickKind(kind) && kind == drawStickDown;
}

namespace {

TNoteGroup* NeighbourGroup(const TMuzNote& note, bool previous)
{
    // A note with no group or no stave has no neighbour group.
    TNoteGroup* group = note.GetNoteGroup();
    if (!group || !note.GetNoteStave())
        return nullptr;
    // The previous group is looked up through the stave and the next through the group itself;
    // either end gives nullptr.
    return previous ? note.GetNoteStave()->GetPrevNoteGroup(group) : group->GetNext();
}

} // namespace

void TUnitMuz::MoveNoteToGroup(bool previous)
{
    TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr;
    TNoteGroup* group = note ? NeighbourGroup(*note, previous) : nullptr;
    if (!group)
        return;
    // New notes of the stave follow the note into its new group, which the
    // Music Staves dialog shows.
    note->GetNoteStave()->SetSelectedNoteGroup(group);
    note->GetNoteStave()->SetCurrentNoteGroup(group);
    note->SetNoteGroup(group);
    FollowEdit(TMusicEdit::NoteDetail, note);
}

bool TUnitMuz::CanMoveNoteToGroup(bool previous) const
{
    const TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr;
    return note && NeighbourGroup(*note, previous);
}

namespace {

bool IsOpeningClef(const TStaveSymbol* symbol)
{
    // True only for a clef that opens its bar.
    return symbol && symbol->IsClef() && static_cast<const TClef*>(symbol)->IsBarStartClef();
}

TStaveSymbol* NeighbourOnStave(TStaveSymbol* symbol, uint8_t side)
{
    const TNoteStave* stave = symbol->GetNoteStave();
    // The nearest symbol of the same stave on that side, searched from the symbol's own neighbour;
    // nullptr at the end of the stave.
    return side == side2Left ? TSinglePartMuz::PrevSymbolOfStave(stave, symbol->GetPrev())
                             : TSinglePartMuz::NextSymbolOfStave(stave, symbol->GetNext());
}

// A clef alone, else the whole group of the note or rest.
void RunOf(TStaveSymbol* symbol, TStaveSymbol*& first, TStaveSymbol*& last)
{
    if (symbol->IsClef()) {
        first = last = symbol;
        return;
    }
    // A note or rest carries its whole chord or group.
    first = symbol->GetFirstChordSymbol();
    last = symbol->GetLastChordSymbol();
}

} // namespace

bool TUnitMuz::SearchForSwitch(TStaveSymbol* symbol, uint8_t side, TStaveSymbol*& firstStart,
                               TStaveSymbol*& lastStart, TStaveSymbol*& firstFound, TStaveSymbol*& lastFound) const
{
    if (!symbol)
        return false;
    // The walk goes outward one symbol at a time and ends only through a return.
    for (TStaveSymbol* candidate = NeighbourOnStave(symbol, side);; candidate = NeighbourOnStave(candidate, side)) {
        if (!candidate)
            return false;
        // Nothing passes the bar's opening clef.
        if (side == side2Left && IsOpeningClef(candidate) && symbol->IsTimeSymbol())
            return false;
        if (side == side2Right && IsOpeningClef(symbol) && candidate->IsTimeSymbol())
            return false;
        // A candidate at the same position belongs to the symbol's own chord, so only a change of
        // position (or a clef) ends the walk.
        const bool beyond = side == side2Left ? candidate->GetPosition() < symbol->GetPosition()
                                              : candidate->GetPosition() > symbol->GetPosition();
        // Any clef on either side ends the search at once, since a clef is taken alone.
        if (candidate->IsClef() || symbol->IsClef() || beyond) {
            RunOf(symbol, firstStart, lastStart);
            RunOf(candidate, firstFound, lastFound);
            // The run on the left goes after the other's length, within what a file holds.
            const TStaveSymbol* left = side == side2Left ? firstFound : firstStart;
            const TStaveSymbol* right = side == side2Left ? firstStart : firstFound;
            const double length = right->IsTimeSymbol() ? static_cast<const TStaveTimeSymbol*>(right)->GetLength() : 0;
            // The checked value is the left run's new position after the swap. E.g. a left run at
            // 2.0 and a right note of length 0.5 check 2.5. A clef on the right adds 0.
            return TMuzData::KeepsPositionsReadable(nullptr, 0.0, symbol->GetNoteStave(), left->GetPosition() + length);
        }
        // A member of the symbol's own group: look past it.
    }
}

void TUnitMuz::MovePrevExecute()
{
    TStaveSymbol* symbol = UnitMuzMode == unitMuzSel ? GetSelectedStaveSymbol() : nullptr;
    TStaveSymbol *firstStart, *lastStart, *firstFound, *lastFound;
    if (!symbol || !SearchForSwitch(symbol, side2Left, firstStart, lastStart, firstFound, lastFound))
        return;
    // SwitchSymbols takes the runs in left-to-right order, so moving left passes the found run
    // first.
    MuzData.SwitchSymbols(firstFound, lastFound, firstStart, lastStart);
    FollowEdit(TMusicEdit::ClefDetail);
}

void TUnitMuz::MoveNextExecute()
{
    TStaveSymbol* symbol = UnitMuzMode == unitMuzSel ? GetSelectedStaveSymbol() : nullptr;
    TStaveSymbol *firstStart, *lastStart, *firstFound, *lastFound;
    if (!symbol || !SearchForSwitch(symbol, side2Right, firstStart, lastStart, firstFound, lastFound))
        return;
    MuzData.SwitchSymbols(firstStart, lastStart, firstFound, lastFound);
    FollowEdit(TMusicEdit::ClefDetail);
}

bool TUnitMuz::CanMovePrevExecute() const
{
    // The search runs with the same arguments as MovePrevExecute, and its runs are discarded, so
    // the action is enabled exactly when it would act.
    TStaveSymbol* symbol = UnitMuzMode == unitMuzSel ? GetSelectedStaveSymbol() : nullptr;
    TStaveSymbol *firstStart, *lastStart, *firstFound, *lastFound;
    return symbol && SearchForSwitch(symbol, side2Left, firstStart, lastStart, firstFound, lastFound);
}

bool TUnitMuz::CanMoveNextExecute() const
{
    TStaveSymbol* symbol = UnitMuzMode == unitMuzSel ? GetSelectedStaveSymbol() : nullptr;
    TStaveSymbol *firstStart, *lastStart, *firstFound, *lastFound;
    return symbol && SearchForSwitch(symbol, side2Right, firstStart, lastStart, firstFound, lastFound);
}
