/*
 * Rebuilds a sound factory from the parsed XML tree of a Factory File of version 9.0 or 9.1. It
 * fills the given TUnitSountory, and on the first refused element it reports a message with that
 * element's line and column through references the caller supplies. ReadXmlTree checks the root
 * and hands the tree to one FactoryReader, whose Read walks the children in their fixed order:
 * Version, then Factory with its frame, flags, nodes, inputs and outputs, and only after that the
 * View that came before it. Every reading method returns false once Fail has filled the error, and
 * each caller passes that false straight up. ValueSource links are collected while pins are
 * created and resolved only after the whole Factory exists, since a source may name a node or
 * input read later.
 */
#include "factory/document/FactoryFile.h"

#include "factory/document/UnitSountory.h"
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "factory/nodes/SountoryNodeFormulaWave.h"
#include "factory/nodes/SountoryNodeMixLoop.h"
#include "factory/nodes/SountoryNodeSimpleLoop.h"
#include "factory/nodes/SountoryNodeUser.h"
#include "foundation/QuotedText.h"
#include "foundation/draw/Canvas.h"
#include "foundation/values/GetNumberValue.h"
#include "foundation/values/unitFactor.h"
#include "foundation/values/unitInteger.h"
#include "foundation/xml/XMLItem.h"
#include "wave/view/ViewXml.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The editor's own limit: coordinates beyond it are no drawing any window
// makes, and refusing them keeps every sum of two of them within range.
constexpr int32_t CoordinateLimit = TUnitSountory::CoordinateLimit;

// Reads one UnitFact element into a factory. The grammar (or the writer) has
// fixed the element names and their order.
class FactoryReader {
public:
    // Keeps references to the caller's error text and position, so a failure deep in the tree
    // lands there without being handed back; the caller's variables must outlive the reader.
    FactoryReader(TUnitSountory& factory, std::string& error, int32_t& line, int32_t& column)
        : factory(factory), error(error), line(line), column(column)
    {
    }

    bool Read(const TXMLItem& unitFact)
    {
        const TXMLItem* version = ExpectElement(unitFact.GetFirst(), "Version");
        // Only these two exact texts pass; any other version is refused before the factory is
        // touched.
        if (version->GetValue() != "9.0" && version->GetValue() != "9.1")
            return Fail(version, "Version " + QuotedText(version->GetValue())
                                     + " of the Factory File cannot be read; only versions \"9.0\" and \"9.1\" can.");
        // Every later step that differs between formats branches on this flag, so it is set before
        // anything else is read.
        old = version->GetValue() == "9.0";
        const TXMLItem* view = ExpectElement(version->GetNext(), "View");
        if (!ReadFactory(ExpectElement(view->GetNext(), "Factory")))
            return false;
        // ReadItem reads a Sequence only from 9.1 files, so only those are normalized; a 9.0
        // file's pins keep the sequence -1 they were created with.
        if (!old)
            factory.NormalizeSequences();
        // Runs only after every node, input and output exists, so each deferred ValueSource can
        // find the pin it names.
        ReadConnections();
        // The View element comes before Factory in the file but is applied last, from the element
        // kept at the start.
        ReadView(view);
        return true;
    }

private:
    bool Fail(const TXMLItem* at, const std::string& message)
    {
        // Stores where and why reading stopped and returns false, so each check can be written as
        // a single return Fail(...).
        line = at->GetLine();
        column = at->GetColumn();
        error = message;
        return false;
    }

    // A whole number of a rectangle, parsed with its element's name as label.
    bool ReadCoordinate(const TXMLItem* item, const char* name, int32_t& value, int32_t lowest = -CoordinateLimit)
    {
        ExpectElement(item, name);
        unitInteger number;
        // The position is set before parsing, so a number that SetFromText rejects is reported at
        // this element with the message it writes.
        line = item->GetLine();
        column = item->GetColumn();
        if (!number.SetFromText(item->GetValue(), name, error))
            return false;
        // The accepted range is lowest to CoordinateLimit inclusive; Left and Top use the default
        // lowest of -CoordinateLimit, and sizes pass 1.
        if (number.GetValue() < lowest || number.GetValue() > CoordinateLimit)
            return Fail(item, std::string(name) + " " + QuotedText(item->GetValue()) + " lies outside "
                                  + std::to_string(lowest) + " to " + std::to_string(CoordinateLimit) + ".");
        value = number.GetValue();
        return true;
    }

    // A size of the frame or of a node: a rectangle of no width or height
    // is not drawn, and the pins on its edges would lie out of reach.
    bool ReadSize(const TXMLItem* widthItem, int32_t& width, int32_t& height)
    {
        return ReadCoordinate(widthItem, "Width", width, 1)
            && ReadCoordinate(widthItem->GetNext(), "Height", height, 1);
    }

    bool ReadRectangle(const TXMLItem* rectangle, TCanvasRect& rect)
    {
        const TXMLItem* left = rectangle->GetFirst();
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        // Children are read by position, so they must come as Left, Top, Width, Height.
        if (!ReadCoordinate(left, "Left", x) || !ReadCoordinate(left->GetNext(), "Top", y)
            || !ReadSize(left->GetNext()->GetNext(), width, height))
            return false;
        // Width and height become the far edges: Left 100, Top 20, Width 50 and Height 30 give
        // {100, 20, 150, 50}.
        rect = {x, y, x + width, y + height};
        return true;
    }

    // A node the window can scroll to: not wholly left of the frame or above
    // it (the window shows nothing there), and not so far right or down that
    // the frame grown to hold it would be larger than a file may give it.
    bool WithinReach(const TXMLItem* rectangle, const std::string& name, const TCanvasRect& rect)
    {
        const TXMLItem* left = rectangle->GetFirst();
        const TXMLItem* top = left->GetNext();
        const std::string node = "Node " + QuotedText(name);
        // A right edge of 0 already counts as wholly left: Left -50 with Width 50 gives Right 0
        // and is refused, while Width 51 gives Right 1 and passes. Errors point at the Left or Top
        // element.
        if (rect.Right <= 0)
            return Fail(left, node + " lies wholly left of its frame, where the window does not reach.");
        if (rect.Bottom <= 0)
            return Fail(top, node + " lies wholly above its frame, where the window does not reach.");
        // How far the frame must grow to hold rect is TUnitSountory's rule; its result is held to
        // the same limit the frame's own size is read with.
        const TCanvasSize holding = TUnitSountory::FrameSizeHolding(rect);
        if (holding.Width > CoordinateLimit)
            return Fail(left, node + " reaches " + std::to_string(rect.Right)
                                  + " across, too far for a frame of at most " + std::to_string(CoordinateLimit)
                                  + " to hold it.");
        if (holding.Height > CoordinateLimit)
            return Fail(top, node + " reaches " + std::to_string(rect.Bottom)
                                 + " down, too far for a frame of at most " + std::to_string(CoordinateLimit)
                                 + " to hold it.");
        return true;
    }

    bool ReadFactory(const TXMLItem* element)
    {
        const TXMLItem* item = element->GetFirst();
        if (old) {
            // Only the size: the frame keeps a new factory's place.
            int32_t width = 0;
            int32_t height = 0;
            const TXMLItem* size = ExpectElement(item, "RectangleSize");
            if (!ReadSize(size->GetFirst(), width, height))
                return false;
            factory.SetFrameWidth(width);
            factory.SetFrameHeight(height);
        } else {
            TCanvasRect frame;
            if (!ReadRectangle(ExpectElement(item, "Rectangle"), frame))
                return false;
            // A 9.1 file gives the frame's whole rectangle, place as well as size.
            factory.SetFrameRect(frame.Left, frame.Top, frame.Right, frame.Bottom);
        }
        item = ExpectElement(item->GetNext(), "FactoryKind");
        // The kind is the name of FactoryKind's first child, and its index in FactoryKindXmlNames
        // becomes the kind. A name matching none leaves FactoryKind as it was, with no error.
        const std::string kind = item->GetFirst()->GetElement();
        for (int k = 0; k < FactoryKindCount; ++k)
            if (kind == FactoryKindXmlNames[k])
                factory.FactoryKind = static_cast<uint8_t>(k);
        item = ExpectElement(item->GetNext(), "NodesCombination");
        factory.SetNodesCombination(
            static_cast<uint8_t>(WhichElement(item->GetFirst(), {"NodesOverlap", "NodesFixed", "NodesShift"})));
        item = item->GetNext();
        // The four flags are optional but ordered. Item moves on only when a flag is present, so
        // an absent flag leaves the same element for the next name. With only ShowTypeIO present,
        // ShowNameIO is 0 and item stays; ShowTypeIO is 1 and item moves past it; the last two
        // test the element after it.
        for (auto [name, flag] : {std::pair{"ShowNameIO", &factory.ShowNameIO}, {"ShowTypeIO", &factory.ShowTypeIO},
                                  {"ShowNameNIO", &factory.ShowNameNIO}, {"ShowTypeNIO", &factory.ShowTypeNIO}}) {
            *flag = IsElement(item, name) ? 1 : 0;
            if (*flag)
                item = item->GetNext();
        }
        // Cleared first, so a description already in the factory does not survive a file that has
        // none.
        factory.Description.clear();
        if (IsElement(item, "Description")) {
            factory.Description = item->GetValue();
            item = item->GetNext();
        }
        // Nodes come before the factory's own pins, and the frame grows around all of them once,
        // before any input or output is read.
        for (; IsElement(item, "Node"); item = item->GetNext())
            if (!ReadNode(item))
                return false;
        factory.GrowFrameAroundNodes();
        for (; IsElement(item, "Input"); item = item->GetNext())
            if (!ReadItem(item, false))
                return false;
        for (; IsElement(item, "Output"); item = item->GetNext())
            if (!ReadItem(item, true))
                return false;
        // An element left over after the outputs is caught only by this assertion and is not
        // reported through error.
        QB_ASSERT(item == nullptr);
        return true;
    }

    // Name, Height, ValueDomType, ValueDomain and Fixed of any pin; gives the
    // element after them.
    struct PinCommon {
        std::string name;
        double height = 0;
        ValueDomType kind = ValueDomType::Factor;
        ValueDomain domain = ValueDomain::AllValues;
        uint8_t fixed = 0;
        // Kept so that a duplicate-name error points at the pin's Name element.
        const TXMLItem* nameElement = nullptr;
    };

    bool ReadPinCommon(const TXMLItem* element, PinCommon& pin, const TXMLItem*& next)
    {
        const TXMLItem* item = ExpectElement(element->GetFirst(), "Name");
        pin.name = item->GetValue();
        pin.nameElement = item;
        item = ExpectElement(item->GetNext(), "Height");
        unitFactorPosMax1 height;
        // Set before parsing, so a Height that SetFromText rejects is reported at its own element.
        line = item->GetLine();
        column = item->GetColumn();
        if (!height.SetFromText(item->GetValue(), "Height", error))
            return false;
        pin.height = height.GetValue();
        const TXMLItem* kind = ExpectElement(item->GetNext(), "ValueDomType");
        item = kind->GetNext();
        // ValueDomain is optional; when it is absent the domain is read as AllValues.
        const TXMLItem* domain = nullptr;
        if (IsElement(item, "ValueDomain")) {
            domain = item;
            item = item->GetNext();
        }
        if (!ReadValueDomTypeAndDomain(kind, domain, pin.kind, pin.domain))
            return false;
        pin.fixed = IsElement(item, "Fixed") ? 1 : 0;
        // Fixed is an optional marker; next skips it only when it is present, so next always
        // points at what follows the common part.
        next = pin.fixed ? item->GetNext() : item;
        return true;
    }

    bool ReadValueDomTypeAndDomain(const TXMLItem* kindElement, const TXMLItem* domainElement, ValueDomType& kind,
                                   ValueDomain& domain)
    {
        std::string kindText = kindElement->GetValue();
        std::string domainText = domainElement ? domainElement->GetValue() : "";
        // Only 9.0 names are rewritten, and before the lookup. PlaceInWindow is renamed only
        // together with the domain ZeroInclOneExcl; with any other domain its text is looked up as
        // written.
        if (old) {
            if (kindText == "PlaceInWindow" && domainText == "ZeroInclOneExcl") {
                kindText = "WavePos";
                domainText = "AllValues";
            }
            if (kindText == "FactorOrInteger")
                kindText = "NoUnit";
            if (kindText == "PlaceWave")
                kindText = "Factor";
        }
        const int k = FindValueKindXmlName(kindText);
        if (k < 0)
            return Fail(kindElement, "ValueDomType " + QuotedText(kindText) + " does not exists.");
        kind = static_cast<ValueDomType>(k);
        domain = ValueDomain::AllValues;
        // A missing ValueDomain, or one with empty text, leaves AllValues.
        if (domainText.empty())
            return true;
        const int d = FindValueDomainXmlName(domainText);
        if (d < 0)
            return Fail(domainElement, "ValueDomain " + QuotedText(domainText) + " does not exists.");
        domain = static_cast<ValueDomain>(d);
        return true;
    }

    bool ReadValueType(const TXMLItem* element, ValueType& type)
    {
        const std::string& text = element->GetValue();
        // In 9.0 files these two value types become Factor without any lookup.
        if (old && (text == "PlaceInWindow" || text == "Angle")) {
            type = ValueType::Factor;
            return true;
        }
        const int t = FindValueTypeXmlName(text);
        if (t < 0)
            return Fail(element, "ValueType " + QuotedText(text) + " does not exists.");
        type = static_cast<ValueType>(t);
        return true;
    }

    // The own value of a target: a wave name for a Wave pin, a number with
    // its type and unit for any other; a form that does not fit is refused.
    bool ReadOwnValue(const TXMLItem* value, TSountoryOutputTarget& target)
    {
        const TSountoryAlgInputOutput& pin = target.TargetPin();
        const TXMLItem* item = value->GetFirst();
        const bool nameSound = IsElement(item, "NameSound");
        // The form must match the pin: a Wave pin needs NameSound as the first child, and any
        // other pin needs a Double. Either mismatch is refused at the Value element.
        if (nameSound != pin.IsWave())
            return Fail(value, "Value of " + QuotedText(pin.Name)
                                   + (pin.IsWave() ? " must be a NameSound, since its ValueDomType is Wave."
                                                   : " must be a Double with ValueType and UnitKind, since its "
                                                     "ValueDomType is not Wave."));
        if (nameSound) {
            target.SetNameSound(item->GetValue());
            return true;
        }
        ExpectElement(item, "Double");
        unitFactor number;
        bool ok = true;
        std::string reason;
        // CheckEditSilent reports through ok and reason rather than through error, so the message
        // is built here.
        number.CheckEditSilent(ok, item->GetValue(), "Double", reason);
        if (!ok)
            return Fail(item, "Double " + QuotedText(item->GetValue()) + " is not a valid value: " + reason);
        ValueType type;
        if (!ReadValueType(ExpectElement(item->GetNext(), "ValueType"), type))
            return false;
        // ValueType and UnitKind must follow Double in that order; UnitKind is taken two siblings
        // after Double.
        const TXMLItem* unitElement = ExpectElement(item->GetNext()->GetNext(), "UnitKind");
        const int unitKind = FindUnitKindName(unitElement->GetValue());
        if (unitKind < 0)
            return Fail(unitElement, "UnitKind " + QuotedText(unitElement->GetValue()) + " does not exists.");
        target.SetOwnValue({number.GetValue(), type}, static_cast<UnitKind>(unitKind));
        return true;
    }

    // A Value is read at once; a ValueSource waits until every source exists.
    bool ReadValueOrSource(const TXMLItem* item, TSountoryOutputTarget& target)
    {
        // If neither element is present, the target gets no value and no source, and no error is
        // raised.
        if (IsElement(item, "Value"))
            return ReadOwnValue(item, target);
        if (IsElement(item, "ValueSource"))
            sources.emplace_back(item, &target);
        return true;
    }

    bool ReadNode(const TXMLItem* element)
    {
        const TXMLItem* item = ExpectElement(element->GetFirst(), "Name");
        const std::string name = item->GetValue();
        // Node names are unique; the map gains each name only after its node is built, so this
        // check sees every earlier node.
        if (nodes.count(name))
            return Fail(item, "Node name " + QuotedText(name) + " is used twice.");
        item = item->GetNext();
        const bool defaultName = IsElement(item, "DefaultName");
        if (defaultName)
            item = item->GetNext();
        TCanvasRect rect;
        // WithinReach gets the Rectangle element itself, so its errors can point at that element's
        // Left or Top child.
        if (!ReadRectangle(ExpectElement(item, "Rectangle"), rect) || !WithinReach(item, name, rect))
            return false;
        item = item->GetNext();
        TSountoryNode* node = nullptr;
        const TSountoryNodeBuiltin* builtin = nullptr;
        if (IsElement(item, "BuiltinNode")) {
            const TXMLItem* action = ExpectElement(item->GetFirst(), "NameBuiltinAction");
            const int function = FindBuiltinFunction(action->GetValue());
            if (function < 0)
                return Fail(action, "NameBuiltinAction " + QuotedText(action->GetValue()) + " is no built-in function.");
            node = &factory.AppendNode(std::make_unique<TSountoryNodeBuiltin>(name, static_cast<uint8_t>(function),
                                                                              factory, rect, false));
            builtin = static_cast<const TSountoryNodeBuiltin*>(node);
        } else {
            // NameFactory, the first child of every non-built-in kind, is read before the kind is
            // known.
            const std::string used = ExpectElement(item->GetFirst(), "NameFactory")->GetValue();
            // The position in this list picks the node class. MixLoopNode and RepeatNode both make
            // a mix-loop node, and index 4 or any other index makes a formula-wave node.
            const int kind =
                WhichElement(item, {"UserNode", "MixLoopNode", "RepeatNode", "SimpleLoopNode", "FormulaWaveNode"});
            switch (kind) {
            case 0: node = &factory.AppendNode(std::make_unique<TSountoryNodeUser>(name, used, factory, rect)); break;
            case 1:
            case 2:
                node = &factory.AppendNode(std::make_unique<TSountoryNodeMixLoop>(name, used, factory, rect, false));
                break;
            case 3:
                node = &factory.AppendNode(std::make_unique<TSountoryNodeSimpleLoop>(name, used, factory, rect, false));
                break;
            default:
                node = &factory.AppendNode(
                    std::make_unique<TSountoryNodeFormulaWave>(name, used, factory, rect, false));
                break;
            }
        }
        node->DefaultName = defaultName ? 1 : 0;
        nodes.emplace(name, node);
        // Every remaining child is a pin; any child that is not NodeInput is read as an output.
        for (item = item->GetNext(); item; item = item->GetNext()) {
            const bool input = WhichElement(item, {"NodeInput", "NodeOutput"}) == 0;
            PinCommon pin;
            const TXMLItem* next = nullptr;
            if (!ReadPinCommon(item, pin, next))
                return false;
            // Inputs and outputs are checked separately, so an input and an output of one node may
            // share a name.
            const bool twice = input ? node->FindNodeInput(pin.name, nullptr) != nullptr
                                     : node->FindNodeOutput(pin.name, nullptr) != nullptr;
            if (twice)
                return Fail(pin.nameElement, std::string(input ? "Input" : "Output") + " name " + QuotedText(pin.name)
                                                 + " is used twice in Node " + QuotedText(name) + ".");
            // A function's pin is the function's: its computation reads the
            // kind and holds the numbers to the domain it made the pin with,
            // whatever another kind or domain the file gives it.
            if (builtin)
                builtin->FindFunctionPin(pin.name, input, pin.kind, pin.domain);
            // Outputs take no value, so the element after the common part is not read for them.
            if (!input) {
                node->AddOutput(pin.name, pin.height, pin.fixed, pin.kind, pin.domain);
                continue;
            }
            TSountoryNodeInput& target = node->AddInput(pin.name, pin.height, pin.fixed, pin.kind, pin.domain);
            if (!ReadValueOrSource(next, target))
                return false;
        }
        return true;
    }

    bool ReadItem(const TXMLItem* element, bool output)
    {
        PinCommon pin;
        const TXMLItem* item = nullptr;
        if (!ReadPinCommon(element, pin, item))
            return false;
        const bool twice = output ? factory.FindOutput(pin.name, nullptr) != nullptr
                                  : factory.FindInput(pin.name, nullptr) != nullptr;
        if (twice)
            return Fail(pin.nameElement,
                        std::string(output ? "Output" : "Input") + " name " + QuotedText(pin.name) + " is used twice.");
        const bool waveSubtype = IsElement(item, "CanChangeWaveSubtype");
        if (waveSubtype)
            item = item->GetNext();
        int32_t sequence = -1;
        std::string description;
        if (!old) {
            // The 9.1 Sequence is found by name among the pin's children, not by position, and
            // Description is taken only when it directly follows Sequence. In 9.0 files sequence
            // stays -1 and description stays empty.
            const TXMLItem* sequenceElement = element->GetChild("Sequence");
            if (!GetNumberValue(*ExpectElement(sequenceElement, "Sequence"), sequence, error, line, column))
                return false;
            if (IsElement(sequenceElement->GetNext(), "Description"))
                description = sequenceElement->GetNext()->GetValue();
        }
        // A factory input serves as a source for others and reads no value of its own; only
        // outputs go on to a Value or ValueSource.
        if (!output) {
            TSountoryInput& input =
                factory.CreateInput(pin.name, pin.height, pin.fixed, pin.kind, pin.domain, description, sequence);
            input.CanChangeWaveSubtype = waveSubtype ? 1 : 0;
            return true;
        }
        TSountoryOutput& target =
            factory.CreateOutput(pin.name, pin.height, pin.fixed, pin.kind, pin.domain, description, sequence);
        target.CanChangeWaveSubtype = waveSubtype ? 1 : 0;
        return ReadValueOrSource(item, target);
    }

    // A source named by nothing in the factory leaves its target unconnected.
    void ReadConnections()
    {
        // A NameInput source is looked up among the factory's inputs. Otherwise NameNode picks a
        // node, and NameNodeOutput, read only when that node exists, picks its output.
        for (auto [element, target] : sources) {
            const TXMLItem* first = element->GetFirst();
            TSountoryInputSource* source = nullptr;
            if (IsElement(first, "NameInput")) {
                source = factory.FindInput(first->GetValue(), nullptr);
            } else {
                auto node = nodes.find(ExpectElement(first, "NameNode")->GetValue());
                if (node != nodes.end())
                    source = node->second->FindNodeOutput(ExpectElement(first->GetNext(), "NameNodeOutput")->GetValue(),
                                                          nullptr);
            }
            if (source)
                target->SetSource(source);
        }
    }

    void ReadView(const TXMLItem* view)
    {
        // Marks the frame as freshly read; the rest of the view is set from the file.
        factory.View.FrameJustRead = 1;
        const TXMLItem* mode = view->GetFirst();
        // Only ModeConnect selects connect mode; any other mode element falls back to drag.
        factory.View.Mode = WhichElement(mode, {"ModeDrag", "ModeConnect"}) == 1 ? ModeConnect : ModeDrag;
        factory.View.ShowHints = IsElement(mode->GetNext(), "ShowHints") ? 1 : 0;
    }

    TUnitSountory& factory;
    std::string& error;
    int32_t& line;
    int32_t& column;
    // True for version 9.0; set once in Read before anything that depends on it.
    bool old = false;
    // Non-owning: each node is handed to the factory through AppendNode. Used for duplicate checks
    // and for resolving NameNode in ReadConnections.
    std::unordered_map<std::string, TSountoryNode*> nodes;
    // Value sources waiting for ReadConnections, in file order.
    std::vector<std::pair<const TXMLItem*, TSountoryOutputTarget*>> sources;
};

} // namespace

bool ReadXmlTree(TUnitSountory& factory, const TXMLItem& unitFact, std::string& error, int32_t& line,
                 int32_t& column)
{
    // The root must be UnitFact. A fresh reader on each call keeps old, nodes and sources from
    // carrying over between files.
    ExpectElement(&unitFact, "UnitFact");
    return FactoryReader(factory, error, line, column).Read(unitFact);
}
