#pragma once

#include "dsp/filters/OnePoleLowpass.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/SubSampleBlock.h"
#include "modules/amps/tessary/TessaryStages.h"

// The Tessary preamps: tube stages on curve tables, the Gain network between
// them and the tone stack, run at the preamp's own oversampled rate. Knob
// values are stored by the setters and act at the next calc of their stage.
//
template <class Derived>
class TessaryPreAmp : public OversampledChain<Derived>
{
public:
    // Store, and hand the value to its stage: it acts at that stage's next calc.
    void setGain (float v) { store (gainValue, v); }
    void setBass (float v) { store (bassValue, v); }
    void setMiddle (float v) { store (middleValue, v); }
    void setTreble (float v) { store (trebleValue, v); }
    void setMaster (float v) { store (masterValue, v); }

    // Amps A and B: Master belongs to the tone stack.
    void calcMaster() { static_cast<Derived&> (*this).calcToneStack(); }

protected:
    float gainValue = 0.0f, bassValue = 0.0f, middleValue = 0.0f, trebleValue = 0.0f, masterValue = 0.0f;

private:
    void store (float& field, float v)
    {
        field = v;
        static_cast<Derived&> (*this).sendValues();
    }
};

class JTM45CleanPreAmp : public TessaryPreAmp<JTM45CleanPreAmp>
{
public:
    JTM45CleanPreAmp() { reset(); }

    void setCurves (const Tube2TableDataPCA& first, const Tube1TableData& second)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
    }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }

    template <class F> void forEachFilter (F&& f) { f (gainStage); f (toneStack); }
    template <class F> void forEachReader (F&& f) { f (firstTube); f (secondTube); }
    void sendValues();
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    Tube2TableReaderPCA firstTube;
    Tube1TableReader secondTube;
    JTM45GainStageDrive gainStage;
    JTM45ToneStackStage toneStack;
};

class JTM45DrivePreAmp : public TessaryPreAmp<JTM45DrivePreAmp>
{
public:
    JTM45DrivePreAmp() { reset(); }

    void setCurves (const Tube2TableDataPCA& first, const Tube1TableData& second)
    {
        firstTube.setTableData (first);
        firstTube2.setTableData (first);
        secondTube.setTableData (second);
    }
    void calcGain()
    {
        gainStage.calc();
        parallelGainStage.calc();
    }
    void calcToneStack() { toneStack.calc(); }

    template <class F> void forEachFilter (F&& f) { f (gainStage); f (parallelGainStage); f (toneStack); }
    template <class F> void forEachReader (F&& f) { f (firstTube); f (firstTube2); f (secondTube); }
    void sendValues();
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    Tube2TableReaderPCA firstTube, firstTube2;
    Tube1TableReader secondTube;
    JTM45GainStageDrive gainStage;
    JTM45GainStageClean parallelGainStage;
    JTM45ToneStackStage toneStack;
};

class M800CleanPreAmp : public TessaryPreAmp<M800CleanPreAmp>
{
public:
    M800CleanPreAmp() { reset(); }

    void setCurves (const Tube1TableData& second, const Tube1TableData& third)
    {
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
    }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }

    template <class F> void forEachFilter (F&& f) { f (gainStage); f (postSecondTube); f (toneStack); }
    template <class F> void forEachReader (F&& f) { f (secondTube); f (thirdTube); }
    void sendValues();
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    Tube1TableReader secondTube, thirdTube;
    M800GainStage gainStage;
    M800PostSecondTubeStage postSecondTube;
    M800ToneStackStage toneStack;
};

class M800DrivePreAmp : public TessaryPreAmp<M800DrivePreAmp>
{
public:
    M800DrivePreAmp() { reset(); }

    void setCurves (const Tube2TableDataPCA& first, const Tube1TableData& second, const Tube1TableData& third)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        thirdTube.setTableData (third);
    }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }

    template <class F> void forEachFilter (F&& f) { f (gainStage); f (postSecondTube); f (toneStack); }
    template <class F> void forEachReader (F&& f) { f (firstTube); f (secondTube); f (thirdTube); }
    void sendValues();
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    Tube2TableReaderPCA firstTube;
    Tube1TableReader secondTube, thirdTube;
    M800GainStage gainStage;
    M800PostSecondTubeStage postSecondTube;
    M800ToneStackStage toneStack;
};

class M900CleanPreAmp : public TessaryPreAmp<M900CleanPreAmp>
{
public:
    M900CleanPreAmp() { reset(); }

    void setCurves (const Tube2TableDataPCA& first, const Tube1TableData& diode, const Tube1TableData& third)
    {
        firstTube.setTableData (first);
        diodeStage.setTableData (diode);
        thirdTube.setTableData (third);
    }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }
    void calcMaster() { masterStage.calc(); }

    template <class F> void forEachFilter (F&& f) { f (inputHighPass); f (gainStage); f (toneStack); f (masterStage); }
    template <class F> void forEachReader (F&& f) { f (firstTube); f (diodeStage); f (thirdTube); }
    void sendValues();
    void fixedSetup() { inputHighPass.setFrequency (10.0f); }
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    Tube2TableReaderPCA firstTube;
    Diode1TableReader diodeStage;
    Tube1TableReader thirdTube;
    OnePoleHighpass inputHighPass;
    M900CleanGainStage gainStage;
    M900ToneStackStage toneStack;
    M900MasterStage masterStage;
};

class M900DrivePreAmp : public TessaryPreAmp<M900DrivePreAmp>
{
public:
    M900DrivePreAmp() { reset(); }

    void setCurves (const Tube2TableDataPCA& first, const Tube1TableData& second, const Tube1TableData& diode,
                    const Tube1TableData& third)
    {
        firstTube.setTableData (first);
        secondTube.setTableData (second);
        diodeStage.setTableData (diode);
        thirdTube.setTableData (third);
    }
    void calcGain() { gainStage.calc(); }
    void calcToneStack() { toneStack.calc(); }
    void calcMaster() { masterStage.calc(); }

    template <class F> void forEachFilter (F&& f)
    {
        f (inputHighPass);
        f (postFirstTube);
        f (gainStage);
        f (toneStack);
        f (masterStage);
    }
    template <class F> void forEachReader (F&& f) { f (firstTube); f (secondTube); f (diodeStage); f (thirdTube); }
    void sendValues();
    void fixedSetup() { inputHighPass.setFrequency (10.0f); }
    // One sample, a pair or runs of them (instantiated with QORBIT_CHAIN_FORMS).
    template <class... X>
    void chain (X&... x);
    static constexpr bool walksRuns = true;

private:
    Tube2TableReaderPCA firstTube;
    Tube1TableReader secondTube;
    Diode1TableReader diodeStage;
    Tube1TableReader thirdTube;
    OnePoleHighpass inputHighPass;
    M900DrivePostFirstTubeStage postFirstTube;
    M900DriveGainStage gainStage;
    M900ToneStackStage toneStack;
    M900MasterStage masterStage;
};
