/*
 * Checks that music files survive a load, save and reload cycle byte for byte, and that their
 * contents are read correctly. The cases cover a rich sample file, the flags and defaults of
 * version 9.1, which selection wins, the wave format, the units of factors, awkward values, and
 * layout of broken tuplets and mixed stems. The tests use the MusicTest fixture's helpers
 * MustLoad, Load, SavedBytes and the messages log. Each test builds file text, loads it into a
 * unit, then inspects the unit, its saved bytes or its painted layout.
 */
#include "foundation/draw/RecordingCanvas.h"
#include "music/layout/LayoutCheck.h"
#include "music/layout/MusicPainter.h"
#include "music/parts/LoopPartMuz.h"
#include "music/parts/SelectPartMuz.h"
#include "music/parts/StartPartMuz.h"
#include "support/TempFolder.h"
#include "tests/music/MusicTestSupport.h"

#include <cctype>
#include <filesystem>

namespace {

// A music with a loop over two bars, an alternative-turns part with two
// turns, tuplets (one with members missing, one with rests and a note of
// another group), a chord whose stems differ, two clefs at one position, a
// label holding a tab, angle brackets, a caret and a line break, and every
// mark of the editing state; {SYMBOL} says where the selected symbol's mark
// goes.
const std::string RichBody = R"(<UnitMuz>
<Version>9.1</Version>
<View><Left>-40</Left><Top>-8</Top></View>
<Tempo>0.8 s</Tempo>
<SingleMuzPart>
  <Bar><Count>3</Count><Length>4</Length><CountFirstBar>1</CountFirstBar>{BAR}</Bar>
  <TempoStart>90 %</TempoStart>
  <PartNode><PartLabel>intro^T^S1^G ^^ ^Eend</PartLabel><EnablePlayAndDraw/></PartNode>
</SingleMuzPart>
<SingleMuzPart>
  <Bar><Count>4</Count><Length>4</Length></Bar>
  <PartNode><EnablePlayAndDraw/></PartNode>
</SingleMuzPart>
<LoopMuzPart>
  <Count>3</Count><TempoEnd>1.25</TempoEnd>{LOOP}
  <PartNode><Expanded/><EnablePlayAndDraw/></PartNode>
</LoopMuzPart>
<ConcatMuzPart/>
<SingleMuzPart>
  <Bar><Count>6</Count><Length>8</Length></Bar>
  <PartNode><EnablePlayAndDraw/></PartNode>
</SingleMuzPart>
<SelectMuzPart>
  <SelectMuzPartTurn><Count>1</Count><PartNode><PartLabel>first time</PartLabel></PartNode></SelectMuzPartTurn>
  <SelectMuzPartTurn><Count>2</Count><Pitch>-12</Pitch><Tempo>50 %</Tempo><PartNode><Selected/></PartNode></SelectMuzPartTurn>
  <TempoStart>-3dB</TempoStart>
  <PartNode><EnablePlayAndDraw/></PartNode>
</SelectMuzPart>
<ConcatMuzPart/>
<Stave>
  <RoomUp>60</RoomUp><RoomDown>90</RoomDown><AllowJoinFlags/><EnablePlayAndDraw/>
  <ForegroundColor>102030</ForegroundColor><BackgroundColor>ffffff</BackgroundColor>
  <KeyPart>
    <Key><Position>0</Position><KeyKind>G</KeyKind>{KEY}<KeyNoteShift><ShiftCross/><Height>4</Height></KeyNoteShift></Key>
    <Key><Position>0</Position><KeyKind>F</KeyKind><OctavesUp>-1</OctavesUp><KeyNoteShift><ShiftMol/><Height>-1</Height></KeyNoteShift></Key>
    <Silence><Position>0.25</Position><Length>8</Length><Points>1</Points>{REST}</Silence>
  </KeyPart>
  <KeyPart>
    <Key><Position>0</Position><KeyKind>C</KeyKind></Key>
    <Silence><Position>0.5</Position><Length>4</Length><Triool/></Silence>
    <Silence><Position>0.5</Position><Length>4</Length><Triool/><PosInOol>2</PosInOol></Silence>
    <Key><Position>0.75</Position><KeyKind>G</KeyKind><OctavesUp>1</OctavesUp></Key>
  </KeyPart>
  <KeyPart>
    <Key><Position>0</Position><KeyKind>G</KeyKind></Key>
  </KeyPart>
  <NoteGroup>
    <NoteColor>0000FF</NoteColor><NoteShapeTriangle/><NoteStickDown/><EnablePlay/>
    <PlayerSet>Winds</PlayerSet><Player>Flute</Player><FreqFactor>1.5</FreqFactor><VolumeFactor>-6dB</VolumeFactor>
    <SoundFactory>Chorus</SoundFactory>
    <NotePart>
      <Note><Position>0</Position><Length>8</Length><Height>9</Height><ArtStaccato/></Note>
      <Note><Position>0</Position><Length>8</Length><Height>4</Height><ShiftCross/><ArtStaccato/><NoteStickUp/>{NOTE}</Note>
      <Note><Position>0.4375</Position><Length>32</Length><Points>3</Points><Height>-43</Height><ShiftDoubleMol/></Note>
    </NotePart>
    <NotePart/>
    <NotePart>
      <Note><Position>0</Position><Length>8</Length><Height>1</Height><Kwintool/></Note>
      <Note><Position>0</Position><Length>8</Length><Height>2</Height><Kwintool/><PosInOol>1</PosInOol></Note>
      <Note><Position>0</Position><Length>8</Length><Height>3</Height><Kwintool/><PosInOol>2</PosInOol></Note>
      <Note><Position>0</Position><Length>8</Length><Height>4</Height><Kwintool/><PosInOol>3</PosInOol></Note>
      <Note><Position>0</Position><Length>8</Length><Height>5</Height><Kwintool/><PosInOol>4</PosInOol><ArtPortato/></Note>
    </NotePart>
  </NoteGroup>
  <NoteGroup>
    <NoteColor>00FF00</NoteColor><NoteShapeDiagonalCross/><Selected/><FreqFactor>100 %</FreqFactor><VolumeFactor>1</VolumeFactor>
    <NotePart><Note><Position>0.5</Position><Length>4</Length><Points>1</Points><Height>43</Height><Duool/><PosInOol>1</PosInOol><ArtStaccatissimo/></Note></NotePart>
    <NotePart><Note><Position>0.5</Position><Length>4</Length><Height>-7</Height><ShiftMol/><Triool/><PosInOol>1</PosInOol></Note></NotePart>
    <NotePart/>
  </NoteGroup>
</Stave>
<Stave>
  <RoomUp>30</RoomUp><RoomDown>31</RoomDown><Selected/><ExtraLines/>
  <ForegroundColor>0</ForegroundColor><BackgroundColor>80FFFFFF</BackgroundColor><SoundFactory>Hall</SoundFactory>
  <KeyPart><Key><Position>0</Position><KeyKind>F</KeyKind></Key></KeyPart>
  <KeyPart><Key><Position>0</Position><KeyKind>F</KeyKind></Key><Silence><Position>0</Position><Length>1</Length></Silence></KeyPart>
  <KeyPart><Key><Position>0</Position><KeyKind>C</KeyKind><OctavesUp>2</OctavesUp></Key></KeyPart>
  <NoteGroup>
    <NoteColor>0</NoteColor><NoteShapeRectangle/><FreqFactor>1 octave</FreqFactor><VolumeFactor>-7 #</VolumeFactor>
    <NotePart/><NotePart/><NotePart><Note><Position>0.125</Position><Length>2</Length><Height>0</Height></Note></NotePart>
  </NoteGroup>
</Stave>
</UnitMuz>
)";

// Fills the five slots of RichBody. Only the slot that mark starts with gets the rest of mark;
// every other slot becomes empty. For "{LOOP}<DrawLastLoopSymbol/>", {LOOP} becomes
// "<DrawLastLoopSymbol/>" and the other four vanish. An empty mark clears all five, because find
// on an empty string returns npos rather than 0. Each slot must occur in RichBody, since replace
// at npos throws std::out_of_range.
std::string Rich(const std::string& mark = "")
{
    std::string text = MusicHeader + RichBody;
    for (const char* slot : {"{BAR}", "{LOOP}", "{KEY}", "{REST}", "{NOTE}"}) {
        const size_t at = text.find(slot);
        // Only a match at offset 0 counts, so a slot name appearing later inside mark does not
        // fill that slot.
        const bool here = mark.find(slot) == 0;
        text.replace(at, std::string(slot).size(), here ? mark.substr(std::string(slot).size()) : "");
    }
    return text;
}

// An empty subclass of MusicTest, so these tests share its helpers and the messages log under the
// MusicFile name.
struct MusicFile : MusicTest {};

} // namespace

// Each mark must give the expected selected-symbol kind on the first load and after a reload. The
// second save must equal the first.
TEST_F(MusicFile, ARichMusicSavesLoadsAndSavesTheSameBytes)
{
    struct Case {
        const char* mark;
        // The empty-mark case gives the raw value 3 here. That file still holds the <Selected/>
        // marks of the second turn, the second stave and the second note group.
        uint8_t kind;
    } cases[] = {{"", 3},
                 {"{BAR}<Selected/>", muzSymbolBar},
                 {"{LOOP}<DrawFirstLoopSymbol/>", muzSymbolLoop},
                 {"{LOOP}<DrawLastLoopSymbol/>", muzSymbolLoop},
                 {"{KEY}<Selected/>", muzSymbolStave},
                 {"{REST}<Selected/>", muzSymbolStave},
                 {"{NOTE}<Selected/>", muzSymbolStave}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        auto unit = MustLoad(Rich(c.mark));
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->GetSelMuzSymbolKind(), c.kind);
        // The reference is the first save, not the input text, because saving can rewrite values.
        // For example, the input "-3dB" is saved as "-3 dB".
        const std::string first = SavedBytes(*unit);
        auto again = MustLoad(first);
        ASSERT_TRUE(again);
        EXPECT_EQ(SavedBytes(*again), first);
        EXPECT_EQ(again->GetSelMuzSymbolKind(), c.kind);
    }
    // No load or save in any case may have posted a message.
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicFile, WhatTheRichMusicHolds)
{
    // DrawLastLoopSymbol makes the loop's right symbol the selected symbol, which is checked
    // below.
    auto unit = MustLoad(Rich("{LOOP}<DrawLastLoopSymbol/>"));
    ASSERT_TRUE(unit);
    TMuzData& muz = unit->MuzData;
    EXPECT_DOUBLE_EQ(muz.Tempo.GetValue(), 0.8);
    // The file holds three single parts in all. The loop element follows the part it wraps, and so
    // does the select element, as the parents of b and c show.
    TSinglePartMuz* a = muz.GetFirstSinglePart();
    TSinglePartMuz* b = a->GetNextSinglePart();
    TSinglePartMuz* c = b->GetNextSinglePart();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetNextSinglePart(), nullptr);
    // The label escapes map as follows: ^T to a tab, ^S to '<', ^G to '>', ^^ to '^', and ^E to
    // "\r\n".
    EXPECT_EQ(a->GetLabel(), "intro\t<1> ^ \r\nend");
    EXPECT_EQ(a->GetMuzBar()->GetCountFirstBar(), 1);
    // "90 %" is read as the factor 0.9.
    EXPECT_DOUBLE_EQ(a->GetTempoStart().GetValue(), 0.9);
    ASSERT_EQ(b->GetParent()->GetPartMuzKind(), partMuzLoop);
    auto* loop = static_cast<TLoopPartMuz*>(b->GetParent());
    EXPECT_EQ(loop->GetCount().GetValue(), 3);
    EXPECT_TRUE(loop->GetExpanded());
    EXPECT_EQ(unit->GetSelectedSymbol(), loop->GetRightLoopSymbol());
    ASSERT_EQ(c->GetParent()->GetPartMuzKind(), partMuzSelect);
    auto* select = static_cast<TSelectPartMuz*>(c->GetParent());
    // The select part's PartNode has no <Expanded/>, unlike the loop's, so it reads as collapsed.
    EXPECT_FALSE(select->GetExpanded());
    // The turns have counts 1 and 2, so the highest count is 2.
    EXPECT_EQ(select->GetMaxTurnCount(), 2);
    unitInteger pitch;
    // Only the count-2 turn carries a Pitch, so asking at count 2 finds -12.
    EXPECT_TRUE(select->GetSelectPartItems()->GetPitchAtCount(pitch, 2));
    EXPECT_EQ(pitch.GetValue(), -12);
    // Two GetNextTurn steps from the items reach the turn element marked <Selected/>.
    EXPECT_EQ(unit->GetSelMusTreeItem(), select->GetSelectPartItems()->GetNextTurn()->GetNextTurn());

    TNoteStave* first = muz.GetStartStave();
    TNoteStave* second = first->GetNext();
    // Only the second stave carries <Selected/>. It also has no <EnablePlayAndDraw/>, so drawing
    // is off for it.
    EXPECT_EQ(unit->GetSelNoteStave(), second);
    EXPECT_FALSE(second->EnablePlayAndDraw);
    // An eight-digit colour keeps its top byte. The six-digit "ffffff" reads as 0xFFFFFF.
    EXPECT_EQ(second->BackgroundColor, 0x80FFFFFFu);
    EXPECT_EQ(first->BackgroundColor, 0xFFFFFFu);
    // The second note group holds <Selected/>, and that makes it both the current group and the
    // selected group.
    EXPECT_EQ(first->GetCurrentNoteGroup(), first->GetStartNoteGroup()->GetNext());
    EXPECT_EQ(first->GetSelectedNoteGroup(), first->GetCurrentNoteGroup());
    EXPECT_EQ(first->GetStartNoteGroup()->GetPlayerSet(), "Winds");
    // The second group has no <EnablePlay/> element, so play is off for it.
    EXPECT_FALSE(first->GetCurrentNoteGroup()->EnablePlay);
    // Two clefs at one position in file order; the second one's key and octave.
    TClef* g = a->GetStartClef(first);
    // Both clefs sit at position 0. Stepping on from g reaches the F clef written second in the
    // file.
    TStaveSymbol* next = TSinglePartMuz::NextSymbolOfStave(first, g->GetNext());
    ASSERT_TRUE(next->IsClef());
    TClef* f = static_cast<TClef*>(next);
    EXPECT_EQ(f->GetClefNumber(), 2);
    EXPECT_EQ(f->GetKeyKind(), clefKindF);
    EXPECT_EQ(f->GetOctavesUp(), -1);
    // Height -1 lands at key index 6, as -1 + 7. In the versions test, Height 10 likewise lands at
    // index 3.
    EXPECT_EQ(f->GetKeyNoteShift(6), noteShiftMol);
}

// A 9.1 file without <EnablePlayAndDraw/> or <EnablePlay/> turns those flags off. A selection
// inside a part that is off is dropped.
TEST_F(MusicFile, FlagsAndDefaultsOfTheVersions)
{
    // 9.1 without EnablePlayAndDraw: parts and staves off; a bar selected in a
    // part switched off is not selected.
    const std::string quiet = MusicHeader + R"(<UnitMuz><Version>9.1</Version><View><Left>0</Left><Top>0</Top></View>
<Tempo>1 s</Tempo>
<SingleMuzPart><Bar><Count>4</Count><Length>4</Length><Selected/></Bar><TempoStart>100 %</TempoStart><PartNode/></SingleMuzPart>
<Stave><RoomUp>80</RoomUp><RoomDown>80</RoomDown><ForegroundColor>0</ForegroundColor><BackgroundColor>0</BackgroundColor>
<KeyPart><Key><Position>0</Position><KeyKind>G</KeyKind><KeyNoteShift><ShiftCross/><Height>3</Height></KeyNoteShift><KeyNoteShift><ShiftMol/><Height>10</Height></KeyNoteShift></Key></KeyPart>
<NoteGroup><NoteColor>0</NoteColor><NoteShapeNormal/><FreqFactor>1</FreqFactor><VolumeFactor>1</VolumeFactor><NotePart/></NoteGroup>
</Stave></UnitMuz>
)";
    auto unit = MustLoad(quiet);
    ASSERT_TRUE(unit);
    TSinglePartMuz* bar = unit->MuzData.GetFirstSinglePart();
    EXPECT_FALSE(bar->GetEnablePlayAndDraw());
    // The bar carries <Selected/>, but its part is off, so nothing ends up selected.
    EXPECT_EQ(unit->GetSelectedSymbol(), nullptr);
    EXPECT_FALSE(unit->MuzData.GetStartStave()->EnablePlayAndDraw);
    EXPECT_FALSE(unit->MuzData.GetStartStave()->GetStartNoteGroup()->EnablePlay);
    // Heights 3 and 10 both land on index 3. The later entry, the mol, is the one that holds.
    EXPECT_EQ(bar->GetStartClef(unit->MuzData.GetStartStave())->GetKeyNoteShift(3), noteShiftMol);
    // Loading this file leaves the unit marked modified.
    EXPECT_TRUE(unit->IsModified());
    // A tempo factor that reads as exactly 1 is not written.
    EXPECT_EQ(SavedBytes(*unit).find("TempoStart"), std::string::npos);
}

TEST_F(MusicFile, TheLastSelectedSymbolWins)
{
    // Rich has already emptied {NOTE}, so the search falls back to the articulation text. That
    // text occurs first on the Height 4 note, which gains a second <Selected/>. This note comes
    // after the loop's DrawLastLoopSymbol in the file.
    std::string text = Rich("{LOOP}<DrawLastLoopSymbol/>");
    text.replace(text.find("{NOTE}") == std::string::npos ? text.find("<ArtStaccato/><NoteStickUp/>")
                                                          : text.find("{NOTE}"),
                 std::string("<ArtStaccato/><NoteStickUp/>").size(), "<ArtStaccato/><NoteStickUp/><Selected/>");
    auto unit = MustLoad(text);
    ASSERT_TRUE(unit);
    // The note's stave selection, read later, replaces the loop-symbol selection.
    ASSERT_EQ(unit->GetSelMuzSymbolKind(), muzSymbolStave);
    // Pitch 4 identifies the Height 4 note, the one given <Selected/> above.
    EXPECT_EQ(static_cast<TMuzNote*>(unit->GetSelectedSymbol())->GetPitch(), 4);
    // After a note, a bar symbol selected later: the note's stave stays known.
    EXPECT_EQ(unit->GetSelectedInStave(), nullptr);
}

// The format a wave is made in travels with the file; the format of a new
// music is left out, so a file without the element reads as before.
TEST_F(MusicFile, TheFormatIsSavedAndReadBack)
{
    // Each case sets a wave format on the rich music. It then checks the saved element between
    // </Tempo> and the first <SingleMuzPart>, and the values after a reload.
    struct Case {
        TWaveFileProps format;
        const char* element; // what the file holds after the tempo, blanks left out; empty for nothing
    } cases[] = {
        {{1, 22050, 2}, ""},
        {{2, 44100, 2}, "<WaveFormat><Stereo/><SampleFreq>44100</SampleFreq><BytesPerSample>2</BytesPerSample>"},
        {{1, 11025, 1}, "<WaveFormat><Mono/><SampleFreq>11025</SampleFreq><BytesPerSample>1</BytesPerSample>"},
        {{2, 22050, 1}, "<WaveFormat><Stereo/><SampleFreq>22050</SampleFreq><BytesPerSample>1</BytesPerSample>"},
        // a rate the dialog does not offer
        {{1, 48000, 2}, "<WaveFormat><Mono/><SampleFreq>48000</SampleFreq><BytesPerSample>2</BytesPerSample>"},
    };
    // Baseline bytes of the rich music with its format left unchanged, compared against the case
    // that writes no element.
    const std::string plain = SavedBytes(*MustLoad(Rich()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.SampleFreq);
        auto unit = MustLoad(Rich());
        ASSERT_TRUE(unit);
        // ChangeFileProps takes the current format first and the new one second.
        unit->ChangeFileProps(unit->MuzData.GetFormat(), c.format);
        const std::string saved = SavedBytes(*unit);
        // 8 is the length of "</Tempo>", so the slice starts right after that tag.
        const size_t from = saved.find("</Tempo>") + 8;
        std::string after = saved.substr(from, saved.find("<SingleMuzPart>") - from);
        // Whitespace is dropped so that indentation and line breaks in the saved text do not
        // affect the comparison.
        std::erase_if(after, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
        // A non-empty expected element gets its closing tag appended. The empty case expects an
        // empty slice.
        EXPECT_EQ(after, c.element + std::string(*c.element ? "</WaveFormat>" : ""));
        // The {1, 22050, 2} format writes nothing, so the whole file must equal the plain save.
        if (!*c.element) {
            EXPECT_EQ(saved, plain);
        }
        auto again = MustLoad(saved);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetMonoStereo(), c.format.MonoStereo);
        EXPECT_EQ(again->GetSampleFreq(), c.format.SampleFreq);
        EXPECT_EQ(again->GetBytesPSample(), c.format.BytesPSample);
        // A reload of a saved format must reproduce the same bytes, so the element is written
        // again unchanged.
        EXPECT_EQ(SavedBytes(*again), saved);
    }
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicFile, FactorsKeepTheUnitTheyWereReadIn)
{
    // The rich music is loaded without any mark.
    auto unit = MustLoad(Rich());
    ASSERT_TRUE(unit);
    const std::string saved = SavedBytes(*unit);
    // The unit each value was read in is kept. Unitless "1.5" stays unitless. "-6dB" and "-3dB"
    // come back as "-6 dB" and "-3 dB". "100 %", "1 octave", "-7 #" and the turn's "50 %" keep
    // their units.
    for (const char* text : {"<FreqFactor>1.5</FreqFactor>", "<VolumeFactor>-6 dB</VolumeFactor>",
                             "<FreqFactor>100 %</FreqFactor>", "<FreqFactor>1 octave</FreqFactor>",
                             "<VolumeFactor>-7 #</VolumeFactor>", "<TempoStart>-3 dB</TempoStart>",
                             "<Tempo>50 %</Tempo>"})
        EXPECT_NE(saved.find(text), std::string::npos) << text;
}

TEST_F(MusicFile, ValuesBeyondTheirTextsAndTiesSaveTheSameTwice)
{
    // {FACTOR} appears twice, in TempoStart and in FreqFactor. Two notes share position 0.75 and
    // height 0 with legato, and one differs only by a cross. The second stave's note at
    // 0.3000000000000001 nearly ties the first stave's note at 0.3.
    const std::string base = MusicHeader + R"(<UnitMuz><Version>9.1</Version><View><Left>0</Left><Top>0</Top></View>
<Tempo>{TEMPO}</Tempo>
<SingleMuzPart><Bar><Count>4</Count><Length>4</Length></Bar><TempoStart>{FACTOR}</TempoStart><PartNode><PartLabel>{LABEL}</PartLabel><EnablePlayAndDraw/></PartNode></SingleMuzPart>
<Stave><RoomUp>80</RoomUp><RoomDown>80</RoomDown><EnablePlayAndDraw/><ForegroundColor>0</ForegroundColor><BackgroundColor>0</BackgroundColor>
<KeyPart><Key><Position>0</Position><KeyKind>G</KeyKind></Key>
<Silence><Position>0.5</Position><Length>8</Length></Silence></KeyPart>
<NoteGroup><NoteColor>0</NoteColor><NoteShapeNormal/><FreqFactor>{FACTOR}</FreqFactor><VolumeFactor>1</VolumeFactor><NotePart>
<Note><Position>{POSITION}</Position><Length>64</Length><Height>5</Height></Note>
<Note><Position>0.3</Position><Length>8</Length><Height>3</Height></Note>
<Note><Position>0.75</Position><Length>2</Length><Height>0</Height><ShiftCross/><ArtLegato/></Note>
<Note><Position>0.75</Position><Length>2</Length><Height>0</Height><ArtLegato/></Note>
</NotePart></NoteGroup></Stave>
<Stave><RoomUp>80</RoomUp><RoomDown>80</RoomDown><EnablePlayAndDraw/><ForegroundColor>0</ForegroundColor><BackgroundColor>0</BackgroundColor>
<KeyPart><Key><Position>0</Position><KeyKind>G</KeyKind></Key></KeyPart>
<NoteGroup><NoteColor>0</NoteColor><NoteShapeNormal/><FreqFactor>1</FreqFactor><VolumeFactor>1</VolumeFactor><NotePart>
<Note><Position>0.3000000000000001</Position><Length>4</Length><Height>5</Height></Note>
</NotePart></NoteGroup></Stave></UnitMuz>
)";
    // One case holds the values for the tempo, both factor slots, the first note's position and
    // the part label.
    struct Case {
        const char* tempo;
        const char* factor;
        const char* position;
        const char* label;
    } cases[] = {
        {"1 s", "1.5", "0.12345678901234567", "a & b"},
        {"A4", "1e+2", "1e-5", "^Eline^E"},
        {"440 hz", "-3.0000001 dB", "0.1", "  spaced  "},
        {"2 kHz", "7 #", "2.99999999999999999", "x\r"},
        {"3 ms", "0.5 octave", "0", "^"},
    };
    for (const Case& c : cases) {
        std::string text = base;
        // {FACTOR} is listed twice because each find replaces only the first remaining occurrence.
        // One pass fills TempoStart and the next fills FreqFactor.
        for (auto [slot, value] : {std::pair<const char*, const char*>{"{TEMPO}", c.tempo},
                                   {"{FACTOR}", c.factor}, {"{FACTOR}", c.factor}, {"{POSITION}", c.position},
                                   {"{LABEL}", c.label}})
            text.replace(text.find(slot), std::string(slot).size(), value);
        SCOPED_TRACE(text);
        std::string message;
        // Load, rather than MustLoad, returns the error message. A case that fails to load is
        // reported and the loop goes on to the next case.
        auto unit = Load(text, message);
        if (!unit) {
            ADD_FAILURE() << message;
            continue;
        }
        // The input text is not compared. Only the first save must be stable across a reload.
        const std::string first = SavedBytes(*unit);
        auto again = MustLoad(first);
        ASSERT_TRUE(again);
        EXPECT_EQ(SavedBytes(*again), first);
    }
}

// Editing keeps a tuplet whole; a file can hold one member alone, here across
// the bar line, or a member that is a rest. Both are laid out at every paint
// without an internal check firing.
TEST_F(MusicFile, ADupletBrokenByTheFileIsDrawnWithoutComplaint)
{
    // Earlier layout-check reports are cleared so that only this test's paints can add messages.
    ResetLayoutCheckReports();
    // A duplet member at 0.875 in the first bar is paired with a member at 0 in the second bar,
    // across the bar line. A dotted rest in the second bar also carries a duplet position.
    const std::string text = MusicHeader + R"(<UnitMuz><Version>9.1</Version><View><Left>0</Left><Top>0</Top></View>
<Tempo>1 s</Tempo>
<SingleMuzPart><Bar><Count>4</Count><Length>4</Length></Bar><PartNode><EnablePlayAndDraw/></PartNode></SingleMuzPart>
<SingleMuzPart><Bar><Count>4</Count><Length>4</Length></Bar><PartNode><EnablePlayAndDraw/></PartNode></SingleMuzPart>
<ConcatMuzPart/>
<Stave><RoomUp>80</RoomUp><RoomDown>80</RoomDown><EnablePlayAndDraw/><ForegroundColor>0</ForegroundColor><BackgroundColor>0</BackgroundColor>
<KeyPart><Key><Position>0</Position><KeyKind>G</KeyKind></Key></KeyPart>
<KeyPart><Key><Position>0</Position><KeyKind>G</KeyKind></Key>
<Silence><Position>0</Position><Length>4</Length><Points>1</Points><Duool/><PosInOol>1</PosInOol></Silence></KeyPart>
<NoteGroup><NoteColor>0</NoteColor><NoteShapeNormal/><FreqFactor>1</FreqFactor><VolumeFactor>1</VolumeFactor>
<NotePart><Note><Position>0.875</Position><Length>4</Length><Points>1</Points><Height>5</Height><Duool/><PosInOol>1</PosInOol></Note></NotePart>
<NotePart><Note><Position>0</Position><Length>4</Length><Points>1</Points><Height>3</Height><Duool/></Note></NotePart>
</NoteGroup></Stave></UnitMuz>
)";
    auto unit = MustLoad(text);
    ASSERT_TRUE(unit);
    TRecordingCanvas canvas;
    // Painting twice checks that layout done a second time over the same music also raises no
    // check.
    for (int paint = 0; paint < 2; ++paint) {
        TMusicPaintPass pass(unit->MuzData, 0, 0);
        pass.Paint(canvas, {0, 0, 4000, 1000}, nullptr);
    }
    // The message is streamed only when there is one, so the failure shows the latest report.
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    // The notes are drawn: each can be hit.
    int notes = 0;
    // Every single part is walked in order, and every symbol in its chain is examined.
    for (TSinglePartMuz* bar = unit->MuzData.GetFirstSinglePart(); bar; bar = bar->GetNextSinglePart())
        for (TStaveSymbol* symbol = bar->GetSymbols(); symbol; symbol = symbol->GetNext())
            if (symbol->IsNote()) {
                ++notes;
                // A valid touch area shows that layout placed the note.
                EXPECT_TRUE(symbol->IsTouchValid());
            }
    // The file holds one note in each of the two bars.
    EXPECT_EQ(notes, 2);
}

// Stems are what the notes of a chord or a tuplet may have apart: the stem
// commands change one note. Such music reads and is laid out quietly, here a
// chord of three stems, a triplet of two stems and a rest, and the same
// across a bar line, before and after a stem is changed again.
TEST_F(MusicFile, ChordsAndTupletsWithStemsApartAreDrawnWithoutComplaint)
{
    ResetLayoutCheckReports();
    // The chord has an up stem, the group default and a down stem. A triplet is formed from two
    // notes of different stems and a rest. A second triplet at 1.25 reaches past the four-quarter
    // bar.
    const std::string text = MusicHeader + R"(<UnitMuz><Version>9.1</Version><View><Left>0</Left><Top>0</Top></View>
<Tempo>1 s</Tempo>
<SingleMuzPart><Bar><Count>4</Count><Length>4</Length></Bar><PartNode><EnablePlayAndDraw/></PartNode></SingleMuzPart>
<Stave><RoomUp>80</RoomUp><RoomDown>80</RoomDown><AllowJoinFlags/><EnablePlayAndDraw/><ForegroundColor>0</ForegroundColor><BackgroundColor>0</BackgroundColor>
<KeyPart><Key><Position>0</Position><KeyKind>G</KeyKind></Key>
<Silence><Position>0.25</Position><Length>4</Length><Triool/><PosInOol>1</PosInOol></Silence>
<Silence><Position>1.25</Position><Length>4</Length><Triool/></Silence></KeyPart>
<NoteGroup><NoteColor>0</NoteColor><NoteShapeNormal/><NoteStickDown/><FreqFactor>1</FreqFactor><VolumeFactor>1</VolumeFactor>
<NotePart>
<Note><Position>0</Position><Length>4</Length><Height>5</Height><ArtStaccato/><NoteStickUp/></Note>
<Note><Position>0</Position><Length>4</Length><Height>3</Height><ArtStaccato/></Note>
<Note><Position>0</Position><Length>4</Length><Height>0</Height><ArtStaccato/><NoteStickDown/></Note>
<Note><Position>0.25</Position><Length>4</Length><Height>2</Height><Triool/><NoteStickUp/></Note>
<Note><Position>0.25</Position><Length>4</Length><Height>4</Height><Triool/><PosInOol>2</PosInOol></Note>
<Note><Position>0.5</Position><Length>2</Length><Points>1</Points><Height>1</Height><NoteStickUp/></Note>
<Note><Position>0.5</Position><Length>2</Length><Points>1</Points><Height>-1</Height></Note>
<Note><Position>1.25</Position><Length>4</Length><Height>6</Height><Triool/><PosInOol>1</PosInOol><NoteStickUp/></Note>
<Note><Position>1.25</Position><Length>4</Length><Height>3</Height><Triool/><PosInOol>2</PosInOol></Note>
</NotePart></NoteGroup></Stave></UnitMuz>
)";
    auto unit = MustLoad(text);
    ASSERT_TRUE(unit);
    // The same music is painted at horizontal offsets 0 and -300. This lays out both the start and
    // the far part of a 400-wide view.
    auto paint = [&] {
        TRecordingCanvas canvas;
        for (int32_t left : {0, -300}) {
            TMusicPaintPass pass(unit->MuzData, left, 0);
            pass.Paint(canvas, {0, 0, 400, 300}, nullptr);
        }
    };
    paint();
    TSinglePartMuz* bar = unit->MuzData.GetFirstSinglePart();
    // This is the third symbol of the bar's chain. The assert checks that it is a note.
    TStaveSymbol* middle = bar->GetSymbols()->GetNext()->GetNext();
    ASSERT_TRUE(middle->IsNote());
    FakeMusicView view;
    // The stem command needs a window and selection mode, and it acts on the selected symbol. The
    // window is detached again after the second paint.
    unit->SetWindow(&view);
    unit->UnitMuzMode = unitMuzSel;
    unit->SetSelMuzSymbol(middle);
    unit->SetStickKind(drawStickUp);
    // Only the selected note changes its drawn stem.
    EXPECT_EQ(static_cast<TMuzNote*>(middle)->GetDrawStickKind(), drawStickUp);
    paint();
    unit->SetWindow(nullptr);
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
    // After the repaint, every symbol except clefs must have a valid touch area. A failure prints
    // the symbol's position.
    for (TStaveSymbol* symbol = bar->GetSymbols(); symbol; symbol = symbol->GetNext())
        EXPECT_TRUE(symbol->IsClef() || symbol->IsTouchValid()) << symbol->GetPosition();
}
