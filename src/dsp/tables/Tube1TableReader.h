#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/tables/CurveLookup.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/core/ModuleBase.h"

// One-dimensional curve over a caller-owned array (never freed here). The
// array must outlive the reader; setMeta and setTable run outside processing.
class Curve1TableReader : public ModuleBase
{
public:
    void setMeta (float minimum, float maximum, int samples) { grid.set (minimum, maximum, samples); }
    void setTable (const float* samples) { table = samples; }
    // setMeta and setTable from loaded data (which must outlive the reader).
    void setTableData (const Tube1TableData& data);

    // Oversampling power of the stage the reader runs in.
    static constexpr StageHooks stageHooks { .setOversampling = true };
    void setOversampling (int power) { oversampling = power; }
    // The effective rate; the curve itself does not depend on it.
    void calc() override { effectiveRate = CurveLookup::effectiveRate (sampleRate, oversampling); }

    float getEffectiveRate() const { return effectiveRate; }
    bool hasTable() const { return table != nullptr; }

protected:
    CurveLookup::Grid1 grid;
    int oversampling = 0;
    float effectiveRate = -1.0f;
    const float* table = nullptr;
};

// Linear interpolation; ends hold.
class Tube1TableReader : public Curve1TableReader
{
public:
    void processTube (double& x) { x = CurveLookup::linear (table, grid.last, grid.position (x)); }
    // Two values at once.
    dsp::Pair processTube (dsp::Pair x) const { return CurveLookup::linear (table, grid.last, grid.position (x)); }
    void process (double& x) override { processTube (x); }
    void process (double& left, double& right) override
    {
        dsp::split (processTube (dsp::Pair { left, right }), left, right);
    }
};

class Transistor1TableReader : public Tube1TableReader
{
};

// Four-point Lagrange interpolation, in single precision.
class Diode1TableReader : public Curve1TableReader
{
public:
    void process (double& x) override { x = CurveLookup::cubic (table, grid.points, grid.position (x)); }
    void process (double& left, double& right) override
    {
        process (left);
        process (right);
    }
};

// A linear curve reader with no rate of its own.
class NL1TableReader5th : public ModuleBase
{
public:
    void setTable (const float* samples, int samplesCount, float minimum, float maximum)
    {
        table = samples;
        grid.set (minimum, maximum, samplesCount);
    }

    void process (double& x) override { x = CurveLookup::linear (table, grid.last, grid.position (x)); }
    void process (double& left, double& right) override
    {
        process (left);
        process (right);
    }

private:
    CurveLookup::Grid1 grid;
    const float* table = nullptr;
};
