/*
 * Factory input behaviour: numbering at construction, refusing a bound number its domain does not
 * take, pin placement on the frame's left edge, hint text and the values-dialog bindings.
 * ValueGiven marks a binding from the dialog. For a wave input, SetSound clears that mark so a
 * caller's wave replaces a window name, while BindNamedSound keeps it.
 */
#include "factory/graph/SountoryInput.h"

#include "factory/document/UnitSountory.h"
#include "factory/graph/InputNumberCheck.h"
#include "factory/values/ValueTexts.h"

TSountoryInput::TSountoryInput(std::string name, TUnitSountory* factory, double height, uint8_t fixed,
                               ::ValueDomType kind, ::ValueDomain domain, std::string description, int32_t sequence)
    : TSountoryInputSource(factory),
      TSountoryInputOutput(std::move(name), factory, height, fixed, kind, domain, std::move(description),
                           sequence == -1 ? factory->GetMaxInputSequence() + 1 : sequence)
{
}

bool TSountoryInput::CheckOffered(std::string& error) const
{
    // Wave inputs carry no number, so they are never refused here.
    if (IsWave())
        return true;
    // A wave position is counted on its wave, not held to a domain.
    const ::ValueDomain domain = ValueDomType == ::ValueDomType::WavePos ? ::ValueDomain::AllValues : ValueDomain;
    const std::string refused = RefuseInputNumber("Input \"" + Name + "\"", Value.Value, domain);
    if (refused.empty())
        return true;
    // The refusal is prefixed with the factory's name, so a caller running several factories can
    // tell which one refused it.
    error = "At Factory \"" + Factory->GetName() + "\": " + refused;
    return false;
}

TCanvasPoint TSountoryInput::GetConnectionPoint() const
{
    const TCanvasRect frame = Factory->GetFrameRect();
    return {frame.Left, PinLineY(frame.Top, frame.Bottom, GetHeight())};
}

bool TSountoryInput::PointInTouchable(TCanvasPoint point, double& distance, sntTouchPart&)
{
    const TCanvasRect frame = Factory->GetFrameRect();
    return PinHit(point, {frame.Left, GetPinY(frame)}, 10, 7, distance);
}

std::string TSountoryInput::GetHintText() const
{
    std::string text = "Undefined";
    // Before any run the hint says "Undefined", even for an input that has a value or wave bound.
    if (Factory->RunState == sntRunIdle)
        return text;
    if (!IsWave())
        return ValueToTextAutoUnit(Value);
    if (ValueGiven)
        text = "Wave: \"" + NameSound + "\"";
    if (Sound) {
        const std::string format = WaveFormatText(WaveFormat, ValueCount);
        // With both a dialog name and a wave, the hint shows the name line and then the format
        // line. With only a wave, it shows the format alone.
        text = ValueGiven ? text + "\n" + format : format;
    }
    return text;
}

void TSountoryInput::SetSound(SoundPtr sound)
{
    // Only a wave input drops its dialog mark. A value input keeps ValueGiven, so GetDialogValue
    // still starts from the typed value.
    if (IsWave())
        ValueGiven = 0;
    TSountoryInputSource::SetSound(std::move(sound));
}

bool TSountoryInput::IsWaveWindowInput() const
{
    return Name == "Wave" || Name == "Select Begin" || Name == "Select End" || Name == "Replace Begin"
        || Name == "Replace End";
}

void TSountoryInput::SetOwnValue(const TSountoryValue& value, UnitKind unitKind)
{
    ValueGiven = 1;
    Value = value;
    GivenUnitKind = unitKind;
}

void TSountoryInput::SetNameSound(const std::string& name)
{
    ValueGiven = 1;
    NameSound = name;
}

TSountoryValue TSountoryInput::GetDialogValue() const
{
    return DialogValue(ValueGiven != 0, Value);
}

void TSountoryInput::Draw(TCanvas& canvas, const TCanvasRect& frame) const
{
    DrawLabel(canvas, frame, SideLeft);
    DrawPin(canvas, frame.Left, frame, false, SideLeft);
}
