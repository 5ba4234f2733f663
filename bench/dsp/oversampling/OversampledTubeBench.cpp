/*
 * Times a table-driven tube curve run inside the oversampling filters at factors 1, 2, 4 and 8.
 * The stage builds its own tanh curve, hands it to the table reader, and then sets rates and power
 * before the coefficients are calculated.
 */
#include "RealTimeFactor.h"

#include "dsp/oversampling/OversamplingBase2.h"
#include "dsp/tables/Tube1TableReader.h"

#include <cmath>
#include <vector>

namespace
{
// A preamp-like stage: interpolation, a table-driven triode and decimation.
class OversampledTubeStage : public FxModuleBase, public OversamplingBase2
{
public:
    OversampledTubeStage (int power, float rate)
    {
        // Covers -12 to 12 in 4096 steps, so entry 2048 is exactly 0. The range and count must
        // match the setMeta call below.
        for (int i = 0; i < 4097; ++i)
            curve.push_back ((float) std::tanh ((-12.0 + 24.0 * i / 4096.0) * 0.4));
        tube.setMeta (-12.0f, 12.0f, 4097);
        // Passed once the vector is full, because further growth could move its storage.
        tube.setTable (curve.data());
        setSampleRate (rate);
        setOversamplingSampleRate (rate);
        setNumOfOversampling (power);
        recalcOversamplingCoeffs();
    }

    // The tube is given the rate and the oversampling power before its calc, so its coefficients
    // follow the current power.
    void recalcOversamplingCoeffs() override
    {
        calcOversampling();
        tube.setSampleRate (sampleRate);
        tube.setOversampling (getNumOfOversampling());
        tube.calc();
        OversamplingBase2::recalcOversamplingCoeffs();
    }

    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
        {
            // The gain of 4 turns the benchmark's 0.5 sine into a swing of about 2, well inside
            // the table's range.
            double x = (double) block[i] * 4.0;
            processOversampled (x, [this] (double& v) { tube.processTube (v); });
            block[i] = (float) x;
        }
    }
    void process (float* left, float* right, int n) override
    {
        process (left, n);
        process (right, n);
    }

private:
    std::vector<float> curve;
    Tube1TableReader tube;
};
} // namespace

// Mono stage at 48 kHz, 256-sample blocks, by oversampling power (factor 2^p).
static void BM_OversampledTubeStage (benchmark::State& state)
{
    const int power = (int) state.range (0), blockSize = 256;
    OversampledTubeStage stage (power, 48000.0f);
    std::vector<float> block ((size_t) blockSize);
    double phase = 0.0;
    for (auto _ : state)
    {
        // The sine is made inside the timed loop, so its cost is in the result.
        for (auto& s : block)
        {
            s = (float) (0.5 * std::sin (phase));
            phase += 2.0 * M_PI * 220.0 / 48000.0;
        }
        stage.process (block.data(), blockSize);
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, 48000.0);
}
BENCHMARK (BM_OversampledTubeStage)->DenseRange (0, 3);
