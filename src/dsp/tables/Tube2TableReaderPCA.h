#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/tables/CurveLookup.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/core/ModuleBase.h"

// Grid, rate and channel states of a two-dimensional curve with memory:
// axis 1 is the stage input, axis 2 the fed-back state. The principal-
// component weights follow the effective rate of the stage.
class Curve2TableReaderBase : public ModuleBase
{
public:
    void setMeta (float minimum1, float maximum1, int rowCount, float minimum2, float maximum2, int colCount);
    static constexpr StageHooks stageHooks { .setOversampling = true };
    void setOversampling (int power) { oversampling = power; }
    // Effective rate and, when it changed, the rate index.
    void calc() override;
    void resetBuffer() override { stateLeft = stateRight = 0.0; }

    float getEffectiveRate() const { return effectiveRate; }
    int getRateIndex() const { return rateIndex; }
    // Channel 0 is left or mono, 1 right.
    double getState (int channel) const { return channel == 0 ? stateLeft : stateRight; }

protected:
    CurveLookup::AxisPoint axis1 (double x) const { return CurveLookup::axisPoint ((x + negMin1) * scale1, rows - 1); }
    CurveLookup::AxisPoint axis2 (double s) const { return CurveLookup::axisPoint ((s + negMin2) * scale2, cols - 1); }

    int rows = 0, cols = 0, cells = 0;
    double negMin1 = 0.0, scale1 = 0.0, negMin2 = 0.0, scale2 = 0.0;
    int oversampling = 0;
    float effectiveRate = -1.0f;
    int rateIndex = 0;
    double stateLeft = 0.0, stateRight = 0.0;
};

// Two outputs: the stage output and the next state.
class Tube2TableReaderPCA : public Curve2TableReaderBase
{
public:
    void setTable (const float* grid1, const float* weights1, const float* bias1, const float* grid2,
                   const float* weights2, const float* bias2);
    // setMeta and setTable from loaded data (which must outlive the reader);
    // calc then reads the data's precomputed surfaces for its rate.
    void setTableData (const Tube2TableDataPCA& data);
    void calc() override;
    // The loaded data it reads, if any.
    const Tube2TableDataPCA* getTableData() const { return source; }

    // The memory a zero input settles to at the current rate (where the
    // state maps onto itself); 0 without a table. A cleared memory is far
    // from it: the stage then swings through its whole range while it
    // settles.
    double restState() const;
    // Both memories at rest, as after a long silence.
    void startAtRest() { stateLeft = stateRight = restState(); }

    // Output 1 replaces x, output 2 the state.
    void processTube (double& x, double& state) { lookUp (axis1 (x), axis2 (state), x, state); }

    void process (double& x) override { processTube (x, stateLeft); }
    // Positions channel by channel: the state's position lies on the path
    // from one sub-sample to the next, where a predicted branch is quicker
    // than a select. Inlined into a chain's loop over a run, the table's grid
    // stays in registers.
    [[gnu::always_inline]] void process (double& left, double& right) override
    {
        const auto il = axis1 (left), jl = axis2 (stateLeft);
        const auto ir = axis1 (right), jr = axis2 (stateRight);
        lookUp (il, jl, left, stateLeft);
        lookUp (ir, jr, right, stateRight);
    }

protected:
    [[gnu::always_inline]] void lookUp (const CurveLookup::AxisPoint& i, const CurveLookup::AxisPoint& j, double& out1, double& out2) const
    {
        if (pairs != nullptr)
        {
            dsp::split (CurveLookup::bilinearPairs (pairs, i, j, cols), out1, out2);
            return;
        }
        out1 = output1.bilinear (rateIndex, i, j, cols, cells);
        out2 = output2.bilinear (rateIndex, i, j, cols, cells);
    }

    CurveLookup::PcaOutput output1, output2;
    const Tube2TableDataPCA* source = nullptr;
    // Both outputs summed ahead for the rate, when reading loaded data.
    const float* pairs = nullptr;
};

// Keeps as state the input minus output 2.
class Tube2TableReaderPCA_VinVc : public Tube2TableReaderPCA
{
public:
    void process (double& x) override { step (x, stateLeft); }
    void process (double& left, double& right) override
    {
        step (left, stateLeft);
        step (right, stateRight);
    }

private:
    void step (double& x, double& state)
    {
        const double input = x;
        processTube (x, state);
        state = input - state;
    }
};

// One output of four components, fed back as the state.
class Diode2TableReaderPCA4 : public Curve2TableReaderBase
{
public:
    void setTable (const float* grid, const float* weights, const float* bias);
    // As Tube2TableReaderPCA::setTableData: calc then reads the data's
    // surface for its rate.
    void setTableData (const Diode2TableDataPCA4& data);
    void calc() override;

    void processDiode (double& x, double& state)
    {
        const auto i = axis1 (x), j = axis2 (state);
        x = surface != nullptr ? CurveLookup::bilinear (surface, i, j, cols) : output.bilinear (rateIndex, i, j, cols, cells);
        state = x;
    }

    void process (double& x) override { processDiode (x, stateLeft); }
    void process (double& left, double& right) override
    {
        processDiode (left, stateLeft);
        processDiode (right, stateRight);
    }

private:
    CurveLookup::PcaOutput output;
    const Diode2TableDataPCA4* source = nullptr;
    // The output summed ahead for the rate, when reading loaded data.
    const float* surface = nullptr;
};
