/*
 * Links the Music Staves dialog to the TUnitMuz whose staff and note group are currently selected.
 * View builds a snapshot of both for the dialog to show. The handlers change the selected stave or
 * group, mark the music modified, and repaint it when drawing is affected. Most handlers do
 * nothing while IsUpdating() is true. Text fields use a two-step protocol: FieldEdited records the
 * field being typed in, and FieldExit checks the text into the stave or group. A field whose value
 * was refused stays in Refused and is checked again on its next exit.
 */
#include "music/dialogs/MusicStavesPresenter.h"

#include "factory/document/FactoryKinds.h"
#include "music/document/MusicPlaying.h"
#include "music/document/UnitMuz.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "platform/MessageService.h"
#include "wave/MainFormAccess.h"

namespace {

// Counts the nodes of a GetNext chain. A null start gives 0.
template <class T>
int Count(T* first)
{
    int count = 0;
    for (; first; first = first->GetNext())
        ++count;
    return count;
}

// Gives the 1-based place of item in the chain: with staves A B C and B selected, the result is 2.
// An item that is null or not in the chain gives the count plus one.
template <class T>
int Place(T* first, const T* item)
{
    int place = 1;
    for (; first && first != item; first = first->GetNext())
        ++place;
    return place;
}

// Follows GetNext to the end of the chain. A null start gives null.
template <class T>
T* Last(T* first)
{
    while (first && first->GetNext())
        first = first->GetNext();
    return first;
}

} // namespace

void TMusicStavesPresenter::SetUnitMuz(TUnitMuz* unit)
{
    UnitMuz = unit;
    // Clears the pending edit and the remembered refusal, so neither one carries over to another
    // music.
    EditChanged = false;
    Refused.reset();
}

TNoteStave* TMusicStavesPresenter::GetNoteStave() const
{
    return UnitMuz ? UnitMuz->GetSelNoteStave() : nullptr;
}

TNoteGroup* TMusicStavesPresenter::GetNoteGroup() const
{
    TNoteStave* stave = GetNoteStave();
    return stave ? stave->GetSelectedNoteGroup() : nullptr;
}

TMusicStavesView TMusicStavesPresenter::View() const
{
    TMusicStavesView view;
    // Apply stays enabled whenever there is a music, even with no stave selected.
    view.ApplyEnabled = UnitMuz != nullptr;
    TNoteStave* stave = GetNoteStave();
    if (!stave)
        return view;
    TNoteStave* first = UnitMuz->MuzData.GetStartStave();
    view.Staves = NavigatorViewOf(Count(first), Place(first, stave));
    view.StaveEnabled = true;
    view.RoomUp = stave->RoomUp.GetText();
    view.RoomDown = stave->RoomDown.GetText();
    view.AllowJoinFlags = stave->AllowJoinFlags != 0;
    view.EnablePlayAndDraw = stave->EnablePlayAndDraw;
    view.ExtraLines = stave->ExtraLines;
    view.Foreground = stave->ForegroundColor;
    view.Background = stave->BackgroundColor;
    view.StaveFactoryUsed = stave->GetUseFactory();
    view.StaveFactory = stave->GetUseFactory() ? stave->GetSoundFactory() : std::string();

    TNoteGroup* group = GetNoteGroup();
    TNoteGroup* firstGroup = stave->GetStartNoteGroup();
    view.Groups = NavigatorViewOf(Count(firstGroup), Place(firstGroup, group));
    if (!group)
        return view;
    view.GroupEnabled = true;
    // Only stick kinds 0 and 1 light a stem box. Kind 2, which StemClicked sets when a box is
    // unchecked, leaves both boxes off.
    view.StemUp = group->GetDrawStickKind() == 0;
    view.StemDown = group->GetDrawStickKind() == 1;
    view.Shape = group->NoteShape;
    view.NoteColor = group->NoteColor;
    view.PlayerSet = group->GetPlayerSet();
    view.Player = group->GetPlayer();
    view.FreqFactor = group->FreqFactor.GetText();
    view.VolumeFactor = group->VolumeFactor.GetText();
    view.EnablePlay = group->EnablePlay;
    view.GroupFactoryUsed = group->GetUseFactory();
    view.GroupFactory = group->GetUseFactory() ? group->GetSoundFactory() : std::string();
    // Go To Player needs both a player set and a player name.
    view.GoToPlayer = !group->GetPlayer().empty() && !group->GetPlayerSet().empty();
    return view;
}

void TMusicStavesPresenter::Changed(bool redraw)
{
    // UnitMuz must not be null here. Every caller either reaches this point through a stave or
    // group taken from UnitMuz, or checks UnitMuz first.
    UnitMuz->SetModified();
    if (redraw)
        UnitMuz->Redraw();
}

// ---------------------------------------------------------------- navigation

void TMusicStavesPresenter::MoveStaveCursor(TMove move)
{
    TNoteStave* stave = GetNoteStave();
    if (IsUpdating() || !stave)
        return;
    TNoteStave* first = UnitMuz->MuzData.GetStartStave();
    TNoteStave* target = nullptr;
    switch (move) {
    case TMove::First: target = first; break;
    case TMove::Previous: target = stave->GetPrev(); break;
    case TMove::Next: target = stave->GetNext(); break;
    case TMove::Last: target = Last(first); break;
    }
    // Only the selection moves, so the music is not marked modified. At either end of the list the
    // target is null and nothing happens.
    if (target)
        UnitMuz->SetSelNoteStave(target);
}

void TMusicStavesPresenter::SetCurrentGroup(TNoteGroup* group)
{
    TNoteStave* stave = GetNoteStave();
    if (!stave || !group)
        return;
    // New notes go into the group the dialog shows, and the file keeps it.
    stave->SetSelectedNoteGroup(group);
    // Sets both the selected and the current group of the stave. A null group, such as the end of
    // the list, is ignored.
    stave->SetCurrentNoteGroup(group);
}

void TMusicStavesPresenter::MoveGroupCursor(TMove move)
{
    TNoteStave* stave = GetNoteStave();
    TNoteGroup* group = GetNoteGroup();
    // A non-null group implies a non-null stave, because the group is taken from that stave.
    if (IsUpdating() || !group)
        return;
    TNoteGroup* target = nullptr;
    switch (move) {
    case TMove::First: target = stave->GetStartNoteGroup(); break;
    // The previous group is found through the stave, because the group itself is only followed
    // forward with GetNext here.
    case TMove::Previous: target = stave->GetPrevNoteGroup(group); break;
    case TMove::Next: target = group->GetNext(); break;
    case TMove::Last: target = Last(stave->GetStartNoteGroup()); break;
    }
    SetCurrentGroup(target);
}

// ---------------------------------------------------------------- list edits

void TMusicStavesPresenter::AddStave(TNoteStave* after)
{
    UnitMuz->MuzData.NewNoteStave(after, UnitMuz);
    Changed(true);
}

void TMusicStavesPresenter::InsertStave()
{
    // Passes the selected stave's predecessor as the stave to insert after, so the new stave lands
    // in front of the selected one.
    if (TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave())
        AddStave(stave->GetPrev());
}

void TMusicStavesPresenter::AppendStave()
{
    if (TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave())
        AddStave(stave);
}

void TMusicStavesPresenter::DeleteStave()
{
    TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave();
    // The last remaining stave is never deleted.
    if (!stave || (!stave->GetNext() && !stave->GetPrev()))
        return;
    TMuzData& muz = UnitMuz->MuzData;
    // The selection moves to a neighbour before the stave is unlinked, preferring the next stave,
    // so it never points at a removed stave.
    UnitMuz->SetSelNoteStave(stave->GetNext() ? stave->GetNext() : stave->GetPrev());
    // The stave stays alive in taken while DeleteStaveSymbols still uses it. It is freed only
    // after that call.
    std::unique_ptr<TNoteStave> taken = muz.DeleteStave(stave, UnitMuz);
    muz.DeleteStaveSymbols(stave, UnitMuz);
    taken.reset();
    Changed(true);
}

void TMusicStavesPresenter::MoveStavePrev()
{
    TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave();
    if (!stave || !stave->GetPrev())
        return;
    TMuzData& muz = UnitMuz->MuzData;
    // The stave is re-inserted after the one two places back. With A B C and C selected, before is
    // A, so the order becomes A C B.
    TNoteStave* before = stave->GetPrev()->GetPrev();
    muz.InsertStave(before, muz.DeleteStave(stave, UnitMuz));
    Changed(true);
}

void TMusicStavesPresenter::MoveStaveNext()
{
    TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave();
    if (!stave || !stave->GetNext())
        return;
    TMuzData& muz = UnitMuz->MuzData;
    // The successor is captured before unlinking. With A B C and A selected, A is re-inserted
    // after B, giving B A C.
    TNoteStave* after = stave->GetNext();
    muz.InsertStave(after, muz.DeleteStave(stave, UnitMuz));
    Changed(true);
}

void TMusicStavesPresenter::AddGroup(TNoteGroup* after)
{
    TNoteStave* stave = GetNoteStave();
    auto group = std::make_unique<TNoteGroup>(stave);
    // The raw pointer is kept before ownership moves into the stave, so the new group can then be
    // selected. The stave must be non-null, which holds because both callers start from a selected
    // group.
    TNoteGroup* made = group.get();
    stave->InsertNoteGroup(after, std::move(group));
    SetCurrentGroup(made);
    Changed(true);
}

void TMusicStavesPresenter::InsertGroup()
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup())
        AddGroup(GetNoteStave()->GetPrevNoteGroup(group));
}

void TMusicStavesPresenter::AppendGroup()
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup())
        AddGroup(group);
}

void TMusicStavesPresenter::DeleteGroup()
{
    TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup();
    TNoteStave* stave = GetNoteStave();
    // The group is checked first, so the stave is used only when a group exists. A stave keeps at
    // least one group.
    if (!group || stave->CountNoteGroups() < 2)
        return;
    // The selection moves to the next group, or else the previous one, before the group is
    // unlinked.
    SetCurrentGroup(group->GetNext() ? group->GetNext() : stave->GetPrevNoteGroup(group));
    std::unique_ptr<TNoteGroup> taken = stave->DeleteNoteGroup(group);
    // The group's notes are deleted while taken still keeps it alive. The group is freed only
    // after that, and the stave is then refilled by FillWithRests.
    UnitMuz->MuzData.DeleteNoteGroupNotes(group, UnitMuz);
    taken.reset();
    UnitMuz->MuzData.FillWithRests(stave);
    Changed(true);
}

void TMusicStavesPresenter::MoveGroupPrev()
{
    TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup();
    TNoteStave* stave = GetNoteStave();
    TNoteGroup* previous = group ? stave->GetPrevNoteGroup(group) : nullptr;
    if (!previous)
        return;
    // With A B C and C selected, previous is B and before is A. Re-inserting C after A gives A C
    // B.
    TNoteGroup* before = stave->GetPrevNoteGroup(previous);
    stave->InsertNoteGroup(before, stave->DeleteNoteGroup(group));
    Changed(true);
}

void TMusicStavesPresenter::MoveGroupNext()
{
    TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup();
    TNoteGroup* next = group ? group->GetNext() : nullptr;
    if (!next)
        return;
    TNoteStave* stave = GetNoteStave();
    // With A B C and A selected, A goes after B, giving B A C.
    stave->InsertNoteGroup(next, stave->DeleteNoteGroup(group));
    Changed(true);
}

// ---------------------------------------------------------------- the stave's fields

void TMusicStavesPresenter::ForegroundChanged(uint32_t color)
{
    if (TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave()) {
        stave->ForegroundColor = color;
        Changed(true);
    }
}

void TMusicStavesPresenter::BackgroundChanged(uint32_t color)
{
    if (TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave()) {
        stave->BackgroundColor = color;
        Changed(true);
    }
}

void TMusicStavesPresenter::AllowJoinFlagsClicked(bool checked)
{
    if (TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave()) {
        // Stored as 1 or 0. View reads any non-zero value as checked.
        stave->AllowJoinFlags = checked ? 1 : 0;
        Changed(true);
    }
}

void TMusicStavesPresenter::EnablePlayAndDrawClicked(bool checked)
{
    TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave();
    if (!stave)
        return;
    stave->EnablePlayAndDraw = checked;
    // A hidden stave keeps no selection.
    if (!checked)
        UnitMuz->MuzData.UnselectStave(stave, UnitMuz);
    Changed(true);
}

void TMusicStavesPresenter::ExtraLinesClicked(bool checked)
{
    if (TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave()) {
        stave->ExtraLines = checked;
        Changed(true);
    }
}

bool TMusicStavesPresenter::StaveFactoryClicked(bool checked)
{
    TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave();
    // Only unchecking acts. Checking returns false with no change, because the factory is switched
    // on by typing its name. The result tells whether the factory was turned off.
    if (!stave || checked)
        return false;
    stave->SetUseFactory(false);
    Changed(false);
    return true;
}

bool TMusicStavesPresenter::StaveFactoryTyped(const std::string& text)
{
    TNoteStave* stave = IsUpdating() ? nullptr : GetNoteStave();
    if (!stave)
        return false;
    const std::string name = TrimName(text);
    stave->SetSoundFactory(name);
    // A name that is blank after trimming switches the factory off. The result tells whether it is
    // now on.
    stave->SetUseFactory(!name.empty());
    Changed(false);
    return !name.empty();
}

// ---------------------------------------------------------------- the note group's fields

void TMusicStavesPresenter::EnablePlayClicked(bool checked)
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup()) {
        group->EnablePlay = checked;
        // Changing play alone does not affect drawing, so the music is not repainted.
        Changed(false);
    }
}

void TMusicStavesPresenter::StemClicked(bool up, bool checked)
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup()) {
        // Unchecking either box gives kind 2. Checking Up gives 0 and checking Down gives 1.
        group->SetDrawStickKind(!checked ? 2 : up ? 0 : 1);
        Changed(true);
    }
}

void TMusicStavesPresenter::ShapeClicked(int item)
{
    TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup();
    // Only shape items 0 to 3 are accepted. Any other index is ignored.
    if (group && item >= 0 && item <= 3) {
        group->NoteShape = static_cast<uint8_t>(item);
        Changed(true);
    }
}

void TMusicStavesPresenter::NoteColorChanged(uint32_t color)
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup()) {
        group->NoteColor = color;
        Changed(true);
    }
}

void TMusicStavesPresenter::PlayerSetTyped(const std::string& text)
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup()) {
        group->SetPlayerSet(TrimName(text));
        Changed(false);
    }
}

void TMusicStavesPresenter::PlayerTyped(const std::string& text)
{
    if (TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup()) {
        group->SetPlayer(TrimName(text));
        Changed(false);
    }
}

bool TMusicStavesPresenter::GroupFactoryClicked(bool checked)
{
    TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup();
    if (!group || checked)
        return false;
    group->SetUseSoundFactory(false);
    Changed(false);
    return true;
}

bool TMusicStavesPresenter::GroupFactoryTyped(const std::string& text)
{
    TNoteGroup* group = IsUpdating() ? nullptr : GetNoteGroup();
    if (!group)
        return false;
    const std::string name = TrimName(text);
    group->SetSoundFactory(name);
    group->SetUseSoundFactory(!name.empty());
    Changed(false);
    return !name.empty();
}

// ---------------------------------------------------------------- names and sounds

std::vector<std::string> TMusicStavesPresenter::PlayerSetNames() const
{
    std::vector<std::string> names;
    // The names are collected from the main form into a fresh list.
    MainForm().AddPlayerSetNames(names);
    return names;
}

std::vector<std::string> TMusicStavesPresenter::PlayerNames(const std::string& setName) const
{
    std::vector<std::string> names;
    // The set name is trimmed before it is used, as it is everywhere names are typed in this
    // dialog.
    MainForm().AddPlayerNames(names, TrimName(setName));
    return names;
}

std::vector<std::string> TMusicStavesPresenter::FactoryNames() const
{
    std::vector<std::string> names;
    MainForm().AddMusicFactoryNames(names, FactoryMusicProcessor);
    return names;
}

void TMusicStavesPresenter::PlayOrGenerateStave(bool generate, bool afterFactory)
{
    // Playing and generating ignore IsUpdating() and need only a selected stave.
    TNoteStave* stave = GetNoteStave();
    if (!stave)
        return;
    TMusicPlaying playing(*UnitMuz);
    SoundPtr sound = playing.GenerateStaveWave(*stave, afterFactory);
    // Generate opens the wave under a title made from the music's name. Otherwise the wave is only
    // played.
    if (generate)
        playing.Open(std::move(sound), "of Music Staff " + UnitMuz->GetName());
    else
        TMusicPlaying::Play(sound);
}

void TMusicStavesPresenter::PlayOrGenerateNoteGroup(bool generate, bool afterFactory)
{
    TNoteGroup* group = GetNoteGroup();
    if (!group)
        return;
    TMusicPlaying playing(*UnitMuz);
    // Works like PlayOrGenerateStave, but for the selected note group.
    SoundPtr sound = playing.GenerateNoteGroupWave(*group, afterFactory);
    if (generate)
        playing.Open(std::move(sound), "of Music Note Group " + UnitMuz->GetName());
    else
        TMusicPlaying::Play(sound);
}

bool TMusicStavesPresenter::FindPlayerOf(const std::string& setName, const std::string& playerName,
                                         TUnitPlayers*& set, TCompoundPlayer*& player) const
{
    const std::string setTrimmed = TrimName(setName);
    const std::string playerTrimmed = TrimName(playerName);
    // Both names are trimmed first. The outputs are always written: player is null whenever the
    // result is false, and set is null when the set was not found.
    set = MainForm().FindUnitPlayers(setTrimmed);
    player = nullptr;
    if (!set) {
        ShowMessage("Cannot find Player Set \"" + setTrimmed + "\".", "Error", MsgIcon::Stop);
        return false;
    }
    player = MainForm().FindCompoundPlayer(playerTrimmed, setTrimmed);
    if (!player) {
        ShowMessage("Cannot find Player \"" + playerTrimmed + "\" in Player Set \"" + setTrimmed + "\".", "Error",
                    MsgIcon::Stop);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- text fields

void TMusicStavesPresenter::FieldEdited(TMusicStavesField field)
{
    if (IsUpdating())
        return;
    // Typing into any field only records it. The value is checked when the field is left.
    EditChanged = true;
    Edited = field;
}

std::optional<TMusicStavesField> TMusicStavesPresenter::FieldToTake() const
{
    // A field being edited takes priority over one that was refused earlier.
    if (EditChanged)
        return Edited;
    return Refused;
}

bool TMusicStavesPresenter::FieldExit(TMusicStavesField field, const std::string& text)
{
    // Returns true to let the field be left. A field that was not edited and is not the refused
    // one is skipped without being checked.
    if (IsUpdating() || (!EditChanged && field != Refused))
        return true;
    // Cleared first: the refusal's message box must not see the flag again.
    EditChanged = false;
    TNoteStave* stave = GetNoteStave();
    TNoteGroup* group = GetNoteGroup();
    bool ok = true;
    switch (field) {
    case TMusicStavesField::RoomUp:
        // With no stave or group selected, ok stays true and the text is accepted without being
        // stored.
        if (stave)
            stave->RoomUp.CheckEdit(ok, text, "Room Up");
        break;
    case TMusicStavesField::RoomDown:
        if (stave)
            stave->RoomDown.CheckEdit(ok, text, "Room Down");
        break;
    case TMusicStavesField::FreqFactor:
        if (group)
            group->FreqFactor.CheckEdit(ok, text, "Frequency Factor");
        break;
    case TMusicStavesField::VolumeFactor:
        if (group)
            group->VolumeFactor.CheckEdit(ok, text, "Volume Factor");
        break;
    }
    if (!ok) {
        // The refused field is remembered, so leaving it again rechecks it even without new
        // typing. Returning false keeps the focus in the field.
        Refused = field;
        return false;
    }
    // A refusal is cleared only by a successful exit from that same field.
    if (field == Refused)
        Refused.reset();
    if (UnitMuz)
        Changed(field == TMusicStavesField::RoomUp || field == TMusicStavesField::RoomDown);
    return true;
}
