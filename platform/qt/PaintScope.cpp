/*
 * Counts the paint scopes open on each thread, so nested paints stay active until the outermost
 * ends.
 */
#include "platform/qt/PaintScope.h"

namespace {

thread_local int paintDepth = 0;

} // namespace

TPaintScope::TPaintScope()
{
    ++paintDepth;
}

TPaintScope::~TPaintScope()
{
    --paintDepth;
}

bool TPaintScope::Active()
{
    return paintDepth > 0;
}
