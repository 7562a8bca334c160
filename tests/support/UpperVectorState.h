#pragma once
#include <optional>

// The processor's own word on whether the upper halves of its wide vector
// registers are in use; none where it cannot say.
std::optional<bool> UpperVectorStateInUse();
// Leaves them in use, as code built for the wide registers does when it ends
// without clearing them.
void DirtyUpperVectorState();
