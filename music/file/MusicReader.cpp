/*
 * Reads a music file's XML tree into TMuzData, stopping at the first problem and leaving its
 * message and element position in the caller's Error, Line and Column. ReadMuzDataXml sets up a
 * part stack and runs ReadMusicXml, which reads the version, a 9.1 view origin, the tempo and an
 * optional wave format, then the part tree, then the staves with their keys, rests, note groups
 * and notes, and last checks stave times. Part elements come in postfix order: single parts push,
 * Concat, Loop and Select pop their children and push the result, and the one left becomes the
 * root. Key and note parts pair with single parts in tree order.
 */
#include "music/file/MusicReader.h"

#include "foundation/QuotedText.h"
#include "foundation/values/GetNumberValue.h"
#include "foundation/values/unitFactor.h"
#include "foundation/values/unitInteger.h"
#include "foundation/values/unitIntegerMoreUser.h"
#include "foundation/xml/XMLItem.h"
#include "music/NotePlayerAccess.h"
#include "music/data/PartMuzStackItem.h"
#include "music/document/MDIChildMuzInitProps.h"
#include "music/document/UnitMuz.h"
#include "music/file/MusicXmlValues.h"
#include "music/file/StaveTimeRules.h"
#include "music/parts/ConcatPartMuz.h"
#include "music/parts/LoopPartMuz.h"
#include "music/parts/SelectPartItem.h"
#include "music/parts/SelectPartMuz.h"
#include "music/parts/SinglePartMuz.h"
#include "music/parts/StartPartMuz.h"
#include "music/staves/NoteGroup.h"
#include "music/staves/NoteStave.h"
#include "music/symbols/Clef.h"
#include "music/symbols/MuzNote.h"
#include "music/symbols/Rest.h"
#include "platform/Assertions.h"
#include "wave/view/ViewXml.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// Reported when, after the part elements, the stack holds anything other than exactly one part.
const char* const PartsOutsideTree = "There are existing Music Parts falling outside the tree of Music Parts; The "
                                     "combination of Music Parts is wrong.";

std::string StackEmpty(const char* part, const char* child)
{
    // Names the part kind and the missing child when a pop finds the stack empty.
    return std::string("Cannot built a ") + part + " Music Part, there are no more Music Parts in the stack for the "
         + child + " while building the tree of Music Parts; The combination of Music Parts is wrong.";
}

bool IsPartElement(const TXMLItem* item)
{
    // These four elements are read as the part tree, in any order and number.
    return IsElement(item, "SingleMuzPart") || IsElement(item, "ConcatMuzPart") || IsElement(item, "LoopMuzPart")
        || IsElement(item, "SelectMuzPart");
}

// The tuplet flag at item, if any: its kind and element.
const TXMLItem* ReadTuplet(const TXMLItem*& item, uint8_t& multiOol)
{
    // MultiOolElements is a list ending in a null name, and the i-th name stands for kind duool +
    // i, so the list's order follows the kinds' numbering. On a match, item moves past the element
    // and the element is returned for error positions; otherwise item stays and the result is
    // null.
    multiOol = sool;
    const char* const* names = MultiOolElements();
    for (int i = 0; names[i]; ++i)
        if (IsElement(item, names[i])) {
            multiOol = static_cast<uint8_t>(duool + i);
            const TXMLItem* tuplet = item;
            item = item->GetNext();
            return tuplet;
        }
    return nullptr;
}

bool TakeFlag(const TXMLItem*& item, const char* name)
{
    // A flag's value is its presence; a present flag is consumed.
    if (!IsElement(item, name))
        return false;
    item = item->GetNext();
    return true;
}

} // namespace

// Error, Line and Column refer to the caller's variables, so every failure reported here reaches
// the caller.
TMusicReader::TMusicReader(TMuzData& muzData, TUnitMuz* document, TConvertedPlayerSet* convertedSet,
                           std::string& error, int32_t& line, int32_t& column)
    : Muz(muzData), Document(document), ConvertedSet(convertedSet), Error(error), Line(line), Column(column)
{
}

// Always returns false, so callers can write return Fail(...).
bool TMusicReader::Fail(const TXMLItem& at, const std::string& message)
{
    Line = at.GetLine();
    Column = at.GetColumn();
    Error = message;
    return false;
}

bool TMusicReader::ReadValue(unit& value, const TXMLItem* item, const char* name, const char* label)
{
    if (!ReadValueElement(value, item, name, label, Error, Line, Column))
        return false;
    // A value not written as a plain short number is canonicalized after reading; item is not
    // advanced here.
    if (!IsPlainShortNumber(item->GetValue()))
        CanonicalizeValue(value);
    return true;
}

bool TMusicReader::ReadPositionXml(unitFactorPos& position, const TXMLItem* item, const char* label)
{
    if (!ReadValue(position, item, "Position", label))
        return false;
    // The check is written as a negated comparison, so a value that compares false with anything,
    // such as NaN, is refused too.
    if (!(position.GetValue() <= TStaveSymbol::FarthestPosition))
        return Fail(*item, std::string("In ") + label + ": The position must lie between 0 and "
                               + std::to_string(static_cast<int64_t>(TStaveSymbol::FarthestPosition)) + ".");
    return true;
}

bool TMusicReader::ReadTempiXml(const TXMLItem*& item, unitFactorPosMore& tempoStart, unitFactorPosMore& tempoEnd)
{
    // Both tempi are optional but must come in this order, and each one present advances item.
    if (IsElement(item, "TempoStart")) {
        if (!ReadValue(tempoStart, item, "TempoStart", "Loop MuzPart TempoStart"))
            return false;
        item = item->GetNext();
    }
    if (IsElement(item, "TempoEnd")) {
        if (!ReadValue(tempoEnd, item, "TempoEnd", "Loop MuzPart TempoEnd"))
            return false;
        item = item->GetNext();
    }
    return true;
}

bool TMusicReader::ReadLengthXml(const TXMLItem*& item, const std::string& what, unitIntegerPos& length,
                                 unitIntegerPos& points)
{
    // Length is required and must be a note length kind; Points may follow it.
    if (!ReadValue(length, item, "Length", (what + " Length").c_str()))
        return false;
    if (!IsNoteLengthKind(length.GetValue()))
        return Fail(*item, "In " + what + " Length: The length must be 1, 2, 4, 8, 16, 32 or 64.");
    item = item->GetNext();
    if (IsElement(item, "Points")) {
        if (!ReadValue(points, item, "Points", (what + " Points").c_str()))
            return false;
        // Points above the MaxPoints constant are refused.
        if (points.GetValue() > MaxPoints)
            return Fail(*item, "In " + what + " Points: There can be at most 3 points.");
        item = item->GetNext();
    }
    return true;
}

bool TMusicReader::ReadTupletPlaceXml(const TXMLItem*& item, const char* placeTag, const char* plainName,
                                      const unitIntegerPos& length, const unitIntegerPos& points, uint8_t& multiOol,
                                      unitInteger& posInOol)
{
    const TXMLItem* tuplet = ReadTuplet(item, multiOol);
    const TMultiOolInfo& info = *FindMultiOolInfo(multiOol);
    if (IsElement(item, "PosInOol")) {
        if (!ReadValue(posInOol, item, "PosInOol", "Position in MultiOol"))
            return false;
        // Messages name the tuplet if one was given, and otherwise the plain symbol kind passed
        // in.
        const std::string name = tuplet ? info.readName : plainName;
        // PosInOol must lie from 0 to multiOol − 1, the places a tuplet of that kind has.
        if (posInOol.GetValue() >= multiOol)
            return Fail(*item, std::string("In ") + placeTag + ": Value to High for " + name + ".");
        if (posInOol.GetValue() < 0)
            return Fail(*item, std::string("In ") + placeTag + ": Value too Low for " + name + ".");
        item = item->GetNext();
    }
    // The dot and length rules apply only when an explicit tuplet element was given, and are
    // reported at that element.
    if (tuplet && points.GetValue() < info.minPoints)
        return Fail(*tuplet, std::string("In ") + info.readName + ": A " + info.readName
                                 + " needs at least one point.");
    // With a flagFactor of 2, for instance, length 32 gives 64 and passes, while length 64 gives
    // 128 and fails.
    if (tuplet && length.GetValue() * info.flagFactor > 64)
        return Fail(*tuplet, std::string("In ") + info.readName + ": A " + info.readName
                                 + " of this length would be drawn shorter than 1/64.");
    return true;
}

void TMusicReader::Select(TXTouchMuzSymbol* symbol)
{
    // Without a document, selection flags in the file are read but dropped.
    if (Document && symbol)
        Document->SetSelMuzSymbol(symbol);
}

bool TMusicReader::Push(std::unique_ptr<TPartMuz> part)
{
    // The stack item takes ownership of the part; this always succeeds, so callers can return its
    // result.
    Muz.PartMuzStackItems->Append(std::make_unique<TPartMuzStackItem>(std::move(part)));
    return true;
}

std::unique_ptr<TPartMuz> TMusicReader::Pop()
{
    // An empty stack gives nullptr, which the part readers report through StackEmpty.
    std::unique_ptr<TPartMuzStackItem> cell = Muz.PartMuzStackItems->Pop();
    return cell ? cell->TakeContents() : nullptr;
}

bool TMuzData::ReadMuzDataXml(const TXMLItem& unitMuz, TMusTreeItem*& selectedItem,
                              TConvertedPlayerSet* convertedSet, TUnitMuz* document,
                              std::unique_ptr<TMDIChildMuzInitProps>& view, std::string& error, int32_t& line,
                              int32_t& column)
{
    // The stack lives only for this read: it is created empty here and reset at the end.
    PartMuzStackItems = std::make_unique<TPartMuzStackItem>();
    TMusicReader reader(*this, document, convertedSet, error, line, column);
    const bool ok = reader.ReadMusicXml(unitMuz, selectedItem, view);
    // After a failure, partial parts may remain on the stack, so they are cleared before the
    // check.
    if (!ok)
        PartMuzStackItems->Clear();
    // After a success ReadMusicXml has popped the single root, so the stack must be back to its
    // head item.
    QB_CHECK(PartMuzStackItems->IsLast());
    PartMuzStackItems.reset();
    return ok;
}

bool TMusicReader::ReadMusicXml(const TXMLItem& unitMuz, TMusTreeItem*& selectedItem,
                                std::unique_ptr<TMDIChildMuzInitProps>& view)
{
    // SelectedItem points to the caller's variable and is not reset here. ReadPartNodeXml refuses
    // a second selection once it is set, so the caller must pass it as null.
    SelectedItem = &selectedItem;
    // view is reset first so that a failed read leaves none.
    view.reset();
    const TXMLItem* item = ExpectElement(unitMuz.GetFirst(), "Version");
    const std::string& version = item->GetValue();
    // Only three version strings are accepted, and Version then decides which elements are
    // expected.
    if (version == "7.0")
        Version = version70;
    else if (version == "7.1")
        Version = version71;
    else if (version == "9.1")
        Version = version91;
    else
        return Fail(*item, "Unknown version " + QuotedText(version) + " of the Music File.");
    item = item->GetNext();

    // Only 9.1 files carry a View with Left and Top, and both must lie within ±Farthest.
    if (Version == version91) {
        const TXMLItem* left = ExpectElement(ExpectElement(item, "View")->GetFirst(), "Left");
        const TXMLItem* top = ExpectElement(left->GetNext(), "Top");
        auto origin = std::make_unique<TMDIChildMuzInitProps>();
        for (auto [element, value] : {std::pair{left, &origin->Left}, {top, &origin->Top}}) {
            if (!GetNumberValue(*element, *value, Error, Line, Column))
                return false;
            if (*value < -TMDIChildMuzInitProps::Farthest || *value > TMDIChildMuzInitProps::Farthest)
                return Fail(*element, "In " + element->GetElement() + ": The view origin must lie between "
                                          + std::to_string(-TMDIChildMuzInitProps::Farthest) + " and "
                                          + std::to_string(TMDIChildMuzInitProps::Farthest) + ".");
        }
        // The origin is handed over only after both values have passed.
        view = std::move(origin);
        item = item->GetNext();
    }
    if (!ReadValue(Muz.Tempo, item, "Tempo", "Tempo"))
        return false;
    item = item->GetNext();
    // Taken once the whole file has been read.
    std::optional<TWaveFileProps> format;
    if (IsElement(item, "WaveFormat")) {
        // The element's contents override a default format.
        format = TMuzData::DefaultFormat();
        if (!ReadWaveFormatXml(*item, *format))
            return false;
        item = item->GetNext();
    }

    // 7.0 files hold one Bar and no part tree, so a single part with unit tempo factors becomes
    // the root directly.
    if (Version == version70) {
        auto part = std::make_unique<TSinglePartMuz>(&Muz, UnitTempoFactor(), UnitTempoFactor());
        if (!ReadBarXml(*part, *ExpectElement(item, "Bar")))
            return false;
        Muz.SetRootChild(std::move(part));
        item = item->GetNext();
    } else {
        // For example, Single, Single, Concat leaves one part, while Single, Single alone leaves
        // two and fails below.
        for (; IsPartElement(item); item = item->GetNext()) {
            bool ok;
            if (IsElement(item, "SingleMuzPart"))
                ok = ReadSingleMuzPartXml(*item);
            else if (IsElement(item, "ConcatMuzPart"))
                ok = ReadConcatMuzPartXml(*item);
            else if (IsElement(item, "LoopMuzPart"))
                ok = ReadLoopMuzPartXml(*item);
            else
                ok = ReadSelectMuzPartXml(*item);
            if (!ok)
                return false;
        }
        ExpectElement(item, "Stave");
        // Exactly one part must remain to become the root; none or several means some parts lie
        // outside the tree.
        if (Muz.PartMuzStackItems->Count() != 1)
            return Fail(*item, PartsOutsideTree);
        Muz.SetRootChild(Pop());
    }
    // Staves come after the tree is set, since key and note parts are matched to its single parts
    // in order; stave times are checked only once everything is read.
    if (!ReadStaveXml(item) || !CheckStaveTimes())
        return false;
    // The wave format is applied last, changing from the current format to the one read.
    if (format)
        Muz.ChangeFileProps(Muz.GetFormat(), *format);
    return true;
}

bool TMusicReader::ReadWaveFormatXml(const TXMLItem& element, TWaveFileProps& format)
{
    const TXMLItem* item = element.GetFirst();
    // A Stereo element gives two channels; otherwise there is one.
    format.MonoStereo = IsElement(item, "Stereo") ? 2 : 1;
    item = item->GetNext();
    unitIntegerPosMore sampleFreq(1, EHNone);
    if (!ReadValue(sampleFreq, item, "SampleFreq", "SampleFreq"))
        return false;
    item = item->GetNext();
    unitIntegerPosMore bytesPerSample(1, EHNone);
    if (!ReadValue(bytesPerSample, item, "BytesPerSample", "BytesPerSample"))
        return false;
    // Only one or two bytes per sample are accepted.
    if (bytesPerSample.GetValue() != 1 && bytesPerSample.GetValue() != 2)
        return Fail(*item, "In BytesPerSample: Only 1 or 2 bytes per sample are supported.");
    // SampleFreq and BytesPSample are written only after both values have passed.
    format.SampleFreq = static_cast<uint32_t>(sampleFreq.GetValue());
    format.BytesPSample = static_cast<uint16_t>(bytesPerSample.GetValue());
    return true;
}

bool TMusicReader::ReadBarXml(TSinglePartMuz& part, const TXMLItem& element)
{
    const TXMLItem* item = element.GetFirst();
    std::string reason;
    unitInteger count(1, EHNone);
    if (!ReadValue(count, item, "Count", "Bar Count"))
        return false;
    if (!TMuzBar::IsValidCount(count.GetValue(), reason))
        return Fail(*item, "In Bar Count: " + reason);
    item = item->GetNext();
    unitInteger length(1, EHNone);
    if (!ReadValue(length, item, "Length", "Bar Length"))
        return false;
    if (!TMuzBar::IsValidLength(length.GetValue(), reason))
        return Fail(*item, "In Bar Length: " + reason);
    item = item->GetNext();
    unitInteger countFirstBar(0, EHNone);
    if (IsElement(item, "CountFirstBar")) {
        if (!ReadValue(countFirstBar, item, "CountFirstBar", "Bar CountFirstBar"))
            return false;
        // The upbeat is checked against the count read above.
        if (!TMuzBar::IsValidCountFirstBar(countFirstBar.GetValue(), count.GetValue(), reason))
            return Fail(*item, "In Bar CountFirstBar: " + reason);
        item = item->GetNext();
    }
    const bool selected = TakeFlag(item, "Selected");
    // The bar is attached to the part only after all its values have passed.
    TMuzBar* bar = TMuzBar::Attach(part, static_cast<uint8_t>(length.GetValue()), count.GetValue(),
                                   countFirstBar.GetValue());
    if (selected)
        Select(bar);
    return true;
}

bool TMusicReader::ReadSingleMuzPartXml(const TXMLItem& element)
{
    // Bar comes first in the file but is read after the tempi, because the bar is attached to the
    // part and the part needs the tempi.
    const TXMLItem* bar = ExpectElement(element.GetFirst(), "Bar");
    const TXMLItem* item = bar->GetNext();
    // Both tempi default to the unit factor when absent.
    unitFactorPosMore tempoStart = UnitTempoFactor();
    unitFactorPosMore tempoEnd = UnitTempoFactor();
    if (IsElement(item, "TempoStart")) {
        if (!ReadValue(tempoStart, item, "TempoStart", "Single MuzPart TempoStart"))
            return false;
        item = item->GetNext();
    }
    if (IsElement(item, "TempoEnd")) {
        if (!ReadValue(tempoEnd, item, "TempoEnd", "Single MuzPart TempoEnd"))
            return false;
        item = item->GetNext();
    }
    auto part = std::make_unique<TSinglePartMuz>(&Muz, tempoStart, tempoEnd);
    // The part is pushed only when both its bar and its PartNode were read.
    if (!ReadBarXml(*part, *bar) || !ReadPartNodeXml(*ExpectElement(item, "PartNode"), *part, part.get()))
        return false;
    return Push(std::move(part));
}

bool TMusicReader::ReadConcatMuzPartXml(const TXMLItem& element)
{
    // The top of the stack is the part pushed last, the later child in the file, so it is popped
    // as the second child: after Single A, Single B, Concat, A is the first child and B the
    // second.
    std::unique_ptr<TPartMuz> second = Pop();
    if (!second)
        return Fail(element, StackEmpty("Concat", "second child"));
    std::unique_ptr<TPartMuz> first = Pop();
    if (!first)
        return Fail(element, StackEmpty("Concat", "first child"));
    return Push(std::make_unique<TConcatPartMuz>(std::move(first), std::move(second), &Muz));
}

bool TMusicReader::ReadLoopMuzPartXml(const TXMLItem& element)
{
    // The loop's own fields are read before its child is popped.
    const TXMLItem* item = element.GetFirst();
    unitIntegerPosMore count(1, EHNone);
    if (!ReadValue(count, item, "Count", "Loop MuzPart Count"))
        return false;
    item = item->GetNext();
    unitFactorPosMore tempoStart = UnitTempoFactor();
    unitFactorPosMore tempoEnd = UnitTempoFactor();
    if (!ReadTempiXml(item, tempoStart, tempoEnd))
        return false;
    // Each flag selects the matching loop symbol; with both, Select runs for the left symbol and
    // then for the right.
    const bool drawFirst = TakeFlag(item, "DrawFirstLoopSymbol");
    const bool drawLast = TakeFlag(item, "DrawLastLoopSymbol");
    std::unique_ptr<TPartMuz> child = Pop();
    if (!child)
        return Fail(element, StackEmpty("Loop", "child"));
    auto loop = std::make_unique<TLoopPartMuz>(count, std::move(child), &Muz, tempoStart, tempoEnd);
    if (drawFirst)
        Select(loop->GetLeftLoopSymbol());
    if (drawLast)
        Select(loop->GetRightLoopSymbol());
    if (!ReadPartNodeXml(*ExpectElement(item, "PartNode"), *loop, loop.get()))
        return false;
    return Push(std::move(loop));
}

bool TMusicReader::ReadSelectMuzPartXml(const TXMLItem& element)
{
    // The child is popped before the element's contents are read.
    std::unique_ptr<TPartMuz> child = Pop();
    if (!child)
        return Fail(element, StackEmpty("Select", "child"));
    const TXMLItem* item = element.GetFirst();
    const TXMLItem* firstTurn = IsElement(item, "SelectMuzPartTurn") ? item : nullptr;
    // Turns come first; they are skipped here to reach the tempi and are read once the select part
    // exists, since each turn is added to it.
    while (IsElement(item, "SelectMuzPartTurn"))
        item = item->GetNext();
    unitFactorPosMore tempoStart = UnitTempoFactor();
    unitFactorPosMore tempoEnd = UnitTempoFactor();
    if (!ReadTempiXml(item, tempoStart, tempoEnd))
        return false;
    auto select = std::make_unique<TSelectPartMuz>(std::move(child), &Muz, tempoStart, tempoEnd);
    for (const TXMLItem* turn = firstTurn; IsElement(turn, "SelectMuzPartTurn"); turn = turn->GetNext())
        if (!ReadSelectMuzPartTurnXml(*select, *turn))
            return false;
    if (!ReadPartNodeXml(*ExpectElement(item, "PartNode"), *select, select.get()))
        return false;
    return Push(std::move(select));
}

bool TMusicReader::ReadSelectMuzPartTurnXml(TSelectPartMuz& selectPart, const TXMLItem& element)
{
    const TXMLItem* item = element.GetFirst();
    unitIntegerPosMore count(1, EHNone);
    if (!ReadValue(count, item, "Count", "Select MuzPart Count"))
        return false;
    item = item->GetNext();
    unitInteger pitch(0, EHNone);
    if (IsElement(item, "Pitch")) {
        if (!ReadValue(pitch, item, "Pitch", "Select MuzPart Pitch"))
            return false;
        // Pitch is optional and is checked by IsTurnPitchShift, with TurnPitchShiftRule giving the
        // message.
        if (!IsTurnPitchShift(pitch.GetValue()))
            return Fail(*item, "In Select MuzPart Pitch: " + TurnPitchShiftRule());
        item = item->GetNext();
    }
    unitFactorPosMore tempo = UnitTempoFactor();
    if (IsElement(item, "Tempo")) {
        if (!ReadValue(tempo, item, "Tempo", "Select MuzPart Tempo"))
            return false;
        item = item->GetNext();
    }
    // The turn's PartNode gets no part, so only its label and selection apply.
    TCountSelectPartItem* turn = selectPart.AddTurn(count, pitch, tempo);
    return ReadPartNodeXml(*ExpectElement(item, "PartNode"), *turn, nullptr);
}

bool TMusicReader::ReadPartNodeXml(const TXMLItem& element, TMusTreeItem& treeItem, TPartMuz* part)
{
    const TXMLItem* item = element.GetFirst();
    if (IsElement(item, "PartLabel")) {
        // The label is optional.
        treeItem.SetLabel(item->GetValue());
        item = item->GetNext();
    }
    // Expanded is consumed even when there is no part to take it.
    const bool expanded = TakeFlag(item, "Expanded");
    if (part)
        part->SetExpanded(expanded);
    if (IsElement(item, "Selected")) {
        // At most one part node in the whole file may be selected.
        if (*SelectedItem)
            return Fail(*item, "At most one Music Part can be selected.");
        *SelectedItem = &treeItem;
        item = item->GetNext();
    }
    if (part) {
        // Files before 9.1 have no such flag and enable every part; 9.1 enables a part only when
        // the flag is present.
        const bool enable = TakeFlag(item, "EnablePlayAndDraw") || Version != version91;
        part->SetEnablePlayAndDraw(enable, Document);
    }
    return true;
}

bool TMusicReader::ReadStaveXml(const TXMLItem*& cursor)
{
    TNoteStave* lastStave = nullptr;
    // cursor ends at the first element after the staves.
    for (; IsElement(cursor, "Stave"); cursor = cursor->GetNext()) {
        const TXMLItem* item = cursor->GetFirst();
        // The file takes rooms of 30 up to the maximum; the value class asks for more than its minimum.
        unitIntegerMoreUser roomUp(80, EHNone);
        roomUp.SetMinimum(TNoteStave::RoomMinimum - 1);
        roomUp.SetMaximum(TNoteStave::RoomMaximum);
        // roomDown copies roomUp's range before either is read, so both share the same limits.
        unitIntegerMoreUser roomDown = roomUp;
        if (!ReadValue(roomUp, item, "RoomUp", "Room Up"))
            return false;
        item = item->GetNext();
        if (!ReadValue(roomDown, item, "RoomDown", "Room Down"))
            return false;
        item = item->GetNext();
        const bool allowJoinFlags = TakeFlag(item, "AllowJoinFlags");
        // The 7.0 AutoStick flag is consumed and ignored.
        if (Version == version70)
            TakeFlag(item, "AutoStick");
        bool enable = true;
        bool selected = false;
        // Before 9.1 a Mute flag disables the stave. 9.1 uses Selected and a positive
        // EnablePlayAndDraw, so a 9.1 stave without that flag is disabled.
        if (Version != version91) {
            enable = !TakeFlag(item, "Mute");
        } else {
            selected = TakeFlag(item, "Selected");
            enable = TakeFlag(item, "EnablePlayAndDraw");
        }
        const bool extraLines = TakeFlag(item, "ExtraLines");
        uint32_t foreground = 0;
        uint32_t background = 0;
        // Both colours are required.
        if (!ReadColorElement(item, "ForegroundColor", foreground, Error, Line, Column))
            return false;
        item = item->GetNext();
        if (!ReadColorElement(item, "BackgroundColor", background, Error, Line, Column))
            return false;
        item = item->GetNext();
        std::string soundFactory;
        bool useFactory = false;
        // Only 9.1 may name a sound factory, and its presence also switches the factory on.
        if (Version == version91 && IsElement(item, "SoundFactory")) {
            soundFactory = item->GetValue();
            useFactory = true;
            item = item->GetNext();
        }
        TNoteStave* stave = Muz.CreateStave(lastStave, foreground, background, roomUp, roomDown,
                                            allowJoinFlags ? 1 : 0, extraLines, useFactory, soundFactory, enable);
        // The first stave is selected, and a later stave marked Selected takes over.
        if ((!lastStave || selected) && Document)
            Document->SetSelNoteStave(stave);
        lastStave = stave;

        // Key parts pair with single parts in tree order.
        TSinglePartMuz* bar = Muz.GetFirstSinglePart();
        // 7.0 keys sit directly in the stave, for its only single part.
        if (Version == version70) {
            if (!ReadKeyPartXml(item, bar, stave))
                return false;
        } else {
            for (; IsElement(item, "KeyPart"); item = item->GetNext()) {
                // Line and Column mark the current KeyPart, so the count mismatch set below
                // without Fail points to the last KeyPart read.
                Line = item->GetLine();
                Column = item->GetColumn();
                if (!bar)
                    return Fail(*item, "There are more Key Parts than Music Parts");
                const TXMLItem* keys = item->GetFirst();
                if (!ReadKeyPartXml(keys, bar, stave))
                    return false;
                bar = bar->GetNextSinglePart();
            }
            if (bar) {
                Error = "There are more Music Parts than Key Parts";
                return false;
            }
        }
        // The first note group read on a stave is the one read while lastGroup is still null.
        TNoteGroup* lastGroup = nullptr;
        for (; IsElement(item, "NoteGroup"); item = item->GetNext())
            if (!ReadNoteGroupXml(*item, *stave, lastGroup, lastGroup == nullptr))
                return false;
    }
    return true;
}

bool TMusicReader::ReadNoteGroupXml(const TXMLItem& element, TNoteStave& stave, TNoteGroup*& lastGroup,
                                    bool firstGroup)
{
    const TXMLItem* item = element.GetFirst();
    uint32_t noteColor = 0;
    if (!ReadColorElement(item, "NoteColor", noteColor, Error, Line, Column))
        return false;
    item = item->GetNext();
    // The shape is the index of the matching element in this list.
    const uint8_t shape = static_cast<uint8_t>(WhichElement(
        item, {"NoteShapeNormal", "NoteShapeRectangle", "NoteShapeTriangle", "NoteShapeDiagonalCross"}));
    item = item->GetNext();
    // Without a stick element the direction stays automatic.
    uint8_t stick = drawStickAuto;
    if (TakeFlag(item, "NoteStickUp"))
        stick = drawStickUp;
    else if (TakeFlag(item, "NoteStickDown"))
        stick = drawStickDown;

    // These are the defaults for files before 9.1, whose groups carry only a CompoundPlayer.
    bool selected = false;
    bool enablePlay = true;
    std::string playerSet;
    std::string player;
    unitFactor freqFactor(1.0, EHPerc);
    unitFactor volumeFactor(1.0, EHPerc);
    // The factory name has a default, but the factory stays off unless a SoundFactory element is
    // read.
    std::string soundFactory = "Factory 1";
    bool useFactory = false;
    if (Version == version91) {
        selected = TakeFlag(item, "Selected");
        // A 9.1 group without EnablePlay is read as not playing.
        enablePlay = TakeFlag(item, "EnablePlay");
        if (IsElement(item, "PlayerSet")) {
            playerSet = item->GetValue();
            item = item->GetNext();
        }
        if (IsElement(item, "Player")) {
            player = item->GetValue();
            item = item->GetNext();
        }
        // FreqFactor and VolumeFactor are required in 9.1.
        if (!ReadValue(freqFactor, item, "FreqFactor", "FreqFactor"))
            return false;
        item = item->GetNext();
        if (!ReadValue(volumeFactor, item, "VolumeFactor", "VolumeFactor"))
            return false;
        item = item->GetNext();
        if (IsElement(item, "SoundFactory")) {
            soundFactory = item->GetValue();
            useFactory = true;
            item = item->GetNext();
        }
    } else {
        // Older groups give a player element that is converted into ConvertedSet, which also
        // supplies the set name; without a set the file cannot be read.
        const TXMLItem* oldPlayer = ExpectElement(item, "CompoundPlayer");
        if (!ConvertedSet)
            return Fail(*oldPlayer, "In CompoundPlayer: There is no Player Set to convert the Player into.");
        if (!ConvertedSet->AddConvertedPlayer(*oldPlayer, player, Error, Line, Column))
            return false;
        playerSet = ConvertedSet->GetName();
        item = item->GetNext();
    }

    auto group = std::make_unique<TNoteGroup>(&stave, noteColor, shape, stick, player, playerSet, freqFactor,
                                              volumeFactor, useFactory, soundFactory, enablePlay);
    TNoteGroup* raw = group.get();
    // Each group is inserted after the previous one, so groups keep file order.
    stave.InsertNoteGroup(lastGroup, std::move(group));
    lastGroup = raw;
    // The first group, and then any group marked Selected, becomes both the current and the
    // selected group.
    if (firstGroup || selected) {
        stave.SetCurrentNoteGroup(raw);
        stave.SetSelectedNoteGroup(raw);
    }

    TSinglePartMuz* bar = Muz.GetFirstSinglePart();
    // 7.0 notes follow directly, for the only single part.
    if (Version == version70)
        return ReadNoteXml(item, bar, &stave, raw);
    // Later versions give one NotePart per single part in tree order, and the counts must match as
    // for key parts.
    for (; IsElement(item, "NotePart"); item = item->GetNext()) {
        Line = item->GetLine();
        Column = item->GetColumn();
        if (!bar)
            return Fail(*item, "There are more Note Parts than Music Parts");
        const TXMLItem* notes = item->GetFirst();
        if (!ReadNoteXml(notes, bar, &stave, raw))
            return false;
        bar = bar->GetNextSinglePart();
    }
    if (bar) {
        Error = "There are more Music Parts than Note Parts";
        return false;
    }
    return true;
}

bool TMusicReader::ReadKeyPartXml(const TXMLItem*& cursor, TSinglePartMuz* bar, TNoteStave* stave)
{
    // A missing part is asserted and fails the read.
    if (!QB_CHECK(bar != nullptr))
        return false;
    // Keys are counted from 1 within this call; Silence elements do not advance the count.
    int32_t clefNumber = 1;
    // Keys and silences may alternate, and cursor ends at the first other element.
    for (; IsElement(cursor, "Key") || IsElement(cursor, "Silence"); cursor = cursor->GetNext()) {
        const TXMLItem* item = cursor->GetFirst();
        if (IsElement(cursor, "Key")) {
            unitFactorPos position(0.0, EHNone);
            if (!ReadPositionXml(position, item, "Key Position"))
                return false;
            // The first clef of a bar opens it: without it the bar's rests
            // would stand first and no note would have a clef.
            if (clefNumber == 1 && position.GetValue() != 0)
                return Fail(*item, "In Key Position: The first Key of a Stave in a bar must stand at position 0.");
            item = item->GetNext();
            const TXMLItem* kindElement = ExpectElement(item, "KeyKind");
            int8_t keyKind = clefKindG;
            // Text that names no clef kind is refused.
            if (!ClefKindFromText(kindElement->GetValue(), keyKind))
                return Fail(*kindElement,
                            "Key Kind \"" + kindElement->GetValue() + "\" is not a valid Clef Kind.");
            item = item->GetNext();
            unitInteger octavesUp(0, EHNone);
            if (IsElement(item, "OctavesUp")) {
                if (!ReadValue(octavesUp, item, "OctavesUp", "Key OctavesUp"))
                    return false;
                // OctavesUp may shift at most two octaves either way.
                if (octavesUp.GetValue() < -2 || octavesUp.GetValue() > 2)
                    return Fail(*item, "In Key OctavesUp: The octave shift must lie between -2 and 2.");
                item = item->GetNext();
            }
            const bool selected = TakeFlag(item, "Selected");
            // Shifts are gathered first because the clef is created only after its whole element
            // is read.
            std::vector<std::pair<int32_t, uint8_t>> keyShifts;
            for (; IsElement(item, "KeyNoteShift"); item = item->GetNext()) {
                const TXMLItem* kind = item->GetFirst();
                // Any first child other than ShiftCross reads as a flat shift.
                const uint8_t shift = IsElement(kind, "ShiftCross") ? noteShiftKruis : noteShiftMol;
                unitInteger height(0, EHNone);
                if (!ReadValue(height, ExpectElement(kind->GetNext(), "Height"), "Height", "Key NoteShift Height"))
                    return false;
                keyShifts.emplace_back(height.GetValue(), shift);
            }
            TClef* clef = Muz.CreateClef(stave, position.GetValue(), octavesUp.GetValue(), keyKind, clefNumber, bar);
            for (const auto& [height, shift] : keyShifts)
                clef->SetKeyNoteShift(height, shift);
            if (selected)
                Select(clef);
            ++clefNumber;
            continue;
        }
        unitFactorPos position(0.0, EHNone);
        if (!ReadPositionXml(position, item, "Silence Position"))
            return false;
        item = item->GetNext();
        // A silence gives its position, then its length with dots, its tuplet place and a Selected
        // flag.
        unitIntegerPos length(0, EHNone);
        unitIntegerPos points(0, EHNone);
        if (!ReadLengthXml(item, "Silence", length, points))
            return false;
        uint8_t multiOol = sool;
        unitInteger posInOol(0, EHNone);
        if (!ReadTupletPlaceXml(item, "PosInSil", "Normal Silence", length, points, multiOol, posInOol))
            return false;
        const bool selected = TakeFlag(item, "Selected");
        TRest* rest = Muz.CreateRest(stave, position.GetValue(), static_cast<uint8_t>(length.GetValue()),
                                     points.GetValue(), multiOol, posInOol.GetValue(), bar);
        // Each rest is mapped to its element so that CheckStaveTimes can place an error on it.
        SymbolElements[rest] = cursor;
        if (selected)
            Select(rest);
    }
    return true;
}

bool TMusicReader::ReadNoteXml(const TXMLItem*& cursor, TSinglePartMuz* bar, TNoteStave* stave, TNoteGroup* group)
{
    if (!QB_CHECK(bar != nullptr))
        return false;
    for (; IsElement(cursor, "Note"); cursor = cursor->GetNext()) {
        const TXMLItem* item = cursor->GetFirst();
        const TXMLItem* positionElement = item;
        unitFactorPos position(0.0, EHNone);
        if (!ReadPositionXml(position, item, "Note Position"))
            return false;
        item = item->GetNext();
        unitIntegerPos length(0, EHNone);
        unitIntegerPos points(0, EHNone);
        if (!ReadLengthXml(item, "Note", length, points))
            return false;
        const TXMLItem* heightElement = item;
        unitInteger height(0, EHNone);
        if (!ReadValue(height, item, "Height", "Note Height"))
            return false;
        // int64_t leaves room for the 7.0 offset before the range check.
        int64_t pitch = height.GetValue();
        if (Version == version70) {
            // Old files give the height on the stave under the clef in force.
            const TClef* clef = bar->GetLastClefAt(position.GetValue(), stave);
            if (!clef)
                return Fail(*positionElement, "In Note Position: The Note stands before the first Key of its Stave.");
            // 7.0 heights count from the clef in force: under a clef of kind k with OctavesUp 1,
            // height 2 becomes pitch 2 + k + 7.
            pitch += clef->GetKeyKind() + 7 * int64_t{clef->GetOctavesUp()};
        }
        if (pitch < MinPitch || pitch > MaxPitch)
            return Fail(*heightElement, "In Note Height: The pitch must lie between -43 and 43.");
        item = item->GetNext();
        bool shiftGiven = false;
        uint8_t shift = noteShiftNormal;
        // The element's index becomes the shift value, so this order fixes the numbering.
        static constexpr std::array<const char*, 5> ShiftNames = {"ShiftDoubleCross", "ShiftCross", "ShiftNormal",
                                                                  "ShiftMol", "ShiftDoubleMol"};
        for (size_t i = 0; i < ShiftNames.size(); ++i)
            if (IsElement(item, ShiftNames[i])) {
                shift = static_cast<uint8_t>(i);
                shiftGiven = true;
                item = item->GetNext();
                break;
            }
        uint8_t multiOol = sool;
        unitInteger posInOol(0, EHNone);
        if (!ReadTupletPlaceXml(item, "PosInNote", "Normal Note", length, points, multiOol, posInOol))
            return false;
        // A 7.0 note without its own shift takes the shift the bar gives for that pitch at that
        // position.
        if (Version == version70 && !shiftGiven)
            shift = bar->GetNoteShiftAt(stave, position.GetValue(), static_cast<int32_t>(pitch));
        static constexpr std::array<std::pair<const char*, uint8_t>, 5> Articulations = {
            {{"ArtStaccatissimo", noteArtStaccatissimo},
             {"ArtStaccato", noteArtStaccato},
             {"ArtNormal", noteArtNormal},
             {"ArtPortato", noteArtPortato},
             {"ArtLegato", noteArtLegato}}};
        uint8_t articulation = noteArtNormal;
        // At most one articulation element is read, and the articulation stays normal when there
        // is none.
        for (const auto& [name, kind] : Articulations)
            if (IsElement(item, name)) {
                articulation = kind;
                item = item->GetNext();
                break;
            }
        uint8_t stick = drawStickAuto;
        if (TakeFlag(item, "NoteStickUp"))
            stick = drawStickUp;
        else if (TakeFlag(item, "NoteStickDown"))
            stick = drawStickDown;
        const bool selected = TakeFlag(item, "Selected");
        TMuzNote* note = Muz.CreateNote(stave, position.GetValue(), static_cast<uint8_t>(length.GetValue()),
                                        points.GetValue(), static_cast<int32_t>(pitch), group, shift, multiOol,
                                        posInOol.GetValue(), articulation, bar, stick);
        // Each note is mapped to its element for CheckStaveTimes, as rests are.
        SymbolElements[note] = cursor;
        if (selected)
            Select(note);
    }
    return true;
}

bool TMusicReader::CheckStaveTimes()
{
    TStaveTimeFault fault;
    // Single parts are checked in tree order, and only the first fault found is reported.
    for (const TSinglePartMuz* bar = Muz.GetFirstSinglePart(); bar; bar = bar->GetNextSinglePart()) {
        if (!FindStaveTimeFault(*bar, fault))
            continue;
        const auto found = SymbolElements.find(fault.symbol);
        // Every faulty symbol must be one read from the file; a missing map entry is asserted.
        if (!QB_CHECK(found != SymbolElements.end()))
            return false;
        const TXMLItem* at = found->second;
        const TXMLItem* child = at->GetFirst();
        // The error goes to the fault's named child element when there is one, and otherwise to
        // the symbol's own element.
        while (child && !fault.child.empty() && !IsElement(child, fault.child.c_str()))
            child = child->GetNext();
        return Fail(child && !fault.child.empty() ? *child : *at, fault.message);
    }
    return true;
}
