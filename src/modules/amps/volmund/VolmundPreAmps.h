#pragma once

#include "dsp/filters/OnePole.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/OversampledChain.h"
#include "modules/amps/volmund/VolmundFiveBandGEQ.h"
#include "modules/amps/volmund/VolmundStages.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>

// The Volmund preamps: four (Amp C six) tube stages on one two-dimensional
// curve, the filter stages between them (three voicings and a mode switch are
// coefficient sets inside them), then a 4.9778 Hz DC blocker, the five-band
// equalizer while it is on, and the send-level stage.
//
// Knob setters store and hand the settings to the stages; they act at the
// next calc of the stage concerned. The equalizer switch cross-fades over the
// frame's bypass fade length (4.5 ms): switched on, the equalizer starts from
// rest under the rising fade; switched off, it is skipped once faded out.
// A tube stage that reads another amp's curve.
struct BorrowedTube : Tube2TableReaderPCA
{
};

template <class Derived>
class VolmundPreAmp : public OversampledChain<Derived>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true, .fixedSetup = true, .onSampleRate = true,
                                                          .onRate = true, .onResetBuffer = true, .onCalc = true,
                                                          .onBlockStart = true };
    static constexpr float eqFadeSeconds = 0.0045f;

    void setChannel (int c) { update ([c] (auto& s) { s.channel = c; }); }
    void setModOn (bool on) { update ([on] (auto& s) { s.mode = on; }); }
    void setGain (float v) { update ([v] (auto& s) { s.gain = v; }); }
    void setLow (float v) { update ([v] (auto& s) { s.low = v; }); }
    void setMid (float v) { update ([v] (auto& s) { s.mid = v; }); }
    void setHigh (float v) { update ([v] (auto& s) { s.high = v; }); }
    void setMaster (float v) { update ([v] (auto& s) { s.master = v; }); }
    // Any thread; taken at the next block start.
    void setEQOn (bool on) { eqOnRequested.store (on, std::memory_order_relaxed); }
    // Band 0..4 ("EQFreqLevel80" .. "EQFreqLEvel6600").
    void setEQLevel (int band, float v)
    {
        if (band < 0 || band >= VolmundFiveBandGEQ::numBands)
            return;
        eqLevels[band] = v;
        eq.setLevel (band, v);
    }
    void calcGEQ() { eq.calc(); }

    // The stages that read a setting (VolmundSetting bits) recompute.
    void recalc (unsigned setting) { recalcReaders (*this, setting); }

    // Every tube stage reads the amp's own curve; a BorrowedTube reads another
    // amp's.
    void setCurves (const Tube2TableDataPCA& own, const Tube2TableDataPCA* borrowed = nullptr)
    {
        this->forEachReader (
            [&] (auto& r)
            {
                if constexpr (std::is_same_v<std::remove_reference_t<decltype (r)>, BorrowedTube>)
                    r.setTableData (*borrowed);
                else
                    r.setTableData (own);
            });
    }

    // OversampledChain hooks.
    void sendValues()
    {
        sendSettings (*this, settings);
        for (int i = 0; i < VolmundFiveBandGEQ::numBands; ++i)
            eq.setLevel (i, eqLevels[i]);
    }
    void fixedSetup() { dcBlocker.setFrequency (4.9778f); }
    void onSampleRate (float fs) { eq.setSampleRate (fs); }
    void onRate (float rate)
    {
        eq.setSampleRate (rate);
        eqFadeStep = 1.0 / std::max (1.0, std::floor ((double) (rate * eqFadeSeconds)));
        eqOn = eqOnRequested.load (std::memory_order_relaxed);
        eqMix = eqOn ? 1.0 : 0.0;
    }
    void onResetBuffer() { eq.resetBuffer(); }
    void onCalc()
    {
        eq.calc();
        eq.beginBlock(); // the rebuild's set at once
    }
    void onBlockStart()
    {
        eq.beginBlock();
        const bool wanted = eqOnRequested.load (std::memory_order_relaxed);
        if (wanted && ! eqOn && eqMix <= 0.0)
            eq.resetBuffer();
        eqOn = wanted;
    }

    double getEqMix() const { return eqMix; }

protected:
    // The equalizer (faded by its switch) as a step of a group: it follows the
    // DC blocker, the send level follows it.
    auto equalizing()
    {
        return eachSample ([this] (auto&... v) { equalize (v...); });
    }

    OnePoleHighOutput dcBlocker;
    VolmundFiveBandGEQ eq;

private:
    template <class F>
    void update (F&& change)
    {
        change (settings);
        sendValues();
    }

    void equalize (double& x)
    {
        if (eqOn || eqMix > 0.0)
        {
            double y = x;
            eq.process (y);
            x += eqMix * (y - x);
            moveMix();
        }
    }

    void equalize (double& left, double& right)
    {
        if (eqOn || eqMix > 0.0)
        {
            double yl = left, yr = right;
            eq.process (yl, yr);
            left += eqMix * (yl - left);
            right += eqMix * (yr - right);
            moveMix();
        }
    }

    void moveMix()
    {
        eqMix = eqOn ? std::min (1.0, eqMix + eqFadeStep) : std::max (0.0, eqMix - eqFadeStep);
    }

    VolmundStageSettings settings;
    float eqLevels[VolmundFiveBandGEQ::numBands] { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    std::atomic<bool> eqOnRequested { false };
    bool eqOn = false;
    double eqMix = 0.0, eqFadeStep = 1.0;
};

// Volmund Amp A.
class VolmundAPreamp : public VolmundPreAmp<VolmundAPreamp>
{
public:
    auto steps()
    {
        return stages (preFirstTube, tube1, toneStack, gainStage, preSecondTube, tube2, postSecondTube, scaledBy (0.464),
                       tube3, masterBold, preFourthTube, tube4, postFourthTube, dcBlocker, equalizing(), sendLevel);
    }

private:
    VolmundFixed2 preFirstTube { VolmundDesigns::aPreFirstTube };
    Tube2TableReaderPCA tube1;
    VolmundRamped3 toneStack { VolmundDesigns::aToneStack, onTone };
    VolmundRamped2 gainStage { VolmundDesigns::aGain, onGain | onChannel };
    VolmundFixed1 preSecondTube { VolmundDesigns::aPreSecondTube };
    Tube2TableReaderPCA tube2;
    VolmundRamped2 postSecondTube { VolmundDesigns::aPostSecondTube, onChannel };
    Tube2TableReaderPCA tube3;
    VolmundRamped1 masterBold { VolmundDesigns::aMasterBold, onMaster | onMode };
    VolmundFixed1 preFourthTube { VolmundDesigns::aPreFourthTube };
    Tube2TableReaderPCA tube4;
    VolmundRamped2 postFourthTube { VolmundDesigns::aPostFourthTube, onChannel };
    VolmundFixed1 sendLevel { VolmundDesigns::sendLevel };
};

// Volmund Amp B: the fourth tube reads Amp A's curve.
class VolmundBPreamp : public VolmundPreAmp<VolmundBPreamp>
{
public:
    auto steps()
    {
        return stages (preFirstTubeThick, tube1, gainStage, preSecondTube, tube2, toneStack, postToneStack, preThirdTube,
                       tube3, postThirdTube, preFourthTubeThick, tube4, masterStage, dcBlocker, equalizing(), sendLevel);
    }

private:
    VolmundRamped1 preFirstTubeThick { VolmundDesigns::bPreFirstTubeThick, onChannel | onMode };
    Tube2TableReaderPCA tube1;
    VolmundRamped2 gainStage { VolmundDesigns::bGain, onGain | onChannel };
    VolmundRamped1 preSecondTube { VolmundDesigns::bPreSecondTube, onChannel };
    Tube2TableReaderPCA tube2;
    VolmundRamped4 toneStack { VolmundDesigns::bToneStack, onTone | onChannel };
    VolmundRamped2 postToneStack { VolmundDesigns::bPostToneStack, onChannel };
    VolmundRamped1 preThirdTube { VolmundDesigns::bPreThirdTube, onChannel };
    Tube2TableReaderPCA tube3;
    VolmundFixed2 postThirdTube { VolmundDesigns::bPostThirdTube };
    VolmundRamped1 preFourthTubeThick { VolmundDesigns::bPreFourthTubeThick, onMode };
    BorrowedTube tube4;
    VolmundRamped2 masterStage { VolmundDesigns::bMaster, onMaster | onChannel };
    VolmundFixed1 sendLevel { VolmundDesigns::sendLevel };
};

// Volmund Amp C: a side branch after the second tube joins the main branch
// (Gain pot, tubes three and four) before the fifth tube.
class VolmundCPreamp : public VolmundPreAmp<VolmundCPreamp>
{
public:
    auto steps()
    {
        return stages (preFirstTube, tube1, toneStack, postToneStack, preSecondTube, tube2, copyInto (side),
                       aside (side, postSecondTube), gainStage, preThirdTube, tube3, postThirdTube, preFourthTubeBright,
                       tube4, postFourthTube, joinWith (side, [] (double& v, double s) { v = (s + v) * 0.856; }), tube5,
                       postFifthTube, preSixthTube, tube6, masterStage, dcBlocker, equalizing(), sendLevel);
    }

private:
    VolmundFixed1 preFirstTube { VolmundDesigns::cPreFirstTube };
    Tube2TableReaderPCA tube1;
    VolmundRamped3 toneStack { VolmundDesigns::cToneStack, onTone };
    VolmundFixed1 postToneStack { VolmundDesigns::cPostToneStack };
    VolmundFixed1 preSecondTube { VolmundDesigns::cPreSecondTube };
    Tube2TableReaderPCA tube2;
    VolmundFixed2 postSecondTube { VolmundDesigns::cPostSecondTube };
    VolmundRamped2 gainStage { VolmundDesigns::cGain, onGain };
    VolmundFixed1 preThirdTube { VolmundDesigns::cPreThirdTube };
    Tube2TableReaderPCA tube3;
    VolmundFixed2 postThirdTube { VolmundDesigns::cPostThirdTube };
    VolmundRamped1 preFourthTubeBright { VolmundDesigns::cPreFourthTubeBright, onMode };
    Tube2TableReaderPCA tube4;
    VolmundFixed2 postFourthTube { VolmundDesigns::cPostFourthTube };
    Tube2TableReaderPCA tube5;
    VolmundRamped2 postFifthTube { VolmundDesigns::cPostFifthTube, onChannel };
    VolmundRamped1 preSixthTube { VolmundDesigns::cPreSixthTube, onChannel };
    Tube2TableReaderPCA tube6;
    VolmundRamped1 masterStage { VolmundDesigns::cMaster, onMaster };
    // The send level ramps like the other voicing stages.
    VolmundRamped1 sendLevel { VolmundDesigns::cSendLevel, onChannel };
    SideBranch side;
};

// The chain objects, compiled once in VolmundPreAmps.cpp.
#define QORBIT_VOLMUND_PREAMP_CHAIN_OBJECTS(X)                                                     \
    X (VolmundAPreamp)                                                                             \
    X (VolmundBPreamp)                                                                             \
    X (VolmundCPreamp)
QORBIT_VOLMUND_PREAMP_CHAIN_OBJECTS (QORBIT_EXTERN_CHAIN_OBJECT)
