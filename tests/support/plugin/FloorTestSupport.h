#pragma once

#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_core/juce_core.h>

#include <string>

// A module kind with no parameters and no processing, for test doubles to
// build on. As every kind's frame, it delivers as many channels as it gets.
class BareTestModule : public ModuleModel
{
public:
    explicit BareTestModule (const char* displayName) { name = displayName; }
    void setInputsUsed (int n) override
    {
        ModuleModel::setInputsUsed (n);
        setOutputsUsed (n);
    }
    void setParameter (int, float) override {}
    void calcParameter (int) override {}
    float getDefaultParameter (int) override { return 0.0f; }
    const char* getParameterName (int) override { return ""; }
    void setExpectedSampleFrame (int n, bool) override { expectedSampleFrame = n; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}
};

// A module whose destruction can be observed.
class WatchedModule : public BareTestModule
{
public:
    explicit WatchedModule (bool& destroyedFlag) : BareTestModule ("Watched"), destroyed (destroyedFlag) {}
    ~WatchedModule() override { destroyed = true; }

private:
    bool& destroyed;
};

// Multiplies the signal by a fixed gain; counts the blocks it processes and
// may report its destruction.
class GainModule : public BareTestModule
{
public:
    explicit GainModule (float g, bool* destroyedFlag = nullptr)
        : BareTestModule ("Gain"), gain (g), destroyed (destroyedFlag)
    {
    }
    ~GainModule() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    void processBlock (float* left, float* right, int n) override
    {
        ++blocks;
        BareTestModule::processBlock (left, right, n);
    }
    void process (float* block, int n) override
    {
        for (int i = 0; i < n; ++i)
            block[i] *= gain;
    }
    void process (float* left, float* right, int n) override
    {
        process (left, n);
        process (right, n);
    }

    int blocks = 0;

private:
    float gain;
    bool* destroyed;
};

// Short names for the kinds the floor tests use.
namespace FloorKinds
{
constexpr int amp = 106;      // Tessary Amp A
constexpr int threeChannelAmp = 121; // NNT Amp A
constexpr int drive = 300;    // Blues Overdrive
constexpr int modernDrive = 303; // Modern Overdrive
constexpr int fuzz = 500;     // Big Fuzz
constexpr int bassPreamp = 603; // Bass Gnarvel Preamp
constexpr int compressor = 801; // Fet Compressor
constexpr int gate = 900;     // Silencer Noise Gate
constexpr int flanger = 1301;   // Jet Flanger
constexpr int phaser = 1402;  // Multi Phase Phaser
constexpr int vibe = 1600;    // Panswirl Optical Vibe
constexpr int delay = 1900;   // Digital Delay
constexpr int panner = 2101;  // Stereo Panner (always stereo)
constexpr int reverb = 2000;  // Room Reverb
constexpr int container = 2201;
constexpr int trebleBooster = 700; // H-Treble Booster
constexpr int bassDistortion = 406; // Bass Clobrix Distortion
constexpr int transFuzz = 501; // Trans Fuzz
constexpr int blimpoFuzz = 504; // Blimpo Fuzz
constexpr int yowlenDrive = 306; // Blues Yowlen Overdrive
constexpr int metalDistortion = 403; // Metal Distortion
constexpr int proDistortion = 404; // Pro Distortion
constexpr int leadDistortion = 402; // Lead Distortion
constexpr int madDrive = 302; // Mad Overdrive
constexpr int boutiqueDrive = 301; // Boutique Overdrive
constexpr int typedDrive = 305; // Blues Delvane Overdrive
constexpr int channelDistortion = 405; // Magnarch Distortion
constexpr int channelPreamp = 600; // Rovane HB Preamp
constexpr int variantFuzz = 505; // Luna Crumb Fuzz
constexpr int presencePreamp = 604; // Bass Thudrin Preamp
constexpr int vintageFuzz = 502; // Vintage Fuzz
constexpr int sustainerFuzz = 503; // Sustainer Fuzz
constexpr int plateReverb = 2002; // Plate Reverb
constexpr int dimensionChorus = 1201; // Dimension Chorus
constexpr int chorvaneChorus = 1202; // Chorvane Chorus
constexpr int royalFlanger = 1300; // Royal Flanger
constexpr int electroFlanger = 1302; // Electro Flanger
constexpr int biasPreamp = 601; // Rovane TD Preamp
constexpr int sixTubeAmp = 122; // NNT Amp B
constexpr int shimmerReverb = 2004; // Shimmer Reverb
constexpr int rotary = 1602; // Whirlane Rotary
constexpr int ringModulator = 1601; // Belltwist Ring Modulator
constexpr int boostPreamp = 602; // Rovane XT Preamp
constexpr int modulatedFilter = 1604; // Sweepor Modulated Filter
constexpr int autoVibrato = 1603; // Wobblesk Vibrato
constexpr int zenerAmp = 123; // NNT Amp C
constexpr int pitchShifter = 1800; // Pitchula Pitch Shifter
constexpr int optoCompressor = 802; // Opto Compressor
constexpr int vcaCompressor = 800; // VCA Compressor
} // namespace FloorKinds

// The audio side plays the writer's list of a floor (asked on the audio
// side, while no writer edits).
inline bool playsItsList (FloorModel& floor)
{
    auto& list = floor.getSlots().readers();
    if (! list.holdsPlayed())
        return false;
    std::vector<ModuleModel*> owned;
    for (auto& m : floor.getSlots().owned())
        owned.push_back (m.get());
    return list.playedModules() == owned;
}

// "Tessary Amp A,Blues Overdrive" for the modules of one floor.
inline std::string floorNames (FloorModel& floor)
{
    juce::StringArray names;
    for (int i = 0; i < floor.getModuleNum(); ++i)
        names.add (floor.getModule (i)->getName());
    return names.joinIntoString (",").toStdString();
}

inline std::string moduleName (int id)
{
    return getModuleNameFromId (id).toStdString();
}
