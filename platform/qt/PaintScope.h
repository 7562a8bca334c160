#pragma once

// Marks a paint in progress for as long as it lives; every paintEvent of the
// program starts with one (a test of the sources sees to it). A modal box must
// not open inside a paint: its event loop paints the window's other widgets on
// the backing store the waiting painter draws on, their painters leave the
// shared paint engine without a state, and the waiting painter's next pen
// dereferences it. QtMessageService shows what a paint reports once the paint
// has ended.
class TPaintScope {
public:
    TPaintScope();
    ~TPaintScope();
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    // Whether the calling thread is inside a paint.
    static bool Active();
};
