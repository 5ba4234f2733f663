/*
 * Times twelve wavetable oscillators running side by side at 48 kHz. Before the timed loop each
 * one gets its sample rate, a reset, a frequency and a calc. Inside the loop a block first shifts
 * and recalculates the frequencies, then reads all twelve once per sample into a single sum, which
 * lands in a buffer the compiler has to keep.
 */
#include "RealTimeFactor.h"

#include "dsp/modulation/WavetableOsc.h"

#include <vector>

// One of each of the twelve wavetable oscillators, every output form a module
// would read, once per sample: the cost of the program's whole LFO set.
static void BM_OscillatorBank (benchmark::State& state)
{
    constexpr float rate = 48000.0f;
    const int blockSize = (int) state.range (0);

    WavetableSineOsc sine;
    WavetableCosOsc cosine;
    WavetableSineRotaryOsc sineRotary;
    WavetableCosRotaryOsc cosRotary;
    WavetableVibratoOsc vibrato;
    WavetableTriangleOsc triangle;
    WavetableDelayOsc delay;
    WavetableTriOscILP30 triangleLP;
    WavetablePhaserTriOsc phaser;
    WavetablePhaserTriOsc90 phaser90;
    WavetableVibeOsc vibe;
    WavetableTriChorusOsc chorus;
    OscBaseClass* all[] = { &sine, &cosine, &sineRotary, &cosRotary, &vibrato, &triangle,
                            &delay, &triangleLP, &phaser, &phaser90, &vibe, &chorus };
    // These six also stand in the list above; they get a list of their own because they are read
    // through the same two-output call.
    WavetableTwoTableOsc* pairs[] = { &triangle, &delay, &triangleLP, &phaser, &phaser90, &vibe };
    float hz = 0.3f;
    for (auto* osc : all)
    {
        osc->setSampleRate (rate);
        osc->reset();
        // Spreads the starting frequencies: 1.07 Hz for the sine, 1.84 Hz for the cosine, up to
        // 9.54 Hz for the chorus.
        osc->setFrequency (hz += 0.77f);
        osc->calc();
    }

    std::vector<float> out ((size_t) blockSize);
    int block = 0;
    for (auto _ : state)
    {
        // A rate change every block keeps the glides running.
        const float shift = (block++ % 2 == 0) ? 1.01f : 1.0f / 1.01f;
        // The two factors cancel over a pair of blocks, so the frequencies don't drift however
        // long the run is.
        for (auto* osc : all)
        {
            osc->setFrequency (osc->getFreq() * shift);
            osc->calc();
        }
        for (int i = 0; i < blockSize; ++i)
        {
            float a = 0.0f, b = 0.0f, c = 0.0f, sum = 0.0f;
            sum += sine.getOscSignal() + cosine.getFixedOscSignal() + sineRotary.getOscSignal() + cosRotary.getOscSignal();
            vibrato.getOscSignal (a);
            sum += a;
            for (auto* pair : pairs)
            {
                pair->getOscSignal (a, b);
                sum += a + b;
            }
            chorus.getOscSignal (a, b, c);
            out[(size_t) i] = sum + a + b + c;
        }
        benchmark::DoNotOptimize (out.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_OscillatorBank)->Arg (512);
