/*
 * Test helpers for built-in factory nodes: a scoped allocation limit, a spy sound that logs the
 * operations called on it, a fixture that wires one built-in node between factory inputs and
 * outputs, and small sound builders. BasicSpy wraps MonoSound or StereoSound, forwards each
 * operation to the base and wraps the result in a new spy sharing the same log, so a chain of
 * operations ends up in one vector. In the fixture, Node comes first, since Set, Feed and Want
 * look its pins up by name; Run then evaluates the factory, and Read and ReadSound fetch results
 * by "node.pin" output names.
 */
#pragma once
#include "factory/nodes/SountoryNodeBuiltin.h"
#include "platform/AllocationHook.h"
#include "platform/RecordingMessageService.h"
#include "tests/factory/FactoryTestSupport.h"
#include "wave/StereoSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <type_traits>
#include <string>
#include <vector>

// While one lives, an allocation above 64 MB fails as memory running out: a
// node that asked for a wave cut down to the longest (4 GB) is told so.
struct LargeAllocationsFail {
    // The limit is in bytes: 64 << 20 is 67,108,864.
    LargeAllocationsFail() { AllocationHook::FailAbove(size_t{64} << 20); }
    // Resetting here keeps the limit from reaching later tests; copying is deleted so Reset runs
    // once per limit.
    ~LargeAllocationsFail() { AllocationHook::Reset(); }
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

using SpyLog = std::shared_ptr<std::vector<std::string>>;

// A sound that records the operations called on it from outside, with their
// arguments, into a log it shares with the sounds its operations make.
template <class Base>
class BasicSpy : public Base {
public:
    using Log = SpyLog;

    // Every argument after the log goes to the Base constructor unchanged.
    template <class... Args>
    explicit BasicSpy(Log log, Args&&... args) : Base(std::forward<Args>(args)...), log(std::move(log))
    {
    }

    // Each channel gets count samples: left holds i*7 and right -i*7, so sample 3 is 21 and -21.
    // Both waves are built, but a mono spy keeps only the left one; all spies made here run at
    // 44100 Hz with 2 bytes per sample.
    static std::shared_ptr<BasicSpy> Of(int32_t count, Log log = std::make_shared<std::vector<std::string>>())
    {
        StopFlag stop = 0;
        RefPtr<Wave> left = NewWave(&stop, count);
        RefPtr<Wave> right = NewWave(&stop, count);
        for (int32_t i = 0; i < count; ++i) {
            left->getData()[i] = static_cast<int16_t>(i * 7);
            right->getData()[i] = static_cast<int16_t>(-i * 7);
        }
        if constexpr (std::is_same_v<Base, MonoSound>)
            return std::make_shared<BasicSpy>(std::move(log), std::move(left), 44100, int16_t{2});
        else
            return std::make_shared<BasicSpy>(std::move(log), std::move(left), std::move(right), 44100, int16_t{2});
    }

    // Every override follows this pattern: log the name and arguments, call the base, then wrap
    // the result so its later operations are logged too.
    SoundPtr Volume(StopFlag* s, double f, int32_t b, int32_t e) const override
    {
        Record("Volume", f, b, e);
        return Spied(Base::Volume(s, f, b, e));
    }
    SoundPtr RollIn(StopFlag* s, double seconds, int32_t target, int32_t& b, int32_t& e) const override
    {
        Record("RollIn", seconds, target, b, e);
        return Spied(Base::RollIn(s, seconds, target, b, e));
    }
    SoundPtr RollOut(StopFlag* s, double seconds, double count, double start, int32_t& b, int32_t& e) const override
    {
        Record("RollOut", seconds, count, start, b, e);
        return Spied(Base::RollOut(s, seconds, count, start, b, e));
    }
    SoundPtr ResampleRange(StopFlag* s, double factor, int32_t& b, int32_t& e) const override
    {
        Record("ResampleRange", factor, b, e);
        return Spied(Base::ResampleRange(s, factor, b, e));
    }
    SoundPtr BlockHold(StopFlag* s, double seconds, int32_t levels, int32_t b, int32_t e) const override
    {
        Record("BlockHold", seconds, levels, b, e);
        return Spied(Base::BlockHold(s, seconds, levels, b, e));
    }
    SoundPtr FilterHighLow(StopFlag* s, HighLowFilter filter, double seconds, double factor, int32_t total,
                           int32_t now, int32_t b, int32_t e) const override
    {
        // The filter kind is passed on but not written to the log.
        Record("FilterHighLow", seconds, factor, total, now, b, e);
        return Spied(Base::FilterHighLow(s, filter, seconds, factor, total, now, b, e));
    }
    SoundPtr MaxVolume70(StopFlag* s, int32_t b, int32_t e) const override
    {
        Record("MaxVolume70", b, e);
        return Spied(Base::MaxVolume70(s, b, e));
    }
    // An in-place change has no result to wrap, so depth is reset here instead of in Spied.
    void MaxVolume70InPlace(StopFlag* s, int32_t b, int32_t e) override
    {
        Record("MaxVolume70InPlace", b, e);
        Base::MaxVolume70InPlace(s, b, e);
        depth = 0;
    }
    SoundPtr MakeSinus(StopFlag* s, int16_t h1, int16_t h2, double period, double periods, double start,
                       int32_t& b, int32_t& e) const override
    {
        Record("MakeSinus", h1, h2, period, periods, start, b, e);
        return Spied(Base::MakeSinus(s, h1, h2, period, periods, start, b, e));
    }
    SoundPtr MakeBlockTriangle(StopFlag* s, int16_t h1, int16_t h2, double period, double middle, double seconds,
                               double start, bool triangle, int32_t& b, int32_t& e) const override
    {
        Record("MakeBlockTriangle", h1, h2, period, middle, seconds, start, triangle, b, e);
        return Spied(Base::MakeBlockTriangle(s, h1, h2, period, middle, seconds, start, triangle, b, e));
    }
    SoundPtr TempoPitch(StopFlag* s, double speed, double start, double lengthFactor, double freq, double block,
                        uint8_t method, int32_t& b, int32_t& e) const override
    {
        // The method is cast to int so the stream prints a number rather than a character.
        Record("TempoPitch", speed, start, lengthFactor, freq, block, int(method), b, e);
        return Spied(Base::TempoPitch(s, speed, start, lengthFactor, freq, block, method, b, e));
    }
    SoundPtr PeriodEcho(StopFlag* s, double seconds, double volume, int32_t count, int32_t& b,
                        int32_t& e) const override
    {
        Record("PeriodEcho", seconds, volume, count, b, e);
        return Spied(Base::PeriodEcho(s, seconds, volume, count, b, e));
    }

    // Public so tests can read it; every spy made from this one shares the same vector.
    Log log;

private:
    // The depth counter is raised on every call, and only a call that finds it at 0 writes to the
    // log. Spied or MaxVolume70InPlace sets it back to 0 once the base operation returns.
    template <class... Args>
    void Record(const char* name, Args... args) const
    {
        // Operations that call others on the same sound record only themselves.
        if (depth++ > 0)
            return;
        std::ostringstream text;
        text << name << "(";
        const char* separator = "";
        ((text << separator << args, separator = ", "), ...);
        text << ")";
        log->push_back(text.str());
    }
    // A result of the base operation, spied on too.
    SoundPtr Spied(const SoundPtr& made) const
    {
        depth = 0;
        // A mono or stereo result is rewrapped around the same waves, frequency and bytes per
        // sample, in a fresh spy with depth 0. Any other result, including a null one
        // (dynamic_cast of a null pointer gives null), is returned as it is.
        if (const auto* mono = dynamic_cast<const MonoSound*>(made.get()))
            return std::make_shared<BasicSpy<MonoSound>>(log, RefPtr<Wave>(mono->GetWave()), made->sampleFreq,
                                                         made->bytesPerSample);
        if (const auto* stereo = dynamic_cast<const StereoSound*>(made.get()))
            return std::make_shared<BasicSpy<StereoSound>>(log, RefPtr<Wave>(stereo->GetWaveLeft()),
                                                           RefPtr<Wave>(stereo->GetWaveRight()), made->sampleFreq,
                                                           made->bytesPerSample);
        return made;
    }
    // Mutable so that const operations can count nesting.
    mutable int depth = 0;
};

using SpySound = BasicSpy<MonoSound>;
using StereoSpy = BasicSpy<StereoSound>;

// A factory with one built-in node whose inputs are given own values or
// waves through factory inputs, and whose outputs a test reads through
// factory outputs of the same names.
struct BuiltinFixture : ::testing::Test {
    FakeMainForm form;
    RecordingMessageService messages;
    // RunError's prefix depends on this factory name "F" and the default node name "N".
    TUnitSountory factory{"F", "f.qbf"};
    std::string error;
    StopFlag stop = 0;

    // The node is owned by the factory and placed at a fixed rectangle; operands decides how many
    // operand input pins CreateBuiltinPins makes.
    TSountoryNodeBuiltin& Node(uint8_t function, int operands = 2, const std::string& name = "N")
    {
        auto& node = factory.InsertNode(
            std::make_unique<TSountoryNodeBuiltin>(name, function, factory, TCanvasRect{10, 10, 90, 90}, false));
        node.CreateBuiltinPins(operands);
        return node;
    }
    static void Set(TSountoryNode& node, const std::string& name, double value, ValueType type = ValueType::Factor)
    {
        TSountoryNodeInput* pin = node.FindNodeInput(name, nullptr);
        // A failing ASSERT ends only this helper, so the calling test goes on.
        ASSERT_NE(pin, nullptr) << name;
        pin->SetOwnValue({value, type}, EHNone);
    }
    void Feed(TSountoryNode& node, const std::string& name, SoundPtr sound)
    {
        TSountoryNodeInput* pin = node.FindNodeInput(name, nullptr);
        ASSERT_NE(pin, nullptr) << name;
        // Each fed pin gets its own factory input named after the node and the pin, which keeps
        // the names distinct.
        TSountoryInput& input = factory.CreateInput("in " + node.Name + "." + name, 0.5, 0, ValueDomType::Wave,
                                                    ValueDomain::AllValues);
        input.SetSound(std::move(sound));
        pin->SetSountoryInputSource(&input);
    }
    // A factory output fed by the node's output of that name; wave positions
    // arrive as counts.
    TSountoryOutput& Want(TSountoryNode& node, const std::string& name)
    {
        TSountoryNodeOutput* pin = node.FindNodeOutput(name, nullptr);
        EXPECT_NE(pin, nullptr) << name;
        // Wave positions are read through a WaveCount output; every other kind is passed through
        // unchanged.
        ValueDomType kind = pin->ValueDomType == ValueDomType::WavePos ? ValueDomType::WaveCount : pin->ValueDomType;
        TSountoryOutput& output = factory.CreateOutput(node.Name + "." + name, 0.5, 0, kind, ValueDomain::AllValues);
        output.SetSountoryInputSource(pin);
        return output;
    }
    // On failure the factory writes its message into error.
    bool Run() { return factory.Run(error, &stop); }
    // Runs and gives the error without the node's prefix.
    std::string RunError()
    {
        // A successful run gives an empty string.
        if (Run())
            return "";
        const std::string prefix = "At Node \"N\" of Factory \"F\": ";
        // rfind at position 0 tests for a leading prefix; errors from any other node or factory
        // are returned whole.
        return error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    }
    double Read(const std::string& node, const std::string& name)
    {
        // The name must match one made by Want, which joins the node and pin names with a dot.
        return factory.FindOutput(node + "." + name, nullptr)->GetValue().Value;
    }
    SoundPtr ReadSound(const std::string& node, const std::string& name)
    {
        return factory.FindOutput(node + "." + name, nullptr)->GetSound();
    }
    // On failure the node writes its message into error.
    bool Validate(TSountoryNode& node) { return node.ValidateNode(error); }
};

// Pin names are joined with "; " in the node's input order, so two pins give "A; B" and no pins
// give "".
inline std::string InputNames(const TSountoryNode& node)
{
    std::string names;
    for (const auto& pin : node.Inputs())
        names += (names.empty() ? "" : "; ") + pin->Name;
    return names;
}

// Left holds i and right -i, so a count of 3 gives 0, 1, 2 and 0, -1, -2, with 2 bytes per sample.
inline SoundPtr StereoOf(int32_t count, int32_t frequency = 44100)
{
    StopFlag stop = 0;
    RefPtr<Wave> left = NewWave(&stop, count);
    RefPtr<Wave> right = NewWave(&stop, count);
    for (int32_t i = 0; i < count; ++i) {
        left->getData()[i] = static_cast<int16_t>(i);
        right->getData()[i] = static_cast<int16_t>(-i);
    }
    return std::make_shared<StereoSound>(left, right, frequency, 2);
}

// Samples start at 100 and rise by 1, so a count of 3 gives 100, 101, 102.
inline SoundPtr MonoAt(int32_t count, int32_t frequency)
{
    StopFlag stop = 0;
    RefPtr<Wave> wave = NewWave(&stop, count);
    for (int32_t i = 0; i < count; ++i)
        wave->getData()[i] = static_cast<int16_t>(100 + i);
    return std::make_shared<MonoSound>(wave, frequency, 2);
}
