#include "FactoryPresetCatalogue.h"

#include "CabinetDesigns.h"
#include "editor/EditorSettings.h"
#include "modules/cabinet/ModuleCabinetStandardModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/processor/PluginProcessor.h"

#include <algorithm>
#include <iostream>

namespace FactoryPresetCatalogue
{
namespace
{
// The modules the presets share.
const Module closedBack { "Cabinet Modeler",
                          { { "CabOnA", 1.0f }, { "CabTypeA", "4x12 - Closed Back" }, { "MicTypeA", "Dynamic 57" } } };
// Two cabinets, one to each side.
const Module cabinetPair { "Cabinet Modeler",
                           { { "StereoOn", 1.0f },
                             { "CabOnA", 1.0f },
                             { "CabTypeA", "4x12 - Closed Back" },
                             { "MicTypeA", "Dynamic 57" },
                             { "MicPanningA", 0.0f },
                             { "CabOnB", 1.0f },
                             { "CabTypeB", "2x12 - Black Twin" },
                             { "MicTypeB", "Ribbon" },
                             { "MicPanningB", 1.0f } } };
// The same cabinet with its output level (2 x MicVolumeAB) turned down,
// for a preset that peaks close to full scale: a gain after every stage, so
// its sound stays as it is.
Module closedBackAt (float micVolumeAB)
{
    auto cabinet = closedBack;
    cabinet.settings.push_back ({ "MicVolumeAB", micVolumeAB });
    return cabinet;
}
const Module tessaryClean { "Tessary Amp A", { { "Channel", 0.0f }, { "Gain", 0.6f }, { "High", 0.6f } } };
const Module tessaryDrive { "Tessary Amp C", { { "Channel", 1.0f }, { "Gain", 0.7f } } };
const Module volmundClean { "Volmund Amp A", { { "Channel", 0.0f }, { "Gain", 0.4f } } };
const Module volmundCrunch { "Volmund Amp B", { { "Channel", 0.5f }, { "Gain", 0.55f } } };

// Container types as the model takes them: series 0, parallel 0.5, split 1.
Module parallel (std::vector<Module> line0, std::vector<Module> line1)
{
    return { "Container", { { "Type", 0.5f }, { "ParallelMix", 0.5f } }, std::move (line0), std::move (line1) };
}

// Its output a little below unity (2 x OutputVolume): the driven highs
// peak close to full scale.
Module split (std::vector<Module> highs, std::vector<Module> lows)
{
    return { "Container", { { "Type", 1.0f }, { "OutputVolume", 0.44f } }, std::move (highs), std::move (lows) };
}
} // namespace

const std::vector<Preset>& presets()
{
    static const std::vector<Preset> all {
        // What the processor starts with and "Clear Current Preset" gives: no module.
        { "Ver.1.0.0", "Main/Init.tqorbp", {} },
        { "Ver.1.0.0", "Main/Cabinet Only.tqorbp", { closedBack } },
        { "Ver.1.0.0", "Main/Parallel/Two Lines.tqorbp", { parallel ({ tessaryClean }, { volmundCrunch }), closedBack } },
        { "Ver.1.0.0", "Container/Split.tqorbcntr", { split ({ tessaryDrive }, { volmundClean }) } },
        { "Ver.1.3.6", "Main/Cabinet Pair.tqorbp", { cabinetPair } },
        { "Ver.1.3.6", "Main/Modulation/Sine Tremolo.tqorbp",
          { tessaryClean, { "Sine Tremolo", { { "Rate", 0.4f }, { "Depth", 0.7f } } }, closedBack } },
        { "Ver.1.3.6", "Main/Delay/Analog Delay.tqorbp",
          { tessaryClean, { "Analog Delay", { { "Feedback", 0.45f }, { "PingpongOn", 1.0f }, { "Depth", 0.3f } } }, closedBackAt (0.38f) } },
        { "Ver.1.3.6", "Main/Equalizer/Guitar Graphic Equalizer.tqorbp",
          { tessaryClean,
            { "Guitar Graphic Equalizer", { { "FreqLevel100", 0.35f }, { "FreqLevel800", 0.7f }, { "FreqLevel3.2k", 0.6f } } },
            closedBackAt (0.43f) } },
        { "Ver.1.3.6", "Main/Dynamics/Fet Compressor.tqorbp",
          { { "Fet Compressor", { { "Compressor", 0.7f }, { "Release", 0.3f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Dynamics/Silencer Noise Gate.tqorbp",
          { { "Silencer Noise Gate", { { "Threshold", 0.3f }, { "Decay", 0.25f } } }, tessaryDrive, closedBack } },
        { "Ver.1.3.6", "Main/Dynamics/Opto Compressor.tqorbp",
          { { "Opto Compressor", { { "Compressor", 0.5f }, { "Release", 0.4f }, { "Level", 0.45f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Dynamics/VCA Compressor.tqorbp",
          { { "VCA Compressor", { { "Compressor", 0.6f }, { "Release", 0.3f }, { "Level", 0.6f } } }, tessaryClean, closedBackAt (0.39f) } },
        { "Ver.1.3.6", "Main/Filter/Auto Wah.tqorbp",
          { { "CB Wah", { { "EnvAmount", 0.5f }, { "EnvAttack", 0.05f }, { "EnvRelease", 0.2f }, { "Q", 0.7f } } },
            tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Fuzz/Big Fuzz.tqorbp",
          { { "Big Fuzz", { { "Fuzz", 0.7f }, { "Tone", 0.45f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Fuzz/Trans Fuzz.tqorbp",
          { { "Trans Fuzz", { { "Fuzz", 0.6f }, { "Tone", 0.55f }, { "Level", 0.5f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Fuzz/Blimpo Fuzz.tqorbp",
          { { "Blimpo Fuzz", { { "Fuzz", 0.8f }, { "Tone", 0.6f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Fuzz/Vintage Fuzz.tqorbp",
          { { "Vintage Fuzz", { { "Fuzz", 0.65f }, { "Tone", 0.5f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Fuzz/Sustainer Fuzz.tqorbp",
          { { "Sustainer Fuzz", { { "Fuzz", 0.75f }, { "Tone", 0.55f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Jet Flanger.tqorbp",
          { tessaryClean,
            { "Jet Flanger", { { "Rate", 0.15f }, { "Depth", 0.6f }, { "Feedback", 0.8f }, { "Delay", 0.15f }, { "StereoOn", 1.0f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Pitch/Tunavox Smart Harmony.tqorbp",
          // Before the amplifier: the harmony follows the guitar itself. A
          // third above and a fifth above, spread apart.
          { { "Tunavox Smart Harmony",
              { { "Harmony1Note", 0.625f }, { "Harmony2Note", 0.75f }, { "Harmony2Level", 0.4f }, { "Harmony1Panning", 0.3f },
                { "Harmony2Panning", 0.7f } } },
            tessaryClean,
            closedBackAt (0.42f) } },
        { "Ver.1.3.6", "Main/Modulation/Dual Phase Phaser.tqorbp",
          { tessaryDrive, { "Dual Phase Phaser", { { "Rate", 0.35f }, { "Feedback", 0.7f }, { "StereoOn", 1.0f } } }, cabinetPair } },
        { "Ver.1.3.6", "Main/Filter/Radio Voice.tqorbp",
          // The band of a small radio, placed a little left of centre and
          // narrowed, on the volume pedal's W-taper.
          { tessaryClean,
            { "HPLP Filter", { { "HPOrderType", 2.0f / 3.0f }, { "LPOrderType", 2.0f / 3.0f }, { "HPFreq", 0.75f }, { "LPFreq", 0.35f } } },
            closedBack,
            { "Stereo Panner", { { "Panning", 0.4f }, { "Width", 0.6f } } },
            { "Volume", { { "PotType", 1.0f }, { "Level", 0.8f } } } } },
        { "Ver.1.3.6", "Main/Modulation/Panswirl Optical Vibe.tqorbp",
          { tessaryClean, { "Panswirl Optical Vibe", { { "Rate", 0.35f }, { "Depth", 0.8f }, { "StereoOn", 1.0f } } },
            closedBackAt (0.32f) } },
        { "Ver.1.3.6", "Main/Modulation/Whirlane Rotary.tqorbp",
          // A slow turn (2.3 Hz), wide across the field.
          { tessaryClean, { "Whirlane Rotary", { { "Rate", 0.3f }, { "Width", 0.8f }, { "Mix", 0.6f }, { "StereoOn", 1.0f } } },
            closedBackAt (0.46f) } },
        { "Ver.1.3.6", "Main/Delay/Digital Delay.tqorbp",
          // A dotted quarter at the song's tempo, a few clean repeats.
          { tessaryClean,
            { "Digital Delay", { { "DelaySyncOn", 1.0f }, { "DelaySync", 0.6875f }, { "Feedback", 0.35f }, { "WetLevel", 0.4f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Delay/Lo-Fi Delay.tqorbp",
          { tessaryClean,
            { "Lo-Fi Delay", { { "Delay", 0.35f }, { "Feedback", 0.6f }, { "StereoModOn", 1.0f }, { "Depth", 0.2f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Delay/Repetra Delay.tqorbp",
          // The third engine's dark slapback, a few repeats.
          { tessaryClean, { "Repetra Delay", { { "kDelayType", 1.0f }, { "Delay", 0.4f }, { "Feedback", 0.4f } } }, closedBack } },
        // In front of a clean amplifier: a pushed mid-gain drive, and a
        // lighter breakup.
        { "Ver.1.3.6", "Main/Overdrive/Modern Overdrive.tqorbp",
          { { "Modern Overdrive", { { "Overdrive", 0.65f }, { "Tone", 0.45f }, { "Level", 0.55f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Overdrive/Blues Overdrive.tqorbp",
          { { "Blues Overdrive", { { "Overdrive", 0.35f }, { "Tone", 0.6f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Preamp/Bass Gnarvel Preamp.tqorbp",
          { { "Bass Gnarvel Preamp", { { "Gain", 0.65f }, { "Low", 0.6f }, { "Mid", 0.45f }, { "High", 0.55f }, { "Volume", 0.6f } } },
            tessaryClean, closedBackAt (0.31f) } },
        { "Ver.1.3.6", "Main/Booster/H-Treble Booster.tqorbp",
          // In front of a driven amplifier: the treble pushes it into its gain.
          { { "H-Treble Booster", { { "HPFreq", 0.4f }, { "Level", 0.7f } } }, tessaryDrive, closedBack } },
        { "Ver.1.3.6", "Main/Distortion/Bass Clobrix Distortion.tqorbp",
          { { "Bass Clobrix Distortion", { { "Gain", 0.6f }, { "Low", 0.65f }, { "Mid", 0.4f }, { "High", 0.5f }, { "Volume", 0.55f } } },
            tessaryClean, closedBackAt (0.37f) } },
        { "Ver.1.3.6", "Main/Overdrive/Blues Yowlen Overdrive.tqorbp",
          // In front of a clean amplifier: the original circuit, pushed.
          { { "Blues Yowlen Overdrive", { { "Gain", 0.6f }, { "Tone", 0.55f }, { "Level", 0.6f } } }, tessaryClean, closedBackAt (0.41f) } },
        // In front of a clean amplifier: a dark, thick high gain, and a
        // tighter, brighter one.
        { "Ver.1.3.6", "Main/Distortion/Metal Distortion.tqorbp",
          { { "Metal Distortion", { { "Distortion", 0.7f }, { "Tone", 0.4f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Distortion/Pro Distortion.tqorbp",
          { { "Pro Distortion", { { "Distortion", 0.6f }, { "Tone", 0.55f }, { "Level", 0.55f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Distortion/Heavy Distortion.tqorbp",
          { { "Heavy Distortion", { { "Distortion", 0.6f }, { "Tone", 0.4f }, { "Level", 0.5f } } }, tessaryClean, closedBack } },
        // In front of a clean amplifier: a hard, thick drive, and a fat one
        // with its treble open.
        { "Ver.1.3.6", "Main/Overdrive/Mad Overdrive.tqorbp",
          { { "Mad Overdrive", { { "Overdrive", 0.6f }, { "Tone", 0.55f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Overdrive/Boutique Overdrive.tqorbp",
          { { "Boutique Overdrive", { { "Overdrive", 0.45f }, { "Tone", 0.65f }, { "Level", 0.6f } } }, tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Overdrive/Blues Delvane Overdrive.tqorbp",
          // Its germanium variant in front of a clean amplifier.
          { { "Blues Delvane Overdrive", { { "Type", 7.0f / 9.0f }, { "Gain", 0.6f }, { "Tone", 0.55f }, { "Level", 0.5f } } },
            tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Distortion/Magnarch Distortion.tqorbp",
          // Its second channel, the mids forward, in front of a clean amplifier.
          { { "Magnarch Distortion",
              { { "ChannelType", 0.5f }, { "Gain", 0.6f }, { "Mid", 0.6f }, { "Level", 0.5f } } },
            tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Preamp/Rovane HB Preamp.tqorbp",
          // Its drive channel, the highs lifted, in front of a clean amplifier.
          { { "Rovane HB Preamp",
              { { "ChannelType", 1.0f }, { "DriveGain", 0.6f }, { "DriveHigh", 0.6f }, { "DriveLevel", 0.5f } } },
            tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Fuzz/Luna Crumb Fuzz.tqorbp",
          // Its fourth variant, a long sustain and the tone a little dark, in
          // front of a clean amplifier.
          { { "Luna Crumb Fuzz", { { "Type", 3.0f / 9.0f }, { "Sustain", 0.7f }, { "Tone", 0.4f }, { "Level", 0.5f } } },
            tessaryClean, closedBackAt (0.42f) } },
        { "Ver.1.3.6", "Main/Preamp/Bass Thudrin Preamp.tqorbp",
          // In front of a clean amplifier: a growl with the bass lifted and some presence.
          { { "Bass Thudrin Preamp",
              { { "Gain", 0.55f }, { "Low", 0.65f }, { "High", 0.5f }, { "Presence", 0.6f }, { "Volume", 0.45f } } },
            tessaryClean, closedBackAt (0.44f) } },
        { "Ver.1.3.6", "Main/Delay/Tape Delay.tqorbp",
          // A slapback-to-medium echo whose wow and warmth build over a few repeats.
          { tessaryClean,
            { "Tape Delay", { { "Delay", 0.4f }, { "Feedback", 0.55f }, { "WetLevel", 0.45f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Delay/Reverse Delay.tqorbp",
          // Beat-long reversed swells behind the dry signal.
          { tessaryClean,
            { "Reverse Delay", { { "DelaySyncOn", 1.0f }, { "DelaySync", 0.625f }, { "Feedback", 0.3f }, { "WetLevel", 0.55f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Dimension Chorus.tqorbp",
          // The two voices spread wide around a clean tone.
          { tessaryClean, { "Dimension Chorus", { { "Rate", 0.25f }, { "Depth", 0.4f }, { "StereoOn", 1.0f } } }, closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Chorvane Chorus.tqorbp",
          // Three slow voices, left, centre and right.
          { tessaryClean, { "Chorvane Chorus", { { "Rate", 0.15f }, { "Depth", 0.6f }, { "StereoOn", 1.0f } } }, closedBack } },
        { "Ver.1.3.6", "Main/Preamp/Rovane TD Preamp.tqorbp",
          // Its second channel leaning to the biased circuit, in front of a clean amplifier.
          { { "Rovane TD Preamp",
              { { "ChannelType", 1.0f }, { "Gain", 0.65f }, { "Bias", 0.3f }, { "High", 0.6f }, { "Level", 0.5f } } },
            tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Royal Flanger.tqorbp",
          // A slow sweep with its feedback ringing, after a clean tone.
          { tessaryClean,
            { "Royal Flanger", { { "Rate", 0.15f }, { "Depth", 0.6f }, { "Feedback", 0.7f }, { "Delay", 0.2f }, { "StereoOn", 1.0f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Electro Flanger.tqorbp",
          { tessaryClean,
            { "Electro Flanger", { { "Rate", 0.2f }, { "Depth", 0.5f }, { "Feedback", 0.6f }, { "Delay", 0.25f }, { "StereoOn", 1.0f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Belltwist Ring Modulator.tqorbp",
          // A bell-like carrier stepping through its staircase, in stereo.
          { tessaryClean,
            { "Belltwist Ring Modulator",
              { { "LFOMode", 0.25f }, { "LFORate", 0.3f }, { "LFODepth", 0.6f }, { "ModFrequency", 0.6f }, { "StereoOn", 1.0f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Preamp/Rovane XT Preamp.tqorbp",
          // The boost in, pushing the later tubes, in front of a clean amplifier.
          { { "Rovane XT Preamp",
              { { "BoostOffOn", 1.0f }, { "BoostLevel", 0.6f }, { "Edge", 0.7f }, { "Gain", 0.6f }, { "Level", 0.5f } } },
            tessaryClean, closedBackAt (0.46f) } },
        { "Ver.1.3.6", "Main/Modulation/Sweepor Modulated Filter.tqorbp",
          { tessaryClean, { "Sweepor Modulated Filter", { { "LFODepth", 0.8f }, { "FilQ", 0.7f }, { "Mix", 0.8f }, { "StereoOn", 1.0f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Modulation/Wobblesk Vibrato.tqorbp",
          // Each picked note starts straight, then the wobble swells in, in stereo.
          { tessaryClean,
            { "Wobblesk Vibrato",
              { { "RateRise", 0.6f }, { "DepthRise", 0.7f }, { "DepthAmount", 0.6f }, { "StereoOn", 1.0f } } },
            closedBack } },
        { "Ver.1.3.6", "Main/Pitch/Pitchula Pitch Shifter.tqorbp",
          // Before the amplifier: the pedal bends the guitar from unison up
          // an octave, beside the dry signal.
          { { "Pitchula Pitch Shifter",
              { { "PitchEnd", 37.0f / 49.0f }, { "PedalPosition", 0.0f }, { "DryLevel", 0.5f }, { "WetLevel", 0.4f } } },
            tessaryClean, closedBackAt (0.46f) } },
        { "Ver.1.3.6", "Main/Filter/Mu Filter Envelope.tqorbp",
          // The band pass opened by the playing, before a clean amplifier.
          { { "Mu Filter", { { "kFilterType", 0.5f }, { "EnvAmount", 0.4f }, { "EnvRelease", 0.3f }, { "Q", 0.6f } } },
            tessaryClean, closedBack } },
        { "Ver.1.3.6", "Main/Pitch/Chordiva Harmonizer.tqorbp",
          // Before the amplifier: an octave below and a fifth above, spread
          // apart around the dry signal.
          { { "Chordiva Harmonizer",
              { { "Pitch1SemiTone", 12.0f / 48.0f }, { "Pitch1Level", 0.6f }, { "Pitch1Panning", 0.3f },
                { "Pitch2SemiTone", 31.0f / 48.0f }, { "Pitch2Level", 0.55f }, { "Pitch2Panning", 0.7f } } },
            tessaryClean, closedBack } },
        // A family adds one row here: a preset that shows it, in the newest
        // release folder.
    };
    return all;
}

bool Preset::isContainerPreset() const
{
    return juce::String (path).startsWith ("Container/");
}

namespace
{
bool fail (const juce::String& what)
{
    std::cerr << what << "\n";
    return false;
}

bool applySetting (ModuleModel& model, const Setting& setting)
{
    const auto where = juce::String (model.getName()) + " " + setting.name;
    if (setting.text != nullptr)
    {
        auto* texts = dynamic_cast<TextParameterModel*> (&model);
        for (int i = 0; texts != nullptr && i < texts->getTextParameterNum(); ++i)
        {
            if (juce::String (texts->getTextParameterName (i)) == setting.name)
            {
                texts->setTextParameter (i, setting.text);
                return true;
            }
        }
        return fail ("no text parameter " + where);
    }
    for (int i = 0; i < model.getParameterNum(); ++i)
    {
        if (juce::String (model.getParameterName (i)) != setting.name)
            continue;
        model.setParameter (i, setting.value);
        // A value the model clamps is a typing mistake in the table.
        return model.getParameter (i) == setting.value || fail ("out of range: " + where);
    }
    return fail ("no parameter " + where);
}

// Every microphone switched on names a file of the cabinet library, and one is.
bool checkCabinet (ModuleCabinetStandardModel& cabinet)
{
    using P = ModuleCabinetStandardModel;
    const auto files = CabinetDesigns::catalogue();
    bool anyOn = false;
    for (auto [on, cab, mic] : { std::tuple { P::cabOnA, P::cabTypeA, P::micTypeA }, std::tuple { P::cabOnB, P::cabTypeB, P::micTypeB } })
    {
        if (cabinet.getParameter (on) < 0.5f)
            continue;
        anyOn = true;
        const auto cabinetName = cabinet.getTextParameter (cab).toStdString();
        const auto microphoneName = cabinet.getTextParameter (mic).toStdString();
        if (std::none_of (files.begin(), files.end(),
                          [&] (const auto& f) { return f.cabinet == cabinetName && f.microphone == microphoneName; }))
            return fail ("not in the cabinet library: " + juce::String (cabinetName) + " / " + microphoneName);
    }
    return anyOn || fail ("a cabinet with no microphone on plays its input dry");
}

bool place (FloorModel& floor, int floorId, const Module& module)
{
    const int id = getModuleIdFromName (module.kind);
    auto* model = id != -1 ? floor.addModule (floorId, id, nullptr) : nullptr;
    if (model == nullptr)
        return fail (juce::String ("cannot place ") + module.kind);
    if (dynamic_cast<ModuleFxNotAvailableModel*> (model) != nullptr)
        return fail (juce::String (module.kind) + " is not built: it would pass its input through");
    for (const auto& setting : module.settings)
        if (! applySetting (*model, setting))
            return false;
    if (auto* cabinet = dynamic_cast<ModuleCabinetStandardModel*> (model); cabinet != nullptr && ! checkCabinet (*cabinet))
        return false;
    if (module.line0.empty() && module.line1.empty())
        return true;
    for (int line = 0; line < 2; ++line)
    {
        auto* lineFloor = model->getFloor (line);
        if (lineFloor == nullptr)
            return fail (juce::String (module.kind) + " has no lines");
        for (const auto& inner : line == 0 ? module.line0 : module.line1)
            if (! place (floor, lineFloor->getFloorId(), inner))
                return false;
    }
    return true;
}

bool save (const juce::XmlElement& document, const juce::File& file)
{
    return (file.getParentDirectory().createDirectory() && document.writeTo (file, {}))
           || fail ("cannot write " + file.getFullPathName());
}

bool write (const juce::File& root, const Preset& preset)
{
    const auto& releases = EditorSettings::releaseFolders;
    if (std::find_if (releases.begin(), releases.end(), [&] (const char* r) { return juce::String (r) == preset.release; })
        == releases.end())
        return fail (juce::String (preset.release) + " is no release folder the window copies");
    const juce::String path (preset.path);
    const bool container = preset.isContainerPreset();
    if (! (container ? path.endsWith (".tqorbcntr") : path.startsWith ("Main/") && path.endsWith (".tqorbp")))
        return fail (path + ": not Main/<name>.tqorbp or Container/<name>.tqorbcntr");

    // A fresh processor, as the plug-in writes its own presets.
    juce::TemporaryFile scratch;
    QuorvelOneV2PluginAudioProcessor processor (scratch.getFile());
    auto& floor = processor.getMainFloor();
    for (const auto& module : preset.floor)
        if (! place (floor, 0, module))
            return fail ("in " + path);
    const auto file = preset.fileIn (root);
    if (! container)
        return save (*processor.getPresetSession().writePreset (true), file);
    // A container preset is the container's own state.
    auto* box = floor.getModule (0);
    if (floor.getModuleNum() != 1 || box == nullptr || ! box->isContainer())
        return fail (path + ": a container preset holds one container");
    return save (*box->getFilterState(), file);
}
} // namespace

bool writeAll (const juce::File& root)
{
    root.deleteRecursively();
    return std::all_of (presets().begin(), presets().end(), [&] (const Preset& p) { return write (root, p); });
}
} // namespace FactoryPresetCatalogue
