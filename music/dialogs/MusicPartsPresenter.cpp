/*
 * Turns the selected node of the music parts tree into the rows, check box and buttons of the
 * Music Part panel, and applies the panel's edits back to the node. PartsNodeViewOf picks the rows
 * by the node's kind: a part, a turn or a computed result. ApplyPartsEdit checks a typed value on
 * a copy before storing it. Each accepted change marks the TUnitMuz modified, and most also
 * repaint it. OctaveText writes a pitch in semitones as whole octaves plus a reduced fraction of
 * an octave.
 */
#include "music/dialogs/MusicPartsPresenter.h"

#include "foundation/values/unitFactor.h"
#include "foundation/values/unitInteger.h"
#include "foundation/values/unitTime.h"
#include "music/document/UnitMuz.h"
#include "music/parts/LoopPartMuz.h"
#include "music/parts/SelectPartItem.h"
#include "music/parts/SelectPartMuz.h"
#include "music/parts/TreeDataResult.h"
#include "foundation/GuiMessages.h"

#include <cstdlib>

namespace {

std::string TimeText(double seconds, UnitKind kind)
{
    return unitTimePos(seconds, kind).GetText();
}

std::string PositionText(double position)
{
    return unitFactorPos(position, EHNone).GetText();
}

// Appends the result rows in the order the panel shows them. Lengths are end minus start. The two
// tempo rows fill both text and extra, once in EHS and once in EHHZ units. The TurnItem row is
// added only when the result names a turn item.
void ResultRows(const TTreeDataResult& result, std::vector<TPartsRowView>& rows)
{
    using R = TPartsRow;
    rows.push_back({R::TimeStart, TimeText(result.StartTime, EHS), {}});
    rows.push_back({R::TimeEnd, TimeText(result.EndTime, EHS), {}});
    rows.push_back({R::TimeLength, TimeText(result.EndTime - result.StartTime, EHS), {}});
    rows.push_back({R::PositionStart, PositionText(result.StartPosition), {}});
    rows.push_back({R::PositionEnd, PositionText(result.EndPosition), {}});
    rows.push_back({R::PositionLength, PositionText(result.EndPosition - result.StartPosition), {}});
    rows.push_back({R::ResultPitch, std::to_string(result.GetPitch()), {}});
    rows.push_back({R::Octave, OctaveText(result.GetPitch()), {}});
    // A node that takes no time has no tempo to show.
    const bool timed = result.EndPosition - result.StartPosition != 0;
    rows.push_back({R::ResultTempoStart, timed ? TimeText(result.TempoAtStart, EHS) : std::string(),
                    timed ? TimeText(result.TempoAtStart, EHHZ) : std::string()});
    rows.push_back({R::ResultTempoEnd, timed ? TimeText(result.TempoAtEnd, EHS) : std::string(),
                    timed ? TimeText(result.TempoAtEnd, EHHZ) : std::string()});
    if (result.HasNameTurnPartItem())
        rows.push_back({R::TurnItem, result.GetNameTurnPartItem(), {}});
}

} // namespace

// A null item gives a view with no rows, no check box and no play button. A turn that is not a
// TCountSelectPartItem also gives no rows.
TPartsNodeView PartsNodeViewOf(const TMusTreeItem* item)
{
    using R = TPartsRow;
    TPartsNodeView view;
    if (!item)
        return view;
    switch (item->GetMusTreeItemKind()) {
    case musTreeItemPartMuz: {
        const auto* part = static_cast<const TPartMuz*>(item);
        // Only a loop part has a Count row, and it comes before the tempo rows.
        if (part->GetPartMuzKind() == partMuzLoop)
            view.rows.push_back({R::Count, static_cast<const TLoopPartMuz*>(part)->GetCount().GetText(), {}});
        view.rows.push_back({R::TempoStart, part->GetTempoStart().GetText(), {}});
        view.rows.push_back({R::TempoEnd, part->GetTempoEnd().GetText(), {}});
        view.playDrawEnabled = true;
        // Own flag off gives Unchecked. Own flag on under an enabled parent gives Checked. Own
        // flag on under a disabled parent gives Grayed.
        view.playDraw = !part->GetEnablePlayAndDraw()      ? TPlayDrawState::Unchecked
                        : part->IsParentEnabledPlayDraw() ? TPlayDrawState::Checked
                                                          : TPlayDrawState::Grayed;
        view.playEnabled = true;
        break;
    }
    case musTreeItemTurn: {
        const auto* turn = dynamic_cast<const TCountSelectPartItem*>(item);
        if (!turn)
            break;
        view.rows.push_back({R::Count, turn->GetCount().GetText(), {}});
        view.rows.push_back({R::Pitch, turn->GetPitch().GetText(), {}});
        view.rows.push_back({R::Octave, OctaveText(turn->GetPitch().GetValue()), {}});
        view.rows.push_back({R::Tempo, turn->GetTempo().GetText(), {}});
        break;
    }
    // Results can be played but have no Play and Draw box.
    case musTreeItemResult:
        ResultRows(*static_cast<const TTreeDataResult*>(item), view.rows);
        view.playEnabled = true;
        break;
    }
    return view;
}

std::string OctaveText(int32_t pitch)
{
    // Division truncates toward zero, so -2 gives 0 octaves and -14 gives -1.
    const int32_t octaves = pitch / 12;
    // The smallest denominator that makes the rest whole.
    int32_t denominator = 12;
    // The candidates run from large to small and every match overwrites, so the last match is the
    // smallest denominator. For 14 only 12 and 6 match (84 % 12 == 0, but 56 % 12 == 8), giving 6.
    for (int32_t d : {12, 6, 4, 3, 2, 1})
        if ((pitch * d) % 12 == 0)
            denominator = d;
    // For 14 this is 14 / 2 - 1 * 6 = 1, giving "1 1/6". For -14 it is -7 + 6 = -1.
    int32_t numerator = pitch / (12 / denominator) - octaves * denominator;
    // When there are whole octaves, the minus sign is shown on them only. So -14 becomes "-1 1/6",
    // while -2 with 0 octaves keeps "-1/6".
    if (octaves < 0)
        numerator = std::abs(numerator);
    const std::string fraction = std::to_string(numerator) + "/" + std::to_string(denominator);
    // A denominator of 1 means whole octaves: 24 gives "2" and 0 gives "0".
    if (denominator == 1)
        return std::to_string(octaves);
    if (octaves == 0)
        return fraction;
    return std::to_string(octaves) + " " + fraction;
}

std::string OctaveTextOf(const std::string& pitchText)
{
    // A pitch being typed ("-" on the way to "-14") is no error yet: leaving
    // the field tells.
    unitInteger pitch(0, EHNone);
    std::string error;
    // The error text is dropped. An empty or unparsable entry simply shows no octave.
    if (pitchText.empty() || !pitch.SetFromText(pitchText, "Pitch", error))
        return {};
    return OctaveText(pitch.GetValue());
}

namespace {

// Validates into the value; the message is shown on refusal.
template <class Value>
bool Apply(Value& value, const std::string& text, const char* label)
{
    bool ok = true;
    value.CheckEdit(ok, text, label);
    return ok;
}

template <class Value, class Get, class Set>
TPartsEditResult ApplyThrough(TUnitMuz& unit, Get get, Set set, const std::string& text, const char* label)
{
    // The value is checked on a copy. The item is set, and the music marked and repainted, only
    // when the check passes, so a refusal leaves the item as it was.
    Value value = get();
    if (!Apply(value, text, label))
        return {true, false};
    set(value);
    unit.SetModified();
    unit.Redraw();
    return {false, true};
}

// Rejects a count that another turn of the same select part already uses. Entering the current
// count again is a no-op that returns all flags false and does not mark the music.
TPartsEditResult ApplyTurnCount(TUnitMuz& unit, TCountSelectPartItem& turn, const std::string& text)
{
    const unitIntegerPosMore old = turn.GetCount();
    unitIntegerPosMore count = old;
    // A refusal is a refusal whatever the value held before.
    if (!Apply(count, text, "Count"))
        return {true, false};
    if (count.GetValue() == old.GetValue())
        return {};
    // The new count is stored before counting, so this turn is included. A result of 2 or more
    // means another turn already holds it. For example, with turns 1 and 2, typing 2 into the
    // first one finds two turns with 2.
    turn.SetCount(count);
    TSelectPartMuz* select = turn.GetSelectPartMuz();
    if (select && select->CountTurnsWithCount(count.GetValue()) >= 2) {
        TGuiMessages().ShowInputErrorIn("Count", count.GetText() + " already exist");
        // The old count is put back, the music is marked but not repainted, and restored tells the
        // field to show the old value again.
        turn.SetCount(old);
        unit.SetModified();
        return {true, false, true};
    }
    unit.SetModified();
    unit.Redraw();
    return {false, true};
}

} // namespace

TPartsEditResult ApplyPartsEdit(TUnitMuz& unit, TMusTreeItem* item, TPartsField field, const std::string& text)
{
    // Basic Tempo belongs to the music itself. It is handled before the null-item check, so it
    // works with no node selected.
    if (field == TPartsField::BasicTempo)
        return ApplyThrough<unitTimePosMore>(
            unit, [&] { return unit.MuzData.Tempo; }, [&](const unitTimePosMore& v) { unit.MuzData.Tempo = v; },
            text, "Basic Tempo");
    if (!item)
        return {};
    if (item->GetMusTreeItemKind() == musTreeItemTurn) {
        auto* turn = dynamic_cast<TCountSelectPartItem*>(item);
        if (!turn)
            return {};
        switch (field) {
        case TPartsField::Count: return ApplyTurnCount(unit, *turn, text);
        case TPartsField::Pitch: {
            unitInteger pitch = turn->GetPitch();
            if (!Apply(pitch, text, "Pitch"))
                return {true, false};
            // A pitch that passes the number check can still be refused by IsTurnPitchShift. The
            // message then shows the text of TurnPitchShiftRule.
            if (!IsTurnPitchShift(pitch.GetValue())) {
                TGuiMessages().ShowInputErrorIn("Pitch", TurnPitchShiftRule());
                return {true, false};
            }
            turn->SetPitch(pitch);
            unit.SetModified();
            unit.Redraw();
            return {false, true};
        }
        case TPartsField::TempoFactor:
            return ApplyThrough<unitFactorPosMore>(
                unit, [&] { return turn->GetTempo(); }, [&](const unitFactorPosMore& v) { turn->SetTempo(v); },
                text, "Tempo");
        // Fields that do not belong to a turn are ignored and return all flags false.
        default: return {};
        }
    }
    if (item->GetMusTreeItemKind() != musTreeItemPartMuz)
        return {};
    auto* part = static_cast<TPartMuz*>(item);
    switch (field) {
    case TPartsField::Count: {
        // Only loop parts have a Count. For other parts the edit is ignored.
        if (part->GetPartMuzKind() != partMuzLoop)
            return {};
        auto* loop = static_cast<TLoopPartMuz*>(part);
        return ApplyThrough<unitIntegerPosMore>(
            unit, [&] { return loop->GetCount(); }, [&](const unitIntegerPosMore& v) { loop->SetCount(v); }, text,
            "Count");
    }
    case TPartsField::TempoStart:
        return ApplyThrough<unitFactorPosMore>(
            unit, [&] { return part->GetTempoStart(); }, [&](const unitFactorPosMore& v) { part->SetTempoStart(v); },
            text, "Tempo Start");
    case TPartsField::TempoEnd:
        return ApplyThrough<unitFactorPosMore>(
            unit, [&] { return part->GetTempoEnd(); }, [&](const unitFactorPosMore& v) { part->SetTempoEnd(v); },
            text, "Tempo End");
    default: return {};
    }
}

TPlayDrawState PlayDrawClicked(TUnitMuz& unit, TPartMuz& part, TPlayDrawState state)
{
    // The box shows what the part will show: above a switched-off part it is
    // never checked, otherwise never grayed.
    const bool parentOn = part.IsParentEnabledPlayDraw();
    // With the parent off, Checked becomes Unchecked. With the parent on, Grayed becomes Checked.
    if (!parentOn && state == TPlayDrawState::Checked)
        state = TPlayDrawState::Unchecked;
    if (parentOn && state == TPlayDrawState::Grayed)
        state = TPlayDrawState::Checked;
    // Both Grayed and Checked switch the part's own flag on. Only Unchecked switches it off.
    part.SetEnablePlayAndDraw(state != TPlayDrawState::Unchecked, &unit);
    unit.SetModified();
    unit.Redraw();
    return state;
}

void RenameTreeItem(TUnitMuz& unit, TMusTreeItem& item, const std::string& label)
{
    item.SetLabel(label);
    // The music is marked modified but not repainted.
    unit.SetModified();
}

void StoreExpanded(TUnitMuz& unit, TMusTreeItem& item, bool expanded)
{
    if (item.GetMusTreeItemKind() != musTreeItemPartMuz)
        return;
    auto& part = static_cast<TPartMuz&>(item);
    // Only loop and select parts store the expanded state. For any other node nothing is stored
    // and the music is not marked.
    if (part.GetPartMuzKind() != partMuzLoop && part.GetPartMuzKind() != partMuzSelect)
        return;
    part.SetExpanded(expanded);
    unit.SetModified();
}
