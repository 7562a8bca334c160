/*
 * Turns the players window's events into edits of a player set, and builds the view the window
 * shows of it, without touching any widget. Each event returns how much of the window to show
 * anew, and edits mark the set modified, most of them through Changed. The current player and its
 * current part are read from the set on every call through Player and Part, so handlers return
 * Nothing when there is no set, player or part to act on. Typed text is stored only when its field
 * is left: FieldEdited records the field, FieldExit commits it through Commit and the PartFields
 * table, and Refused together with FieldsShown keep a refused text refused until the window shows
 * the set's values over it.
 */
#include "music/PlayersPresenter.h"

#include "factory/document/FactoryKinds.h"
#include "foundation/GuiMessages.h"
#include "music/PlayersFile.h"
#include "music/TrimName.h"
#include "music/UnitPlayers.h"

#include <memory>

namespace {

using F = TPlayersField;

// A name that must not be blank; false with the field's message.
bool TakeName(const std::string& text, const char* label, std::string& name)
{
    // The out name is written even on refusal; each caller writes it into a local or a copy that
    // it then drops, so a refused name never reaches the set.
    name = TrimName(text);
    if (!name.empty())
        return true;
    TGuiMessages().ErrorFieldEmpty(label);
    return false;
}

// A value field's text parsed into a copy of the value, which replaces it only when accepted.
template <class Value>
bool TakeValue(Value& value, const std::string& text, const char* label)
{
    // Works on a copy: when CheckEdit clears ok, the stored value stays exactly as it was before
    // the edit.
    Value edited = value;
    bool ok = true;
    edited.CheckEdit(ok, text, label);
    if (ok)
        value = edited;
    return ok;
}

// How each field of a part is committed and shown: the part's value it edits.
struct TPartField {
    TPlayersField field;
    uint8_t page;   // the page it stands on; notePlayerNone for the values every part has
    // Stores the text into the part; false when refused, with that value of the part left
    // unchanged.
    bool (*commit)(TOnePlayer& part, const std::string& text);
    // The text the field shows for the part's current value.
    std::string (*text)(const TOnePlayer& part);
};

// The sample wave of the page's kind, which then plays the part.
bool CommitSampleWave(TOnePlayer& part, uint8_t kind, const std::string& text)
{
    // A blank name is refused before anything is written, so a refused wave leaves both the slot
    // and the part's kind as they were.
    std::string name;
    if (!TakeName(text, "Sample Wave", name))
        return false;
    *part.OnePlayerProps.SampleWaveOf(kind) = unitUnitWave(name);
    part.SetNotePlayerKind(kind);
    return true;
}

// FindPartField looks rows up here when a field is left, and View walks the whole table.
// NamePlayer and Balance have no row because Commit handles them itself. Each kind-specific row
// edits a copy of that kind's props and stores it through the part's setter only when the text is
// accepted.
constexpr TPartField PartFields[] = {
    {F::FreqFactor, notePlayerNone,
     [](TOnePlayer& p, const std::string& t) { return TakeValue(p.OnePlayerProps.FreqFactor, t, "Freq Factor"); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.FreqFactor.GetText(); }},
    {F::FreqUp, notePlayerNone,
     [](TOnePlayer& p, const std::string& t) { return TakeValue(p.OnePlayerProps.FreqUp, t, "Freq Up"); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.FreqUp.GetText(); }},
    {F::VolumeFactor, notePlayerNone,
     [](TOnePlayer& p, const std::string& t) { return TakeValue(p.OnePlayerProps.VolumeFactor, t, "Volume Factor"); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.VolumeFactor.GetText(); }},
    {F::Factory, notePlayerFactory,
     [](TOnePlayer& p, const std::string& t) {
         TFactoryPlayerProps props = p.GetFactoryPlayerProps();
         if (!TakeName(t, "Name Factory", props.Factory))
             return false;
         p.SetFactoryPlayerProps(props);
         return true;
     },
     [](const TOnePlayer& p) { return p.OnePlayerProps.FactoryPlayerProps.Factory; }},
    {F::SOSSampleWave, notePlayerSimpleSampler,
     [](TOnePlayer& p, const std::string& t) { return CommitSampleWave(p, notePlayerSimpleSampler, t); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.SimpleSamplerProps.SampleWave.GetName(); }},
    {F::SOSBasicFreq, notePlayerSimpleSampler,
     [](TOnePlayer& p, const std::string& t) {
         TSimpleSamplerProps props = p.GetSimpleSamplerProps();
         if (!TakeValue(props.BasicFreq, t, "Basic Frequency"))
             return false;
         p.SetSimpleSamplerProps(props);
         return true;
     },
     [](const TOnePlayer& p) { return p.OnePlayerProps.SimpleSamplerProps.BasicFreq.GetText(); }},
    {F::RSSampleWave, notePlayerResonantSampler,
     [](TOnePlayer& p, const std::string& t) { return CommitSampleWave(p, notePlayerResonantSampler, t); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.ResonantSamplerProps.SampleWave.GetName(); }},
    {F::RSResonantFactor, notePlayerResonantSampler,
     [](TOnePlayer& p, const std::string& t) {
         TResonantSamplerProps props = p.GetResonantSamplerProps();
         if (!TakeValue(props.ResFactor, t, "Resonant Factor"))
             return false;
         p.SetResonantSamplerProps(props);
         return true;
     },
     [](const TOnePlayer& p) { return p.OnePlayerProps.ResonantSamplerProps.ResFactor.GetText(); }},
    {F::RWFSampleWave, notePlayerRepeatWaveForm,
     [](TOnePlayer& p, const std::string& t) { return CommitSampleWave(p, notePlayerRepeatWaveForm, t); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.RepeatWaveFormProps.SampleWave.GetName(); }},
    {F::ROSSampleWave, notePlayerRollOutSampler,
     [](TOnePlayer& p, const std::string& t) { return CommitSampleWave(p, notePlayerRollOutSampler, t); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.RollOutSamplerProps.SampleWave.GetName(); }},
    {F::ROSBasicFreq, notePlayerRollOutSampler,
     [](TOnePlayer& p, const std::string& t) {
         TRollOutSamplerProps props = p.GetRollOutSamplerProps();
         if (!TakeValue(props.BasicFreq, t, "Basic Frequency"))
             return false;
         p.SetRollOutSamplerProps(props);
         return true;
     },
     [](const TOnePlayer& p) { return p.OnePlayerProps.RollOutSamplerProps.BasicFreq.GetText(); }},
    {F::ROWFSampleWave, notePlayerRollOutWaveForm,
     [](TOnePlayer& p, const std::string& t) { return CommitSampleWave(p, notePlayerRollOutWaveForm, t); },
     [](const TOnePlayer& p) { return p.OnePlayerProps.RollOutWaveFormProps.SampleWave.GetName(); }},
};

// Linear search over the table; nullptr for a field without a row, which Commit then accepts
// without storing anything.
const TPartField* FindPartField(TPlayersField field)
{
    for (const TPartField& row : PartFields)
        if (row.field == field)
            return &row;
    return nullptr;
}

} // namespace

TNavigatorView NavigatorViewOf(int count, int cursor)
{
    // Example: count 3 with cursor 1 turns on Next, Last, MoveNext and Delete but not First,
    // Previous or MovePrev; count 1 with cursor 1 leaves only Insert and Append on.
    TNavigatorView view;
    view.Enabled = true;
    view.Count = std::to_string(count);
    view.Cursor = std::to_string(cursor);
    view.First = view.Previous = view.MovePrev = cursor > 1;
    view.Next = view.Last = view.MoveNext = count > cursor;
    view.Delete = count >= 2;
    view.Insert = view.Append = true;
    return view;
}

// Null without a set or when GetCurrentPlayer gives none; every handler starts from here or from
// Part.
TCompoundPlayer* TPlayersPresenter::Player() const
{
    return UnitPlayers ? UnitPlayers->GetCurrentPlayer() : nullptr;
}

TOnePlayer* TPlayersPresenter::Part() const
{
    TCompoundPlayer* player = Player();
    return player ? player->GetCurrentOnePlayer() : nullptr;
}

// Precondition: UnitPlayers is non-null. Each caller has already checked the set, or a player or
// part taken from it.
TPlayersRefresh TPlayersPresenter::Changed(TPlayersRefresh refresh)
{
    UnitPlayers->SetModified();
    return refresh;
}

// ---------------------------------------------------------------- filling

TPlayersView TPlayersPresenter::View() const
{
    // Without a set, every navigator and field stays off.
    TPlayersView view;
    if (!UnitPlayers)
        return view;
    const TCompoundPlayer* player = Player();
    view.Players = NavigatorViewOf(UnitPlayers->CountPlayers(), UnitPlayers->PositionOf(player));
    if (player) {
        view.Parts = NavigatorViewOf(player->CountParts(), player->PositionOf(player->GetCurrentOnePlayer()));
        view.NameEnabled = true;
        view.Texts[static_cast<int>(F::NamePlayer)] = player->GetName();
    }
    const TOnePlayer* part = Part();
    if (!part)
        return view;
    const TOnePlayerProps& props = part->OnePlayerProps;
    view.PartEnabled = true;
    // Fields on other kinds' pages stay empty strings, even though the part keeps their settings.
    view.Page = IsNotePlayerKind(props.NotePlayerKind) ? props.NotePlayerKind : -1;
    // The values every part has, and the fields of its own page only.
    for (const TPartField& row : PartFields)
        if (row.page == notePlayerNone || row.page == props.NotePlayerKind)
            view.Texts[static_cast<int>(row.field)] = row.text(*part);
    // With the balance off, its text stays empty, TimeDiffChecked stays false and VolDiff stays
    // -1, so no factor or flags the part still keeps are shown.
    view.BalanceChecked = props.Balance;
    if (props.Balance) {
        view.Texts[static_cast<int>(F::Balance)] = props.BalanceFactor.GetText();
        view.TimeDiffChecked = props.TimeDiff;
        view.VolDiff = props.VolDiff;
    }
    return view;
}

WaveNameList TPlayersPresenter::WaveNames() const
{
    WaveNameList names;
    MainForm().AddWaveNames(names, 0);
    return names;
}

std::vector<std::string> TPlayersPresenter::FactoryNames() const
{
    std::vector<std::string> names;
    MainForm().AddMusicFactoryNames(names, FactoryNotePlayer);
    return names;
}

// ---------------------------------------------------------------- navigation

TPlayersRefresh TPlayersPresenter::MovePlayerCursor(TMove move)
{
    // Only the cursor moves, so the set is not marked modified. At either end the target is null
    // and the cursor stays where it is, yet PlayerControls is still returned.
    if (IsUpdating() || !UnitPlayers)
        return TPlayersRefresh::Nothing;
    TCompoundPlayer* current = Player();
    TCompoundPlayer* target = nullptr;
    switch (move) {
    case TMove::First: target = UnitPlayers->GetFirstPlayer(); break;
    case TMove::Previous: target = UnitPlayers->GetPlayerBefore(current); break;
    case TMove::Next: target = UnitPlayers->GetPlayerAfter(current); break;
    case TMove::Last: target = UnitPlayers->GetLastPlayer(); break;
    }
    if (target)
        UnitPlayers->SetCurrentPlayer(target);
    return TPlayersRefresh::PlayerControls;
}

TPlayersRefresh TPlayersPresenter::MovePartCursor(TMove move)
{
    // As with players, moving the part cursor changes no content and marks nothing modified.
    TCompoundPlayer* player = Player();
    if (IsUpdating() || !player)
        return TPlayersRefresh::Nothing;
    TOnePlayer* current = player->GetCurrentOnePlayer();
    TOnePlayer* target = nullptr;
    switch (move) {
    case TMove::First: target = player->GetFirstOnePlayer(); break;
    case TMove::Previous: target = player->GetPrevOnePlayer(current); break;
    case TMove::Next: target = player->GetNextOnePlayer(current); break;
    case TMove::Last: target = player->GetLastOnePlayer(); break;
    }
    if (target)
        player->SetCurrentOnePlayer(target);
    return TPlayersRefresh::PartControls;
}

TPlayersRefresh TPlayersPresenter::GoToPlayer(TCompoundPlayer* player)
{
    // A position of 0 is taken as a player outside this set, which is left alone.
    if (!UnitPlayers || UnitPlayers->PositionOf(player) == 0)
        return TPlayersRefresh::Nothing;
    UnitPlayers->SetCurrentPlayer(player);
    return TPlayersRefresh::PlayerControls;
}

// ---------------------------------------------------------------- list edits

TPlayersRefresh TPlayersPresenter::InsertPlayer()
{
    // When the current player is the first, GetPlayerBefore gives null, and that null is what
    // InsertNewPlayer is handed as the place.
    if (IsUpdating() || !UnitPlayers)
        return TPlayersRefresh::Nothing;
    // In front of the current player.
    UnitPlayers->InsertNewPlayer(UnitPlayers->GetPlayerBefore(Player()));
    return Changed(TPlayersRefresh::PlayerControls);
}

TPlayersRefresh TPlayersPresenter::AppendPlayer()
{
    if (IsUpdating() || !UnitPlayers)
        return TPlayersRefresh::Nothing;
    // Hands the current player itself as the place, where InsertPlayer hands its predecessor, so
    // the new player lands behind the current one.
    UnitPlayers->InsertNewPlayer(Player());
    return Changed(TPlayersRefresh::PlayerControls);
}

TPlayersRefresh TPlayersPresenter::DeletePlayer()
{
    TCompoundPlayer* current = Player();
    // A non-null current implies a set, so UnitPlayers is non-null past this test. The last
    // remaining player is never deleted.
    if (IsUpdating() || !current || UnitPlayers->CountPlayers() < 2)
        return TPlayersRefresh::Nothing;
    TCompoundPlayer* next = UnitPlayers->GetPlayerAfter(current);
    // The cursor moves off the player first, to its successor or, at the end, to its predecessor,
    // so it never points at the deleted player.
    UnitPlayers->SetCurrentPlayer(next ? next : UnitPlayers->GetPlayerBefore(current));
    UnitPlayers->DeletePlayer(current);
    return Changed(TPlayersRefresh::PlayerControls);
}

TPlayersRefresh TPlayersPresenter::MovePlayerPrev()
{
    TCompoundPlayer* current = Player();
    TCompoundPlayer* before = UnitPlayers ? UnitPlayers->GetPlayerBefore(current) : nullptr;
    if (IsUpdating() || !before)
        return TPlayersRefresh::Nothing;
    // The predecessor is taken out and put back behind the current player, which swaps the two
    // without removing the current one: A B C with C current becomes A C B, and C stays current.
    UnitPlayers->InsertPlayerAfter(current, UnitPlayers->DeletePlayer(before));
    return Changed(TPlayersRefresh::PlayerControls);
}

TPlayersRefresh TPlayersPresenter::MovePlayerNext()
{
    TCompoundPlayer* current = Player();
    TCompoundPlayer* after = UnitPlayers ? UnitPlayers->GetPlayerAfter(current) : nullptr;
    if (IsUpdating() || !after)
        return TPlayersRefresh::Nothing;
    // Here the current player itself is taken out and put back behind its successor, so A B C with
    // A current gives B A C. It is made current again because it left the list on the way.
    UnitPlayers->InsertPlayerAfter(after, UnitPlayers->DeletePlayer(current));
    UnitPlayers->SetCurrentPlayer(current);
    return Changed(TPlayersRefresh::PlayerControls);
}

TPlayersRefresh TPlayersPresenter::InsertPart()
{
    TCompoundPlayer* player = Player();
    if (IsUpdating() || !player)
        return TPlayersRefresh::Nothing;
    // A player implies a set, so UnitPlayers is non-null here. The place is the part before the
    // current one, null when the current part is first, mirroring InsertPlayer.
    UnitPlayers->InsertNewOnePlayer(player->GetPrevOnePlayer(player->GetCurrentOnePlayer()));
    return Changed(TPlayersRefresh::PartControls);
}

TPlayersRefresh TPlayersPresenter::AppendPart()
{
    TCompoundPlayer* player = Player();
    if (IsUpdating() || !player)
        return TPlayersRefresh::Nothing;
    UnitPlayers->InsertNewOnePlayer(player->GetCurrentOnePlayer());
    return Changed(TPlayersRefresh::PartControls);
}

TPlayersRefresh TPlayersPresenter::DeletePart()
{
    TCompoundPlayer* player = Player();
    TOnePlayer* current = Part();
    // A non-null part implies its player, so player is non-null here. A player's last part is
    // never deleted.
    if (IsUpdating() || !current || player->CountParts() < 2)
        return TPlayersRefresh::Nothing;
    TOnePlayer* next = player->GetNextOnePlayer(current);
    // The cursor moves before the deletion, as in DeletePlayer.
    player->SetCurrentOnePlayer(next ? next : player->GetPrevOnePlayer(current));
    player->DeleteOnePlayer(current);
    return Changed(TPlayersRefresh::PartControls);
}

TPlayersRefresh TPlayersPresenter::MovePartPrev()
{
    TCompoundPlayer* player = Player();
    TOnePlayer* current = Part();
    TOnePlayer* before = player ? player->GetPrevOnePlayer(current) : nullptr;
    if (IsUpdating() || !before)
        return TPlayersRefresh::Nothing;
    // Behind the predecessor's predecessor; in front when there is none.
    TOnePlayer* place = player->GetPrevOnePlayer(before);
    // The place is found before the current part is taken out, so removing it does not disturb the
    // place. With parts P Q R and R current, the place is P and the result is P R Q; with Q
    // current, the place is null and the result is Q P R.
    player->InsertOnePlayer(place, player->DeleteOnePlayer(current));
    player->SetCurrentOnePlayer(current);
    return Changed(TPlayersRefresh::PartControls);
}

TPlayersRefresh TPlayersPresenter::MovePartNext()
{
    TCompoundPlayer* player = Player();
    TOnePlayer* current = Part();
    TOnePlayer* after = player ? player->GetNextOnePlayer(current) : nullptr;
    if (IsUpdating() || !after)
        return TPlayersRefresh::Nothing;
    // Mirrors MovePlayerNext: P Q R with P current gives Q P R, and the removed part is made
    // current again.
    player->InsertOnePlayer(after, player->DeleteOnePlayer(current));
    player->SetCurrentOnePlayer(current);
    return Changed(TPlayersRefresh::PartControls);
}

// ---------------------------------------------------------------- the part

TPlayersRefresh TPlayersPresenter::ChangeKind(int page)
{
    TOnePlayer* part = Part();
    // The page must be below NotePlayerKindCount, which keeps the narrowing cast to uint8_t
    // lossless.
    if (IsUpdating() || !part || page < 0 || page >= NotePlayerKindCount)
        return TPlayersRefresh::Nothing;
    part->SetNotePlayerKind(static_cast<uint8_t>(page));
    // PartFields is returned so the window fills the new page's fields from the settings that kind
    // kept.
    return Changed(TPlayersRefresh::PartFields);
}

TPlayersRefresh TPlayersPresenter::FieldEdited(TPlayersField field)
{
    if (IsUpdating())
        return TPlayersRefresh::Nothing;
    // Any typing arms FieldExit to commit this field when it is left.
    EditChanged = true;
    Edited = field;
    TOnePlayer* part = Part();
    // Only the balance field of a part whose balance is off needs more; other typing changes
    // nothing in the set yet.
    if (field != F::Balance || !part || part->OnePlayerProps.Balance)
        return TPlayersRefresh::Nothing;
    // Typing a balance switches it on from the start, not from a factor kept
    // while it was off; the typed text is committed when the field is left.
    SwitchBalanceOn();
    // SwitchBalanceOn does not go through Changed; the set is marked modified when the field is
    // left, since EditChanged is now set.
    return TPlayersRefresh::BalanceSwitches;
}

bool TPlayersPresenter::FieldExit(TPlayersField field, const std::string& text)
{
    // Nothing is committed unless the field was typed into, or is the refused field being left
    // again, so a refused text is refused again, with its message, each time focus tries to leave
    // it. Without a set, leaving is always allowed.
    if (IsUpdating() || (!EditChanged && field != Refused) || !UnitPlayers)
        return true;
    // Cleared first: the refusal's message box must not see the flag again.
    EditChanged = false;
    // Marked before committing, so the set counts as modified whether or not the text is taken.
    UnitPlayers->SetModified();
    const bool taken = Commit(field, text);
    // Example: typing an unreadable Freq Up and leaving sets Refused to FreqUp. Leaving again
    // without typing passes the first test and is refused once more, until an accepted text resets
    // Refused to Count.
    if (!taken)
        Refused = field;
    else if (field == Refused)
        Refused = F::Count;
    return taken;
}

void TPlayersPresenter::FieldsShown(TPlayersRefresh refresh)
{
    // The smallest refresh that rewrites the refused field: the player name is refilled only by
    // PlayerControls, the balance text from BalanceGroup up, and any other field from PartFields
    // up. The enum's order makes >= mean that one refresh includes the other.
    const TPlayersRefresh showing = Refused == F::NamePlayer ? TPlayersRefresh::PlayerControls
                                    : Refused == F::Balance  ? TPlayersRefresh::BalanceGroup
                                                             : TPlayersRefresh::PartFields;
    // Example: with Refused at FreqUp and a BalanceGroup refresh, which is below PartFields, the
    // refused text still shows and Refused stays. With no refusal, Refused is already Count and is
    // left so.
    if (refresh >= showing)
        Refused = F::Count;
}

bool TPlayersPresenter::Commit(TPlayersField field, const std::string& text)
{
    if (field == F::NamePlayer)
        return CommitName(text);
    TOnePlayer* part = Part();
    // With no part there is nowhere to store the text, so it is accepted and focus may leave.
    if (!part)
        return true;
    if (field == F::Balance) {
        // SetBalanceOn runs only after the factor is accepted, so a refused text leaves the
        // balance flag as it was.
        if (!TakeValue(part->OnePlayerProps.BalanceFactor, text, "Balance"))
            return false;
        part->SetBalanceOn();
        return true;
    }
    const TPartField* row = FindPartField(field);
    // A field with no table row is accepted without storing anything.
    return !row || row->commit(*part, text);
}

bool TPlayersPresenter::CommitName(const std::string& text)
{
    TCompoundPlayer* player = Player();
    if (!player)
        return true;
    std::string name;
    if (!TakeName(text, "Name Player", name))
        return false;
    // PlayerNameExists is asked with this player passed along; a true answer refuses the name and
    // leaves the player's name unchanged.
    if (UnitPlayers->PlayerNameExists(name, player)) {
        TGuiMessages().ShowInputError("In Name Player: Name already exists in the set of Players.");
        return false;
    }
    player->SetName(name);
    return true;
}

void TPlayersPresenter::SwitchBalanceOn(uint8_t volDiff)
{
    // Precondition: a current part exists; every caller checks Part() before calling.
    TOnePlayerProps& props = Part()->OnePlayerProps;
    props.Balance = true;
    std::string error;
    props.BalanceFactor.SetFromText("0 '", "Balance", error);
    props.VolDiff = volDiff;
    props.TimeDiff = false;
}

TPlayersRefresh TPlayersPresenter::BalanceClicked(bool checked)
{
    TOnePlayer* part = Part();
    if (IsUpdating() || !part)
        return TPlayersRefresh::Nothing;
    // Checking the box starts the balance from its defaults every time, dropping any factor kept
    // while it was off.
    if (checked)
        SwitchBalanceOn();
    else
        // The factor and flags stay in the part, with no effect and unwritten.
        part->SetBalanceOff();
    // BalanceGroup rather than BalanceSwitches, so the balance text is shown anew, or emptied,
    // too.
    return Changed(TPlayersRefresh::BalanceGroup);
}

TPlayersRefresh TPlayersPresenter::TimeDiffClicked(bool checked)
{
    TOnePlayer* part = Part();
    if (IsUpdating() || !part)
        return TPlayersRefresh::Nothing;
    // A time-difference click on a switched-off balance first switches it on from its start, then
    // applies the click.
    if (!part->OnePlayerProps.Balance)
        SwitchBalanceOn();
    part->SetTimeDiff(checked);
    return Changed(TPlayersRefresh::BalanceGroup);
}

TPlayersRefresh TPlayersPresenter::VolDiffClicked(int item)
{
    TOnePlayer* part = Part();
    // Only items 0 to 2, the three radio items.
    if (IsUpdating() || !part || item < 0 || item > 2)
        return TPlayersRefresh::Nothing;
    // The chosen item is also passed to SwitchBalanceOn, so switching on from this click starts
    // with that volume difference rather than Volume; SetVolDiff then sets it in either case.
    if (!part->OnePlayerProps.Balance)
        SwitchBalanceOn(static_cast<uint8_t>(item));
    part->SetVolDiff(static_cast<uint8_t>(item));
    return Changed(TPlayersRefresh::BalanceGroup);
}
