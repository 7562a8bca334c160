/*
 * Runs the used factory count times, with "Counter" set to the pass number 1..count when it
 * exists. After each successful pass, the outputs are fed back into the inputs. Once the last pass
 * is done, the node's outputs are taken from the factory inputs.
 */
#include "factory/nodes/SountoryNodeSimpleLoop.h"

#include "factory/document/UnitSountory.h"
#include "factory/nodes/InputNumbers.h"
#include "platform/WorkProgress.h"

namespace {

constexpr TFixedPin SimpleLoopPins[] = {
    {"Count", true, 0.7, ValueDomType::Integer, ValueDomain::Positive},
};

} // namespace

void TSountoryNodeSimpleLoop::MirrorFactoryPins(const TUnitSountory& factory)
{
    MirrorFactoryInputs(factory, "Counter", "");
    MirrorFactoryOutputs(factory);
}

std::span<const TFixedPin> TSountoryNodeSimpleLoop::FixedPins() const
{
    return SimpleLoopPins;
}

bool TSountoryNodeSimpleLoop::BindFactory(std::string& error)
{
    return TSountoryNodeUseFactory::BindFactory(error) && CheckFactoryInputs("Counter", "", error)
        && CheckNodeOutputs(error) && CheckLoopOutputs(error);
}

bool TSountoryNodeSimpleLoop::Execute(StopFlag* stop, std::string& error)
{
    // Each output of the used factory is state carried into its input of the
    // same name: the node's outputs show the state after the last pass.
    const TSountoryNodeInput* countPin = FixedInput("Count", error);
    int32_t count = 0;
    // A missing Count pin or an unreadable count skips the loop, but FinishExecution still runs.
    bool done = countPin && CountFromInput("Count", countPin->GetValue().Value, count, error) && StartExecution(error);
    if (done) {
        TSountoryInput* counter = SountoryDef->FindInput("Counter", nullptr);
        // A count of 0 runs no pass; the outputs are then taken from the inputs as they were first
        // set.
        for (int32_t i = 1; done && i <= count; ++i) {
            ReportWork(i - 1, count);
            if (counter)
                counter->SetValue({static_cast<double>(i), ValueType::Integer});
            done = RunPass(stop, error);
            if (done)
                FeedOutputsBack();
        }
        if (done)
            TakeOutputsFromInputs();
    }
    FinishExecution();
    return done;
}
