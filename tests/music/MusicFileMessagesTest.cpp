/*
 * Loads music files written as text in the 9.1 layout and checks the message each refused load
 * gives. The message is its text followed by the place " At line L, column C." of the element that
 * caused it. The helpers build a file from sections: bars and part tree, key parts, note parts,
 * tempo, colours, stave room and group head. Place works out where the message should point, and
 * MusicFileMessages::Check runs one case, also requiring that a refused load holds no player set
 * and posts no message. Other tests load files that must succeed, paint one, and read a corpus
 * file from the source tree.
 */
#include "music/layout/MusicPainter.h"
#include "tests/music/MusicTestSupport.h"
#include "tests/support/NullCanvas.h"
#include "tests/support/TempFolder.h"

namespace {

// One SingleMuzPart holding a bar of four quarters, enabled for play and drawing. OtherBar is a
// bar of three eighths.
const std::string OneBar = "<SingleMuzPart>\n<Bar>\n<Count>4</Count>\n<Length>4</Length>\n</Bar>\n<PartNode>\n"
                           "<EnablePlayAndDraw/>\n</PartNode>\n</SingleMuzPart>\n";
const std::string OtherBar = "<SingleMuzPart>\n<Bar>\n<Count>3</Count>\n<Length>8</Length>\n</Bar>\n<PartNode>\n"
                             "<EnablePlayAndDraw/>\n</PartNode>\n</SingleMuzPart>\n";
// The start key that every key part opens with unless another is given: a G clef at position 0.
const std::string StartKey = "<Key>\n<Position>0</Position>\n<KeyKind>G</KeyKind>\n</Key>\n";

// Key parts hold clefs and rests, and the text in more follows the first key.
std::string KeyPart(const std::string& more = "", const std::string& first = StartKey)
{
    return "<KeyPart>\n" + first + more + "</KeyPart>\n";
}

std::string NotePart(const std::string& notes = "")
{
    return "<NotePart>\n" + notes + "</NotePart>\n";
}

// A quarter note at 0. The text in inner supplies its height and anything else.
std::string Note(const std::string& inner)
{
    return "<Note>\n<Position>0</Position>\n<Length>4</Length>\n" + inner + "</Note>\n";
}

// A rest at 0.5. Its length comes from inner.
std::string Silence(const std::string& inner)
{
    return "<Silence>\n<Position>0.5</Position>\n" + inner + "</Silence>\n";
}

// A 9.1 file with one element to a line.
std::string File(const std::string& parts = OneBar, const std::string& keyParts = KeyPart(),
                 const std::string& noteParts = NotePart(), const std::string& tempo = "1 s",
                 const std::string& colours = "<ForegroundColor>000000</ForegroundColor>\n"
                                              "<BackgroundColor>FFFFFF</BackgroundColor>\n",
                 const std::string& rooms = "<RoomUp>80</RoomUp>\n<RoomDown>80</RoomDown>\n",
                 const std::string& groupHead = "<NoteColor>000000</NoteColor>\n<NoteShapeNormal/>\n<EnablePlay/>\n"
                                                "<FreqFactor>1</FreqFactor>\n<VolumeFactor>1</VolumeFactor>\n")
{
    // The defaults give one stave with one key part and one empty note part in one group, matching
    // the single bar of OneBar. Each argument replaces its section verbatim.
    return MusicHeader + "<UnitMuz>\n<Version>9.1</Version>\n<View>\n<Left>0</Left>\n<Top>0</Top>\n</View>\n<Tempo>" +
           tempo + "</Tempo>\n" + parts + "<Stave>\n" + rooms + "<EnablePlayAndDraw/>\n" + colours + keyParts +
           "<NoteGroup>\n" + groupHead + noteParts + "</NoteGroup>\n</Stave>\n</UnitMuz>\n";
}

// " At line L, column C." for the element whose begin tag starts marker,
// found after the text after (when given): C counts from 1 at the end of the tag.
std::string Place(const std::string& text, const std::string& marker, const std::string& after = "")
{
    // When after is given, the search for marker starts where after first occurs, so marker may be
    // found inside after itself.
    const size_t from = after.empty() ? 0 : text.find(after);
    EXPECT_NE(from, std::string::npos) << after;
    const size_t at = text.find(marker, from);
    EXPECT_NE(at, std::string::npos) << marker;
    if (at == std::string::npos)
        return "";
    // The line number is 1 plus the count of newlines before the marker.
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    // On the first line rfind returns npos, and npos + 1 wraps to 0.
    const size_t lineStart = text.rfind('\n', at) + 1;
    const size_t tagEnd = text.find('>', at) + 1;
    // For <Stave> at the start of a line, tagEnd - lineStart is 7, giving column 8, the first
    // character after the tag.
    return " At line " + std::to_string(line) + ", column " + std::to_string(tagEnd - lineStart + 1) + ".";
}

// One expected refusal: a label for the trace, the file text, the expected message and its place.
struct MessageCase {
    const char* what;
    std::string file;
    std::string message; // the whole message, or its start when whole is false
    std::string place;
    bool whole = true;
};

struct MusicFileMessages : MusicTest {
    // The load must fail. With whole set, the message must equal message + place exactly.
    // Otherwise it must begin with message and end with place, for messages whose middle is not
    // fixed here.
    void Check(const MessageCase& c)
    {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_EQ(Load(c.file, message), nullptr);
        if (c.whole) {
            EXPECT_EQ(message, c.message + c.place);
        } else {
            EXPECT_EQ(message.substr(0, c.message.size()), c.message);
            EXPECT_GE(message.size(), c.place.size());
            // The min keeps substr's start in range when the message is shorter than the place.
            EXPECT_EQ(message.substr(message.size() - std::min(message.size(), c.place.size())), c.place);
        }
        // A refused load must hold no player set and must add nothing to the messages list.
        EXPECT_TRUE(players.access.HeldPlayerSets().empty());
        EXPECT_EQ(messages.Count(), 0u);
    }
};

const std::string OutsideTree =
    "There are existing Music Parts falling outside the tree of Music Parts; The combination of Music Parts is "
    "wrong.";

// The message given when a combining part finds too few parts stacked below it. The child argument
// names the one that was missing.
std::string StackEmpty(const std::string& part, const std::string& child)
{
    return "Cannot built a " + part + " Music Part, there are no more Music Parts in the stack for the " + child +
           " while building the tree of Music Parts; The combination of Music Parts is wrong.";
}

} // namespace

TEST_F(MusicFileMessages, ThePartTree)
{
    // A loop before any bar has no part to repeat.
    const std::string loopFirst = "<LoopMuzPart>\n<Count>2</Count>\n<PartNode/>\n</LoopMuzPart>\n";
    const std::string selectFirst = "<SelectMuzPart>\n<PartNode/>\n</SelectMuzPart>\n";
    // Two bars joined by a sequence, both marked selected. The second carries the label b so that
    // Place can find its <Selected/>.
    const std::string selectedTwice =
        "<SingleMuzPart>\n<Bar>\n<Count>4</Count>\n<Length>4</Length>\n</Bar>\n<PartNode>\n<Selected/>\n</PartNode>\n"
        "</SingleMuzPart>\n<SingleMuzPart>\n<Bar>\n<Count>2</Count>\n<Length>4</Length>\n</Bar>\n<PartNode>\n"
        "<PartLabel>b</PartLabel>\n<Selected/>\n</PartNode>\n</SingleMuzPart>\n<ConcatMuzPart/>\n";
    const std::string twoBars = OneBar + OtherBar;
    // Part trees that cannot be built, each with its expected report. Two bars side by side
    // outside any tree are reported at <Stave>. A sequence before any bar misses its second child,
    // and a sequence over a single bar misses its first. A loop or a select placed first misses
    // its child. Two selected parts are reported at the second. Places are taken from files with
    // the default key and note parts, because the text up to <Stave> is the same.
    std::vector<MessageCase> cases = {
        {"two parts outside a tree", File(twoBars, KeyPart() + KeyPart(), NotePart() + NotePart()), OutsideTree,
         Place(File(twoBars), "<Stave>")},
        {"a sequence first", File("<ConcatMuzPart/>\n" + OneBar), StackEmpty("Concat", "second child"),
         Place(File("<ConcatMuzPart/>\n" + OneBar), "<ConcatMuzPart/>")},
        {"a sequence of one", File(OneBar + "<ConcatMuzPart/>\n"), StackEmpty("Concat", "first child"),
         Place(File(OneBar + "<ConcatMuzPart/>\n"), "<ConcatMuzPart/>")},
        {"a repeat first", File(loopFirst + OneBar), StackEmpty("Loop", "child"),
         Place(File(loopFirst + OneBar), "<LoopMuzPart>")},
        {"turns first", File(selectFirst + OneBar), StackEmpty("Select", "child"),
         Place(File(selectFirst + OneBar), "<SelectMuzPart>")},
        {"two selected parts", File(selectedTwice, KeyPart() + KeyPart(), NotePart() + NotePart()),
         "At most one Music Part can be selected.", Place(File(selectedTwice), "<Selected/>", "<PartLabel>b")},
    };
    for (const MessageCase& c : cases)
        Check(c);
}

TEST_F(MusicFileMessages, ValuesOfTheDocumentAndThePartTree)
{
    // A bar whose count and length are given as text. The tail goes inside the Bar element.
    auto bar = [](const std::string& count, const std::string& length, const std::string& tail = "") {
        return "<SingleMuzPart>\n<Bar>\n<Count>" + count + "</Count>\n<Length>" + length + "</Length>\n" + tail +
               "</Bar>\n<PartNode/>\n</SingleMuzPart>\n";
    };
    // A bar with a tempo start of 0, which is refused.
    const std::string tempoStart = "<SingleMuzPart>\n<Bar>\n<Count>4</Count>\n<Length>4</Length>\n</Bar>\n"
                                   "<TempoStart>0</TempoStart>\n<PartNode/>\n</SingleMuzPart>\n";
    const std::string loop = OneBar + "<LoopMuzPart>\n<Count>0</Count>\n<PartNode/>\n</LoopMuzPart>\n";
    // A select part with one turn of count 1 and the given pitch shift.
    auto turnWith = [](const std::string& pitch) {
        return OneBar + "<SelectMuzPart>\n<SelectMuzPartTurn>\n<Count>1</Count>\n<Pitch>" + pitch +
               "</Pitch>\n<PartNode/>\n</SelectMuzPartTurn>\n<PartNode/>\n</SelectMuzPart>\n";
    };
    const std::string turn = turnWith("high");
    std::string badLeft = File();
    // 7 is the length of "<Left>0", so the replace swaps only the value.
    badLeft.replace(badLeft.find("<Left>0"), 7, "<Left>x");
    std::string farLeft = File();
    // One past the view bound of 100000000.
    farLeft.replace(farLeft.find("<Left>0"), 7, "<Left>-100000001");
    std::string farTop = File();
    farTop.replace(farTop.find("<Top>0"), 6, "<Top>2147483647");
    auto format = [](const std::string& freq, const std::string& bytes) {
        std::string text = File();
        // 9 is the length of "</Tempo>\n", so the wave format goes right after the tempo line.
        text.insert(text.find("</Tempo>\n") + 9, "<WaveFormat>\n<Stereo/>\n<SampleFreq>" + freq +
                                                      "</SampleFreq>\n<BytesPerSample>" + bytes +
                                                      "</BytesPerSample>\n</WaveFormat>\n");
        return text;
    };
    // Bad values of the document and of the tree. Cases marked false check only the start of the
    // message. The tempo places use File(), because the text up to the tempo value is the same.
    // The loop count is looked up after <LoopMuzPart>, since the bar's <Count> comes first. 1e-400
    // underflows a double to 0.
    std::vector<MessageCase> cases = {
        {"tempo", File(OneBar, KeyPart(), NotePart(), "x"), "In Tempo: ", Place(File(), "<Tempo>"), false},
        {"no sample rate", format("0", "2"), "In SampleFreq: ", Place(format("0", "2"), "<SampleFreq>"), false},
        {"a sample rate in words", format("fast", "2"), "In SampleFreq: ", Place(format("fast", "2"), "<SampleFreq>"),
         false},
        {"three bytes a sample", format("44100", "3"), "In BytesPerSample: Only 1 or 2 bytes per sample are supported.",
         Place(format("44100", "3"), "<BytesPerSample>")},
        {"no bytes a sample", format("44100", "0"), "In BytesPerSample: ",
         Place(format("44100", "0"), "<BytesPerSample>"), false},
        {"view", badLeft, "In Left: ", Place(badLeft, "<Left>"), false},
        {"view far left", farLeft, "In Left: The view origin must lie between -100000000 and 100000000.",
         Place(farLeft, "<Left>")},
        {"view far down", farTop, "In Top: The view origin must lie between -100000000 and 100000000.",
         Place(farTop, "<Top>")},
        {"bar count text", File(bar("x", "4")), "In Bar Count: ", Place(File(bar("x", "4")), "<Count>"), false},
        {"tempo factor", File(tempoStart), "In Single MuzPart TempoStart: ", Place(File(tempoStart), "<TempoStart>"),
         false},
        {"loop count", File(loop), "In Loop MuzPart Count: ", Place(File(loop), "<Count>", "<LoopMuzPart>"), false},
        {"turn pitch", File(turn), "In Select MuzPart Pitch: ", Place(File(turn), "<Pitch>"), false},
        // No note stays one past the span from the lowest note to the highest.
        {"turn pitch too high", File(turnWith("152")),
         "In Select MuzPart Pitch: The pitch shift must lie between -151 and 151.",
         Place(File(turnWith("152")), "<Pitch>")},
        {"turn pitch far too low", File(turnWith("-2147483648")),
         "In Select MuzPart Pitch: The pitch shift must lie between -151 and 151.",
         Place(File(turnWith("-2147483648")), "<Pitch>")},
        // A tempo written as a positive number too small for any.
        {"tempo too close to 0", File(OneBar, KeyPart(), NotePart(), "1e-400 s"),
         "In Tempo: Value is too close to 0: it counts as 0, and must be more than 0.", Place(File(), "<Tempo>")},
        {"no beats", File(bar("0", "4")), "In Bar Count: A bar has 1 to 99 beats.", Place(File(bar("0", "4")), "<Count>")},
        {"100 beats", File(bar("100", "4")), "In Bar Count: A bar has 1 to 99 beats.",
         Place(File(bar("100", "4")), "<Count>")},
        {"a beat of a third", File(bar("3", "3")), "In Bar Length: The beat must be 1, 2, 4, 8, 16, 32 or 64.",
         Place(File(bar("3", "3")), "<Length>")},
        {"a beat of 1/128", File(bar("3", "128")), "In Bar Length: The beat must be 1, 2, 4, 8, 16, 32 or 64.",
         Place(File(bar("3", "128")), "<Length>")},
        {"a whole bar of upbeat", File(bar("4", "4", "<CountFirstBar>4</CountFirstBar>\n")),
         "In Bar CountFirstBar: The first bar has 0 to Count - 1 beats.",
         Place(File(bar("4", "4", "<CountFirstBar>4</CountFirstBar>\n")), "<CountFirstBar>")},
        {"a negative upbeat", File(bar("4", "4", "<CountFirstBar>-1</CountFirstBar>\n")),
         "In Bar CountFirstBar: The first bar has 0 to Count - 1 beats.",
         Place(File(bar("4", "4", "<CountFirstBar>-1</CountFirstBar>\n")), "<CountFirstBar>")},
    };
    for (const MessageCase& c : cases)
        Check(c);
    // The bounds 151 and -151 themselves must load.
    for (const char* pitch : {"151", "-151"}) {
        std::string message;
        EXPECT_NE(Load(File(turnWith(pitch)), message), nullptr) << pitch << ": " << message;
    }
}

TEST_F(MusicFileMessages, Staves)
{
    const std::string colours = "<ForegroundColor>red</ForegroundColor>\n<BackgroundColor>FFFFFF</BackgroundColor>\n";
    const std::string background = "<ForegroundColor>0</ForegroundColor>\n<BackgroundColor>-1</BackgroundColor>\n";
    const std::string noteColor = "<NoteColor>123456789</NoteColor>\n<NoteShapeNormal/>\n<FreqFactor>1</FreqFactor>\n"
                                  "<VolumeFactor>1</VolumeFactor>\n";
    const std::string freq = "<NoteColor>0</NoteColor>\n<NoteShapeNormal/>\n<FreqFactor>fast</FreqFactor>\n"
                             "<VolumeFactor>1</VolumeFactor>\n";
    const std::string defaults = "<ForegroundColor>000000</ForegroundColor>\n<BackgroundColor>FFFFFF</BackgroundColor>\n";
    const std::string twoBars = OneBar + OtherBar + "<ConcatMuzPart/>\n";
    // Builds a file with only the parts, key parts and note parts set.
    auto file = [&](const std::string& parts, const std::string& keyParts, const std::string& noteParts) {
        return File(parts, keyParts, noteParts);
    };
    // A RoomUp of 29 is refused.
    const std::string lowRoom = File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>29</RoomUp>\n<RoomDown>80</RoomDown>\n");
    // A RoomUp of 30 passes, since the message points at RoomDown.
    const std::string badRoom = File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>30</RoomUp>\n<RoomDown>x</RoomDown>\n");
    // A RoomUp of 10000 passes, and a RoomDown above the 10000 bound is refused.
    const std::string hugeRoom = File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>10000</RoomUp>\n<RoomDown>2147483647</RoomDown>\n");
    // Stave values, then the counts of key and note parts against the bars: each bar needs one key
    // part and one note part. An extra key or note part is reported at the second part's begin
    // tag, found after the first part's end. A missing key part is reported at the first key's
    // <Position>. A missing note part is reported at the <Height> of the only note.
    std::vector<MessageCase> cases = {
        {"room 29", lowRoom, "In Room Up: ", Place(lowRoom, "<RoomUp>"), false},
        {"room text", badRoom, "In Room Down: ", Place(badRoom, "<RoomDown>"), false},
        {"room beyond what a stave shows", hugeRoom, "In Room Down: Value must be less or equal of 10000.",
         Place(hugeRoom, "<RoomDown>")},
        {"foreground", File(OneBar, KeyPart(), NotePart(), "1 s", colours),
         "In ForegroundColor: Invalid Hexdecimal value: \"red\".",
         Place(File(OneBar, KeyPart(), NotePart(), "1 s", colours), "<ForegroundColor>")},
        {"background", File(OneBar, KeyPart(), NotePart(), "1 s", background),
         "In BackgroundColor: Invalid Hexdecimal value: \"-1\".",
         Place(File(OneBar, KeyPart(), NotePart(), "1 s", background), "<BackgroundColor>")},
        {"note colour of nine digits", File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>80</RoomUp>\n<RoomDown>80</RoomDown>\n", noteColor),
         "In NoteColor: Invalid Hexdecimal value: \"123456789\".",
         Place(File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>80</RoomUp>\n<RoomDown>80</RoomDown>\n", noteColor), "<NoteColor>")},
        {"frequency factor", File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>80</RoomUp>\n<RoomDown>80</RoomDown>\n", freq),
         "In FreqFactor: ", Place(File(OneBar, KeyPart(), NotePart(), "1 s", defaults, "<RoomUp>80</RoomUp>\n<RoomDown>80</RoomDown>\n", freq), "<FreqFactor>"), false},
        {"key part without a bar", file(OneBar, KeyPart() + "<KeyPart>\n" + StartKey + "<Silence>\n<Position>0</Position>\n<Length>1</Length>\n</Silence>\n</KeyPart>\n", NotePart()),
         "There are more Key Parts than Music Parts", Place(file(OneBar, KeyPart() + "<KeyPart>\n" + StartKey + "<Silence>\n<Position>0</Position>\n<Length>1</Length>\n</Silence>\n</KeyPart>\n", NotePart()), "<KeyPart>", "</KeyPart>")},
        {"a bar without key part", file(twoBars, KeyPart(), NotePart() + NotePart()),
         "There are more Music Parts than Key Parts", Place(file(twoBars, KeyPart(), NotePart()), "<Position>", "<KeyPart>")},
        {"note part without a bar", file(OneBar, KeyPart(), NotePart() + NotePart()),
         "There are more Note Parts than Music Parts", Place(file(OneBar, KeyPart(), NotePart() + NotePart()), "<NotePart>", "</NotePart>")},
        {"a bar without note part", file(twoBars, KeyPart() + KeyPart(), NotePart(Note("<Height>0</Height>\n"))),
         "There are more Music Parts than Note Parts",
         Place(file(twoBars, KeyPart() + KeyPart(), NotePart(Note("<Height>0</Height>\n"))), "<Height>")},
    };
    for (const MessageCase& c : cases)
        Check(c);
}

TEST_F(MusicFileMessages, ContentsOfBars)
{
    // A file whose key part holds more after its first key, and whose first key can be replaced.
    auto keys = [](const std::string& more, const std::string& first = StartKey) {
        return File(OneBar, KeyPart(more, first));
    };
    // A file whose note part holds one quarter at 0 with inner.
    auto notes = [](const std::string& inner) { return File(OneBar, KeyPart(), NotePart(Note(inner))); };
    const std::string lowerG = "<Key>\n<Position>0</Position>\n<KeyKind>g</KeyKind>\n</Key>\n";
    // An octave shift of 3, one past the bound of 2.
    const std::string octaves = "<Key>\n<Position>0</Position>\n<KeyKind>G</KeyKind>\n<OctavesUp>3</OctavesUp>\n</Key>\n";
    const std::string octavesText = "<Key>\n<Position>0</Position>\n<KeyKind>G</KeyKind>\n<OctavesUp>x</OctavesUp>\n</Key>\n";
    const std::string keyShift = "<Key>\n<Position>0</Position>\n<KeyKind>G</KeyKind>\n<KeyNoteShift>\n<ShiftMol/>\n"
                                 "<Height>1.5</Height>\n</KeyNoteShift>\n</Key>\n";
    // A start key at 0.5, though the first key of a stave in a bar must stand at 0.
    const std::string lateKey = "<Key>\n<Position>0.5</Position>\n<KeyKind>G</KeyKind>\n</Key>\n";
    const std::string negativeKey = "<Key>\n<Position>-0.5</Position>\n<KeyKind>G</KeyKind>\n</Key>\n";
    // Each row has a marker, the begin tag its place is found at. In a triplet a place runs from 0
    // to 2, so 3 is too high and -1 too low. A quadruplet or a duplet needs at least one dot. A
    // length of 260 is over a byte and still gets the length message.
    struct Row {
        const char* what;
        std::string file;
        std::string message;
        const char* marker;
        bool whole = true;
    } rows[] = {
        {"clef kinds are case-sensitive", keys("", lowerG), "Key Kind \"g\" is not a valid Clef Kind.", "<KeyKind>"},
        {"octaves", keys("", octaves), "In Key OctavesUp: The octave shift must lie between -2 and 2.", "<OctavesUp>"},
        {"octaves text", keys("", octavesText), "In Key OctavesUp: ", "<OctavesUp>", false},
        {"key height", keys("", keyShift), "In Key NoteShift Height: ", "<Height>", false},
        {"a bar without its start clef", keys("", lateKey),
         "In Key Position: The first Key of a Stave in a bar must stand at position 0.", "<Position>"},
        {"a negative position", keys("", negativeKey), "In Key Position: ", "<Position>", false},
        {"rest place without tuplet", keys(Silence("<Length>4</Length>\n<PosInOol>1</PosInOol>\n")),
         "In PosInSil: Value to High for Normal Silence.", "<PosInOol>"},
        {"rest place past its triplet", keys(Silence("<Length>4</Length>\n<Triool/>\n<PosInOol>3</PosInOol>\n")),
         "In PosInSil: Value to High for Triool.", "<PosInOol>"},
        {"rest place below 0", keys(Silence("<Length>4</Length>\n<Triool/>\n<PosInOol>-1</PosInOol>\n")),
         "In PosInSil: Value too Low for Triool.", "<PosInOol>"},
        {"rest length text", keys(Silence("<Length>x</Length>\n")), "In Silence Length: ", "<Length>", false},
        {"rest of 1/128", keys(Silence("<Length>128</Length>\n")),
         "In Silence Length: The length must be 1, 2, 4, 8, 16, 32 or 64.", "<Length>"},
        {"rest points", keys(Silence("<Length>4</Length>\n<Points>-1</Points>\n")), "In Silence Points: ", "<Points>",
         false},
        {"rest of four dots", keys(Silence("<Length>4</Length>\n<Points>4</Points>\n")),
         "In Silence Points: There can be at most 3 points.", "<Points>"},
        {"quadruplet rest without dot", keys(Silence("<Length>4</Length>\n<Kwartool/>\n")),
         "In Kwartool: A Kwartool needs at least one point.", "<Kwartool/>"},
        {"note place past its quadruplet", notes("<Points>1</Points>\n<Height>0</Height>\n<Kwartool/>\n<PosInOol>4</PosInOol>\n"),
         "In PosInNote: Value to High for Kwartool.", "<PosInOol>"},
        {"note place without tuplet", notes("<Height>0</Height>\n<PosInOol>1</PosInOol>\n"),
         "In PosInNote: Value to High for Normal Note.", "<PosInOol>"},
        {"note place text", notes("<Height>0</Height>\n<PosInOol>x</PosInOol>\n"), "In Position in MultiOol: ",
         "<PosInOol>", false},
        {"note height text", notes("<Height>1.5</Height>\n"), "In Note Height: ", "<Height>", false},
        {"pitch 44", notes("<Height>44</Height>\n"), "In Note Height: The pitch must lie between -43 and 43.",
         "<Height>"},
        {"pitch -44", notes("<Height>-44</Height>\n"), "In Note Height: The pitch must lie between -43 and 43.",
         "<Height>"},
        {"four dots", notes("<Points>4</Points>\n<Height>0</Height>\n"),
         "In Note Points: There can be at most 3 points.", "<Points>"},
        {"duplet without dot", notes("<Height>0</Height>\n<Duool/>\n"), "In Duool: A Duool needs at least one point.",
         "<Duool/>"},
        {"quintuplet of 1/128", File(OneBar, KeyPart(), NotePart("<Note>\n<Position>0</Position>\n<Length>32</Length>\n<Height>0</Height>\n<Kwintool/>\n</Note>\n")),
         "In Kwintool: A Kwintool of this length would be drawn shorter than 1/64.", "<Kwintool/>"},
        {"triplet of 1/128", File(OneBar, KeyPart(), NotePart("<Note>\n<Position>0</Position>\n<Length>64</Length>\n<Height>0</Height>\n<Triool/>\n</Note>\n")),
         "In Triool: A Triool of this length would be drawn shorter than 1/64.", "<Triool/>"},
        {"note of 1/128", File(OneBar, KeyPart(), NotePart("<Note>\n<Position>0</Position>\n<Length>128</Length>\n<Height>0</Height>\n</Note>\n")),
         "In Note Length: The length must be 1, 2, 4, 8, 16, 32 or 64.", "<Length>"},
        {"note length over a byte", File(OneBar, KeyPart(), NotePart("<Note>\n<Position>0</Position>\n<Length>260</Length>\n<Height>0</Height>\n</Note>\n")),
         "In Note Length: The length must be 1, 2, 4, 8, 16, 32 or 64.", "<Length>"},
    };
    // The bar also holds a <Length>, so <Length> and <Position> markers are looked up from the
    // first <KeyPart>. There they land on the first such tag of a key, rest or note.
    for (const Row& row : rows)
        Check({row.what, row.file, row.message, Place(row.file, row.marker, row.marker == std::string("<Length>") ||
                                                                                 row.marker == std::string("<Position>")
                                                                             ? "<KeyPart>"
                                                                             : ""),
               row.whole});
}

// A position is refused where, in measures of a 64th, no paint could place
// its symbol; the farthest one read is drawn in its place.
TEST_F(MusicFileMessages, PositionsStopWhereAPaintStillPlacesTheirSymbols)
{
    const std::string farNote =
        "<Note>\n<Position>99999999</Position>\n<Length>4</Length>\n<Height>0</Height>\n</Note>\n";
    const std::string farRest = "<Silence>\n<Position>99999999</Position>\n<Length>4</Length>\n</Silence>\n";
    // 100000.015625 is 100000 + 1/64, one 64th past the bound.
    const std::string farKey = "<Key>\n<Position>100000.015625</Position>\n<KeyKind>F</KeyKind>\n</Key>\n";
    const std::string notes = File(OneBar, KeyPart(), NotePart(farNote));
    const std::string rests = File(OneBar, KeyPart(farRest));
    const std::string keys = File(OneBar, KeyPart(farKey));
    // Each place is the offending <Position>. For the note it is found after <NotePart>, for the
    // rest after <Silence>, and for the far key after the start key's </Key>.
    Check({"a note", notes, "In Note Position: The position must lie between 0 and 100000.",
           Place(notes, "<Position>", "<NotePart>")});
    Check({"a rest", rests, "In Silence Position: The position must lie between 0 and 100000.",
           Place(rests, "<Position>", "<Silence>")});
    Check({"a key", keys, "In Key Position: The position must lie between 0 and 100000.",
           Place(keys, "<Position>", "</Key>")});

    // Symbols right at the bound: a whole rest from 99999 to 100000, then a key and a note at
    // 100000.
    const std::string farthest = File(
        OneBar,
        KeyPart("<Silence>\n<Position>99999</Position>\n<Length>1</Length>\n</Silence>\n"
                "<Key>\n<Position>100000</Position>\n<KeyKind>F</KeyKind>\n</Key>\n"),
        NotePart("<Note>\n<Position>100000</Position>\n<Length>4</Length>\n<Height>0</Height>\n</Note>\n"));
    auto unit = MustLoad(farthest);
    ASSERT_TRUE(unit);
    NullCanvas canvas;
    // Paints the whole unit onto a NullCanvas over an 800 by 600 area, so the layout places its
    // symbols.
    TMusicPaintPass(unit->MuzData, 0, 0).Paint(canvas, {0, 0, 800, 600}, nullptr);
    // Walks the first single part's symbols to the last one, which must be the note at 100000.
    TStaveSymbol* note = unit->MuzData.GetFirstSinglePart()->GetSymbols();
    while (note->GetNext())
        note = note->GetNext();
    ASSERT_TRUE(note->IsNote());
    // The paint placed that note, with its left touch edge beyond 8 * 100000.
    EXPECT_GT(note->GetTouchLeft(), 8 * 100000);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(MusicFileMessages, VersionsAndGrammar)
{
    std::string message;
    std::string other = File();
    // The first "9.1" in the text becomes "8.0", a version that cannot be read.
    other.replace(other.find("9.1"), 3, "8.0");
    EXPECT_EQ(Load(other, message), nullptr);
    EXPECT_EQ(message, "Unknown version \"8.0\" of the Music File; only the versions \"7.0\", \"7.1\" and \"9.1\" can "
                       "be read.");
    std::string noView = File();
    // Removes the View element, up to the tempo.
    noView.erase(noView.find("<View>"), noView.find("<Tempo>") - noView.find("<View>"));
    EXPECT_EQ(Load(noView, message), nullptr);
    EXPECT_NE(message.find("View"), std::string::npos) << message;
    // Text cut off inside the version's end tag cannot be parsed, and the load must still give a
    // message.
    EXPECT_EQ(Load(MusicHeader + "<UnitMuz><Version>9.1</Version", message), nullptr);
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(players.access.HeldPlayerSets().empty());
    EXPECT_EQ(messages.Count(), 0u);
}

// The triplet Ctrl+3 makes of an eighth, saved, whose first note has lost its
// "Triool" line: a plain note and a triplet at one place, which the layout
// cannot draw. Refused at the triplet of the note after it.
TEST_F(MusicFileMessages, ATripletWhoseFirstNoteLostItsTriool)
{
    // A saved file from the fuzzing corpus in the source tree.
    const std::string file = ReadWholeFile(std::string(QB_SOURCE_DIR) +
                                           "/fuzz/corpus/fuzz_music_file/triplet-whose-first-note-lost-its-triool.qbm");
    // The first <Triool /> in the file belongs to the note after the first, where the load is
    // refused.
    Check({"the triplet", file, "In Note: A Triool cannot share its Position with a Normal Note of its Stave.",
           Place(file, "<Triool />")});
    std::string whole = file;
    // Putting a <Triool /> line back before the first selected line gives the first note its
    // Triool again, and the file loads.
    whole.insert(whole.find("          <Selected />"), "          <Triool />\n");
    EXPECT_TRUE(MustLoad(whole));
}

// What stands at one position of a stave is one chord or one tuplet, and the
// notes and rests of a stave follow each other, as the editing commands keep
// them and the layout draws them; the stems do not count. A file that breaks
// it is refused at the symbol that does.
TEST_F(MusicFileMessages, NotesAndRestsOfOneStave)
{
    // A note or rest at the given position. The text in inner holds everything else.
    auto note = [](const std::string& position, const std::string& inner) {
        return "<Note>\n<Position>" + position + "</Position>\n" + inner + "</Note>\n";
    };
    auto silence = [](const std::string& position, const std::string& inner) {
        return "<Silence>\n<Position>" + position + "</Position>\n" + inner + "</Silence>\n";
    };
    const std::string low = note("0", "<Length>4</Length>\n<Height>0</Height>\n");
    // An eighth at 0.125, which starts before the quarter at 0 ends at 0.25.
    const std::string eighthAfter = note("0.125", "<Length>8</Length>\n<Height>2</Height>\n");
    const std::string lowEighth = note("0", "<Length>8</Length>\n<Height>0</Height>\n");
    const std::string high = note("0", "<Length>4</Length>\n<Height>5</Height>\n");
    // A dotted quarter: a dot alone makes a different length at the same position.
    const std::string highDotted = note("0", "<Length>4</Length>\n<Points>1</Points>\n<Height>5</Height>\n");
    const std::string highStaccato = note("0", "<Length>4</Length>\n<Height>5</Height>\n<ArtStaccato/>\n");
    // Staccato with the stem down, to show that stems are not compared.
    const std::string highStaccatoDown =
        note("0", "<Length>4</Length>\n<Height>5</Height>\n<ArtStaccato/>\n<NoteStickDown/>\n");
    const std::string tripletSecond =
        note("0", "<Length>4</Length>\n<Height>0</Height>\n<Triool/>\n<PosInOol>1</PosInOol>\n");
    // A triplet rest at 0 in the given place. Place 0 writes no PosInOol element.
    auto tripletRest = [&](int place) {
        return silence("0", "<Length>4</Length>\n<Triool/>\n" +
                                (place ? "<PosInOol>" + std::to_string(place) + "</PosInOol>\n" : std::string()));
    };
    // An eighth rest at 0.125, inside the quarter note at 0.
    const std::string restInside = silence("0.125", "<Length>8</Length>\n");
    const std::string rest = silence("0", "<Length>4</Length>\n");
    // A second rest at position 0 and place 0. It is marked selected so that its text differs from
    // the first rest and Place can find it.
    const std::string selectedRest = silence("0", "<Length>4</Length>\n<Selected/>\n");
    // Each row puts keys into the key part, where rests go, and notes into the note part. The
    // after field is the offending symbol, so the marker is found inside it. In the rest row,
    // three triplet rests fill places 0 to 2, and the note at place 1 meets the second rest.
    struct Row {
        const char* what;
        std::string keys;
        std::string notes;
        std::string message;
        const char* marker;
        std::string after;
    } rows[] = {
        {"a note inside the one before", "", low + eighthAfter,
         "In Note Position: The Note starts before the Note before it on its Stave has ended.", "<Position>",
         eighthAfter},
        {"a rest inside a note", restInside, low,
         "In Silence Position: The Silence starts before the Note before it on its Stave has ended.", "<Position>",
         restInside},
        {"a chord of two values", "", high + lowEighth,
         "In Note Length: The Note cannot share its Position with a Note of another length of its Stave.",
         "<Length>", lowEighth},
        {"a chord with dots on one note", "", highDotted + low,
         "In Note Length: The Note cannot share its Position with a Note of another length of its Stave.",
         "<Length>", low},
        {"a plain note at a triplet's place", tripletRest(0), low,
         "In Note: A Normal Note cannot share its Position with a Triool of its Stave.", "<Note>", low},
        {"a note at a rest's place", tripletRest(0) + tripletRest(1) + tripletRest(2), tripletSecond,
         "In Note: A Note cannot share its Position and PosInOol with a Silence of its Stave.", "<Note>",
         tripletSecond},
        {"two rests at one place", rest + selectedRest, "",
         "In Silence: A Silence cannot share its Position and PosInOol with another Silence of its Stave.",
         "<Silence>", selectedRest},
        {"a chord of two articulations", "", highStaccato + low,
         "In Note: The Note's articulation differs from that of the other Notes of its chord.", "<Note>", low},
        {"the same with the stems apart", "", highStaccatoDown + low,
         "In Note: The Note's articulation differs from that of the other Notes of its chord.", "<Note>", low},
    };
    for (const Row& row : rows) {
        // Rests of the key part and notes of the note part are checked against each other, because
        // they belong to one stave.
        const std::string file = File(OneBar, KeyPart(row.keys), NotePart(row.notes));
        Check({row.what, file, row.message, Place(file, row.marker, row.after)});
    }
}
