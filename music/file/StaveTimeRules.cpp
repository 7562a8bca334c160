/*
 * Checks the notes and rests of one bar and reports the first one, in the bar's own symbol order,
 * that breaks the stave timing rules. Symbols that are not time symbols are skipped. Each stave
 * keeps its own TStaveWalk in a map keyed by the stave, so staves whose symbols are interleaved in
 * the bar's list are checked independently. A symbol at the same position as its stave's current
 * first symbol is checked by JoinsPosition. A symbol at a new position must not start before that
 * first symbol has ended, and it then opens a new position and a new chord.
 */
#include "music/file/StaveTimeRules.h"

#include "music/parts/SinglePartMuz.h"
#include "music/symbols/MusicSymbolKinds.h"
#include "music/symbols/MuzNote.h"

#include <unordered_map>

namespace {

const char* KindName(const TStaveTimeSymbol& symbol)
{
    return symbol.IsNote() ? "Note" : "Silence";
}

// A tuplet by its name, a plain symbol as the readers call it.
std::string TupletName(const TStaveTimeSymbol& symbol)
{
    // FindMultiOolInfo may find nothing, and an entry of kind sool counts as plain; both cases
    // fall through to "Normal Note" or "Normal Silence".
    const TMultiOolInfo* info = FindMultiOolInfo(symbol.GetMultiOol());
    if (info && info->kind != sool)
        return info->readName;
    return std::string("Normal ") + KindName(symbol);
}

// Where one stave stands in the walk of the bar: the first symbol at the
// current position and the first of the current chord.
struct TStaveWalk {
    const TStaveTimeSymbol* positionFirst = nullptr;
    const TStaveTimeSymbol* chordFirst = nullptr;
};

// Fills the fault and always returns true, so each rule can simply be written as `return
// Fault(...)`.
bool Fault(TStaveTimeFault& fault, const TStaveTimeSymbol& symbol, std::string child, const std::string& message)
{
    fault.symbol = &symbol;
    fault.child = std::move(child);
    fault.message = message;
    return true;
}

// The rules for a symbol that joins the position of walk.positionFirst.
bool JoinsPosition(TStaveWalk& walk, const TStaveTimeSymbol& s, TStaveTimeFault& fault)
{
    const TStaveTimeSymbol& first = *walk.positionFirst;
    const std::string kind = KindName(s);
    if (s.GetMultiOol() != first.GetMultiOol()) {
        const TMultiOolInfo* info = FindMultiOolInfo(s.GetMultiOol());
        // The tuplet's own element name when it has one; otherwise it is empty, which points the
        // message at the symbol's element itself.
        return Fault(fault, s, info && info->element ? info->element : "",
                     "In " + kind + ": A " + TupletName(s) + " cannot share its Position with a " + TupletName(first)
                         + " of its Stave.");
    }
    if (s.GetNoteLengthKind() != first.GetNoteLengthKind() || s.GetPoints() != first.GetPoints())
        return Fault(fault, s, "Length",
                     "In " + kind + " Length: The " + kind + " cannot share its Position with a " + KindName(first)
                         + " of another length of its Stave.");
    // Example: triplet members at one position with PosInOol 0, 1 and 2 each move chordFirst on. A
    // later note with PosInOol 2 is then checked against the note that opened chord 2.
    if (s.GetPosInOol() != walk.chordFirst->GetPosInOol()) {
        walk.chordFirst = &s;
        return false;
    }
    const TStaveTimeSymbol& chord = *walk.chordFirst;
    // Reached only when the PosInOol matches that of chordFirst, so both symbols belong to the
    // same chord. A rest may not be part of a chord at all.
    if (s.IsRest() || chord.IsRest())
        return Fault(fault, s, "",
                     "In " + kind + ": A " + kind + " cannot share its Position and PosInOol with "
                         + (s.IsRest() && chord.IsRest() ? "another Silence" : std::string("a ") + KindName(chord))
                         + " of its Stave.");
    // Neither symbol is a rest here, so both are taken as notes for the articulation check.
    if (static_cast<const TMuzNote&>(s).GetNoteArtKind() != static_cast<const TMuzNote&>(chord).GetNoteArtKind())
        return Fault(fault, s, "",
                     "In Note: The Note's articulation differs from that of the other Notes of its chord.");
    return false;
}

} // namespace

bool FindStaveTimeFault(const TSinglePartMuz& bar, TStaveTimeFault& fault)
{
    // operator[] default-constructs an empty walk the first time a stave is seen, so that stave's
    // first symbol always opens a position.
    std::unordered_map<const TNoteStave*, TStaveWalk> staves;
    for (const TStaveSymbol* symbol = bar.GetSymbols(); symbol; symbol = symbol->GetNext()) {
        if (!symbol->IsTimeSymbol())
            continue;
        const auto& s = static_cast<const TStaveTimeSymbol&>(*symbol);
        TStaveWalk& walk = staves[s.GetNoteStave()];
        if (walk.positionFirst && s.GetPosition() == walk.positionFirst->GetPosition()) {
            if (JoinsPosition(walk, s, fault))
                return true;
            continue;
        }
        // A new position must lie at or after the end of the previous one. Example: a first symbol
        // at 1/2 with length 1/4 ends at 3/4, so a symbol at 5/8 is refused while one at 3/4 opens
        // the next position. A position earlier than the first symbol's position is refused in the
        // same way.
        if (walk.positionFirst
            && s.GetPosition() < walk.positionFirst->GetPosition() + walk.positionFirst->GetLength())
            return Fault(fault, s, "Position",
                         "In " + std::string(KindName(s)) + " Position: The " + KindName(s) + " starts before the "
                             + KindName(*walk.positionFirst) + " before it on its Stave has ended.");
        // Each new position also starts a new chord.
        walk.positionFirst = &s;
        walk.chordFirst = &s;
    }
    return false;
}
