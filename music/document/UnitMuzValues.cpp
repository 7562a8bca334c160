// How long a note or rest lasts: its note value, its dots, note or rest, and
// tuplets; on a selected bar symbol the same commands change the time signature.
#include "music/document/MusicEditFollowUp.h"
#include "music/document/SymbolGroups.h"
#include "music/document/UnitMuz.h"
#include "music/parts/SinglePartMuz.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzBar.h"
#include "music/symbols/MuzNote.h"
#include "music/symbols/Rest.h"
#include "platform/Assertions.h"

#include <algorithm>
#include <cmath>

namespace {

// Every member of the symbol's group changes together; the stave's symbols
// after the group move by the change of its length.
template <class Change>
void ChangeGroup(TMuzData& muzData, TStaveTimeSymbol* symbol, Change change)
{
    // The length is taken before any member changes, so the shift passed on below is the group's
    // change in length: if the group grows by d, the later symbols move forward by d, and if it
    // shrinks they move back.
    const double oldLength = symbol->GetLength();
    const std::vector<TStaveTimeSymbol*> members = GroupOf(symbol);
    for (TStaveTimeSymbol* member : members)
        change(*member);
    // Only the selected symbol's new length is measured, and the shift starts from the last member
    // in the order GroupOf returns them.
    muzData.ShiftPositions(members.back(), symbol->GetLength() - oldLength, true, symbol->GetNoteStave());
}

// Whether the group of symbol may take the value: the symbols after it stay
// within what a music file holds.
bool MayTakeValue(TStaveTimeSymbol* symbol, uint8_t storedLength, int32_t points)
{
    // Makes the same test the shift in ChangeGroup needs, before anything changes. LengthOf turns
    // the stored length and dots into a length, and the test runs from the symbol after the
    // group's last member, by the new length minus the current one.
    const std::vector<TStaveTimeSymbol*> members = GroupOf(symbol);
    return TMuzData::KeepsPositionsReadable(members.back()->GetNext(),
                                            TStaveTimeSymbol::LengthOf(storedLength, points) - symbol->GetLength(),
                                            symbol->GetNoteStave(), 0.0);
}

void ChangeGroupLength(TMuzData& muzData, TStaveTimeSymbol* symbol, uint8_t storedLength)
{
    // Every member gets the stored value that callers obtain from FlagLength2TotalLength, not the
    // button's length.
    ChangeGroup(muzData, symbol, [storedLength](TStaveTimeSymbol& member) { member.SetNoteLengthKind(storedLength); });
}

void ChangeGroupPoints(TMuzData& muzData, TStaveTimeSymbol* symbol, int32_t points)
{
    // Every member of the group gets the same dots, and the symbols after it move by the resulting
    // change in length.
    ChangeGroup(muzData, symbol, [points](TStaveTimeSymbol& member) { member.SetPoints(points); });
}

TMusicEdit ValueEditOf(const TStaveTimeSymbol* symbol)
{
    return symbol->IsNote() ? TMusicEdit::NoteValue : TMusicEdit::RestValue;
}

TMuzNote* AsNote(TStaveSymbol* symbol)
{
    // FollowEdit gets a note only when the symbol is one; for a rest or no symbol it gets nullptr.
    return symbol && symbol->IsNote() ? static_cast<TMuzNote*>(symbol) : nullptr;
}

} // namespace

void TUnitMuz::NoteExecute(uint8_t length)
{
    // In insert mode the value only sets what the next insertion makes. The dots go back to none,
    // so a dotted value does not carry over to the new length.
    if (UnitMuzMode == unitMuzNew) {
        InsertLength = length;
        InsertModeKind = insertModeNote;
        Points = 0;
        return;
    }
    // Any other mode ignores the command.
    if (UnitMuzMode != unitMuzSel)
        return;
    // With a bar selected, the value becomes the time signature's beat value instead.
    if (GetSelectedBar()) {
        SetBarLength(length);
        return;
    }
    TStaveTimeSymbol* symbol = GetSelectedTimeSymbol();
    if (!symbol)
        return;
    uint8_t stored = 0;
    TNoteStave* stave = symbol->GetNoteStave();
    // A failed conversion or a missing selected note group is asserted and stops the command; the
    // note that replaces a rest needs that group. MayTakeValue tests the new value with the
    // symbol's current dots.
    if (!QB_CHECK(symbol->FlagLength2TotalLength(length, stored)) || !QB_CHECK(stave->GetSelectedNoteGroup())
        || !MayTakeValue(symbol, stored, symbol->GetPoints()))
        return;
    // The group's length changes before a rest is swapped, so the later symbols have already moved
    // when the new note takes the same stored value.
    ChangeGroupLength(MuzData, symbol, stored);
    if (symbol->IsRest()) {
        // A note on the middle line takes the rest's place; its tuplet's other rests stay.
        TStaveSymbol* clefSymbol = symbol->FindPrevClef(stave);
        if (!QB_CHECK(clefSymbol != nullptr))
            return;
        const int32_t pitch = static_cast<TClef*>(clefSymbol)->HeightToPitch(0);
        // The note takes the rest's dots, position, tuplet kind and place, so it fills the same
        // slot. Its group is the stave's selected group and its stick kind is InsertStickKind.
        auto note = std::make_unique<TMuzNote>(&MuzData, stave->GetSelectedNoteGroup(), stored, symbol->GetPoints(),
                                               symbol->GetPosition(), pitch, stave, noteShiftNormal,
                                               symbol->GetMultiOol(), symbol->GetPosInOol(), noteArtNormal,
                                               symbol->GetSinglePartMuz(), InsertStickKind);
        // The raw pointer is kept before ownership moves into MuzData.
        TMuzNote* made = note.get();
        // symbol is not read after this line; the new note is selected before it is inserted.
        RemoveSymbol(symbol);
        SetSelMuzSymbol(made);
        MuzData.InsertSymbol(std::move(note));
    }
    // When a rest was replaced, GetSelectedNote now returns the new note.
    FollowEdit(TMusicEdit::NoteValue, GetSelectedNote());
}

void TUnitMuz::RestExecute(uint8_t length)
{
    // Unlike NoteExecute, this keeps Points, so the current dots carry over to the rest value.
    if (UnitMuzMode == unitMuzNew) {
        InsertLength = length;
        InsertModeKind = insertModeRest;
        return;
    }
    if (UnitMuzMode != unitMuzSel)
        return;
    // There is no bar branch here, because CanRestExecute refuses a selected bar.
    TStaveTimeSymbol* symbol = GetSelectedTimeSymbol();
    if (!symbol)
        return;
    uint8_t stored = 0;
    // No note group is checked, since the TRest built below takes none.
    if (!QB_CHECK(symbol->FlagLength2TotalLength(length, stored)) || !MayTakeValue(symbol, stored, symbol->GetPoints()))
        return;
    ChangeGroupLength(MuzData, symbol, stored);
    if (symbol->IsNote()) {
        // The notes of the chord give way to one rest.
        TNoteStave* stave = symbol->GetNoteStave();
        // The rest is built from the selected note's values before the loop, which may remove that
        // note.
        auto rest = std::make_unique<TRest>(stored, symbol->GetPoints(), symbol->GetPosition(), stave,
                                            symbol->GetMultiOol(), symbol->GetPosInOol(), symbol->GetSinglePartMuz());
        TRest* made = rest.get();
        // Only members that are notes are removed; any other member of the chord stays.
        for (TStaveTimeSymbol* member : ChordOf(symbol))
            if (member->IsNote())
                RemoveSymbol(member);
        SetSelMuzSymbol(made);
        MuzData.InsertSymbol(std::move(rest));
        // This runs only once the rest is in MuzData and the chord's notes are gone.
        RemoveEmptyTuplet(made);
    }
    FollowEdit(TMusicEdit::RestValue);
}

bool TUnitMuz::CanNoteExecute(uint8_t length) const
{
    switch (UnitMuzMode) {
    case unitMuzNew:
        // The dots already chosen must fit the new value, and MaxPoints(length) gives the limit
        // for that length.
        return Points <= MaxPoints(length);
    case unitMuzSel: {
        // Any length may be offered as a bar's beat value; SetBarLength itself skips one that is
        // not a note length kind.
        if (GetSelectedBar())
            return true;
        TStaveTimeSymbol* symbol = GetSelectedTimeSymbol();
        uint8_t stored = 0;
        // Adds a dot limit for the new value that NoteExecute does not test itself, and leaves out
        // NoteExecute's check for a selected note group.
        return symbol && symbol->GetPoints() <= MaxPoints(length) && symbol->FlagLength2TotalLength(length, stored)
            && MayTakeValue(symbol, stored, symbol->GetPoints());
    }
    default:
        return false;
    }
}

bool TUnitMuz::CanRestExecute(uint8_t length) const
{
    // A bar has no rest form, so rest commands are disabled on it; otherwise the same checks as
    // for notes apply.
    if (UnitMuzMode == unitMuzSel && GetSelectedBar())
        return false;
    return CanNoteExecute(length);
}

bool TUnitMuz::IsNoteChecked(uint8_t length) const
{
    switch (UnitMuzMode) {
    case unitMuzNew:
        return InsertModeKind == insertModeNote && InsertLength == length;
    case unitMuzSel:
        if (const TMuzBar* bar = GetSelectedBar())
            return bar->GetLength() == length;
        if (const TMuzNote* note = GetSelectedNote())
            return note->GetFlagLength() == length;
        // A selected rest or clef leaves every note button unchecked.
        return false;
    default:
        return false;
    }
}

bool TUnitMuz::IsRestChecked(uint8_t length) const
{
    // Computed first because select mode falls back to it when the selection is not a bar, note,
    // clef or rest.
    const bool asInserting = InsertModeKind == insertModeRest && InsertLength == length;
    switch (UnitMuzMode) {
    case unitMuzNew:
        return asInserting;
    case unitMuzSel:
        if (GetSelectedBar())
            return true;
        // A selected note or clef unchecks every rest button.
        if (GetSelectedNote() || GetSelectedClef())
            return false;
        if (const TRest* rest = GetSelectedRest())
            return rest->GetFlagLength() == length;
        return asInserting;
    default:
        return false;
    }
}

void TUnitMuz::SetBarLength(uint8_t length)
{
    TMuzBar* bar = GetSelectedBar();
    if (!bar || !IsNoteLengthKind(length))
        return;
    // The measure keeps its length as near as whole beats allow, and so does the upbeat.
    const double scale = static_cast<double>(length) / bar->GetLength();
    // Counts are rounded to the nearest whole beat and kept within 1 to 99. For example, a count
    // of 3 going from quarters to eighths has scale 8/4 = 2 and becomes 6, while a count of 3
    // going from eighths to quarters gives trunc(1.5 + 0.5) = 2.
    const int32_t count = std::clamp(static_cast<int32_t>(std::trunc(bar->GetCount() * scale + 0.5)), 1, 99);
    // The upbeat is scaled the same way and taken modulo the new count, so it stays below it. For
    // a count of 3 with upbeat 2 set to length 1, the scale is 0.25, the count is trunc(0.75 +
    // 0.5) = 1, the upbeat is trunc(0.5 + 0.5) = 1, and 1 % 1 = 0.
    const int32_t upbeat = static_cast<int32_t>(std::trunc(bar->GetCountFirstBar() * scale + 0.5)) % count;
    // The count is set first, so the upbeat written next already falls below it.
    bar->SetCountAndLength(count, length);
    bar->SetCountFirstBar(upbeat);
    FollowEdit(TMusicEdit::BarValue);
}

void TUnitMuz::LengthKeyExecute(uint8_t length)
{
    // Unlike NoteExecute and RestExecute, insert mode keeps InsertModeKind here, so the key
    // changes the value of whichever kind is being inserted. The dots reset.
    if (UnitMuzMode == unitMuzNew) {
        InsertLength = length;
        Points = 0;
        return;
    }
    if (UnitMuzMode != unitMuzSel)
        return;
    if (GetSelectedBar()) {
        SetBarLength(length);
        return;
    }
    TStaveTimeSymbol* symbol = GetSelectedTimeSymbol();
    uint8_t stored = 0;
    // Each failure here returns quietly, without an assertion, and a note stays a note and a rest
    // stays a rest.
    if (!symbol || !symbol->GetNoteStave() || !symbol->FlagLength2TotalLength(length, stored)
        || !MayTakeValue(symbol, stored, symbol->GetPoints()))
        return;
    // The keys leave the dots alone, even beyond what the value allows.
    ChangeGroupLength(MuzData, symbol, stored);
    FollowEdit(ValueEditOf(symbol), AsNote(symbol));
}

namespace {

bool Converts(const TStaveTimeSymbol* symbol, uint8_t length)
{
    uint8_t stored = 0;
    // A null symbol, as outside select mode or with nothing selected, always passes; otherwise the
    // length must convert for the selected symbol.
    return !symbol || symbol->FlagLength2TotalLength(length, stored);
}

} // namespace

void TUnitMuz::NoteKeyExecute()
{
    uint8_t length = 0;
    // Testing the conversion first keeps a length the symbol cannot take away from NoteExecute,
    // where that failure would be asserted.
    if (GetCurrentLength(length) && Converts(UnitMuzMode == unitMuzSel ? GetSelectedTimeSymbol() : nullptr, length))
        NoteExecute(length);
}

void TUnitMuz::RestKeyExecute()
{
    uint8_t length = 0;
    // The same pre-check guards RestExecute, which asserts its conversion as well.
    if (GetCurrentLength(length) && Converts(UnitMuzMode == unitMuzSel ? GetSelectedTimeSymbol() : nullptr, length))
        RestExecute(length);
}

namespace {

// L halves the code (a longer value), Shift+L doubles it.
void StepLength(TUnitMuz& unit, bool longer)
{
    uint8_t length = 0;
    if (!unit.GetCurrentLength(length))
        return;
    // Length codes run from 1 to 64, so 1 has no longer step and 64 no shorter one.
    if (longer ? length <= 1 : length >= 64)
        return;
    // For example, a current code of 8 gives 4 for longer and 16 for shorter.
    const uint8_t next = static_cast<uint8_t>(longer ? length / 2 : length * 2);
    uint8_t kind = 0;
    // The note or rest command runs for the kind GetCurrentSymbolKind reports, and only when its
    // Can check passes. Without a current kind neither runs, but a selected bar still gets the new
    // beat value below.
    if (unit.GetCurrentSymbolKind(kind)) {
        if (kind == insertModeNote && unit.CanNoteExecute(next))
            unit.NoteExecute(next);
        else if (kind == insertModeRest && unit.CanRestExecute(next))
            unit.RestExecute(next);
    }
    // A new beat value with the same measure length.
    if (unit.GetUnitMuzMode() == unitMuzSel && unit.GetSelectedBar() && unit.CanNoteExecute(next))
        unit.NoteExecute(next);
}

} // namespace

void TUnitMuz::LongerExecute()
{
    StepLength(*this, true);
}

void TUnitMuz::ShorterExecute()
{
    StepLength(*this, false);
}

void TUnitMuz::PointAddExecute()
{
    if (UnitMuzMode == unitMuzNew) {
        // Insert mode stops at the global ::MaxPoints constant, while CanPointAddExecute applies
        // the limit for InsertLength.
        if (Points < ::MaxPoints)
            ++Points;
        return;
    }
    if (UnitMuzMode != unitMuzSel)
        return;
    if (TMuzBar* bar = GetSelectedBar()) {
        // On a bar the dot command adds a beat, and FollowEdit runs only when SetCountAndLength
        // accepts the new count.
        if (bar->SetCountAndLength(bar->GetCount() + 1, bar->GetLength()))
            FollowEdit(TMusicEdit::BarValue);
        return;
    }
    TStaveTimeSymbol* symbol = GetSelectedTimeSymbol();
    // One more dot must be allowed for the symbol, and the longer group must still leave the later
    // symbols within what the file holds.
    if (!symbol || !symbol->MayTotalPoints(symbol->GetPoints() + 1)
        || !MayTakeValue(symbol, symbol->GetNoteLengthKind(), symbol->GetPoints() + 1))
        return;
    ChangeGroupPoints(MuzData, symbol, symbol->GetPoints() + 1);
    FollowEdit(symbol->IsNote() ? TMusicEdit::NoteDots : TMusicEdit::RestDots, AsNote(symbol));
}

void TUnitMuz::PointDeleteExecute()
{
    if (UnitMuzMode == unitMuzNew) {
        if (Points > 0)
            --Points;
        return;
    }
    if (UnitMuzMode != unitMuzSel)
        return;
    if (TMuzBar* bar = GetSelectedBar()) {
        // The upbeat stays below the count.
        if (bar->SetCountAndLength(bar->GetCount() - 1, bar->GetLength()))
            FollowEdit(TMusicEdit::BarValue);
        return;
    }
    TStaveTimeSymbol* symbol = GetSelectedTimeSymbol();
    // Removing a dot only needs MayTotalPoints; MayTakeValue is not consulted.
    if (!symbol || !symbol->MayTotalPoints(symbol->GetPoints() - 1))
        return;
    ChangeGroupPoints(MuzData, symbol, symbol->GetPoints() - 1);
    FollowEdit(symbol->IsNote() ? TMusicEdit::NoteDots : TMusicEdit::RestDots, AsNote(symbol));
}

bool TUnitMuz::CanPointAddExecute() const
{
    switch (UnitMuzMode) {
    case unitMuzNew:
        // The limit depends on the insertion value InsertLength, not on a selected symbol.
        return Points < MaxPoints(InsertLength);
    case unitMuzSel:
        if (const TMuzBar* bar = GetSelectedBar())
            return bar->GetCount() < 99;
        if (TStaveTimeSymbol* symbol = GetSelectedTimeSymbol())
            return symbol->MayTotalPoints(symbol->GetPoints() + 1)
                && MayTakeValue(symbol, symbol->GetNoteLengthKind(), symbol->GetPoints() + 1);
        return false;
    default:
        return false;
    }
}

bool TUnitMuz::CanPointDeleteExecute() const
{
    switch (UnitMuzMode) {
    case unitMuzNew:
        return Points > 0;
    case unitMuzSel:
        if (const TMuzBar* bar = GetSelectedBar())
            return bar->GetCount() > 1;
        if (const TStaveTimeSymbol* symbol = GetSelectedTimeSymbol())
            return symbol->MayTotalPoints(symbol->GetPoints() - 1);
        return false;
    default:
        return false;
    }
}

void TUnitMuz::TupletExecute(uint8_t kind)
{
    // Every precondition sits in CanTupletExecute, so selected below is a note that is not yet in
    // a tuplet.
    if (!CanTupletExecute(kind))
        return;
    TMuzNote* selected = GetSelectedNote();
    // Each note of the chord becomes the first of its tuplet; the tuplet
    // lasts what the note did, so nothing after it moves.
    for (TStaveTimeSymbol* member : ChordOf(selected)) {
        if (!member->IsNote())
            continue;
        auto* note = static_cast<TMuzNote*>(member);
        // The chord note becomes place 0, and the loop adds places 1 to kind − 1, so a kind k
        // gives k notes for each chord note.
        note->SetMultiOol(kind, 0);
        // Each copy keeps the chord note's group, value, pitch, shift, articulation and stick, and
        // takes its dots, position and single part from the selected note, with its own place in
        // the tuplet.
        for (int32_t place = 1; place < kind; ++place)
            MuzData.InsertSymbol(std::make_unique<TMuzNote>(
                &MuzData, note->GetNoteGroup(), note->GetNoteLengthKind(), selected->GetPoints(),
                selected->GetPosition(), note->GetPitch(), note->GetNoteStave(), note->GetNoteShift(), kind, place,
                note->GetNoteArtKind(), selected->GetSinglePartMuz(), note->GetDrawStickKind()));
    }
    FollowEdit(TMusicEdit::Tuplet);
}

bool TUnitMuz::CanTupletExecute(uint8_t kind) const
{
    const TMuzNote* note = UnitMuzMode == unitMuzSel ? GetSelectedNote() : nullptr;
    // Only a note selected in select mode, outside any tuplet, with a kind from duool to kwintool,
    // qualifies.
    if (!note || note->GetMultiOol() != sool || kind < duool || kind > kwintool)
        return false;
    // duool and kwartool need one to three dots on the note.
    if ((kind == duool || kind == kwartool) && (note->GetPoints() < 1 || note->GetPoints() > 3))
        return false;
    // The note's length code may be at most 16 for kwintool and at most 32 for the other kinds.
    return note->GetNoteLengthKind() <= (kind == kwintool ? 16 : 32);
}
