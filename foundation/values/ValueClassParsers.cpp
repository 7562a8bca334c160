/*
 * Turns the text a user types into the value of each unit class. A number and an optional unit
 * word are read by ParseValueAndUnit. A per-class table of Conversion entries turns the number
 * into the class's base unit, and CheckValueDomain then holds the result to the object's domain.
 * Convert picks the first table entry whose range of unit kinds holds the typed kind, and the
 * class's UnitMessages give the error for a word that is no unit or for a unit the class does not
 * take. The time-like classes also take a note name, which is read instead of a number. Each
 * Parse*Text function writes the object only once every check has passed; otherwise it leaves a
 * message in error.
 */
#include "foundation/values/ValueClassParsers.h"

#include "foundation/QuotedText.h"
#include "foundation/values/ValueParse.h"
#include "platform/SampleConvert.h"

#include <cmath>
#include <cstdint>

namespace {

// What a conversion reads: the typed number and its unit kind. For wave positions it also carries
// the wave's length; callers without a wave pass 0.
struct Input {
    double v;
    UnitKind kind;
    double length; // of the wave, for wave positions
};

using Converter = bool (*)(const Input& in, double& out, std::string& error);

// One accepted range of unit kinds and how a number typed in them becomes the
// class's base unit.
struct Conversion {
    // Both bounds are inclusive and compared in UnitKind's order, so one entry such as EHM to
    // EHInch covers every kind declared between them.
    UnitKind first;
    UnitKind last;
    Converter convert;
};

struct UnitMessages {
    const char* unknown; // for a word that is no unit
    const char* wrong;   // for a unit the class does not take
};

const UnitMessages factorUnits = {"This unit does not exist, use: '%' or no unit.",
                                  "Wrong unit used, use: '%' or no unit."};
const UnitMessages balanceUnits = {"This unit does not exist, use: '%', ' ' ' or no unit.",
                                   "Wrong unit used, use: '%', ' ' ' or no unit."};
const UnitMessages waveValueUnits = {"This unit does not exist, use: '%', '$' or no unit.",
                                     "Wrong unit used, use: '%', '$' or no unit."};
const UnitMessages lengthUnits = {
    "This unit does not exist, use: 'm', 'dm', 'cm', 'mm', 'km', 'mile', 'nmile'.",
    "Wrong unit used, use: 'm', 'dm', 'cm', 'mm', 'km', 'mile', 'nmile'."};
const UnitMessages speedUnits = {"This unit does not exist, use: 'm/s', 'km/h', 'mph', 'mach', 'knots'.",
                                 "Wrong unit used, use: 'm/s', 'km/h', 'mph', 'mach', 'knots'."};
const UnitMessages timeUnits = {
    "This unit does not exist, use: 's', 'ms', 'Hz', 'kHz', 'm', 'dm', 'cm', 'mm', 'km', 'mile', 'nmile', 'feet', "
    "'inch'.",
    "Wrong unit used, use: 's', 'ms', 'Hz', 'kHz', 'm', 'dm', 'cm', 'mm', 'km', 'mile', 'nmile', 'feet', 'inch'."};
const UnitMessages positionUnits = {"This unit does not exist, use: 's', 'ms', 'Hz', 'kHz'.",
                                    "Wrong unit used, use: 's', 'ms', 'Hz', 'kHz'."};

// The words users type for the units that can stand under a division.
const char* UnitWordOf(UnitKind kind)
{
    static const struct {
        UnitKind kind;
        const char* word;
    } words[] = {
        {EHS, "s"},      {EHMS, "ms"},      {EHHZ, "Hz"},          {EHKHZ, "kHz"},   {EHM, "m"},
        {EHDM, "dm"},    {EHCM, "cm"},      {EHMM, "mm"},          {EHKM, "km"},     {EHMile, "mile"},
        {EHNautMile, "nmile"}, {EHFeet, "feet"}, {EHInch, "inch"},
    };
    for (const auto& w : words)
        if (w.kind == kind)
            return w.word;
    // Any other kind gives an empty word, and the message then quotes nothing.
    return "";
}

// A number that divides: 0 has no reciprocal.
bool Divisor(const Input& in, double& divisor, std::string& error)
{
    // Checked before any division, so that 0 Hz or 0 kHz gives a message instead of an infinite
    // result. The message quotes the unit that was typed.
    if (in.v == 0) {
        error = std::string("You cannot use 0 with '") + UnitWordOf(in.kind) + "'.";
        return false;
    }
    divisor = in.v;
    return true;
}

bool InRange(double v, double low, double high, bool highIncluded, const char* tooLow, const char* tooHigh,
             std::string& error)
{
    if (v < low) {
        error = tooLow;
        return false;
    }
    // highIncluded says whether high itself is taken. With false, as in FaseTurn, -360 is taken
    // but 360 is refused.
    if (highIncluded ? v > high : v >= high) {
        error = tooHigh;
        return false;
    }
    return true;
}

double Metric(const Input& in)
{
    return in.v * GetMetricFactor(in.kind);
}

// Conversions shared by several classes.
bool Same(const Input& in, double& out, std::string&)
{
    out = in.v;
    return true;
}
bool Hundredth(const Input& in, double& out, std::string&)
{
    out = in.v / 100;
    return true;
}
bool Milli(const Input& in, double& out, std::string&)
{
    out = 0.001 * in.v;
    return true;
}
bool PeriodOfHertz(const Input& in, double& out, std::string& error)
{
    double d;
    if (!Divisor(in, d, error))
        return false;
    out = 1 / d;
    return true;
}
bool PeriodOfKiloHertz(const Input& in, double& out, std::string& error)
{
    double d;
    if (!Divisor(in, d, error))
        return false;
    out = 0.001 / d;
    return true;
}
bool TimeOfLength(const Input& in, double& out, std::string&)
{
    // A length becomes the time that sound at SoundSpeed takes to cover it.
    out = Metric(in) / SoundSpeed;
    return true;
}
bool FaseTurn(const Input& in, double& turn, std::string& error)
{
    if (!InRange(in.v, -360, 360, false, "Fase is too low. (minimum: -360' )",
                 "Fase is too high. (maximum: less than 360' )", error))
        return false;
    // Negative angles wrap onto the positive turn. For example, -90 gives (-90 + 360) / 360 =
    // 0.75, 90 gives 0.25, and -360 gives 0.
    turn = (in.v < 0 ? in.v + 360 : in.v) / 360;
    return true;
}

// Worked factors: 50 % gives 0.5, 6 dB gives 10^(6/20) ≈ 1.995, 12 semitones ('#') give 2, and one
// octave also gives 2.
const Conversion factorConversions[] = {
    {EHNone, EHNone, Same},
    {EHPerc, EHPerc, Hundredth},
    {EHDB, EHDB, [](const Input& in, double& out, std::string&) { out = std::pow(10.0, in.v / 20); return true; }},
    {EHPitch, EHPitch, [](const Input& in, double& out, std::string&) { out = std::pow(2.0, in.v / 12); return true; }},
    {EHOctave, EHOctave, [](const Input& in, double& out, std::string&) { out = std::pow(2.0, in.v); return true; }},
    {EHAngle, EHAngle, [](const Input& in, double& out, std::string&) { out = in.v / 360; return true; }},
};

const Conversion balanceConversions[] = {
    {EHNone, EHNone, Same},
    {EHPerc, EHPerc, Hundredth},
    {EHAngle, EHAngle,
     [](const Input& in, double& out, std::string& error) {
         // Balance takes ±90 degrees, both ends included, and maps them onto -1 to 1, so 45 gives
         // 0.5.
         if (!InRange(in.v, -90, 90, true, "Balance Angle is too low. (minimum: -90' )",
                      "Balance Angle is too high. (maximum: 90' )", error))
             return false;
         out = in.v / 90;
         return true;
     }},
};

// Wave values become 16-bit sample steps, truncated toward 0. For example, 0.5 gives 16383, and 50
// % gives trunc(16383.5) = 16383. The ranges keep every result within the int16_t that
// ParseWaveValueText stores.
const Conversion waveValueConversions[] = {
    {EHNone, EHNone,
     [](const Input& in, double& out, std::string& error) {
         if (!InRange(in.v, -1, 1, true, "Wave Value is too low. (minimum: -1)", "Wave Value is too high. (maximum: 1)",
                      error))
             return false;
         out = std::trunc(in.v * 32767);
         return true;
     }},
    {EHPerc, EHPerc,
     [](const Input& in, double& out, std::string& error) {
         if (!InRange(in.v, -100, 100, true, "Wave Value is too low. (minimum: -100 %)",
                      "Wave Value is too high. (maximum: 100 %)", error))
             return false;
         out = std::trunc(in.v * 327.67);
         return true;
     }},
    {EHValue, EHValue,
     [](const Input& in, double& out, std::string& error) {
         if (!InRange(in.v, -32768, 32767, true, "Wave Value is too low. (minimum: -32768 $)",
                      "Wave Value is too high. (maximum: 32767 $)", error))
             return false;
         out = std::trunc(in.v);
         return true;
     }},
};

// A time becomes the distance sound covers in it, and a frequency becomes its wavelength at
// SoundSpeed. Lengths are scaled by their metric factor.
const Conversion lengthConversions[] = {
    {EHS, EHS, [](const Input& in, double& out, std::string&) { out = SoundSpeed * in.v; return true; }},
    {EHMS, EHMS, [](const Input& in, double& out, std::string&) { out = 0.343 * in.v; return true; }},
    {EHHZ, EHHZ,
     [](const Input& in, double& out, std::string& error) {
         double d;
         if (!Divisor(in, d, error))
             return false;
         out = SoundSpeed / d;
         return true;
     }},
    {EHKHZ, EHKHZ,
     [](const Input& in, double& out, std::string& error) {
         double d;
         if (!Divisor(in, d, error))
             return false;
         out = 0.343 / d;
         return true;
     }},
    {EHM, EHInch, [](const Input& in, double& out, std::string&) { out = Metric(in); return true; }},
};

// Only the speed kinds from EHMpS to EHKnots are taken, each scaled by its metric factor.
const Conversion speedConversions[] = {
    {EHMpS, EHKnots, [](const Input& in, double& out, std::string&) { out = Metric(in); return true; }},
};

// Frequencies become their period, so 4 kHz gives 0.001 / 4 = 0.00025. Lengths become the time
// sound needs for them.
const Conversion timeConversions[] = {
    {EHS, EHS, Same},
    {EHMS, EHMS, Milli},
    {EHHZ, EHHZ, PeriodOfHertz},
    {EHKHZ, EHKHZ, PeriodOfKiloHertz},
    {EHM, EHInch, TimeOfLength},
};

// Works the other way round from timeConversions. A period of 2 ms gives 1000 / 2 = 500, and a
// length gives the frequency whose wavelength it is at SoundSpeed.
const Conversion frequencyConversions[] = {
    {EHS, EHS, PeriodOfHertz},
    {EHMS, EHMS,
     [](const Input& in, double& out, std::string& error) {
         double d;
         if (!Divisor(in, d, error))
             return false;
         out = 1000 / d;
         return true;
     }},
    {EHHZ, EHHZ, Same},
    {EHKHZ, EHKHZ, [](const Input& in, double& out, std::string&) { out = 1000 * in.v; return true; }},
    {EHM, EHInch,
     [](const Input& in, double& out, std::string& error) {
         double d;
         if (!Divisor(in, d, error))
             return false;
         out = SoundSpeed / Metric(in);
         return true;
     }},
};

// Without a unit the number is a fraction of the wave's length, and with '%' it is a hundredth of
// it: 50 % of a length of 2 gives 1. A value in degrees is FaseTurn's turn times the length.
const Conversion wavePositionConversions[] = {
    {EHNone, EHNone, [](const Input& in, double& out, std::string&) { out = in.v * in.length; return true; }},
    {EHPerc, EHPerc, [](const Input& in, double& out, std::string&) { out = in.v * in.length / 100; return true; }},
    {EHS, EHS, Same},
    {EHMS, EHMS, Milli},
    {EHHZ, EHHZ, PeriodOfHertz},
    {EHKHZ, EHKHZ, PeriodOfKiloHertz},
    {EHAngle, EHAngle,
     [](const Input& in, double& out, std::string& error) {
         double turn;
         if (!FaseTurn(in, turn, error))
             return false;
         out = turn * in.length;
         return true;
     }},
    {EHM, EHInch, TimeOfLength},
};

// Takes the same units as wave positions, but nothing is scaled by a wave length. A fraction or a
// turn stays as it is, and '&' is kept as typed.
const Conversion factoryWavePosConversions[] = {
    {EHNone, EHNone, Same},
    {EHPerc, EHPerc, Hundredth},
    {EHS, EHS, Same},
    {EHMS, EHMS, Milli},
    {EHHZ, EHHZ, PeriodOfHertz},
    {EHKHZ, EHKHZ, PeriodOfKiloHertz},
    {EHAngle, EHAngle, FaseTurn},
    {EHWavePos, EHWavePos, Same},
    {EHM, EHInch, TimeOfLength},
};

template <size_t N>
bool Convert(const Conversion (&table)[N], const UnitMessages& messages, const Input& in, double& out,
             std::string& error)
{
    // EHError is the kind given to a word after the number that is no known unit.
    if (in.kind == EHError) {
        error = messages.unknown;
        return false;
    }
    for (const Conversion& c : table) {
        // Entries are tried in table order, and the first whose range holds the kind decides. When
        // no entry holds it, the class does not take that unit.
        if (in.kind < c.first || in.kind > c.last)
            continue;
        if (!c.convert(in, out, error))
            return false;
        // A huge number in a large unit, or a tiny one under a division, leaves the doubles.
        if (!std::isfinite(out)) {
            error = "Value is too large.";
            return false;
        }
        return true;
    }
    error = messages.wrong;
    return false;
}

// Number and unit, converted and range-checked.
template <size_t N>
bool ParseConverted(const unit& object, const std::string& text, const Conversion (&table)[N],
                    const UnitMessages& messages, double length, double& value, UnitKind& kind, std::string& error)
{
    double v;
    bool tooCloseToZero = false;
    if (!ParseValueAndUnit(text, v, kind, error, tooCloseToZero))
        return false;
    if (!Convert(table, messages, Input{v, kind, length}, value, error))
        return false;
    // A number not 0 that the conversion made 0 left the doubles at their
    // small end, or lies below one sample step. (A turn of -360 degrees and a
    // position in an empty wave are 0 themselves, in domains that take 0.)
    tooCloseToZero = value == 0 && (tooCloseToZero || v != 0);
    // Passing tooCloseToZero lets a domain that refuses 0 tell the user that the typed value only
    // counts as 0.
    return CheckValueDomain(object, value, error, kind, tooCloseToZero);
}

// The period of a typed note, for the time-like classes.
bool NotePeriod(const std::string& text, double& period, std::string& error)
{
    size_t pos = 0;
    double frequency;
    if (!ParseNoteFrequency(text, pos, frequency, error))
        return false;
    // The frequency is a power of two times a positive constant, so this division never meets 0.
    period = 1 / frequency;
    return true;
}

// Whole-number digits, all of them read; the number when it fits into 32 bits.
enum class Whole { NoDigits, Fits, TooLarge };

// pos always ends after the last digit, even past the 32-bit limit, so the caller can check what
// follows. A negative number may reach one more than a positive one: -2147483648 fits, but
// 2147483648 is TooLarge.
Whole ReadWhole(const std::string& text, size_t& pos, bool negative, int32_t& number)
{
    const size_t start = pos;
    int64_t magnitude = 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    bool tooLarge = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Once past the limit the magnitude stops growing, so the int64_t cannot overflow however
        // many digits follow.
        if (!tooLarge)
            magnitude = magnitude * 10 + (text[pos] - '0');
        tooLarge = tooLarge || magnitude > limit;
        ++pos;
    }
    if (pos == start)
        return Whole::NoDigits;
    if (tooLarge)
        return Whole::TooLarge;
    number = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return Whole::Fits;
}

std::string InvalidValue(const std::string& text)
{
    return "Invalid value: " + QuotedText(text) + ".";
}

} // namespace

bool ParseFactorText(unitFactor& object, const std::string& text, std::string& error)
{
    double value;
    UnitKind kind;
    if (!ParseConverted(object, text, factorConversions, factorUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}

bool ParseBalanceText(unitBalAngleFactor& object, const std::string& text, std::string& error)
{
    double value;
    UnitKind kind;
    if (!ParseConverted(object, text, balanceConversions, balanceUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}

bool ParseIntegerText(unitInteger& object, const std::string& text, std::string& error)
{
    // An optional '+' and then an optional '-' come before the digits, with no blanks before or
    // between them. Blanks may only follow the digits.
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    int32_t number = 0;
    const Whole whole = ReadWhole(text, pos, negative, number);
    bool valid = whole != Whole::NoDigits;
    while (valid && pos < text.size())
        valid = IsBlank(text[pos++]);
    if (!valid) {
        error = InvalidValue(text);
        return false;
    }
    if (whole == Whole::TooLarge) {
        // A whole number all the same: the domain speaks first, then the 32 bits.
        if (CheckValueDomain(object, negative ? -HUGE_VAL : HUGE_VAL, error, EHNone))
            error = negative ? "Value is too low. (minimum: -2147483648)" : "Value is too high. (maximum: 2147483647)";
        // Either way the value is refused. For example, 3000000000 in a domain that takes positive
        // values passes the domain check and gets the maximum message.
        return false;
    }
    if (!CheckValueDomain(object, number, error, EHNone))
        return false;
    object.value = number;
    object.unitKind = EHNone;
    return true;
}

bool ParseIntegerMoreUserText(unitIntegerMoreUser& object, const std::string& text, std::string& error)
{
    // Blanks are trimmed from both ends and no sign is taken, so "-1" is an invalid value here
    // rather than one below the minimum.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const std::string digits = text.substr(begin, end - begin);
    size_t pos = 0;
    int32_t number = 0;
    const Whole whole = ReadWhole(digits, pos, false, number);
    if (whole == Whole::NoDigits || pos != digits.size()) {
        error = InvalidValue(text);
        return false;
    }
    // The lower bound is checked by the domain's range rule against object.minimum. A number too
    // large for 32 bits skips this check and gets the maximum message.
    if (whole == Whole::Fits && !CheckValueRange(object, number, object.minimum, error))
        return false;
    if (whole == Whole::TooLarge || number > object.maximum) {
        error = "Value must be less or equal of " + unitInteger(object.maximum, EHNone).GetText() + ".";
        return false;
    }
    object.value = number;
    object.unitKind = EHNone;
    return true;
}

bool ParseWaveValueText(unitWaveVal& object, const std::string& text, std::string& error)
{
    double sample;
    UnitKind kind;
    if (!ParseConverted(object, text, waveValueConversions, waveValueUnits, 0, sample, kind, error))
        return false;
    object.value = static_cast<int16_t>(ToInt32(sample));
    object.unitKind = kind;
    return true;
}

bool ParseLengthText(unitFysDist& object, const std::string& text, std::string& error)
{
    double value;
    UnitKind kind;
    if (!ParseConverted(object, text, lengthConversions, lengthUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}

bool ParseSpeedText(unitFysSpeed& object, const std::string& text, std::string& error)
{
    double value;
    UnitKind kind;
    if (!ParseConverted(object, text, speedConversions, speedUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}

bool ParseTimeText(unitTime& object, const std::string& text, std::string& error)
{
    double value;
    // EHNote stays the kind when the text begins with a note; ParseConverted overwrites it
    // otherwise.
    UnitKind kind = EHNote;
    if (BeginsWithNote(text)) {
        if (!NotePeriod(text, value, error))
            return false;
    } else if (!ParseConverted(object, text, timeConversions, timeUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}

bool ParseFrequencyText(unitFreq& object, const std::string& text, std::string& error)
{
    double value;
    UnitKind kind = EHNote;
    // A note already gives a frequency, so no period is taken. Unit errors reuse the time class's
    // messages.
    if (BeginsWithNote(text)) {
        size_t pos = 0;
        if (!ParseNoteFrequency(text, pos, value, error))
            return false;
    } else if (!ParseConverted(object, text, frequencyConversions, timeUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}

bool ParseWavePositionText(unitWavePosition& object, const std::string& text, std::string& error)
{
    double position;
    UnitKind kind = EHNote;
    bool countedFromEnd = false;
    if (BeginsWithNote(text)) {
        if (!NotePeriod(text, position, error))
            return false;
    } else {
        // The object's wave length scales unitless and percent positions, and it also bounds the
        // result.
        const double length = object.length;
        if (!ParseConverted(object, text, wavePositionConversions, positionUnits, length, position, kind, error))
            return false;
        // Positions run from -length up to, but not including, length. With a length of 2, -0.5
        // becomes 1.5 counted from the end, while 2 and -2.5 are refused.
        if (position >= length) {
            error = "Position must be before the end of the wave";
            return false;
        }
        if (position < -length) {
            error = "Position must be not before the start of the previous wave";
            return false;
        }
        if (position < 0) {
            position += length;
            // A hair before the end must not round onto it.
            if (position >= length)
                position = std::nextafter(length, 0.0);
            countedFromEnd = true;
        }
    }
    object.position = position;
    object.unitKind = kind;
    object.countedFromEnd = countedFromEnd;
    return true;
}

bool ParseFactoryWavePosText(unitWavePos& object, const std::string& text, std::string& error)
{
    double value;
    UnitKind kind = EHNote;
    if (BeginsWithNote(text)) {
        if (!NotePeriod(text, value, error))
            return false;
    } else if (!ParseConverted(object, text, factoryWavePosConversions, positionUnits, 0, value, kind, error))
        return false;
    object.value = value;
    object.unitKind = kind;
    return true;
}
