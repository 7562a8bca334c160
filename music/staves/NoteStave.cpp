/*
 * Sets up a stave's stored settings and holds the room values and the join flag within their
 * range. It keeps the selected note group. It writes the stave as XML: first its settings, then
 * one key part for each single part of the music, then its note groups in chain order. LaidOutY
 * clamps a vertical coordinate to the span the layout uses.
 */
#include "music/staves/NoteStave.h"

#include "foundation/values/unitInteger.h"
#include "foundation/xml/XMLComplexElement.h"
#include "foundation/xml/XMLStringElement.h"
#include "music/data/MuzData.h"
#include "music/parts/SinglePartMuz.h"
#include "music/staves/NoteGroup.h"
#include "platform/Assertions.h"
#include "wave/view/ViewXml.h"

#include <algorithm>

TNoteStave::TNoteStave(TMuzData* muzData, uint32_t foregroundColor, uint32_t backgroundColor,
                       const unitIntegerMoreUser& roomUp, const unitIntegerMoreUser& roomDown,
                       uint8_t allowJoinFlags, bool extraLines, bool useFactory, const std::string& soundFactory,
                       bool enablePlayAndDraw)
    : ForegroundColor(foregroundColor), BackgroundColor(backgroundColor), RoomUp(roomUp), RoomDown(roomDown),
      AllowJoinFlags(allowJoinFlags), EnablePlayAndDraw(enablePlayAndDraw), ExtraLines(extraLines),
      SoundFactory(soundFactory), UseFactory(useFactory), MuzData(muzData)
{
    for (unitIntegerMoreUser* room : {&RoomUp, &RoomDown}) {
        // The value class takes what lies above its minimum: the least room itself is typed too.
        room->SetMinimum(RoomMinimum - 1);
        // A room above the maximum is reported by QB_CHECK and then clamped to it.
        room->SetMaximum(RoomMaximum);
        if (!QB_CHECK(room->GetValue() <= RoomMaximum))
            room->SetValue(RoomMaximum);
    }
    // The flag is used as 0 or 1; any larger value is reported and becomes 1.
    if (!QB_CHECK(AllowJoinFlags <= 1))
        AllowJoinFlags = 1;
}

TNoteGroup* TNoteStave::GetSelectedNoteGroup() const
{
    // A missing selection is reported, but null is still returned.
    QB_CHECK(SelectedNoteGroup != nullptr);
    return SelectedNoteGroup;
}

void TNoteStave::SetSelectedNoteGroup(TNoteGroup* group)
{
    // A null group is refused, and the previous selection stays.
    if (QB_CHECK(group != nullptr))
        SelectedNoteGroup = group;
}

std::unique_ptr<TXMLComplexElement> TNoteStave::WriteXml(const TNoteStave* currentStave,
                                                         const TXTouchMuzSymbol* selectedSymbol) const
{
    auto element = std::make_unique<TXMLComplexElement>("Stave");
    // The room values are written as plain integers.
    unitInteger(RoomUp.GetValue(), EHNone).WriteXml("RoomUp", *element);
    unitInteger(RoomDown.GetValue(), EHNone).WriteXml("RoomDown", *element);
    // Flags are written as empty elements only when set, so a missing element means false.
    if (AllowJoinFlags == 1)
        WriteEmptyElement("AllowJoinFlags", *element);
    if (this == currentStave)
        WriteEmptyElement("Selected", *element);
    if (EnablePlayAndDraw)
        WriteEmptyElement("EnablePlayAndDraw", *element);
    if (ExtraLines)
        WriteEmptyElement("ExtraLines", *element);
    WriteColorElement("ForegroundColor", ForegroundColor, *element);
    WriteColorElement("BackgroundColor", BackgroundColor, *element);
    // A factory name is written only when it is in use and not empty.
    if (UseFactory && !SoundFactory.empty())
        element->AddItem(std::make_unique<TXMLStringElement>("SoundFactory", SoundFactory));
    for (const TSinglePartMuz* bar = MuzData->GetFirstSinglePart(); bar; bar = bar->GetNextSinglePart())
        element->AddItem(bar->WriteKeyPartXml(this, selectedSymbol));
    QB_ASSERT(StartNoteGroup != nullptr);
    for (const TNoteGroup* group = StartNoteGroup.get(); group; group = group->GetNext())
        element->AddItem(group->WriteXml(CurrentNoteGroup, selectedSymbol));
    return element;
}

int32_t TNoteStave::LaidOutY(int64_t y)
{
    // The clamp is done in 64 bits before narrowing, so a y such as 5e9 becomes FarthestMiddleY
    // instead of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(y, -FarthestMiddleY, FarthestMiddleY));
}
