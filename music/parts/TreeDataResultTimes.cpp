// The played-order view's nodes at work: which part in which repetition a
// node stands for, and the times, positions and tempi the view shows.
#include "music/parts/PartTiming.h"
#include "music/parts/PartWalk.h"
#include "music/parts/RepetitionSums.h"
#include "music/parts/TreeDataResult.h"
#include "platform/Assertions.h"

#include <vector>

using namespace PartWalk;

bool TTreeDataResult::IsResultOf(const TPartMuz* part) const
{
    // Walks up the nodes and the part chain together. At each level the node must stand for the
    // part, and the repetition its parent is in must lie within Count to LastCount. The part then
    // jumps to its enclosing loop or select, which the parent node must stand for in turn. The
    // walk gives false if the nodes run out first or if part starts out null.
    for (const TTreeDataResult* node = this; node && part; node = node->ParentResult) {
        if (node->PartMuz != part)
            return false;
        // A part without a parent counts as repetition 1. For example, a node with Count 3 and
        // LastCount 5 matches while the parent is in repetition 3, 4 or 5.
        const int32_t repetition = part->GetParent() ? part->GetParent()->GetLoopRepetition() : 1;
        if (repetition < node->Count || repetition > node->LastCount)
            return false;
        part = part->GetEnclosingLoopOrSelect();
        if (!part)
            return true;
    }
    return false;
}

namespace {

// The factor of the part at x; a part without length (never timed) counts 1.
double FactorAt(const TPartMuz& part, double x)
{
    double factor = 1.0;
    std::string message;
    // The message is discarded; when no factor can be read, 1.0 is given instead.
    return PartTempoFactorAt(part, x, factor, message) ? factor : 1.0;
}

// The part's share of a node's times; gives the tempo its children play at.
double UpdatePartTimes(TPartMuz& part, TTreeDataResult& node, double& position, double& time, double tempo)
{
    const TPartMuzKind kind = part.GetPartMuzKind();
    // Only these three kinds are timed; any other kind adds nothing and passes the tempo through.
    if (!QB_CHECK(kind == partMuzSingle || kind == partMuzLoop || kind == partMuzSelect))
        return tempo;
    // The parent loop is set to the node's repetition before the length and factors below are
    // read.
    if (part.GetParent())
        part.GetParent()->SetLoopRepetition(node.GetCount());
    const double length = GetPartLength(part);
    part.PartLength = length;
    double childTempo = tempo;
    if (kind == partMuzSelect) {
        TSelectPartMuz& select = AsSelect(part);
        // Zeroed before the children are visited and their lengths are passed to AddLoopLength.
        select.LoopLength = 0.0;
        unitFactorPosMore turnTempo;
        const TSelectPartItem* turns = select.GetSelectPartItems();
        if (QB_CHECK(select.GetSelectPart() && select.GetSelectPart()->IsEnabledPlayDraw() && turns &&
                     turns->GetTempoFactorAtCount(turnTempo, node.GetCount())))
            childTempo = tempo / turnTempo.GetValue();
    } else if (kind == partMuzLoop) {
        AsLoop(part).LoopLength = 0.0;
    }
    if (length != 0.0) {
        // Only single parts advance time and position; loops and selects advance through their
        // children. Time is charged at the factor at mid-length, so tempo 0.5, length 4 and factor
        // 1.2 add 2.4.
        if (kind == partMuzSingle) {
            time += tempo * length * FactorAt(part, length / 2);
            position += length;
        }
        // Partless and zero-length nodes keep their earlier tempi.
        node.TempoAtStart = FactorAt(part, 0.0) * childTempo;
        node.TempoAtEnd = FactorAt(part, length) * childTempo;
    }
    return childTempo;
}

// A row of repetitions not listed: they are reckoned, not walked. Gives
// their length; the repeat is left at the last of them, as after a walk.
double UpdateUnlistedTimes(TTreeDataResult& node, double& position, double& time, double tempo)
{
    TPartMuz* parent = node.GetPartMuz()->GetParent();
    if (!QB_CHECK(parent && parent->GetPartMuzKind() == partMuzLoop))
        return 0.0;
    TLoopPartMuz& loop = AsLoop(*parent);
    // Unlisted repetitions are measured in one call instead of being walked node by node.
    const TRepetitionsPlayed played = MeasureRepetitions(loop, node.GetCount(), node.GetLastCount(), tempo);
    if (played.Length != 0.0) {
        node.TempoAtStart = FactorAt(loop, 0.0) * tempo;
        node.TempoAtEnd = FactorAt(loop, played.Length) * tempo;
    }
    time += played.Seconds;
    position += played.Length;
    // Leaves CurrentCount where a walk through the repetitions would have left it.
    loop.CurrentCount = node.GetLastCount();
    return played.Length;
}

} // namespace

void TTreeDataResult::UpdateTreeData(double& position, double& time, double musicLength, double tempo)
{
    (void)musicLength;
    // One frame per node. The first visit sets the start values, times the node itself and pushes
    // its first child. The second visit sets the end values and moves on to the next sibling.
    struct TFrame {
        TTreeDataResult* node;
        double tempo;
        double childTempo = 0;
        double unlistedLength = 0;
        bool childrenDone = false;
    };
    // A finished node is popped before its sibling is pushed, so the stack grows with the depth of
    // the tree only.
    std::vector<TFrame> stack{{this, tempo}};
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        TTreeDataResult& node = *frame.node;
        if (!frame.childrenDone) {
            frame.childrenDone = true;
            node.StartPosition = position;
            node.StartTime = time;
            // Unlisted and partless nodes, such as the top node, pass their own tempo to their
            // children.
            frame.childTempo = frame.tempo;
            if (node.Unlisted)
                frame.unlistedLength = UpdateUnlistedTimes(node, position, time, frame.tempo);
            else if (node.PartMuz)
                frame.childTempo = UpdatePartTimes(*node.PartMuz, node, position, time, frame.tempo);
            if (node.FirstChild) {
                stack.push_back({node.FirstChild.get(), frame.childTempo});
                continue;
            }
        }
        node.EndPosition = position;
        node.EndTime = time;
        if (node.PartMuz)
            AddLoopLength(node.PartMuz->GetParent(),
                          node.Unlisted ? frame.unlistedLength : node.PartMuz->PartLength);
        TTreeDataResult* sibling = node.NextSibling.get();
        // Siblings play at the tempo the node came in with, not at its children's tempo.
        const double siblingTempo = frame.tempo;
        // Popping invalidates frame, so the sibling and its tempo are copied first.
        stack.pop_back();
        if (sibling)
            stack.push_back({sibling, siblingTempo});
    }
}
