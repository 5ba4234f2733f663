#pragma once

#include "dsp/modulation/OscBaseClass.h"

#include <array>
#include <cstddef>

// The common part of the wavetable oscillators: a position in 1024-entry
// single-cycle tables, read by linear interpolation and advanced by the
// gliding speed (in table entries per sample).
class WavetableOscBase : public OscBaseClass
{
public:
    static constexpr int tableSize = 1024;
    using Table = std::array<float, tableSize>;

    void resetBuffer() override;
    void resetCoeffs() override;
    // A speed outside 0..tableSize (a frequency at or above the sample rate,
    // a negative or non-finite one) is limited, so the position stays usable.
    void calc() override;

protected:
    WavetableOscBase();

    // Where one output reads: two neighbouring entries and the weight of the second.
    struct ReadPoint
    {
        int k;
        int k1;
        float f;

        float read (const Table& table) const { return (1.0f - f) * table[(std::size_t) k] + f * table[(std::size_t) k1]; }
    };

    // Glide, read at the current position, then advance by the current speed.
    ReadPoint nextPoint()
    {
        advanceGlide();
        const ReadPoint point = pointAt (position);
        advance (currentSpeed);
        return point;
    }

    // Read, then advance by the target speed; the glide is left alone.
    ReadPoint nextFixedPoint()
    {
        const ReadPoint point = pointAt (position);
        advance (targetSpeed);
        return point;
    }

    float position = 0.0f;

private:
    static ReadPoint pointAt (float p)
    {
        const int k = (int) p;
        return { k, k < tableSize - 1 ? k + 1 : 0, p - (float) k };
    }

    void advance (float speed)
    {
        position += speed;
        if (position >= (float) tableSize)
            position -= (float) tableSize;
        // A glide may end a rounding step below 0, or the sum round up to the table end.
        if (! (position >= 0.0f && position < (float) tableSize))
            position = wrapPosition (position);
    }

    static float wrapPosition (float p);
};

// One table, one output.
class WavetableOneTableOsc : public WavetableOscBase
{
public:
    float getOscSignal() override { return nextPoint().read (tableA); }

protected:
    Table tableA {};
};

// A table and its copy half a cycle on.
class WavetableTwoTableOsc : public WavetableOscBase
{
public:
    float getOscSignal() override { return nextPoint().read (tableA); }

    void getOscSignal (float& a) { a = nextPoint().read (tableA); }

    void getOscSignal (float& a, float& b)
    {
        const ReadPoint point = nextPoint();
        a = point.read (tableA);
        b = point.read (tableB);
    }

protected:
    // Table A from curve(tri(x)), table B from curve(1 - tri(x)).
    template <typename Curve>
    void fillFromTriangle (Curve curve);

    Table tableA {};
    Table tableB {};
};

// 0.5 + 0.5 sin, 0 .. 1.
class WavetableSineOsc : public WavetableOneTableOsc
{
public:
    WavetableSineOsc();
    // Runs at the target speed without the glide.
    float getFixedOscSignal() { return nextFixedPoint().read (tableA); }
};

// 0.5 + 0.5 cos, 0 .. 1.
class WavetableCosOsc : public WavetableOneTableOsc
{
public:
    WavetableCosOsc();
    // Runs at the target speed without the glide.
    float getFixedOscSignal() { return nextFixedPoint().read (tableA); }
};

class WavetableSineRotaryOsc : public WavetableOneTableOsc
{
public:
    WavetableSineRotaryOsc();
};

class WavetableCosRotaryOsc : public WavetableOneTableOsc
{
public:
    WavetableCosRotaryOsc();
};

class WavetableVibratoOsc : public WavetableOneTableOsc
{
public:
    WavetableVibratoOsc();

    float getOscSignal() override { return nextPoint().read (tableA); }
    void getOscSignal (float& a) { a = nextPoint().read (tableA); }
};

// A triangle bent into a logarithmic curve that steepens towards its peak, 0 .. 1.
class WavetableTriangleOsc : public WavetableTwoTableOsc
{
public:
    WavetableTriangleOsc();
};

class WavetableDelayOsc : public WavetableTwoTableOsc
{
public:
    WavetableDelayOsc();
};

class WavetableTriOscILP30 : public WavetableTwoTableOsc
{
public:
    WavetableTriOscILP30();
};

// A triangle bent the other way (steep first, flat at the peak), -1 .. 1.
class WavetablePhaserTriOsc : public WavetableTwoTableOsc
{
public:
    WavetablePhaserTriOsc();
};

// The same with a gentler bend, -1 .. 1.
class WavetablePhaserTriOsc90 : public WavetableTwoTableOsc
{
public:
    WavetablePhaserTriOsc90();
};

// A plain triangle and its complement: the two outputs always sum to 1.
class WavetableVibeOsc : public WavetableTwoTableOsc
{
public:
    WavetableVibeOsc();
};

// Three raised cosines 120 degrees apart, 0 .. 1.
class WavetableTriChorusOsc : public WavetableOscBase
{
public:
    WavetableTriChorusOsc();

    // Only the three-output form runs the oscillator; this one returns 1 and
    // leaves the state alone.
    float getOscSignal() override { return 1.0f; }

    void getOscSignal (float& a, float& b, float& c)
    {
        const ReadPoint point = nextPoint();
        a = point.read (tableA);
        b = point.read (tableB);
        c = point.read (tableC);
    }

private:
    Table tableA {};
    Table tableB {};
    Table tableC {};
};
