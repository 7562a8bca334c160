/*
 * Keeps the turns of an alternative-turns part as a singly linked list in which each turn owns the
 * next through NextTurn, and the root turn has no values. Edits such as appending or deleting by
 * count or by pointer walk the chain from the item they are called on. Lookups take the first
 * counted turn whose count matches, so a later turn with the same count is shadowed. Writing and
 * freeing also walk the chain in a loop, and freeing unlinks each turn before it is destroyed.
 */
#include "music/parts/SelectPartItem.h"

#include "foundation/xml/XMLComplexElement.h"
#include "music/file/MusicXmlValues.h"
#include "music/parts/PartMuz.h"
#include "music/symbols/MuzNote.h"

#include <algorithm>

TSelectPartItem* TSelectPartItem::AppendTurn(std::unique_ptr<TSelectPartItem> turn)
{
    // Walks to the tail, so appending costs the length of the list.
    TSelectPartItem* last = this;
    while (last->NextTurn)
        last = last->NextTurn.get();
    last->NextTurn = std::move(turn);
    return last->NextTurn.get();
}

void TSelectPartItem::DeleteTurn(int32_t count)
{
    for (TSelectPartItem* item = this; item; item = item->NextTurn.get()) {
        TSelectPartItem* next = item->NextTurn.get();
        // The test looks at the successor so that the predecessor's link can be rewired. The item
        // this is called on is never removed itself, and the root turn is skipped because it has
        // no values.
        if (next && next->GetValues() && next->GetValues()->Count.GetValue() == count) {
            // Once its tail is moved out, removed holds a null NextTurn, so its destructor frees
            // only that one turn.
            std::unique_ptr<TSelectPartItem> removed = std::move(item->NextTurn);
            item->NextTurn = std::move(removed->NextTurn);
            return;
        }
    }
}

bool TSelectPartItem::DeleteTurnItem(const TSelectPartItem* turn)
{
    for (TSelectPartItem* item = this; item; item = item->NextTurn.get()) {
        // A null turn returns false instead of matching the empty link at the tail.
        if (item->NextTurn.get() != turn || !turn)
            continue;
        std::unique_ptr<TSelectPartItem> removed = std::move(item->NextTurn);
        item->NextTurn = std::move(removed->NextTurn);
        return true;
    }
    return false;
}

int32_t TSelectPartItem::GetMaxCount() const
{
    // A list holding only the root turn gives 0.
    int32_t most = 0;
    for (const TSelectPartItem* item = this; item; item = item->NextTurn.get())
        if (item->GetValues())
            most = std::max(most, item->GetValues()->Count.GetValue());
    return most;
}

namespace {

// dynamic_cast lets only counted turns through; the root turn and any other kind are passed over.
template <class T>
const T* FirstWithCount(const TSelectPartItem* item, int32_t count)
{
    for (; item; item = item->GetNextTurn())
        if (const T* turn = dynamic_cast<const T*>(item); turn && turn->GetCount().GetValue() == count)
            return turn;
    return nullptr;
}

} // namespace

bool TSelectPartItem::GetPitchAtCount(unitInteger& pitch, int32_t count) const
{
    // With turns counted 2, 3 and 2, a count of 2 always answers from the first of them.
    const auto* turn = FirstWithCount<TCountSelectPartItem>(this, count);
    if (turn)
        pitch = turn->GetPitch();
    return turn != nullptr;
}

bool TSelectPartItem::GetTempoFactorAtCount(unitFactorPosMore& tempo, int32_t count) const
{
    const auto* turn = FirstWithCount<TCountSelectPartItem>(this, count);
    if (turn)
        tempo = turn->GetTempo();
    return turn != nullptr;
}

bool TSelectPartItem::GetTurnNameAtCount(std::string& name, int32_t count) const
{
    const auto* turn = FirstWithCount<TCountSelectPartItem>(this, count);
    if (turn)
        name = turn->GetTreeLabel();
    return turn != nullptr;
}

int32_t TSelectPartItem::CountTurnsWithCount(int32_t count) const
{
    int32_t n = 0;
    for (const TSelectPartItem* item = this; item; item = item->NextTurn.get())
        if (item->GetValues() && item->GetValues()->Count.GetValue() == count)
            ++n;
    return n;
}

void TSelectPartItem::WriteXml(TXMLComplexElement& element, const TMusTreeItem* selectedItem) const
{
    for (const TSelectPartItem* item = this; item; item = item->NextTurn.get())
        item->WriteOwnXml(element, selectedItem);
}

void TSelectPartItem::FreeFollowingTurns()
{
    // Each successor is detached before its turn is reset, so every destructor meets a null
    // NextTurn and a long list never frees itself recursively.
    std::unique_ptr<TSelectPartItem> rest = std::move(NextTurn);
    while (rest) {
        std::unique_ptr<TSelectPartItem> after = std::move(rest->NextTurn);
        rest.reset();
        rest = std::move(after);
    }
}

std::string TCountSelectPartItem::GetTreeLabel() const
{
    // An unnamed turn with count 3 is labelled "turn 3".
    return PartLabel.empty() ? "turn " + Values.Count.GetText() : PartLabel;
}

void TCountSelectPartItem::WriteOwnXml(TXMLComplexElement& element, const TMusTreeItem* selectedItem) const
{
    auto turn = std::make_unique<TXMLComplexElement>("SelectMuzPartTurn");
    Values.Count.WriteXml("Count", *turn);
    // A zero pitch, like a tempo factor of one, is left out, so the element holds only values that
    // differ from these.
    if (Values.Pitch.GetValue() != 0)
        Values.Pitch.WriteXml("Pitch", *turn);
    WriteFactorUnlessOne(Values.Tempo, "Tempo", *turn);
    // The node is written as selected only when it is the selected item itself.
    TPartMuz::WritePartNodeXml(*this, *turn, false, selectedItem == this, false);
    element.AddItem(std::move(turn));
}

int32_t MaxTurnPitchShift()
{
    // The span in semitones from the lowest note to the highest.
    return TMuzNote::GetHighestSemitone() - TMuzNote::GetLowestSemitone();
}

bool IsTurnPitchShift(int32_t pitch)
{
    // The range is symmetric and includes both bounds.
    return pitch >= -MaxTurnPitchShift() && pitch <= MaxTurnPitchShift();
}

std::string TurnPitchShiftRule()
{
    const std::string bound = std::to_string(MaxTurnPitchShift());
    // With a bound of 24 the text reads "between -24 and 24".
    return "The pitch shift must lie between -" + bound + " and " + bound + ".";
}
