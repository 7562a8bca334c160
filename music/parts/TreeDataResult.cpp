/*
 * Builds and frees the played-order tree. Each node keeps its children as a chain owned through
 * FirstChild and the siblings' NextSibling links. A raw LastChild pointer lets a child be appended
 * in constant time. AddTo makes a node that points back at its parent and hands it to that parent.
 */
#include "music/parts/TreeDataResult.h"

#include <vector>

TTreeDataResult::TTreeDataResult(TPartMuz* partMuz, TTreeDataResult* parentResult, int32_t pitch, int32_t count)
    : ParentResult(parentResult), PartMuz(partMuz), Pitch(pitch), Count(count), LastCount(count)
{
}

TTreeDataResult::~TTreeDataResult()
{
    // The links are moved onto a stack here, so each node is destroyed with both links already
    // null. Recursion depth would otherwise grow with both the depth of the tree and the number of
    // siblings.
    std::vector<std::unique_ptr<TTreeDataResult>> work;
    if (FirstChild)
        work.push_back(std::move(FirstChild));
    if (NextSibling)
        work.push_back(std::move(NextSibling));
    while (!work.empty()) {
        std::unique_ptr<TTreeDataResult> node = std::move(work.back());
        work.pop_back();
        if (node->FirstChild)
            work.push_back(std::move(node->FirstChild));
        if (node->NextSibling)
            work.push_back(std::move(node->NextSibling));
    }
}

void TTreeDataResult::AddChild(std::unique_ptr<TTreeDataResult> child)
{
    TTreeDataResult* raw = child.get();
    if (LastChild)
        LastChild->NextSibling = std::move(child);
    else
        FirstChild = std::move(child);
    // The raw pointer was taken before the move, because child is null after it.
    LastChild = raw;
}

TTreeDataResult* TTreeDataResult::AddTo(TTreeDataResult& parent, TPartMuz* partMuz, int32_t pitch, int32_t count)
{
    auto node = std::make_unique<TTreeDataResult>(partMuz, &parent, pitch, count);
    TTreeDataResult* raw = node.get();
    parent.AddChild(std::move(node));
    return raw;
}
