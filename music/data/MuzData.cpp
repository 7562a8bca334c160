/*
 * Holds a piece of music's stave list and hands symbol and part-tree work to its start part.
 * Staves form a doubly linked list: each owns its successor through Next while Prev is a plain
 * back pointer, and StartStave owns the head, so every splice must keep both directions in step.
 * Symbols are created only into a given bar. Edits that remove symbols first drop the document's
 * selection where it lies on them, then tell the document the parts changed.
 */
#include "music/data/MuzData.h"

#include "music/data/PartMuzStackItem.h"
#include "music/document/UnitMuz.h"
#include "music/parts/SinglePartMuz.h"
#include "music/parts/StartPartMuz.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzNote.h"
#include "music/symbols/Rest.h"
#include "platform/Assertions.h"

// The start part exists from construction on; every delegating method below dereferences it
// without a check.
TMuzData::TMuzData()
    : Tempo(1.0, EHS), StartPartMuz(std::make_unique<TStartPartMuz>(this))
{
}

TMuzData::~TMuzData()
{
    // Releases the staves before the part tree; left to member destruction, the part tree,
    // declared later, would go first.
    StartStave.reset();
    StartPartMuz.reset();
}

void TMuzData::ChangeFileProps(const TWaveFileProps&, const TWaveFileProps& to)
{
    // Takes only a positive rate up to INT32_MAX, one or two channels and one or two bytes per
    // sample: 44100, 2, 2 passes, while a rate of 0 is reported and all three fields keep their
    // old values. The from format is not read.
    const bool valid = to.SampleFreq > 0 && to.SampleFreq <= INT32_MAX && (to.MonoStereo == 1 || to.MonoStereo == 2)
                    && (to.BytesPSample == 1 || to.BytesPSample == 2);
    if (!QB_CHECK(valid))
        return;
    SampleFreq = to.SampleFreq;
    MonoStereo = to.MonoStereo;
    BytesPSample = to.BytesPSample;
}

TNoteStave* TMuzData::InsertStave(TNoteStave* after, std::unique_ptr<TNoteStave> stave)
{
    if (!QB_CHECK(stave != nullptr))
        return nullptr;
    TNoteStave* raw = stave.get();
    // The new stave becomes the head when after is nullptr, and also whenever the list is still
    // empty, whatever after is; the old head becomes its successor.
    if (!after || !StartStave) {
        stave->Next = std::move(StartStave);
        if (stave->Next)
            stave->Next->Prev = raw;
        stave->Prev = nullptr;
        StartStave = std::move(stave);
        return raw;
    }
    // A stave of this music is linked from its neighbour or is the first: no
    // walk from the start, so a reader inserting after the last stays linear.
    const bool linked = after->GetMuzData() == this &&
                        (after->Prev ? after->Prev->Next.get() == after : StartStave.get() == after);
    TNoteStave* walk = after;
    if (!QB_CHECK(linked)) {
        // Reported; the stave goes last rather than being lost.
        walk = StartStave.get();
        while (walk->GetNext())
            walk = walk->GetNext();
    }
    // The new stave takes walk's successor and back-links it before walk takes ownership of the
    // new stave.
    stave->Next = std::move(walk->Next);
    if (stave->Next)
        stave->Next->Prev = raw;
    stave->Prev = walk;
    walk->Next = std::move(stave);
    return raw;
}

std::unique_ptr<TNoteStave> TMuzData::DeleteStave(TNoteStave* stave, TUnitMuz* document)
{
    if (!QB_CHECK(StartStave != nullptr) || !QB_CHECK(stave != nullptr))
        return nullptr;
    // Walks the owning links rather than the staves, so unlinking the head and unlinking a later
    // stave are the same move.
    std::unique_ptr<TNoteStave>* link = &StartStave;
    while (*link && link->get() != stave)
        link = &(*link)->Next;
    // A stave not in the list is reported and nullptr returned, with nothing unlinked.
    if (!QB_CHECK(*link != nullptr))
        return nullptr;
    std::unique_ptr<TNoteStave> taken = std::move(*link);
    *link = std::move(taken->Next);
    if (*link)
        (*link)->Prev = taken->Prev;
    taken->Prev = nullptr;
    if (document)
        document->PartsChanged();
    return taken;
}

TNoteStave* TMuzData::CreateStave(TNoteStave* after, uint32_t foregroundColor, uint32_t backgroundColor,
                                  const unitIntegerMoreUser& roomUp, const unitIntegerMoreUser& roomDown,
                                  uint8_t allowJoinFlags, bool extraLines, bool useFactory,
                                  const std::string& soundFactory, bool enablePlayAndDraw)
{
    return InsertStave(after, std::make_unique<TNoteStave>(this, foregroundColor, backgroundColor, roomUp, roomDown,
                                                           allowJoinFlags, extraLines, useFactory, soundFactory,
                                                           enablePlayAndDraw));
}

TNoteStave* TMuzData::NewNoteStave(TNoteStave* after, TUnitMuz* document)
{
    const unitIntegerMoreUser room(80, EHNone);
    // The stave is linked before the start part adds its clef; its one note group goes in first
    // and is made current and selected, so the stave starts with a group to enter notes in.
    TNoteStave* stave = CreateStave(after, 0x000000, 0xFFFFFF, room, room, 1, false, false, "", true);
    StartPartMuz->AddStaveClef(stave);
    auto group = std::make_unique<TNoteGroup>(stave);
    TNoteGroup* raw = group.get();
    stave->InsertNoteGroup(nullptr, std::move(group));
    stave->SetCurrentNoteGroup(raw);
    stave->SetSelectedNoteGroup(raw);
    if (document)
        document->SetSelNoteStave(stave);
    return stave;
}

void TMuzData::FillWithRests(TNoteStave* stave)
{
    if (QB_CHECK(stave != nullptr))
        StartPartMuz->FillWithRests(stave);
}

void TMuzData::DeleteStaveSymbols(TNoteStave* stave, TUnitMuz* document)
{
    // The selection goes before the symbols, so the document is not left pointing at a deleted
    // symbol.
    UnselectStave(stave, document);
    StartPartMuz->DeleteStaveSymbols(stave);
    if (document)
        document->PartsChanged();
}

void TMuzData::DeleteNoteGroupNotes(TNoteGroup* group, TUnitMuz* document)
{
    if (document) {
        const TXTouchMuzSymbol* selected = document->GetSelectedSymbol();
        const auto* symbol = dynamic_cast<const TStaveSymbol*>(selected);
        // Only a selected note of this group is dropped; a selected rest, clef or note of another
        // group stays selected.
        if (symbol && symbol->IsNote() && static_cast<const TMuzNote*>(symbol)->GetNoteGroup() == group)
            document->DropSelectedSymbol();
    }
    StartPartMuz->DeleteNoteGroupNotes(group);
    if (document)
        document->PartsChanged();
}

void TMuzData::UnselectStave(const TNoteStave* stave, TUnitMuz* document)
{
    if (!document)
        return;
    const auto* symbol = dynamic_cast<const TStaveSymbol*>(document->GetSelectedSymbol());
    // Either a selected symbol on the stave or the stave being GetSelectedInStave drops the
    // selection; only the latter also clears that stave mark.
    const bool inStave = document->GetSelectedInStave() == stave;
    if ((symbol && symbol->GetNoteStave() == stave) || inStave) {
        document->DropSelectedSymbol();
        if (inStave)
            document->ClearSelectedInStave();
    }
}

TMuzNote* TMuzData::CreateNote(TNoteStave* stave, double position, uint8_t noteLengthKind, int32_t points,
                               int32_t pitch, TNoteGroup* group, uint8_t noteShift, uint8_t multiOol,
                               int32_t posInOol, uint8_t articulation, TSinglePartMuz* bar, uint8_t drawStickKind)
{
    // Each creator reports a missing bar or a negative position (for notes and rests also negative
    // points) and returns nullptr; otherwise the bar's InsertSymbol places the symbol and its
    // result is cast back to the created type.
    if (!QB_CHECK(bar != nullptr) || !QB_CHECK(points >= 0) || !QB_CHECK(position >= 0))
        return nullptr;
    return static_cast<TMuzNote*>(bar->InsertSymbol(
        std::make_unique<TMuzNote>(this, group, noteLengthKind, points, position, pitch, stave, noteShift, multiOol,
                                   posInOol, articulation, bar, drawStickKind),
        true));
}

TClef* TMuzData::CreateClef(TNoteStave* stave, double position, int32_t octavesUp, int8_t keyKind,
                            int32_t clefNumber, TSinglePartMuz* bar)
{
    if (!QB_CHECK(bar != nullptr) || !QB_CHECK(position >= 0))
        return nullptr;
    return static_cast<TClef*>(
        bar->InsertSymbol(std::make_unique<TClef>(this, keyKind, octavesUp, position, stave, clefNumber, bar), true));
}

TRest* TMuzData::CreateRest(TNoteStave* stave, double position, uint8_t noteLengthKind, int32_t points,
                            uint8_t multiOol, int32_t posInOol, TSinglePartMuz* bar)
{
    if (!QB_CHECK(bar != nullptr) || !QB_CHECK(points >= 0) || !QB_CHECK(position >= 0))
        return nullptr;
    return static_cast<TRest*>(bar->InsertSymbol(
        std::make_unique<TRest>(noteLengthKind, points, position, stave, multiOol, posInOol, bar), true));
}

void TMuzData::SetRootChild(std::unique_ptr<TPartMuz> part)
{
    // The check reports a root child already set; the new part is set either way.
    QB_CHECK(StartPartMuz->GetPartMuz() == nullptr);
    StartPartMuz->SetPartMuz(std::move(part));
}

TPartMuz* TMuzData::GetRootChild() const
{
    return StartPartMuz->GetPartMuz();
}

TStaveSymbol* TMuzData::GetFirstSymbol() const
{
    return StartPartMuz->GetFirstEnabledSymbol();
}

TSinglePartMuz* TMuzData::GetFirstSinglePart() const
{
    return StartPartMuz->GetFirstSinglePart();
}

TStaveSymbol* TMuzData::InsertSymbol(std::unique_ptr<TStaveSymbol> symbol)
{
    return StartPartMuz->InsertSymbol(std::move(symbol));
}

void TMuzData::DeleteSymbol(TStaveSymbol* symbol)
{
    StartPartMuz->DeleteSymbol(symbol);
}

void TMuzData::MoveSymbol(TStaveSymbol* symbol)
{
    StartPartMuz->MoveSymbol(symbol);
}

TXTouchMuzSymbol* TMuzData::GetFirstTouchSymbol(const TNoteStave* stave) const
{
    return StartPartMuz->GetFirstTouchSymbol(stave);
}

TXTouchMuzSymbol* TMuzData::GetLastTouchSymbol(const TNoteStave* stave) const
{
    return StartPartMuz->GetLastTouchSymbol(stave);
}
