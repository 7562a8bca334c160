/*
 * Keeps the factory's three owned lists, of inputs, outputs and nodes, and draws them inside the
 * frame. Inputs and outputs carry a Sequence number, and removing one closes the gap it leaves, so
 * the remaining numbers stay dense. NormalizeSequences reorders both lists by that number and
 * renumbers them from 0. Nodes have no number: their place in the list is their z-order, with the
 * head in front, so bringing a node forward is a removal followed by InsertNode. The rectangle
 * pool holds a pointer to the frame, and SetNodesCombination keeps the pool's shift flags in step
 * with the chosen mode.
 */
#include "factory/document/UnitSountory.h"

#include "factory/document/FactoryWindowAccess.h"
#include "factory/graph/FindNamed.h"
#include "foundation/draw/CanvasHelpers.h"
#include "platform/Assertions.h"

#include <algorithm>

TUnitSountory::TUnitSountory(const std::string& name, const std::string& fileName)
    : TFileUnit(UnitKindFactory), Frame({25, 15, 460, 255}, nullptr)
{
    Name = name;
    FileName = fileName;
    // The pool measures against this factory's own frame; its gaps and margins equal the layout
    // code's constants, so nodes the pool moves keep the spacing that PushRectAside and
    // FindFreePlace test for.
    RectanglePool.Frame = &Frame;
    RectanglePool.GapX = 10;
    RectanglePool.GapY = 3;
    RectanglePool.MarginX = 15;
    RectanglePool.MarginY = 5;
    RectanglePool.FrameLimit = CoordinateLimit;
    // The field already defaults to NodesShift, but the pool's shift flags are set only through
    // this call.
    SetNodesCombination(NodesShift);
}

TUnitSountory::~TUnitSountory()
{
    // Everything goes, so no connection needs to be forgotten one by one.
    Dying = true;
    // Clearing in the body destroys every item while the other members and the bases are still
    // alive, rather than during member destruction.
    InputItems.clear();
    OutputItems.clear();
    NodeItems.clear();
}

bool TUnitSountory::PointInTouchable(TCanvasPoint point, double& distance, sntTouchPart& part)
{
    return Frame.PointInRectangle(point, distance, part);
}

void TUnitSountory::SetFrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Frame.Set({left, top, right, bottom});
}

void TUnitSountory::SetNodesCombination(uint8_t combination)
{
    NodesCombination = combination;
    // Both flags are 1 only for NodesShift; NodesOverlap and NodesFixed turn them off.
    RectanglePool.ShiftRightFree = combination == NodesShift ? 1 : 0;
    RectanglePool.ShiftDownFree = combination == NodesShift ? 1 : 0;
}

TSountoryInput& TUnitSountory::CreateInput(const std::string& name, double height, uint8_t fixed, ValueDomType kind,
                                           ValueDomain domain, const std::string& description, int32_t sequence)
{
    // The list keeps ownership, so the returned reference stays valid until the item is removed.
    InputItems.push_back(
        std::make_unique<TSountoryInput>(name, this, height, fixed, kind, domain, description, sequence));
    return *InputItems.back();
}

TSountoryOutput& TUnitSountory::CreateOutput(const std::string& name, double height, uint8_t fixed,
                                             ValueDomType kind, ValueDomain domain, const std::string& description,
                                             int32_t sequence)
{
    OutputItems.push_back(
        std::make_unique<TSountoryOutput>(name, this, height, fixed, kind, domain, description, sequence));
    return *OutputItems.back();
}

namespace {

template <class Item>
std::unique_ptr<Item> TakeOut(std::vector<std::unique_ptr<Item>>& list, const Item* item)
{
    // Moves the owning pointer out before erasing, so the item outlives the erase and passes to
    // the caller; an item not in the list trips the assertion.
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    QB_ASSERT(it != list.end());
    std::unique_ptr<Item> taken = std::move(*it);
    list.erase(it);
    return taken;
}

// Closes the gap a removed item leaves in the sequence numbers.
template <class Item>
void RenumberSequence(std::vector<std::unique_ptr<Item>>& list, int32_t removed)
{
    // For example, removing 1 from items numbered 0,1,2,3 leaves 0,2,3, which become 0,1,2; the
    // assertion catches a second item that shared the removed number.
    for (const auto& item : list) {
        QB_ASSERT(item->Sequence != removed);
        if (item->Sequence > removed)
            --item->Sequence;
    }
}

template <class Item>
int32_t MaxSequence(const std::vector<std::unique_ptr<Item>>& list)
{
    // Starting at -1 makes an empty list return -1.
    int32_t max = -1;
    for (const auto& item : list)
        max = std::max(max, item->Sequence);
    return max;
}

} // namespace

std::unique_ptr<TSountoryInput> TUnitSountory::RemoveInput(const TSountoryInput* input)
{
    std::unique_ptr<TSountoryInput> taken = TakeOut(InputItems, input);
    // The taken item is already out of the list, so RenumberSequence neither sees it nor asserts
    // on its own number.
    RenumberSequence(InputItems, taken->Sequence);
    return taken;
}

std::unique_ptr<TSountoryOutput> TUnitSountory::RemoveOutput(const TSountoryOutput* output)
{
    std::unique_ptr<TSountoryOutput> taken = TakeOut(OutputItems, output);
    RenumberSequence(OutputItems, taken->Sequence);
    return taken;
}

std::unique_ptr<TSountoryNode> TUnitSountory::RemoveNode(const TSountoryNode* node)
{
    // Nodes have no sequence to renumber; only their order matters.
    return TakeOut(NodeItems, node);
}

void TUnitSountory::BringNodeToFront(const TSountoryNode* node)
{
    QB_ASSERT(!NodeItems.empty());
    // A node already at the head is neither moved nor marked as a change.
    if (NodeItems.front().get() == node)
        return;
    InsertNode(RemoveNode(node));
    SetModified();
}

int32_t TUnitSountory::GetMaxInputSequence() const
{
    return MaxSequence(InputItems);
}

int32_t TUnitSountory::GetMaxOutputSequence() const
{
    return MaxSequence(OutputItems);
}

void TUnitSountory::NormalizeSequences()
{
    auto normalize = [](auto& list) {
        // The stable sort keeps list order among equal numbers: items numbered 2,0,2 come out as
        // 0, the first 2, then the second 2, and are numbered 0,1,2.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->Sequence < b->Sequence; });
        int32_t sequence = 0;
        for (const auto& item : list)
            item->Sequence = sequence++;
    };
    normalize(InputItems);
    normalize(OutputItems);
}

int TUnitSountory::CountAskedInputs() const
{
    return static_cast<int>(std::count_if(InputItems.begin(), InputItems.end(),
                                          [](const auto& input) { return !input->IsWaveWindowInput(); }));
}

int TUnitSountory::CountAskedGenericInputs() const
{
    return static_cast<int>(std::count_if(InputItems.begin(), InputItems.end(), [](const auto& input) {
        return !input->IsWaveWindowInput() && input->IsGenericType();
    }));
}

int TUnitSountory::CountGenericOutputs() const
{
    return static_cast<int>(std::count_if(OutputItems.begin(), OutputItems.end(),
                                          [](const auto& output) { return output->IsGenericType(); }));
}

TSountoryNode* TUnitSountory::FindNode(const std::string& name, const TSountoryNode* skip) const
{
    return FindNamed(NodeItems, name, skip);
}

TSountoryInput* TUnitSountory::FindInput(const std::string& name, const TSountoryInput* skip) const
{
    return FindNamed(InputItems, name, skip);
}

TSountoryOutput* TUnitSountory::FindOutput(const std::string& name, const TSountoryOutput* skip) const
{
    return FindNamed(OutputItems, name, skip);
}

bool TUnitSountory::FindOutputNamedAsInput(const TSountoryInput& input, TSountoryOutput*& output) const
{
    // The out pointer is always written, null when no output has the name.
    output = FindOutput(input.Name, nullptr);
    return output != nullptr;
}

bool TUnitSountory::FindInputNamedAsOutput(const TSountoryOutput& output, TSountoryInput*& input) const
{
    input = FindInput(output.Name, nullptr);
    return input != nullptr;
}

void TUnitSountory::Draw(TCanvas& canvas) const
{
    // Items are placed relative to the frame's rectangle; nodes are drawn from the tail, so the
    // head is painted last and lies on top.
    const TCanvasRect frame = GetFrameRect();
    DrawBevelRect(canvas, frame, 0xFFFFFF);
    for (const auto& input : InputItems)
        input->Draw(canvas, frame);
    for (const auto& output : OutputItems)
        output->Draw(canvas, frame);
    for (auto it = NodeItems.rbegin(); it != NodeItems.rend(); ++it)
        (*it)->Draw(canvas, frame);
    // Without an attached window there is no connection drag to draw.
    if (FactoryWindow)
        FactoryWindow->DrawConnecting(canvas);
}

void TUnitSountory::DrawNode(const TSountoryNode& node, TCanvas& canvas) const
{
    // Uses the same frame rectangle as Draw, so the node lands where the full drawing puts it.
    node.Draw(canvas, GetFrameRect());
}
