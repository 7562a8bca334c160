/*
 * Checks that factories survive the trip through the factory file format, and that malformed files
 * are refused with a message naming the place. A test either fills a factory in code and saves it,
 * or builds file text from Head, Minimal and Frame91 and loads it through Load. It then compares
 * what was read and, through Bytes, what would be written. The fixture builds the file grammars in
 * its constructor, before any test body runs. Load clears the shared error string before each
 * read. messages records what saving reports to the user, and folder supplies files on disk.
 */
#include "factory/document/FactoryFile.h"
#include "factory/nodes/SountoryNodeFormulaWave.h"
#include "factory/nodes/SountoryNodeMixLoop.h"
#include "factory/nodes/SountoryNodeSimpleLoop.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "foundation/xml/XMLDocumentWriter.h"
#include "support/TempFolder.h"
#include "tests/factory/FactoryTestSupport.h"
#include "platform/RecordingMessageService.h"
#include "shell/FileGrammars.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using K = ValueDomType;
using D = ValueDomain;

const std::string Head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE UnitFact_v9_1>\n\n";

// Serializes the factory in memory with the factory file suffix and writes nothing to disk. The
// tests expect these bytes to match what Save puts in the file, so a loaded factory can be
// compared with the file it came from.
std::string Bytes(const TUnitSountory& factory)
{
    return DocumentBytes(*CreateXmlTree(factory), FactoryFileSuffix);
}

// A factory that uses every element of the format.
void FillEveryField(TUnitSountory& factory)
{
    // Left, top, right and bottom, giving a frame of 500 by 400; the loaded factory must give back
    // exactly this rectangle.
    factory.SetFrameRect(30, 40, 530, 440);
    factory.FactoryKind = FactoryNotePlayer;
    factory.SetNodesCombination(NodesFixed);
    factory.ShowNameIO = 0;
    factory.ShowTypeIO = 1;
    factory.ShowNameNIO = 1;
    factory.ShowTypeNIO = 1;
    // A carriage return, a line feed, angle brackets, an ampersand and double quotes must all be
    // escaped on writing and restored on reading for the description to come back unchanged.
    factory.Description = "Two lines\r\nwith <markup> & \"quotes\"";
    factory.View.Mode = ModeConnect;
    factory.View.ShowHints = 0;
    TSountoryInput& wave = factory.CreateInput("Wave", 0.25, 1, K::Wave, D::Mono, "The wave");
    wave.CanChangeWaveSubtype = 1;
    // A third has no short decimal form. Written with 15 significant digits as 0.333333333333333,
    // it reads back about 3.3e-16 off, inside the 1e-14 the test allows.
    TSountoryInput& tempo = factory.CreateInput("Tempo", 1.0 / 3, 0, K::Time, D::PositiveNotZero);
    // Nodes of five kinds are inserted here. The test expects the loaded factory's first node to
    // be Formula, the last one inserted, so the order of Nodes() must survive the trip.
    auto& builtin = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Volume 1", 0, factory, TCanvasRect{15, 5, 50, 28}, false));
    // Connects the node input to the factory input Wave. After loading, the source must be the
    // loaded factory's own Wave input, found again by name.
    TSountoryNodeInput& in = builtin.AddInput("Wave", 0, 1, K::Wave, D::AllValues);
    in.SetSource(&wave);
    // A value this small checks that the number text keeps all its digits; the unit kind EHPerc is
    // stored beside the value and must come back too.
    builtin.AddInput("Factor", 0.25, 1, K::Factor, D::AllValues).SetOwnValue({0.000012345, ValueType::Factor}, EHPerc);
    // A Wave pin holds a sound name rather than a Double; a file that gives a Wave pin a Double is
    // refused on loading.
    builtin.AddInput("Envelope", 0.5, 1, K::Wave, D::AllValues).SetNameSound("Wave 3");
    // A Boolean pin: the writer puts no ValueDomain after its ValueDomType, which the test checks
    // in the written text.
    builtin.AddInput("Flag", 0.6, 0, K::Boolean, D::AllValues);
    TSountoryNodeOutput& result = builtin.AddOutput("Result", 0.5, 1, K::Wave, D::AllValues);
    // Left -20 checks that a negative coordinate is written and read back. DefaultName is set to 0
    // here, while the builtin node's must read back as true.
    auto& user = factory.InsertNode(
        std::make_unique<TSountoryNodeUser>("User", "Other Factory", factory, TCanvasRect{-20, 300, 100, 395}));
    user.DefaultName = 0;
    user.AddInput("Time", 0.9, 0, K::Time, D::AllValues).SetSource(&tempo);
    // This output feeds the factory output Horizontal Shift, so a source on a user node is covered
    // as well as one on a builtin node.
    TSountoryNodeOutput& userOut = user.AddOutput("Shift", 0.1, 0, K::AllValue, D::NegOneInclPosOneIncl);
    // The mix loop's Gain takes the builtin's Result, a connection from one node's output to
    // another node's input that is checked after loading.
    auto& mix = factory.InsertNode(
        std::make_unique<TSountoryNodeMixLoop>("Mix", "Loop", factory, TCanvasRect{200, 5, 260, 60}, false));
    mix.AddInput("Gain", 0.5, 0, K::Factor, D::AllValues).SetSource(&result);
    factory.InsertNode(
        std::make_unique<TSountoryNodeSimpleLoop>("Simple", "L2", factory, TCanvasRect{200, 100, 260, 160}, false));
    factory.InsertNode(
        std::make_unique<TSountoryNodeFormulaWave>("Formula", "W", factory, TCanvasRect{200, 200, 260, 260}, false));
    // The factory outputs cover each way a pin gets its value: a node output, another node's
    // output, an own value in kilohertz, a sound name, and nothing at all, which must load as
    // having no value.
    factory.CreateOutput("Wave", 0.2, 1, K::Wave, D::AllValues, "Generated").SetSource(&result);
    factory.CreateOutput("Horizontal Shift", 0.8, 0, K::Time, D::AllValues).SetSource(&userOut);
    factory.CreateOutput("Fixed value", 0.95, 0, K::Frequency, D::Positive).SetOwnValue({440, ValueType::Frequency},
                                                                                         EHKHZ);
    factory.CreateOutput("Named", 1, 0, K::Wave, D::Stereo).SetNameSound("Wave 2");
    factory.CreateOutput("Open", 0, 0, K::Integer, D::AllValues);
}

// Each test gets a fresh fixture, so the error string, the recorded messages and the temporary
// folder start empty.
struct FactoryFileTest : ::testing::Test {
    // Building the grammars in the constructor puts them in place before any test body loads or
    // saves.
    FactoryFileTest() { BuildFileGrammars(); }

    // Loads bytes into a new factory; false with the message.
    bool Load(const std::string& bytes, TUnitSountory& into)
    {
        // Cleared here so that, after a Load, error never holds a message left from an earlier
        // load in the same test.
        error.clear();
        return into.LoadFromBytes(bytes, error);
    }

    // Wraps a factory body in the root, version and view elements. The default version 9.1 and
    // view give a current file; old-file tests pass 9.0 and the older view elements instead.
    std::string Minimal(const std::string& factoryBody, const std::string& version = "9.1",
                        const std::string& view = "<View><ModeDrag/><ShowHints/></View>")
    {
        return Head + "<UnitFact>\n<Version>" + version + "</Version>\n" + view + "\n<Factory>\n" + factoryBody
             + "</Factory>\n</UnitFact>\n";
    }

    // The 9.1 frame is left 25, top 15, 300 wide and 200 high, so the frame rectangle is {25, 15,
    // 325, 215}. Tests that grow or refuse a frame edit the 300 or the 200 in this text.
    static std::string Frame91()
    {
        return "<Rectangle><Left>25</Left><Top>15</Top><Width>300</Width><Height>200</Height></Rectangle>";
    }

    // Records what the factory reports to the user. The failed-save test reads its last message
    // and caption, and the hand-written test expects it to stay empty.
    RecordingMessageService messages;
    TempFolder folder;
    // Filled by loads with the refusal message, which ends with the place as line and column.
    std::string error;
};

} // namespace

TEST_F(FactoryFileTest, EveryFieldRoundTripsWithTheSameBytes)
{
    // The factory is saved to a file in the temporary folder and read back by a second factory
    // from the same path.
    TUnitSountory factory("F", folder.File("every.qbf"));
    FillEveryField(factory);
    ASSERT_TRUE(factory.Save());
    const std::string written = ReadWholeFile(folder.File("every.qbf"));

    TUnitSountory loaded("G", folder.File("every.qbf"));
    ASSERT_TRUE(loaded.LoadFromFile(error)) << error;
    // The reader keeps the node order: load and save give the same bytes.
    EXPECT_EQ(Bytes(loaded), written);
    // Formula was inserted last; finding it first after the load shows that the node order written
    // by Save is the order read back.
    EXPECT_EQ(loaded.Nodes().front()->Name, "Formula");
    EXPECT_EQ(loaded.GetFrameRect(), (TCanvasRect{30, 40, 530, 440}));
    EXPECT_EQ(loaded.FactoryKind, FactoryNotePlayer);
    EXPECT_EQ(loaded.NodesCombination, NodesFixed);
    EXPECT_FALSE(loaded.GetRectanglePool().ShiftRightFree);
    EXPECT_EQ(loaded.Description, factory.Description);
    EXPECT_EQ(loaded.View.Mode, ModeConnect);
    EXPECT_EQ(loaded.View.ShowHints, 0);
    EXPECT_EQ(loaded.View.FrameJustRead, 1);
    const TSountoryNode* volume = loaded.FindNode("Volume 1", nullptr);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetSntNodeKind(), sntNodeBuiltin);
    // The builtin node kept its default name, while the user node's DefaultName of 0 must not
    // spill onto it.
    EXPECT_TRUE(volume->DefaultName);
    EXPECT_EQ(volume->GetRectangle().Get(), (TCanvasRect{15, 5, 50, 28}));
    const TSountoryNodeInput* factor = volume->FindNodeInput("Factor", nullptr);
    EXPECT_EQ(factor->GetOwnValue().Type, ValueType::Factor);
    EXPECT_DOUBLE_EQ(factor->GetOwnValue().Value, 0.000012345);
    EXPECT_EQ(factor->GetUnitKind(), EHPerc);
    // Compared by pointer: the loaded node input must point at the loaded factory's own Wave
    // input, not at an input of the original.
    EXPECT_EQ(volume->FindNodeInput("Wave", nullptr)->GetSountoryInputSource(), loaded.FindInput("Wave", nullptr));
    EXPECT_EQ(loaded.FindNode("Mix", nullptr)->Inputs().front()->GetSountoryInputSource(),
              volume->FindNodeOutput("Result", nullptr));
    // Checks the third from FillEveryField against its 15-digit text, within 1e-14 rather than
    // exactly.
    EXPECT_NEAR(loaded.FindInput("Tempo", nullptr)->GetHeight(), 1.0 / 3, 1e-14);
    EXPECT_EQ(loaded.FindInput("Wave", nullptr)->Description, "The wave");
    EXPECT_TRUE(loaded.FindInput("Wave", nullptr)->CanChangeWaveSubtype);
    EXPECT_EQ(loaded.FindOutput("Named", nullptr)->GetNameSound(), "Wave 2");
    EXPECT_EQ(loaded.FindOutput("Fixed value", nullptr)->GetUnitKind(), EHKHZ);
    // The output Open had nothing set, and an output with no source, value or sound must load with
    // no value.
    EXPECT_FALSE(loaded.FindOutput("Open", nullptr)->HasValue());
    EXPECT_EQ(loaded.FindNode("User", nullptr)->GetRectangle().Left, -20);

    // A Boolean pin writes no domain; a Factor pin writes AllValues.
    EXPECT_NE(written.find("<ValueDomType>Boolean</ValueDomType>\r\n"), std::string::npos);
    // A pin inside a node sits four elements deep (UnitFact, Factory, Node, pin), so its children
    // are indented by 8 spaces at two per level, as in the hand-written file below.
    EXPECT_NE(written.find("<ValueDomType>Factor</ValueDomType>\r\n        <ValueDomain>AllValues</ValueDomain>"),
              std::string::npos);

    // Given an empty path, DuplicateByXml copies through the XML tree without a file, and the copy
    // must serialize to the same bytes as the saved original.
    TUnitSountory copy("Copy", "");
    ASSERT_TRUE(copy.DuplicateByXml(factory, error)) << error;
    EXPECT_EQ(Bytes(copy), written);
}

TEST_F(FactoryFileTest, NumbersAreWrittenWithAPointAndReadWithEither)
{
    // Written numbers use a point, carry no trailing zeros and hold at most 15 significant digits;
    // 1e-7 comes out in exponent form with two exponent digits.
    EXPECT_EQ(FactoryNumberText(0.5), "0.5");
    EXPECT_EQ(FactoryNumberText(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(FactoryNumberText(0), "0");
    EXPECT_EQ(FactoryNumberText(1e-7), "1e-07");
    // The file uses decimal commas, 0,25 and 1,5; the reader accepts them, and the writer turns
    // them back into points.
    const std::string body = Frame91() + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/>"
                             "</NodesCombination><Output><Name>A</Name><Height>0,25</Height><ValueDomType>Factor"
                             "</ValueDomType><Value><Double>1,5</Double><ValueType>Factor</ValueType><UnitKind>EHNone"
                             "</UnitKind></Value><Sequence>0</Sequence></Output>";
    TUnitSountory factory("F", "");
    ASSERT_TRUE(Load(Minimal(body), factory)) << error;
    // Compared exactly: 0,25 and 1,5 must read as exactly 0.25 and 1.5.
    EXPECT_EQ(factory.Outputs()[0]->GetHeight(), 0.25);
    EXPECT_EQ(factory.Outputs()[0]->GetOwnValue().Value, 1.5);
    EXPECT_NE(Bytes(factory).find("<Double>1.5</Double>"), std::string::npos);
}

TEST_F(FactoryFileTest, OldFilesReadWithTheirRenames)
{
    // A 9.0 file. RectangleSize gives only a width and a height. RepeatNode, FactoryChangeWW,
    // PlaceInWindow, ZeroInclOneExcl, Angle, FactorOrInteger and PlaceWave are old names that such
    // a file may still use.
    const std::string body =
        "<RectangleSize><Width>300</Width><Height>200</Height></RectangleSize><FactoryKind><FactoryChangeWW/>"
        "</FactoryKind><NodesCombination><NodesOverlap/></NodesCombination>"
        "<Node><Name>R</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>30</Height></Rectangle>"
        "<RepeatNode><NameFactory>G</NameFactory></RepeatNode>"
        "<NodeInput><Name>P</Name><Height>0.5</Height><ValueDomType>PlaceInWindow</ValueDomType><ValueDomain>"
        "ZeroInclOneExcl</ValueDomain><Value><Double>0.5</Double><ValueType>Angle</ValueType><UnitKind>EHNone"
        "</UnitKind></Value></NodeInput></Node>"
        "<Input><Name>A</Name><Height>0</Height><ValueDomType>FactorOrInteger</ValueDomType><ValueDomain>Positive"
        "</ValueDomain></Input><Input><Name>B</Name><Height>1</Height><ValueDomType>PlaceWave</ValueDomType></Input>";
    TUnitSountory factory("F", "");
    // The 9.0 view gives scroll positions, whose text is not checked (any text passes). It has no
    // ShowHints element, which then reads as 0.
    ASSERT_TRUE(Load(Minimal(body, "9.0",
                             "<View><ModeConnect/><HorScrollPos>any text</HorScrollPos><VertScrollPos>7"
                             "</VertScrollPos></View>"),
                     factory))
        << error;
    // With no left or top in the file, the 300 by 200 size is placed at 25, 15, the same origin
    // that Frame91 gives.
    EXPECT_EQ(factory.GetFrameRect(), (TCanvasRect{25, 15, 325, 215}));
    // The old RepeatNode reads as a mix loop node. The pin's old type and domain map to WavePos
    // and AllValues, and its Angle value type maps to Factor.
    EXPECT_EQ(factory.Nodes().front()->GetSntNodeKind(), sntNodeMixLoop);
    const TSountoryNodeInput& pin = *factory.Nodes().front()->Inputs().front();
    EXPECT_EQ(pin.ValueDomType, K::WavePos);
    EXPECT_EQ(pin.ValueDomain, D::AllValues);
    EXPECT_EQ(pin.GetOwnValue().Type, ValueType::Factor);
    // FactorOrInteger reads as NoUnit with its domain kept, and PlaceWave reads as Factor. B comes
    // second in the file and has no Sequence element, yet gets Sequence 1.
    EXPECT_EQ(factory.Inputs()[0]->ValueDomType, K::NoUnit);
    EXPECT_EQ(factory.Inputs()[0]->ValueDomain, D::Positive);
    EXPECT_EQ(factory.Inputs()[1]->ValueDomType, K::Factor);
    EXPECT_EQ(factory.Inputs()[1]->Sequence, 1);
    EXPECT_EQ(factory.View.Mode, ModeConnect);
    EXPECT_EQ(factory.View.ShowHints, 0);
    EXPECT_EQ(factory.NodesCombination, NodesOverlap);
    EXPECT_TRUE(factory.Description.empty());

    // The old names are refused in a current file.
    TUnitSountory current("C", "");
    // Everything before FactoryKind, the old RectangleSize, is replaced by the 9.1 frame, so only
    // the old names remain to make this 9.1 file unreadable.
    std::string repeat = body;
    repeat.replace(0, repeat.find("<FactoryKind>"), Frame91());
    EXPECT_FALSE(Load(Minimal(repeat), current));
    TUnitSountory angle("A", "");
    const std::string angleBody =
        Frame91() + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/></NodesCombination>"
                    "<Output><Name>O</Name><Height>0</Height><ValueDomType>Factor</ValueDomType><Value><Double>1"
                    "</Double><ValueType>Angle</ValueType><UnitKind>EHNone</UnitKind></Value><Sequence>0</Sequence>"
                    "</Output>";
    EXPECT_FALSE(Load(Minimal(angleBody), angle));
    EXPECT_EQ(error, "ValueType \"Angle\" does not exists. At line 8, column 266.");
}

// The round trip reads what the writer wrote; a file written by hand shows that
// <Fixed/> means fixed wherever a pin may carry it, and its absence not fixed.
TEST_F(FactoryFileTest, EachPinIsFixedExactlyWhenTheFileSaysSo)
{
    // Builds one pin element. When fixed, <Fixed/> goes after ValueDomain and before the tail, so
    // the test also shows that the elements following it are still read.
    auto pin = [](const char* element, const char* name, bool fixed, const std::string& tail = "") {
        return std::string("<") + element + "><Name>" + name
             + "</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType><ValueDomain>AllValues</ValueDomain>"
             + (fixed ? "<Fixed/>" : "") + tail + "</" + element + ">\n";
    };
    const std::string value =
        "<Value><Double>1</Double><ValueType>Factor</ValueType><UnitKind>EHNone</UnitKind></Value>";
    const std::string body =
        Frame91()
        + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/></NodesCombination>\n"
          "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>30</Height>"
          "</Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>\n"
        + pin("NodeInput", "In fixed", true, value) + pin("NodeInput", "In free", false, value)
        + pin("NodeOutput", "Out fixed", true) + pin("NodeOutput", "Out free", false) + "</Node>\n"
        + pin("Input", "I fixed", true, "<CanChangeWaveSubtype/><Sequence>0</Sequence>")
        + pin("Input", "I free", false, "<CanChangeWaveSubtype/><Sequence>1</Sequence>")
        + pin("Output", "O fixed", true, value + "<Sequence>0</Sequence>")
        + pin("Output", "O free", false, value + "<Sequence>1</Sequence>");
    TUnitSountory factory("F", "");
    ASSERT_TRUE(Load(Minimal(body), factory)) << error;
    const TSountoryNode* node = factory.FindNode("N", nullptr);
    ASSERT_NE(node, nullptr);
    // Each pin is found by name and paired with the Fixed value it must have; a pin that is not
    // found stays null and is caught in the loop.
    struct Expected {
        const TSountoryAlgInputOutput* pin;
        bool fixed;
    } pins[] = {
        {node->FindNodeInput("In fixed", nullptr), true},   {node->FindNodeInput("In free", nullptr), false},
        {node->FindNodeOutput("Out fixed", nullptr), true}, {node->FindNodeOutput("Out free", nullptr), false},
        {factory.FindInput("I fixed", nullptr), true},      {factory.FindInput("I free", nullptr), false},
        {factory.FindOutput("O fixed", nullptr), true},     {factory.FindOutput("O free", nullptr), false},
    };
    // The ASSERT ends the test on a missing pin before it is dereferenced, and the trace names the
    // pin in any failure.
    for (const Expected& e : pins) {
        ASSERT_NE(e.pin, nullptr);
        SCOPED_TRACE(e.pin->Name);
        // Fixed is compared with 1 or 0, so any other nonzero value read for <Fixed/> would fail
        // here.
        EXPECT_EQ(e.pin->Fixed, e.fixed ? 1 : 0);
    }
    // What follows <Fixed/> is still read.
    EXPECT_TRUE(factory.FindInput("I fixed", nullptr)->CanChangeWaveSubtype);
    EXPECT_EQ(factory.FindOutput("O fixed", nullptr)->GetOwnValue().Value, 1.0);
    EXPECT_EQ(node->FindNodeInput("In fixed", nullptr)->GetOwnValue().Value, 1.0);
}

// A file written by hand in the writer's own layout, pins fixed and free of
// every kind: saved again it must come out byte for byte, so a writer that
// drops <Fixed/> (or anything else it read) cannot hide behind its own reader.
TEST_F(FactoryFileTest, AHandWrittenFileIsSavedAgainByteForByte)
{
    // Written with bare line feeds for reading. The loop below puts a carriage return before each,
    // searching on from two past the insertion so the line feed it just moved is not found again.
    // The layout, with the SYSTEM doctype, two-space indents and a space before the slash of empty
    // elements, is what Save must write.
    std::string hand = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<!DOCTYPE UnitFact_v9_1 SYSTEM "UnitFact_v9_1.dtd">

<UnitFact>
  <Version>9.1</Version>
  <View>
    <ModeDrag />
    <ShowHints />
  </View>
  <Factory>
    <Rectangle>
      <Left>25</Left>
      <Top>15</Top>
      <Width>300</Width>
      <Height>200</Height>
    </Rectangle>
    <FactoryKind>
      <FactoryFree />
    </FactoryKind>
    <NodesCombination>
      <NodesShift />
    </NodesCombination>
    <Node>
      <Name>N</Name>
      <Rectangle>
        <Left>15</Left>
        <Top>5</Top>
        <Width>40</Width>
        <Height>30</Height>
      </Rectangle>
      <BuiltinNode>
        <NameBuiltinAction>Plus</NameBuiltinAction>
      </BuiltinNode>
      <NodeInput>
        <Name>In fixed</Name>
        <Height>0.25</Height>
        <ValueDomType>Factor</ValueDomType>
        <ValueDomain>AllValues</ValueDomain>
        <Fixed />
        <Value>
          <Double>1.5</Double>
          <ValueType>Factor</ValueType>
          <UnitKind>EHNone</UnitKind>
        </Value>
      </NodeInput>
      <NodeInput>
        <Name>In free</Name>
        <Height>0.75</Height>
        <ValueDomType>Boolean</ValueDomType>
        <ValueSource>
          <NameInput>I fixed</NameInput>
        </ValueSource>
      </NodeInput>
      <NodeOutput>
        <Name>Out fixed</Name>
        <Height>0.5</Height>
        <ValueDomType>Wave</ValueDomType>
        <ValueDomain>Stereo</ValueDomain>
        <Fixed />
      </NodeOutput>
      <NodeOutput>
        <Name>Out free</Name>
        <Height>1</Height>
        <ValueDomType>Time</ValueDomType>
        <ValueDomain>Positive</ValueDomain>
      </NodeOutput>
    </Node>
    <Input>
      <Name>I fixed</Name>
      <Height>0</Height>
      <ValueDomType>Boolean</ValueDomType>
      <Fixed />
      <CanChangeWaveSubtype />
      <Sequence>0</Sequence>
    </Input>
    <Input>
      <Name>I free</Name>
      <Height>0.5</Height>
      <ValueDomType>Wave</ValueDomType>
      <ValueDomain>Mono</ValueDomain>
      <Sequence>1</Sequence>
      <Description>Free</Description>
    </Input>
    <Output>
      <Name>O fixed</Name>
      <Height>0.5</Height>
      <ValueDomType>Wave</ValueDomType>
      <ValueDomain>AllValues</ValueDomain>
      <Fixed />
      <ValueSource>
        <NameNode>N</NameNode>
        <NameNodeOutput>Out fixed</NameNodeOutput>
      </ValueSource>
      <Sequence>0</Sequence>
    </Output>
    <Output>
      <Name>O free</Name>
      <Height>0.125</Height>
      <ValueDomType>Frequency</ValueDomType>
      <ValueDomain>Positive</ValueDomain>
      <Value>
        <Double>440</Double>
        <ValueType>Frequency</ValueType>
        <UnitKind>EHKHZ</UnitKind>
      </Value>
      <Sequence>1</Sequence>
    </Output>
  </Factory>
</UnitFact>
)";
    // The writer ends its lines as the old program's files do.
    for (size_t at = hand.find('\n'); at != std::string::npos; at = hand.find('\n', at + 2))
        hand.insert(at, "\r");
    const std::string file = folder.File("hand.qbf");
    // Written to disk and loaded through the file path, the same path a file opened from disk
    // takes.
    WriteWholeFile(file, hand);
    TUnitSountory factory("F", file);
    ASSERT_TRUE(factory.LoadFromFile(error)) << error;
    ASSERT_EQ(factory.Inputs().size(), 2u);
    EXPECT_EQ(factory.FindInput("I fixed", nullptr)->Fixed, 1);

    const std::string saved = folder.File("saved.qbf");
    // Saved to a second file, so the comparison reads freshly written bytes and not the file that
    // was loaded.
    ASSERT_TRUE(factory.SaveToFile(saved));
    EXPECT_EQ(ReadWholeFile(saved), hand);
    // The test expects no message recorded during the load or the save.
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(FactoryFileTest, CurrentFilesAreOrderedBySequence)
{
    // Builds an input with a given Sequence; the body below gives them out of order, with a tie
    // and a negative.
    auto input = [](const std::string& name, int sequence) {
        return "<Input><Name>" + name + "</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType><Sequence>"
             + std::to_string(sequence) + "</Sequence></Input>\n";
    };
    // The inputs are C 7, A 0, B 0 and D -3. Ordered by Sequence they come out D, A, B, C, with A
    // before B as in the file, and are renumbered 0 to 3, giving D0, A1, B2, C3.
    const std::string body = Frame91()
                           + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/>"
                             "</NodesCombination>\n"
                           + input("C", 7) + input("A", 0) + input("B", 0) + input("D", -3);
    TUnitSountory factory("F", "");
    ASSERT_TRUE(Load(Minimal(body), factory)) << error;
    std::vector<std::string> order;
    for (const auto& item : factory.Inputs())
        order.push_back(item->Name + std::to_string(item->Sequence));
    EXPECT_EQ(order, (std::vector<std::string>{"D0", "A1", "B2", "C3"}));
}

TEST_F(FactoryFileTest, RefusedWithAMessageAndThePlace)
{
    const std::string start = Frame91() + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/>"
                                          "</NodesCombination>\n";
    const std::string node = "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>30"
                             "</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction>"
                             "</BuiltinNode></Node>\n";
    auto pin = [](const char* element, const char* name, const char* kind, const std::string& tail = "") {
        return std::string("<") + element + "><Name>" + name + "</Name><Height>0.5</Height><ValueDomType>" + kind
             + "</ValueDomType>" + tail + "</" + element + ">";
    };
    const std::string value =
        "<Value><Double>1</Double><ValueType>Factor</ValueType><UnitKind>EHNone</UnitKind></Value>";
    // A 40 by 30 node at a given left and top. Left -100 ends at -60, wholly left, while -39 in
    // the growing test ends at 1 and is kept. Left 999946 ends at 999986, and with the 15 margin
    // across needs 1000001; top 999966 ends at 999996, and with the 5 margin down needs 1000001
    // too.
    auto nodeAt = [](const std::string& left, const std::string& top) {
        return "<Node><Name>N</Name><Rectangle><Left>" + left + "</Left><Top>" + top +
               "</Top><Width>40</Width><Height>30</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus"
               "</NameBuiltinAction></BuiltinNode></Node>";
    };
    struct Case {
        std::string bytes;
        std::string error;
    } cases[] = {
        {Minimal(start, "8.0"), "Version \"8.0\" of the Factory File cannot be read; only versions \"9.0\" and \"9.1\" "
                                "can. At line 5, column 10."},
        {Minimal(start + "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>30"
                         "</Height></Rectangle><BuiltinNode><NameBuiltinAction>plus</NameBuiltinAction></BuiltinNode>"
                         "</Node>"),
         "NameBuiltinAction \"plus\" is no built-in function. At line 9, column 125."},
        {Minimal(start + "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>30"
                         "</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>"
                 + pin("NodeInput", "W", "Wave", value) + "</Node>"),
         "Value of \"W\" must be a NameSound, since its ValueDomType is Wave. At line 9, column 237."},
        {Minimal(start
                 + pin("Output", "O", "Time", "<Value><NameSound>Wave 1</NameSound></Value><Sequence>0</Sequence>")),
         "Value of \"O\" must be a Double with ValueType and UnitKind, since its ValueDomType is not Wave. At line 9, "
         "column 75."},
        {Minimal(start + node + node), "Node name \"N\" is used twice. At line 10, column 12."},
        {Minimal(start + pin("Input", "I", "Factor", "<Sequence>0</Sequence>")
                 + pin("Input", "I", "Time", "<Sequence>1</Sequence>")),
         "Input name \"I\" is used twice. At line 9, column 108."},
        {Minimal(start + pin("Output", "O", "Factor", "<Sequence>0</Sequence>")
                 + pin("Output", "O", "Time", "<Sequence>1</Sequence>")),
         "Output name \"O\" is used twice. At line 9, column 111."},
        {Minimal(start + "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>30"
                         "</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>"
                 + pin("NodeOutput", "R", "Factor") + pin("NodeOutput", "R", "Factor") + "</Node>"),
         "Output name \"R\" is used twice in Node \"N\". At line 9, column 262."},
        {Minimal(start + pin("Input", "I", "Facto", "<Sequence>0</Sequence>")),
         "ValueDomType \"Facto\" does not exists. At line 9, column 50."},
        {Minimal(start + pin("Input", "I", "Factor", "<ValueDomain>Positiv</ValueDomain><Sequence>0</Sequence>")),
         "ValueDomain \"Positiv\" does not exists. At line 9, column 82."},
        {Minimal(start + pin("Output", "O", "Factor",
                             "<Value><Double>x1</Double><ValueType>Factor</ValueType><UnitKind>EHNone</UnitKind>"
                             "</Value><Sequence>0</Sequence>")),
         ""},
        {Minimal(start + pin("Output", "O", "Factor",
                             "<Value><Double>1</Double><ValueType>Factor</ValueType><UnitKind>EHnone</UnitKind>"
                             "</Value><Sequence>0</Sequence>")),
         "UnitKind \"EHnone\" does not exists. At line 9, column 129."},
        {Minimal(Frame91().replace(Frame91().find("300"), 3, "3000000")
                 + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/></NodesCombination>"),
         "Width \"3000000\" lies outside 1 to 1000000. At line 8, column 42."},
        {Minimal(start + "<Node><Name>N</Name><Rectangle><Left>-3000000</Left><Top>5</Top><Width>40</Width><Height>30"
                         "</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>"
                         "</Node>"),
         "Left \"-3000000\" lies outside -1000000 to 1000000. At line 9, column 34."},
        // A frame of no width or height is not drawn, and its outputs lie out of reach.
        {Minimal(Frame91().replace(Frame91().find("300"), 3, "-100")
                 + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/></NodesCombination>"),
         "Width \"-100\" lies outside 1 to 1000000. At line 8, column 42."},
        {Minimal(Frame91().replace(Frame91().find("200"), 3, "0")
                 + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/></NodesCombination>"),
         "Height \"0\" lies outside 1 to 1000000. At line 8, column 59."},
        {Minimal("<RectangleSize><Width>0</Width><Height>200</Height></RectangleSize><FactoryKind><FactoryFree/>"
                 "</FactoryKind><NodesCombination><NodesShift/></NodesCombination>",
                 "9.0", "<View><ModeDrag/><HorScrollPos>0</HorScrollPos><VertScrollPos>0</VertScrollPos></View>"),
         "Width \"0\" lies outside 1 to 1000000. At line 8, column 22."},
        // Nor is a node's body, and its pins pile up beside it.
        {Minimal(start + "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>0</Width><Height>30"
                         "</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>"
                         "</Node>"),
         "Width \"0\" lies outside 1 to 1000000. At line 9, column 58."},
        {Minimal(start + "<Node><Name>N</Name><Rectangle><Left>15</Left><Top>5</Top><Width>40</Width><Height>-1"
                         "</Height></Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>"
                         "</Node>"),
         "Height \"-1\" lies outside 1 to 1000000. At line 9, column 74."},
        // A node where no scrolling reaches: wholly left of the frame or above
        // it, or so far that no frame a file may give would hold it.
        {Minimal(start + nodeAt("-100", "5")),
         "Node \"N\" lies wholly left of its frame, where the window does not reach. At line 9, column 34."},
        {Minimal(start + nodeAt("15", "-30")),
         "Node \"N\" lies wholly above its frame, where the window does not reach. At line 9, column 46."},
        {Minimal(start + nodeAt("999946", "5")),
         "Node \"N\" reaches 999986 across, too far for a frame of at most 1000000 to hold it. At line 9, column 34."},
        {Minimal(start + nodeAt("15", "999966")),
         "Node \"N\" reaches 999996 down, too far for a frame of at most 1000000 to hold it. At line 9, column 46."},
    };
    // A new factory for each case, so nothing read by one case can clash with the next.
    for (const Case& c : cases) {
        TUnitSountory factory("F", "");
        EXPECT_FALSE(Load(c.bytes, factory)) << c.bytes;
        if (!c.error.empty())
            EXPECT_EQ(error, c.error);
        else
            EXPECT_EQ(error.rfind("Double \"x1\" is not a valid value: ", 0), 0u) << error;
    }
}

// A node a file places beyond the frame's right or bottom edge grows the
// frame around it, with the margins a drag of the frame keeps, so that the
// window scrolls to it; a node within the frame, or reaching into it from
// the left or above, leaves the frame as the file gives it.
TEST_F(FactoryFileTest, ANodeBeyondTheFrameGrowsTheFrameAroundIt)
{
    // The frame must reach 15 past the node's right edge and 5 past its bottom. Left 245 ends at
    // 285, which 300 holds, while 246 ends at 286 and needs 301. Top 166 ends at 196 and needs
    // 201. 999945 and 999965 need exactly 1000000 each. At -39, -29 the node ends at 1, 1,
    // reaching in from the left and above, so the frame stays.
    struct Case {
        int32_t left, top;
        TCanvasSize frame; // 300 by 200 in the file
    } cases[] = {
        {15, 5, {300, 200}},           {245, 165, {300, 200}},       {246, 166, {301, 201}},
        {900000, 5, {900055, 200}},    {15, 900000, {300, 900035}},  {999945, 999965, {1000000, 1000000}},
        {-39, -29, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        const std::string body = Frame91() + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesFixed/>"
                                 "</NodesCombination><Node><Name>N</Name><Rectangle><Left>" + std::to_string(c.left) +
                                 "</Left><Top>" + std::to_string(c.top) + "</Top><Width>40</Width><Height>30</Height>"
                                 "</Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>"
                                 "</Node>";
        TUnitSountory factory("F", "");
        ASSERT_TRUE(Load(Minimal(body), factory)) << error;
        const TCanvasRect frame = factory.GetFrameRect();
        // Only the origin is compared here: the frame grows right and down, and its left and top
        // stay at 25 and 15 as Frame91 gives them.
        EXPECT_EQ((TCanvasRect{frame.Left, frame.Top}), (TCanvasRect{25, 15}));
        EXPECT_EQ((TCanvasSize{frame.Width(), frame.Height()}), c.frame);
        EXPECT_EQ(factory.Nodes().front()->GetRectangle().Get(), (TCanvasRect{c.left, c.top, c.left + 40, c.top + 30}));
        // What is saved reads back the same.
        TUnitSountory again("G", "");
        // The grown frame is what is saved, so reading it again must neither grow it further nor
        // refuse the node.
        ASSERT_TRUE(Load(Bytes(factory), again)) << error;
        EXPECT_EQ(Bytes(again), Bytes(factory));
    }
}

// The editor grows a frame as far as a file holds one and no further: a
// factory grown to the limit by its nodes and by its frame's edges is saved
// and reads back as it was.
TEST_F(FactoryFileTest, AFactoryGrownToTheLimitReadsBack)
{
    // Three times the limit, far beyond what any node or frame may reach, so the constraints below
    // must cut it down.
    constexpr int32_t far = 3 * TUnitSountory::CoordinateLimit;
    TUnitSountory factory("F", folder.File("grown.qbf"));
    // A new factory combines nodes by shifting, so the pusher growing to the right moves Pushed
    // along with it.
    ASSERT_EQ(factory.NodesCombination, NodesShift);
    auto& pusher = factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Pusher", 0, factory, TCanvasRect{20, 10, 120, 60}, true));
    factory.InsertNode(
        std::make_unique<TSountoryNodeBuiltin>("Pushed", 0, factory, TCanvasRect{140, 10, 240, 60}, true));
    // The pusher is dragged by its bottom-right corner toward far, far.
    TCanvasRect r{20, 10, far, far};
    pusher.ConstrainRectangle(sntTouchBottomRight, r);
    pusher.GetRectangle().Set(r);
    const TCanvasPoint corner = TUnitSountory::FarthestNodeCorner();
    // Across, the pusher stops 110 short of the farthest corner so that Pushed, 100 wide, ends
    // exactly at it. Down, nothing lies below, so the pusher reaches the corner itself.
    EXPECT_EQ(r, (TCanvasRect{20, 10, corner.X - 110, corner.Y}));
    EXPECT_EQ(factory.FindNode("Pushed", nullptr)->GetRectangle().Right, corner.X);
    TCanvasRect frame = factory.GetFrameRect();
    frame = {frame.Left, frame.Top, far, far};
    // The frame, dragged the same way, is clipped to CoordinateLimit in both width and height.
    factory.ConstrainFrame(sntTouchBottomRight, frame);
    factory.SetFrameRect(frame.Left, frame.Top, frame.Right, frame.Bottom);
    EXPECT_EQ(factory.GetFrameWidth(), TUnitSountory::CoordinateLimit);
    EXPECT_EQ(factory.GetFrameHeight(), TUnitSountory::CoordinateLimit);
    ASSERT_TRUE(factory.Save());

    TUnitSountory loaded("G", folder.File("grown.qbf"));
    ASSERT_TRUE(loaded.LoadFromFile(error)) << error;
    // A frame and nodes at the limit must pass the same range and reach checks that refuse the
    // cases one past it.
    EXPECT_EQ(loaded.GetFrameRect(), factory.GetFrameRect());
    for (const auto& node : factory.Nodes()) {
        const TSountoryNode* read = loaded.FindNode(node->Name, nullptr);
        ASSERT_NE(read, nullptr) << node->Name;
        EXPECT_EQ(read->GetRectangle().Get(), node->GetRectangle().Get()) << node->Name;
    }
    EXPECT_EQ(Bytes(loaded), Bytes(factory));
}

TEST_F(FactoryFileTest, ASourceNamedByNothingLeavesItsTargetUnconnected)
{
    // O names an input that does not exist, and P names node N with output R, but the factory has
    // no nodes.
    const std::string body = Frame91()
                           + "<FactoryKind><FactoryFree/></FactoryKind><NodesCombination><NodesShift/>"
                             "</NodesCombination><Output><Name>O</Name><Height>0.5</Height><ValueDomType>Factor"
                             "</ValueDomType><ValueSource><NameInput>Nowhere</NameInput></ValueSource><Sequence>0"
                             "</Sequence></Output><Output><Name>P</Name><Height>0.5</Height><ValueDomType>Factor"
                             "</ValueDomType><ValueSource><NameNode>N</NameNode><NameNodeOutput>R</NameNodeOutput>"
                             "</ValueSource><Sequence>1</Sequence></Output>";
    TUnitSountory factory("F", "");
    // Such sources are not refused: the load succeeds, and both outputs stay unconnected with no
    // value.
    ASSERT_TRUE(Load(Minimal(body), factory)) << error;
    EXPECT_FALSE(factory.FindOutput("O", nullptr)->HasValue());
    EXPECT_FALSE(factory.FindOutput("P", nullptr)->HasValue());
}

TEST_F(FactoryFileTest, AFailedSaveKeepsTheOldFile)
{
    // The file holds the text old first, so any write would show in its contents.
    const std::string file = folder.File("kept.qbf");
    WriteWholeFile(file, "old");
    TUnitSountory factory("F", file);
    // A scripted node with an empty name; saving is refused, and the file is left as it was.
    TScriptedNode& node = AddScripted(factory, "");
    EXPECT_FALSE(factory.Save());
    // The reason follows the fixed prefix, and the message is shown with the caption FileError.
    EXPECT_EQ(messages.Last().text, "Cannot save Factory: A Node has no name.");
    EXPECT_EQ(messages.Last().caption, "FileError");
    node.Name = "N";
    // An empty sound name on a Wave input is refused, just as a missing node name is.
    node.AddInput("W", 0.5, 0, K::Wave, D::AllValues).SetNameSound("");
    EXPECT_FALSE(factory.Save());
    EXPECT_EQ(messages.Last().text, "Cannot save Factory: Input \"W\" of Node \"N\" names no Wave.");
    node.Inputs().front()->SetNameSound("Wave 1");
    // A second node named N makes the third refusal; after all three the file still holds old.
    AddScripted(factory, "N");
    EXPECT_FALSE(factory.Save());
    EXPECT_EQ(messages.Last().text, "Cannot save Factory: Node name \"N\" is used twice.");
    EXPECT_EQ(ReadWholeFile(file), "old");
    // Removing one of the two N nodes leaves a factory that would save, so the read-only file
    // makes the write itself the failing step.
    factory.DeleteNode(factory.Nodes().front().get());
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(factory.Save());
    // Only the prefix is checked here.
    EXPECT_EQ(messages.Last().text.rfind("Cannot save Factory: ", 0), 0u);
    EXPECT_EQ(ReadWholeFile(file), "old");
    // With write permission restored, the same factory saves.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    EXPECT_TRUE(factory.Save());
    // After a successful save, the test expects IsModified() and Modified not both to be set.
    EXPECT_FALSE(factory.IsModified() && factory.Modified);
}
