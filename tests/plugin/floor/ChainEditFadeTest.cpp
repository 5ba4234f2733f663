// Edits while a tone plays through a container: the type, the crossover,
// modules taken out, put in, replaced and moved, the container's and the main
// presets loaded, the on switches. No edit may step the output by more than
// three times the steady step of the rig (before or after the edit), nor
// leave a silence longer than the chain's fade (10 ms). The stereo rigs, a
// mono amplifier then a panner that makes it stereo, check the right channel
// too: the channel counts change with the chain.
#include "support/plugin/ControllerTestDoubles.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/plugin/SessionRig.h"

#include "dsp/core/ValueGlide.h"
#include "modules/frame/ModuleFrame.h"
#include "modules/fx/utility/StereoPanner.h"
#include "plugin/floor/ModuleContainerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace chain_edit_fade_test
{
constexpr int blockSize = 128;
constexpr double toneHz = 220.0;
const float toneLevel = std::pow (10.0f, -12.0f / 20.0f);
// Each edit is followed by this much playing; the last part of it is the
// steady window after the edit.
constexpr double holdSeconds = 0.12, steadySeconds = 0.02;
// The modules' service timers (10 Hz on the message thread), ticked in the
// rig's own time.
constexpr double serviceSeconds = 0.1;

struct Pair
{
    int line1, line2, replacement;
};

// An amplifier and a reverb; a delay and a tremolo.
constexpr Pair pairs[] = { { 106, 2000, 303 }, { 1900, 1500, 1200 } };
constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };

class EditRig
{
public:
    // A container with the pair's modules in its lines.
    EditRig (double sampleRate, const Pair& p)
        : EditRig (sampleRate, p, 1, [] (EditRig& r) {
              r.send ("InsertView insert floorId:0 column:0 moduleId:2201");
              r.send ("InsertView insert floorId:1 column:0 moduleId:" + juce::String (r.pair.line1));
              r.send ("InsertView insert floorId:2 column:0 moduleId:" + juce::String (r.pair.line2));
          })
    {
    }

    // What `build` makes, played from a host with one input, or two: the
    // right one another tone, which the left input mode leaves unheard.
    EditRig (double sampleRate, const Pair& p, int hostInputs, const std::function<void (EditRig&)>& build)
        : rate (sampleRate), pair (p), fixture (hostInputs, 2)
    {
        fixture->prepareToPlay (rate, blockSize);
        auto& controller = fixture->getFloorController();
        controller.setFloorView (&view, &macroNames);
        controller.setPluginEditorComponent (&editor, &editor);
        controller.loadView();
        build (*this);
        play (0.25);
    }

    ~EditRig()
    {
        auto& controller = fixture->getFloorController();
        controller.setPluginEditorComponent (nullptr, nullptr);
        controller.setFloorView (nullptr, nullptr);
    }

    void send (const juce::String& message) { fixture->getFloorController().actionListenerCallback (message); }

    ModuleContainerModel& container()
    {
        return *static_cast<ModuleContainerModel*> (fixture->getMainFloor().getModule (0));
    }

    // As a panel sets a value.
    void set (ModuleModel& module, int parameter, float value)
    {
        module.setParameter (parameter, value);
        module.calcParameter (parameter);
    }

    void play (double seconds)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int done = 0; done < (int) (seconds * rate); done += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float x = toneLevel * (float) std::sin (phase);
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, x);
                if (fixture->getTotalNumInputChannels() > 1)
                    buffer.setSample (1, i, toneLevel * (float) std::sin (1.5 * phase));
                phase = std::fmod (phase + 2.0 * M_PI * toneHz / rate, 4.0 * M_PI);
            }
            fixture->processBlock (buffer, midi);
            output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
            right.insert (right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + blockSize);
            if ((int) output.size() >= nextService)
            {
                nextService += samples (serviceSeconds);
                fixture->getMainFloor().forEachModuleInChain ([] (ModuleModel& module) {
                    if (auto* frame = dynamic_cast<ModuleFrame*> (&module))
                        frame->serviceRequests();
                });
            }
        }
    }

    int samples (double seconds) const { return (int) (seconds * rate); }

    double rate;
    Pair pair;
    SessionDataHome data;
    ProcessorFixture fixture;
    CallLog log;
    RecordingFloorView view { log, [] { return 0; } };
    RecordingEditor editor { log };
    juce::StringArray macroNames { "M1" };
    TemporaryFolder files;
    std::vector<float> output, right;
    double phase = 0.0;
    int nextService = 0;
};

float largestStep (const std::vector<float>& y, int from, int to)
{
    float step = 0.0f;
    for (int i = std::max (from, 1); i < to; ++i)
        step = std::max (step, std::abs (y[(size_t) i] - y[(size_t) i - 1]));
    return step;
}

int longestSilence (const std::vector<float>& y, int from, int to)
{
    int longest = 0, run = 0;
    for (int i = from; i < to; ++i)
    {
        run = std::abs (y[(size_t) i]) < 1.0e-3f ? run + 1 : 0;
        longest = std::max (longest, run);
    }
    return longest;
}

struct Edit
{
    const char* name;
    std::function<void (EditRig&)> make;
};

std::vector<Edit> edits()
{
    const auto type = [] (float v) {
        return [v] (EditRig& r) { r.set (r.container(), ModuleContainerModel::typeParameter, v); };
    };
    const auto crossover = [] (float v) {
        return [v] (EditRig& r) { r.set (r.container(), ModuleContainerModel::crossoverFrequencyParameter, v); };
    };
    const auto onSwitch = [] (int floorId, float v) {
        return [floorId, v] (EditRig& r) { r.set (*r.fixture->getMainFloor().getModule (floorId, 0), 0, v); };
    };
    const auto message = [] (juce::String (*text) (const Pair&)) {
        return [text] (EditRig& r) { r.send (text (r.pair)); };
    };
    const auto containerPreset = [] (EditRig& r) {
        const auto file = r.files.get().getChildFile ("Rig.tqorbcntr");
        if (! file.existsAsFile())
            r.container().getFilterState()->writeTo (file);
        r.send ("ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load "
                "floorId:0 column:0 oldPresetPath:Init.tqorbcntr newPresetPath:Rig.tqorbcntr fullPath:"
                + file.getFullPathName());
        EXPECT_EQ (r.container().getTextParameter (0), "Rig.tqorbcntr");
    };
    const auto mainPreset = [] (EditRig& r) {
        auto& session = r.fixture->getPresetSession();
        session.getMainPresetFolder().createDirectory();
        session.writePreset (true)->writeTo (session.getMainPresetFolder().getChildFile ("Rig.tqorbp"));
        session.getPresetList().selectedFilePath = "Rig.tqorbp";
        session.presetChanged (0);
        EXPECT_EQ (session.getCurrentPresetPath(), "Rig.tqorbp");
    };

    // Every change of type (series 0, parallel 0.5, split 1) in every order.
    return {
        { "type series -> parallel", type (0.5f) },
        { "type parallel -> split", type (1.0f) },
        { "crossover 0.5 -> 1", crossover (1.0f) },
        { "crossover 1 -> 0", crossover (0.0f) },
        { "crossover 0 -> 0.5", crossover (0.5f) },
        { "type split -> series", type (0.0f) },
        { "type series -> split", type (1.0f) },
        { "type split -> parallel", type (0.5f) },
        { "type parallel -> series", type (0.0f) },
        { "container off", onSwitch (0, 0.0f) },
        { "container on", onSwitch (0, 1.0f) },
        { "module off", onSwitch (1, 0.0f) },
        { "module on", onSwitch (1, 1.0f) },
        { "line 2's module removed",
          message ([] (const Pair&) { return juce::String ("IconTrashView remove floorId:2 column:0"); }) },
        { "module added to line 2", message ([] (const Pair& p) {
              return "InsertView insert floorId:2 column:0 moduleId:" + juce::String (p.line2);
          }) },
        { "line 1's module replaced", message ([] (const Pair& p) {
              return "ModuleViewController replace noWarning floorId:1 column:0 moduleId:"
                     + juce::String (p.replacement);
          }) },
        { "line 1's module replaced back", message ([] (const Pair& p) {
              return "ModuleViewController replace noWarning floorId:1 column:0 moduleId:" + juce::String (p.line1);
          }) },
        { "line 1's module moved to line 2", message ([] (const Pair&) {
              return juce::String ("InsertView move floorId:1 column:0 tofloorId:2 tocolumn:0");
          }) },
        { "line 2's first module moved to line 1", message ([] (const Pair&) {
              return juce::String ("InsertView move floorId:2 column:0 tofloorId:1 tocolumn:0");
          }) },
        { "line 1's module removed",
          message ([] (const Pair&) { return juce::String ("IconTrashView remove floorId:1 column:0"); }) },
        { "module added to line 1", message ([] (const Pair& p) {
              return "InsertView insert floorId:1 column:0 moduleId:" + juce::String (p.line1);
          }) },
        { "container preset loaded", containerPreset },
        { "container cleared", message ([] (const Pair&) {
              return juce::String ("ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear "
                                   "floorIdLine1:2 load floorId:0 column:0 oldPresetPath:Rig.tqorbcntr "
                                   "newPresetPath:Init.tqorbcntr");
          }) },
        { "container preset loaded again", containerPreset },
        { "main preset loaded", mainPreset },
    };
}

// A mono amplifier, then the Stereo Panner (always two outputs; the stereo
// rigs' pair), and the drive that replaces it.
constexpr Pair stereoPair { 106, 2101, 303 };

// As a panel turns it: the panner at the place given leans left, so that its
// right channel is its own.
void panLeftAt (EditRig& r, int floorId, int column)
{
    r.set (*r.fixture->getMainFloor().getModule (floorId, column), StereoPannerParameters::panning, 0.25f);
}

struct StereoRig
{
    const char* name;
    std::function<void (EditRig&)> build;
    std::vector<Edit> edits;
};

std::vector<StereoRig> stereoRigs()
{
    const auto send = [] (const char* text) { return [text] (EditRig& r) { r.send (text); }; };
    const auto insertPanner = [] (int floorId, int column) {
        return [floorId, column] (EditRig& r) {
            r.send ("InsertView insert floorId:" + juce::String (floorId) + " column:" + juce::String (column)
                    + " moduleId:2101");
            panLeftAt (r, floorId, column);
        };
    };
    const auto replaceWith = [] (int floorId, int column, int moduleId) {
        return [floorId, column, moduleId] (EditRig& r) {
            r.send ("ModuleViewController replace noWarning floorId:" + juce::String (floorId) + " column:"
                    + juce::String (column) + " moduleId:" + juce::String (moduleId));
            if (moduleId == 2101)
                panLeftAt (r, floorId, column);
        };
    };
    // With the arrangement the container's message asks for.
    const auto type = [] (float v) {
        return [v] (EditRig& r) {
            r.set (r.container(), ModuleContainerModel::typeParameter, v);
            r.send ("ModuleViewController arrangeModelInputsOutputs");
        };
    };
    std::vector<StereoRig> rigs {
        { "on the main floor",
          [insertPanner] (EditRig& r) {
              r.send ("InsertView insert floorId:0 column:0 moduleId:106");
              insertPanner (0, 1) (r);
          },
          {
              { "panner removed", send ("IconTrashView remove floorId:0 column:1") },
              { "panner added", insertPanner (0, 1) },
              { "panner replaced by a drive", replaceWith (0, 1, 303) },
              { "drive replaced by the panner", replaceWith (0, 1, 2101) },
              { "panner moved before the amplifier",
                send ("InsertView move floorId:0 column:1 tofloorId:0 tocolumn:0") },
              { "panner moved after the amplifier",
                send ("InsertView move floorId:0 column:0 tofloorId:0 tocolumn:2") },
          } },
    };
    // Line 2's module takes line 1's two channels in series, the container's
    // one in parallel and split: a linear filter, a delay whose echo repeats
    // what its input did at each switch, and a chorus whose short lines play
    // it back at once.
    for (const auto& second : { std::pair { 1104, "in line 1, a filter in line 2" },
                                std::pair { 1900, "in line 1, a delay in line 2" },
                                std::pair { 1201, "in line 1, a chorus in line 2" } })
        rigs.push_back (
            { second.second,
              [insertPanner, moduleId = second.first] (EditRig& r) {
                  r.send ("InsertView insert floorId:0 column:0 moduleId:2201");
                  r.send ("InsertView insert floorId:1 column:0 moduleId:106");
                  insertPanner (1, 1) (r);
                  r.send ("InsertView insert floorId:2 column:0 moduleId:" + juce::String (moduleId));
              },
              {
                  { "type series -> parallel", type (0.5f) },
                  { "type parallel -> series", type (0.0f) },
                  { "type series -> split", type (1.0f) },
                  { "type split -> series", type (0.0f) },
                  { "panner removed", send ("IconTrashView remove floorId:1 column:1") },
                  { "panner added", insertPanner (1, 1) },
                  { "panner replaced by a drive", replaceWith (1, 1, 303) },
                  { "drive replaced by the panner", replaceWith (1, 1, 2101) },
                  { "panner moved to line 2", send ("InsertView move floorId:1 column:1 tofloorId:2 tocolumn:1") },
                  { "panner moved back to line 1",
                    send ("InsertView move floorId:2 column:1 tofloorId:1 tocolumn:1") },
              } });
    return rigs;
}

// The edit just made, played: the largest step of each channel against its
// own steady step before or after the edit, and the longest silence.
void expectNoStep (EditRig& rig, const std::string& where, bool rightToo, double hold = holdSeconds)
{
    const int at = (int) rig.output.size();
    rig.play (hold);
    const int end = (int) rig.output.size(), steady = rig.samples (steadySeconds);
    const int fade = ValueGlide<float>::lengthAt (rig.rate);
    const float toneStep = toneLevel * (float) (2.0 * M_PI * toneHz / rig.rate);
    for (const auto* channel : { &rig.output, &rig.right })
    {
        if (channel == &rig.right && ! rightToo)
            break;
        const auto& y = *channel;
        const auto side = where + (channel == &rig.right ? ", right" : ", left");
        const float reference = std::max (largestStep (y, at - steady, at), largestStep (y, end - steady, end));
        const float step = largestStep (y, at, end);
        EXPECT_GT (reference, 0.25f * toneStep) << side << ": the rig plays";
        EXPECT_LE (step, 3.0f * reference) << side << ": a step of x" << step / reference;
        EXPECT_LE (longestSilence (y, at, end), fade)
            << side << " (the fade is " << (int) (1000.0f * ValueGlide<float>::seconds) << " ms)";
    }
}

TEST (ChainEditFade, NoEditWhilePlayingStepsTheOutput)
{
    for (const auto& pair : pairs)
        for (double rate : rates)
        {
            EditRig rig (rate, pair);
            for (const auto& edit : edits())
            {
                edit.make (rig);
                expectNoStep (rig,
                              std::string (edit.name) + " with " + std::to_string (pair.line1) + " + "
                                  + std::to_string (pair.line2) + " at " + std::to_string ((int) rate) + " Hz",
                              false);
            }
        }
}

// A line that remembers its input (the Digital Delay's 500 ms echo in line 2,
// after a flanger in line 1) repeats whatever its input did at the type's
// switch: a step there would come back once the output's dip is long over
// (x3.6 before the second line's input dipped with the output).
TEST (ChainEditFade, NoTypeChangeLeavesAStepForAnEchoToRepeat)
{
    constexpr Pair echoInLine2 { 1300, 1900, 303 };
    constexpr double echoSeconds = 0.5;
    EditRig rig (48000.0, echoInLine2);
    rig.play (echoSeconds);
    for (const float type : { 0.5f, 1.0f, 0.0f, 1.0f, 0.5f, 0.0f })
    {
        rig.set (rig.container(), ModuleContainerModel::typeParameter, type);
        expectNoStep (rig, "type " + std::to_string (type), false, echoSeconds + holdSeconds);
    }
}

// The right channel is the panner's own only while the chain plays it:
// the channel counts go with the chain, and a mono floor's dry right channel
// is its left one (the host's right input, another tone, stays unheard).
TEST (ChainEditFade, NoStereoEditWhilePlayingStepsEitherChannel)
{
    for (const auto& stereo : stereoRigs())
        for (double rate : rates)
        {
            EditRig rig (rate, stereoPair, 2, stereo.build);
            for (const auto& edit : stereo.edits)
            {
                edit.make (rig);
                expectNoStep (rig, std::string (edit.name) + ", " + stereo.name + ", at " + std::to_string ((int) rate)
                                       + " Hz", true);
            }
        }
}
} // namespace chain_edit_fade_test
