// What the audio thread may do, checked over a session as a host and a user
// make it: no allocation, no free, no lock of ours (JUCE's one inside
// setValueNotifyingHost, taken once per notification, is allowed), with MIDI
// controllers, NRPN, program changes and learn on the audio thread while the
// message thread steps presets, edits the floor, switches containers and
// loads states.
#include "support/plugin/ProcessorTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"
#include "support/plugin/FloorTestSupport.h"
#include "support/plugin/SessionRig.h"
#include "support/ui/WidgetHarness.h"

#include "NeuralModels.h"
#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/TextParameterModel.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <xmmintrin.h>

namespace HP = HostParameters;

namespace
{
// Counts the notifications JUCE makes on one thread; each takes its listener lock once.
struct NotificationCounter : juce::AudioProcessorParameter::Listener
{
    std::atomic<std::thread::id> thread {};
    std::atomic<long> count { 0 };
    void parameterValueChanged (int, float) override
    {
        if (std::this_thread::get_id() == thread.load())
            ++count;
    }
    void parameterGestureChanged (int, bool) override {}
};

juce::MidiBuffer sessionMidi (int block)
{
    juce::MidiBuffer midi;
    const int k = block % 12;
    if (k == 1)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, (block * 7) % 128), 3);
    if (k == 3)
    {
        // NRPN 300 (MSB 2, LSB 44), data entry.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 99, 2), 1);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 98, 44), 2);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 6, (block * 3) % 128), 3);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 38, 0), 4);
    }
    if (k == 5)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, 127), 0);
    if (k == 7)
        midi.addEvent (juce::MidiMessage::programChange (1, block % 5), 9);
    if (k == 9)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 30, block % 128), 5); // learnt by the session
    if (block % 97 == 0)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 22, 127), 0); // next preset
    return midi;
}

// Block b of a sine, the same on both channels.
void fillSine (juce::AudioBuffer<float>& buffer, int b)
{
    const int n = buffer.getNumSamples();
    for (int i = 0; i < n; ++i)
    {
        buffer.setSample (0, i, 0.3f * std::sin (0.05f * (float) (b * n + i)));
        buffer.setSample (1, i, buffer.getSample (0, i));
    }
}

void assign (QuorvelOneV2PluginAudioProcessor& p, int slot, int number, int type, bool nrpn = false)
{
    MidiAssignment a;
    a.useRPNNRPN = nrpn;
    a.midiChannel = 0;
    a.midiNumber = number;
    a.midiType = type;
    p.getMidiControl().getMapping().assignments.set (slot, a);
}
} // namespace

TEST (RealtimeSession, TheAudioThreadNeitherAllocatesNorFreesNorLocks)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // The curves where the plug-in looks for them: the modules play, not pass through.
    SessionDataHome dataHome;
    ProcessorFixture f;
    auto& p = *f;
    constexpr int block = 64;
    p.prepareToPlay (48000.0, block);

    // A floor with a container in each mode and macros on its modules.
    auto& floor = p.getMainFloor();
    for (int id : { FloorKinds::amp, FloorKinds::container, FloorKinds::drive, FloorKinds::container, FloorKinds::threeChannelAmp,
                    FloorKinds::compressor, FloorKinds::gate, FloorKinds::fuzz, FloorKinds::flanger,
                    FloorKinds::phaser, FloorKinds::vibe, FloorKinds::bassPreamp, FloorKinds::trebleBooster,
                    FloorKinds::bassDistortion, FloorKinds::transFuzz, FloorKinds::blimpoFuzz, FloorKinds::yowlenDrive,
                    FloorKinds::leadDistortion, FloorKinds::typedDrive,
                    FloorKinds::channelDistortion, FloorKinds::channelPreamp, FloorKinds::variantFuzz,
                    FloorKinds::presencePreamp, FloorKinds::vintageFuzz, FloorKinds::sustainerFuzz,
                    FloorKinds::reverb, FloorKinds::plateReverb,
                    FloorKinds::dimensionChorus, FloorKinds::chorvaneChorus,
                    FloorKinds::royalFlanger, FloorKinds::electroFlanger,
                    FloorKinds::biasPreamp, FloorKinds::sixTubeAmp,
                    FloorKinds::shimmerReverb, FloorKinds::rotary,
                    FloorKinds::ringModulator, FloorKinds::boostPreamp,
                    FloorKinds::modulatedFilter, FloorKinds::autoVibrato,
                    FloorKinds::zenerAmp, FloorKinds::pitchShifter,
                    FloorKinds::optoCompressor, FloorKinds::vcaCompressor })
        floor.addModule (0, id, &p.getFloorController());
    for (int line = 1; line < floor.getFloorNum(); ++line)
        floor.addModule (line, FloorKinds::delay, nullptr);
    floor.getModule (0)->setMacroParameterIndex (0, 9);
    floor.getModule (2)->setMacroParameterIndex (0, 10);
    // The Blues Overdrive's knobs and oversampling, and a Modern Overdrive's
    // in a container's line, follow a macro too.
    auto* modernDrive = floor.addModule (1, FloorKinds::modernDrive, nullptr);
    for (auto* drive : { floor.getModule (2), modernDrive })
        for (int parameter : { 2, 3, 4, 6 })
            drive->setMacroParameterIndex (parameter, 10);
    // Its channel switches (warm-ups, crossfades) follow a macro.
    floor.getModule (4)->setMacroParameterIndex (1, 10);
    // Its knobs and its link follow a macro.
    for (int parameter : { 1, 2, 3, 4 })
        floor.getModule (5)->setMacroParameterIndex (parameter, 10);
    // Its link, threshold and times follow a macro.
    for (int parameter : { 1, 2, 3, 4 })
        floor.getModule (6)->setMacroParameterIndex (parameter, 10);
    // Its knobs and its oversampling (a rebuild behind a fade) follow a macro.
    for (int parameter : { 2, 3, 4, 6 })
        floor.getModule (7)->setMacroParameterIndex (parameter, 10);
    // Its Depth, Feedback, Delay and stereo switch follow a macro.
    for (int parameter : { 3, 4, 5, 8 })
        floor.getModule (8)->setMacroParameterIndex (parameter, 10);
    // Its Depth (bounds recomputed at a block start), Feedback, StereoOn
    // (the chain turns stereo) and SyncOn follow a macro.
    for (int parameter : { 3, 4, 7, 8 })
        floor.getModule (9)->setMacroParameterIndex (parameter, 10);
    // Its switch (fades, warm-ups), rates, sweep and stereo switch follow a macro.
    for (int parameter : { 0, 1, 3, 7, 9, 10 })
        floor.getModule (10)->setMacroParameterIndex (parameter, parameter == 0 ? 9 : 10);
    // Its Gain, Mid (the whole tone network), Volume and oversampling (a
    // rebuild and warm-up behind a fade) follow a macro.
    for (int parameter : { 2, 4, 6, 8 })
        floor.getModule (11)->setMacroParameterIndex (parameter, 10);
    // Its high-pass (taken at a block start), level and oversampling follow a macro.
    for (int parameter : { 1, 2, 3 })
        floor.getModule (12)->setMacroParameterIndex (parameter, 10);
    // Its Gain, High (the tone stack), Volume and oversampling follow a macro.
    for (int parameter : { 2, 5, 6, 8 })
        floor.getModule (13)->setMacroParameterIndex (parameter, 10);
    // The two clippers' rebuild (Trans) and the tone and level network in one
    // stage (Blimpo) follow a macro with their knobs and oversampling.
    for (int module : { 14, 15 })
        for (int parameter : { 2, 3, 4, 6 })
            floor.getModule (module)->setMacroParameterIndex (parameter, 10);
    // Its type (a new circuit at a block start), Gain, Tone and oversampling follow a macro.
    for (int parameter : { 2, 3, 4, 7 })
        floor.getModule (16)->setMacroParameterIndex (parameter, 10);
    // A Metal and a Pro Distortion in a container's line: their knobs and
    // oversampling follow a macro.
    for (int id : { FloorKinds::metalDistortion, FloorKinds::proDistortion })
        for (int parameter : { 2, 3, 4, 6 })
            floor.addModule (1, id, nullptr)->setMacroParameterIndex (parameter, 10);
    // Its Distortion, Level (the tone stage recomputed) and oversampling follow a macro.
    for (int parameter : { 2, 4, 6 })
        floor.getModule (17)->setMacroParameterIndex (parameter, 10);
    // A Mad Overdrive's live level ramp, its two-knob gain network and its
    // oversampling, and a Boutique Overdrive's knobs, in a container's line.
    for (int id : { FloorKinds::madDrive, FloorKinds::boutiqueDrive })
    {
        auto* drive = floor.addModule (1, id, nullptr);
        for (int parameter : { 2, 3, 4, 6 })
            drive->setMacroParameterIndex (parameter, 10);
    }
    // Its Gain (both gain stages ramping), Tone, Level and oversampling
    // follow a macro.
    for (int parameter : { 3, 4, 5, 7 })
        floor.getModule (18)->setMacroParameterIndex (parameter, 10);
    // Its channel (a warm-up on the service timer, then a crossfade), Gain,
    // Level and oversampling follow a macro.
    for (int parameter : { 2, 3, 7, 9 })
        floor.getModule (19)->setMacroParameterIndex (parameter, 10);
    // The Rovane HB Preamp's channel (a warm-up on the service timer, then a
    // crossfade), CleanLevel, DriveGain and oversampling follow a macro.
    for (int parameter : { 2, 3, 4, 9 })
        floor.getModule (20)->setMacroParameterIndex (parameter, 10);
    // The Luna Crumb Fuzz's variant (all seven stages at a block start),
    // Sustain, Level and oversampling follow a macro.
    for (int parameter : { 2, 3, 5, 7 })
        floor.getModule (21)->setMacroParameterIndex (parameter, 10);
    // The Bass Thudrin Preamp's Gain (both gain stages ramping), High,
    // Presence and oversampling follow a macro.
    for (int parameter : { 2, 4, 5, 8 })
        floor.getModule (22)->setMacroParameterIndex (parameter, 10);
    // The two clippers on one curve (Vintage) and the tone and level network
    // (both) follow a macro with their knobs and oversampling.
    for (int module : { 23, 24 })
        for (int parameter : { 2, 3, 4, 6 })
            floor.getModule (module)->setMacroParameterIndex (parameter, 10);
    // The Room's and the Plate's StereoOn (a clear on the audio thread),
    // Reverb and Tone follow a macro.
    for (int module : { 25, 26 })
        for (int parameter : { 1, 2, 3 })
            floor.getModule (module)->setMacroParameterIndex (parameter, 10);
    // The Dimension's and Chorvane's Depth (the sweep ramps), Mix, StereoOn
    // (a voicing change) and SyncOn follow a macro.
    for (int module : { 27, 28 })
        for (int parameter : { 3, 4, 6, 7 })
            floor.getModule (module)->setMacroParameterIndex (parameter, 10);
    // The Royal and Electro Flangers' Depth, Delay, Feedback (a gliding set
    // computed at a block start) and stereo switch follow a macro.
    for (int module : { 29, 30 })
        for (int parameter : { 3, 4, 5, 8 })
            floor.getModule (module)->setMacroParameterIndex (parameter, 10);
    // The Rovane TD Preamp's channel (both circuits of the other channel
    // warmed up, then a crossfade), Gain, Bias (at a block start) and
    // oversampling follow a macro.
    for (int parameter : { 2, 3, 4, 9 })
        floor.getModule (31)->setMacroParameterIndex (parameter, 10);
    // NNT Amp B's channel (a warm-up on the service timer, then a crossfade,
    // its third channel six tubes), Gain, Master and oversampling follow a
    // macro.
    for (int parameter : { 1, 2, 8, 11 })
        floor.getModule (32)->setMacroParameterIndex (parameter, 10);
    // The Shimmer's StereoOn (its lines and shifter forget on the audio
    // thread), Reverb and Tone follow a macro.
    for (int parameter : { 1, 2, 3 })
        floor.getModule (33)->setMacroParameterIndex (parameter, 10);
    // The Whirlane's Rate, Depth (the all-pass ranges), Intensity (the
    // sweep ramps), CrossoverFreq, Mix and StereoOn follow a macro.
    for (int parameter : { 2, 4, 6, 8, 9, 12 })
        floor.getModule (34)->setMacroParameterIndex (parameter, 10);
    // The Belltwist's mode and tempo sync (the staircase restarts), ModShape
    // and StereoOn (a clear at a block start) follow a macro.
    for (int parameter : { 1, 7, 10, 11 })
        floor.getModule (35)->setMacroParameterIndex (parameter, 10);
    // The Rovane XT Preamp's boost switch (the boost warmed up, then a
    // crossfade), BoostLevel (stored while the boost is off), Gain and
    // oversampling follow a macro.
    for (int parameter : { 2, 3, 5, 10 })
        floor.getModule (36)->setMacroParameterIndex (parameter, 10);
    // The Sweepor's LFO mode, start frequency, distortion switch and Gain,
    // StereoOn and oversampling (a rebuild behind a fade to silence) follow a macro.
    for (int parameter : { 1, 6, 9, 10, 15, 20 })
        floor.getModule (37)->setMacroParameterIndex (parameter, 10);
    // The Wobblesk's LinkOn, rises (read at a block start), rate, sweep (its
    // ramps) and StereoOn follow a macro.
    for (int parameter : { 1, 3, 5, 8, 10, 12 })
        floor.getModule (38)->setMacroParameterIndex (parameter, 10);
    // NNT Amp C's channel (its third channel's zener curve warmed up, then a
    // crossfade), Gain, Presence and oversampling follow a macro.
    for (int parameter : { 1, 2, 6, 11 })
        floor.getModule (39)->setMacroParameterIndex (parameter, 10);
    // The Pitchula's pedal, end interval, link (a clear at a block start) and
    // Mode (the chosen engine settled at a block start) follow a macro.
    for (int parameter : { 1, 3, 6, 9 })
        floor.getModule (40)->setMacroParameterIndex (parameter, 10);
    // The Opto Compressor's link, Compressor (the gain stages' ramp), Release
    // and Level follow a macro.
    for (int parameter : { 1, 2, 3, 4 })
        floor.getModule (41)->setMacroParameterIndex (parameter, 10);
    // The VCA Compressor's link, Release, Compressor (the sustain's glide)
    // and Level follow a macro.
    for (int parameter : { 1, 2, 3, 4 })
        floor.getModule (42)->setMacroParameterIndex (parameter, 10);
    p.getFloorController().arrangeModelInputsOutputs();

    // Presets to step through, and the MIDI that drives the session.
    p.getPresetSession().getMainPresetFolder().createDirectory();
    for (int i = 0; i < 3; ++i)
        p.getPresetSession().writePreset (true)->writeTo (p.getPresetSession().getMainPresetFolder().getChildFile ("Step" + juce::String (i) + ".tqorbp"));
    p.getPresetSession().createMenuTree();
    assign (p, 16, 20, MidiAssignment::continuousCC);
    assign (p, 17, 300, MidiAssignment::continuousCC, true);
    assign (p, 0, 21, MidiAssignment::fixedValueCC);
    assign (p, 29, 22, MidiAssignment::fixedValueCC);
    p.getMidiControl().getMapping().setAutoPresetChange (true);
    juce::MemoryBlock state;
    p.getStateInformation (state);

    NotificationCounter notifications;
    for (auto* parameter : p.getParameters())
        parameter->addListener (&notifications);

    constexpr int blocks = 3000;
    std::vector<juce::MidiBuffer> midi;
    for (int b = 0; b < blocks; ++b)
        midi.push_back (sessionMidi (b));

    std::atomic<bool> done { false };
    long allocations = 0, frees = 0, locks = 0;
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, block);
        notifications.thread = std::this_thread::get_id();
        for (int b = 0; b < blocks; ++b)
        {
            fillSine (buffer, b);
            {
                // As a host's wrapper does: the callback lock around the block.
                const juce::ScopedLock hostLock (p.getCallbackLock());
                ScopedAllocationCounter counter;
                p.processBlock (buffer, midi[(size_t) b]);
                allocations += counter.count();
                frees += counter.frees();
                locks += counter.locks();
            }
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
        done = true;
    });

    // The message thread meanwhile.
    for (int step = 0; ! done.load(); ++step)
    {
        if (step % 40 == 5)
            p.getMidiControl().setMidiButtonToLearn (true, 18);
        if (step % 3 == 0)
        {
            const auto lock = RealtimeModuleList::lockWriters();
            if (floor.getModuleNum() < 8)
                floor.addModule (0, step % 2 == 0 ? FloorKinds::reverb : FloorKinds::panner, nullptr);
            else
                floor.removeModule (0, floor.getModuleNum() - 1);
            for (int column = 0; column < floor.getModuleNum(); ++column)
                if (auto* box = dynamic_cast<ModuleContainerModel*> (floor.getModule (column)))
                    box->setParameter (ModuleContainerModel::typeParameter, (float) (step % 3) * 0.5f);
        }
        if (step % 25 == 24)
            p.setStateInformation (state.getData(), (int) state.getSize());
        p.timerCallback();
        for (int id = 0; id < floor.getFloorNum(); ++id)
            floor.getFloor (id)->getSlots().timerCallback();
        p.getFloorController().views().handleAsyncRequests();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    audio.join();
    for (auto* parameter : p.getParameters())
        parameter->removeListener (&notifications);

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (frees, 0);
    EXPECT_GT (notifications.count.load(), 0);
    EXPECT_LE (locks, notifications.count.load());
}

namespace
{
// Two responses and the neural models for the loaders to swap between, in a
// folder of the run.
struct ResponseFiles
{
    TemporaryFolder folder;
    std::array<juce::String, 2> paths;
    // A container whose two submodels the slimming picks between, the other
    // architectures, a missing file.
    std::array<juce::String, 5> models;

    ResponseFiles()
    {
        for (int k = 0; k < 2; ++k)
        {
            std::vector<float> samples ((size_t) (4000 + 3000 * k) * 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = std::exp (-0.001f * (float) i) * (i % 2 == 0 ? 0.5f : -0.3f);
            paths[(size_t) k] = folder.get().getChildFile ("ir" + juce::String (k) + ".wav").getFullPathName();
            WavBytes::write (paths[(size_t) k].toStdString(), WavBytes::floatFile (samples, 2, k == 0 ? 48000 : 44100));
        }
        const auto container = neuralgen::modelObject (
            "SlimmableContainer",
            { { "submodels", { { { "max_value", 0.5 }, { "model", neuralgen::a2WaveNet (3) } },
                               { { "max_value", 1.0 }, { "model", neuralgen::standardWaveNet() } } } } },
            {});
        const std::pair<const char*, neuralgen::Json> written[] = { { "container.nam", container },
                                                                    { "wavenet.nam", neuralgen::standardWaveNet() },
                                                                    { "lstm.nam", neuralgen::standardLstm() },
                                                                    { "linear.nam", neuralgen::linearModel (2048) } };
        for (size_t k = 0; k < models.size(); ++k)
        {
            const auto file = folder.get().getChildFile (k < 4 ? written[k].first : "missing.nam");
            if (k < 4)
                file.replaceWithText (juce::String (written[k].second.dump()));
            models[k] = file.getFullPathName();
        }
    }
};

// A module kind whose automation is probed: the message thread loads what it
// plays (step by step) while the audio thread moves every macro.
struct ProbedKind
{
    const char* name;
    int id;
    std::function<void (ModuleModel&, const ResponseFiles&, int step)> load;
    // The parameter put on macro 9, the first knob (a kind of fewer
    // parameters names one its load leaves alone).
    int knobParameter = 8;
};

void loadCabinet (ModuleModel& m, const ResponseFiles&, int step)
{
    auto& texts = dynamic_cast<TextParameterModel&> (m);
    texts.setTextParameter (0, step % 2 == 0 ? "4x12 - Closed Back" : "1x12 - Hot-Rodded");
    texts.setTextParameter (1, step % 3 == 0 ? "Condenser" : "Dynamic 57");
    texts.calcTextParameter (0);
}

// Slot or file path 0, and slot 1 of the four-slot loader.
void loadResponses (ModuleModel& m, const ResponseFiles& files, int step)
{
    auto& texts = dynamic_cast<TextParameterModel&> (m);
    for (int t = 0; t < std::min (texts.getTextParameterNum(), 2); ++t)
    {
        texts.setTextParameter (t, files.paths[(size_t) ((step + t) % 2)]);
        texts.calcTextParameter (t);
    }
}

// A model of another architecture at each step, the container first (Slim,
// on a macro knob, moves between its submodels while it plays).
void loadModel (ModuleModel& m, const ResponseFiles& files, int step)
{
    auto& texts = dynamic_cast<TextParameterModel&> (m);
    texts.setTextParameter (0, files.models[(size_t) step % files.models.size()]);
    texts.calcTextParameter (0);
}

// A band slider the user drags meanwhile (the first band of an equalizer).
void moveFirstBand (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 5) / 4.0f);
    m.calcParameter (1);
}

// The pedal the user rocks meanwhile (a wah's PedalPos).
void rockPedal (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (3, (float) (step % 4) / 3.0f);
    m.calcParameter (3);
}

// A new key and harmony step meanwhile: each restarts the harmony voices.
void changeHarmony (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (3, (float) (step % 12) / 11.0f);
    m.calcParameter (3);
    m.setParameter (5, (float) (step % 17) / 16.0f);
    m.calcParameter (5);
}

// A new interval and detune meanwhile: each restarts the Chordiva's shifters.
void changeIntervals (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (6, (float) (step % 49) / 48.0f);
    m.calcParameter (6);
    m.setParameter (19, (float) (step % 11) / 10.0f);
    m.calcParameter (19);
}

// The slopes and a corner the user changes meanwhile (the HPLP filter).
void changeSlopes (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 4) / 3.0f);
    m.calcParameter (1);
    m.setParameter (4, (float) (step % 5) / 4.0f);
    m.calcParameter (4);
}

// The source the user picks meanwhile (the stereo panner's toggles).
void pickSource (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 4) / 3.0f);
    m.calcParameter (1);
}

// A taper and a maximum from the volume's menu and buttons meanwhile.
void changeTaper (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 4) / 3.0f);
    m.calcParameter (1);
    m.setParameter (2, (float) (step % 3) / 2.0f);
    m.calcParameter (2);
}

// The delay time the user turns meanwhile (a delay's Delay): the echo glides.
void turnDelayTime (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (3, (float) (step % 5) / 4.0f);
    m.calcParameter (3);
}

// The Repetra Delay's engine (parameter 1) in turn, every switch meeting the
// last one's crossfade, and sync (2) on every other step.
void switchEngine (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 3) * 0.5f);
    m.calcParameter (1);
    m.setParameter (2, (float) (step % 2));
    m.calcParameter (2);
}

// The Spring's StereoOn (parameter 1) on every other step, its tail kept
// through each switch, and its Tone (3) meanwhile.
void switchSpringVoicing (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 2));
    m.calcParameter (1);
    m.setParameter (3, (float) (step % 5) / 4.0f);
    m.calcParameter (3);
}

// The S-Spring's StereoOn in turn: its right pair cleared on the audio
// thread each time it starts again.
void switchSprings (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 2));
    m.calcParameter (1);
}

// The player and recorder driven as from its panel: a file at another rate
// loaded and played, looping switched, a seek, a recording started and ended.
void playAndRecord (ModuleModel& m, const ResponseFiles& files, int step)
{
    auto& zennet = dynamic_cast<ModuleFxZennetModel&> (m);
    switch (step % 5)
    {
        case 0:
            zennet.getTransport().setFile (juce::File (files.paths[(size_t) ((step / 5) % 2)]));
            zennet.getTransport().play();
            break;
        case 1: zennet.getTransport().setLooping (step % 2 == 1); break;
        case 2: zennet.getTransport().setPosition (0.05); break;
        case 3: zennet.getRecording().start (files.folder.get().getChildFile ("take.wav"), zennet.getSampleRate()); break;
        default: zennet.getRecording().stop(); break;
    }
}

// The pedal swept and the engine switched meanwhile: each switch settles the
// chosen engine at a block start.
void bendAndSwitch (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (3, 1.0f);
    m.calcParameter (3);
    m.setParameter (1, (float) (step % 5) / 4.0f);
    m.calcParameter (1);
    m.setParameter (9, (float) ((step / 2) % 2));
    m.calcParameter (9);
}

// The filter type the user clicks meanwhile (the Mu Filter: a crossfade
// each, some waiting for the one running) and its pedal.
void switchFilterType (ModuleModel& m, const ResponseFiles&, int step)
{
    m.setParameter (1, (float) (step % 3) / 2.0f);
    m.calcParameter (1);
    m.setParameter (4, (float) (step % 4) / 3.0f);
    m.calcParameter (4);
}

const ProbedKind probedKinds[] = {
    { "Cabinet Modeler", 200, loadCabinet },
    { "IRQuad", 2105, loadResponses },
    { "RaduVuDA", 2106, loadResponses },
    { "NAM Loader", 2107, loadModel },
    { "Guitar Graphic Equalizer", 1000, moveFirstBand },
    { "Bass Graphic Equalizer", 1001, moveFirstBand },
    { "Wide Graphic Equalizer", 1002, moveFirstBand },
    { "Decaplex Graphic Equalizer", 1003, moveFirstBand },
    { "CB Wah", 1100, rockPedal },
    { "AX Wah", 1101, rockPedal },
    { "VG Wah", 1102, rockPedal },
    { "Tunavox Smart Harmony", 1802, changeHarmony },
    { "HPLP Filter", 1104, changeSlopes, 3 },
    { "Stereo Panner", 2101, pickSource, 3 },
    { "Volume", 2100, changeTaper, 3 },
    { "Digital Delay", 1900, turnDelayTime },
    { "Lo-Fi Delay", 1903, turnDelayTime },
    { "Tape Delay", 1902, turnDelayTime },
    { "Reverse Delay", 1904, turnDelayTime },
    { "Repetra Delay", 1905, switchEngine, 3 },
    { "Spring Reverb", 2003, switchSpringVoicing, 2 },
    { "S-Spring Reverb", 2005, switchSprings, 3 },
    { "ZENNET", 2104, playAndRecord, 1 },
    { "Pitchula Pitch Shifter", 1800, bendAndSwitch },
    { "Mu Filter", 1103, switchFilterType },
    { "Chordiva Harmonizer", 1801, changeIntervals },
};

struct ProbeCounts
{
    long allocations = 0, frees = 0, automationLocks = 0, blockLocks = 0, fileAccesses = 0, notifications = 0, blocks = 0;
    bool macrosArrived = false;
};

ProbeCounts probeAutomation (const ProbedKind& kind, const ResponseFiles& files)
{
    ProcessorFixture f;
    auto& p = *f;
    constexpr int block = 64;
    p.prepareToPlay (48000.0, block);
    auto* module = p.getMainFloor().addModule (0, kind.id, &p.getFloorController());
    if (module == nullptr)
        return {};
    kind.load (*module, files, 0);
    // Every parameter on a macro: toggles 1..8, knobs 9..20.
    for (int i = 0; i < module->getParameterNum(); ++i)
        module->setMacroParameterIndex (i, 1 + i % ModuleModel::maxMacroIndex);
    module->setMacroParameterIndex (kind.knobParameter, 9);
    p.getFloorController().arrangeModelInputsOutputs();

    NotificationCounter notifications;
    for (auto* parameter : p.getParameters())
        parameter->addListener (&notifications);

    constexpr int blocks = 1500;
    std::atomic<bool> done { false };
    ProbeCounts counts;
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        notifications.thread = std::this_thread::get_id();
        auto& parameters = p.getParameters();
        for (int b = 0; b < blocks; ++b)
        {
            fillSine (buffer, b);
            const juce::ScopedLock hostLock (p.getCallbackLock());
            {
                // As a host automates: the values arrive on the audio thread
                // before the block, each notification taking JUCE's listener
                // lock once. Toggles flip now and then, knobs sweep.
                ScopedAllocationCounter counter;
                for (int t = 0; t < HP::numMacroKnobs + 8; ++t)
                {
                    const bool toggle = t < 8;
                    const float value = toggle ? (float) (((b / 7) + t) % 2)
                                               : 0.5f + 0.5f * std::sin (0.01f * (float) (b * (t + 1)));
                    parameters[HP::firstMacroToggle + t]->setValueNotifyingHost (value);
                }
                counts.allocations += counter.count();
                counts.frees += counter.frees();
                counts.automationLocks += counter.locks();
                counts.fileAccesses += counter.fileAccesses();
            }
            {
                // The block carries the macros out to the module: nothing at all.
                ScopedAllocationCounter counter;
                p.processBlock (buffer, midi);
                counts.allocations += counter.count();
                counts.frees += counter.frees();
                counts.blockLocks += counter.locks();
                counts.fileAccesses += counter.fileAccesses();
            }
            ++counts.blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
        done = true;
    });

    // The message thread: loads, timers (the modules' own among them).
    for (int step = 1; ! done.load(); ++step)
    {
        if (step % 20 == 0)
            kind.load (*module, files, step / 20);
        widgettest::pumpMessages();
        p.timerCallback();
        p.getMainFloor().getSlots().timerCallback();
        p.getFloorController().views().handleAsyncRequests();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    audio.join();
    for (auto* parameter : p.getParameters())
        parameter->removeListener (&notifications);
    counts.notifications = notifications.count.load();
    // The module's parameter on the first knob took the step of the knob's
    // last value.
    counts.macrosArrived = module->getParameter (kind.knobParameter)
                           == p.getHostParameters().getParameterFromIndex (HP::firstMacroParameter);
    return counts;
}
} // namespace

// Host automation and macros of the response loaders, the cabinet, the
// equalizers and the Tunavox reach them on the audio thread, while the
// message thread loads responses (or moves a slider, or changes the key): the
// audio thread allocates, frees and reads nothing, and locks only inside
// JUCE's notifications.
TEST (RealtimeSession, AutomatingTheLoadersAllocatesFreesLocksAndReadsNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    SessionDataHome dataHome;
    ResponseFiles files;
    for (const auto& kind : probedKinds)
    {
        SCOPED_TRACE (kind.name);
        const auto counts = probeAutomation (kind, files);
        ASSERT_GT (counts.blocks, 0);
        EXPECT_EQ (counts.allocations, 0);
        EXPECT_EQ (counts.frees, 0);
        EXPECT_EQ (counts.fileAccesses, 0);
        EXPECT_GT (counts.notifications, 0);
        EXPECT_LE (counts.automationLocks, counts.notifications);
        EXPECT_EQ (counts.blockLocks, 0);
        EXPECT_TRUE (counts.macrosArrived);
    }
}

TEST (RealtimeSession, TheFloorsChannelCountsAreSetOffTheAudioThread)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    f->getMainFloor().addModule (0, FloorKinds::drive, nullptr);
    EXPECT_EQ (f->getMainFloor().getInputsUsed(), 1);

    // "Stereo" automated by the host on another thread: the block uses it,
    // the arrangement waits for the timer.
    std::thread host ([&f] { f->getHostParameters().setParameterFromIndex (HP::inputChannel, 1.0f); });
    host.join();
    EXPECT_EQ (f->getControls().getInputMode(), 3);
    std::thread audio ([&f] { f.run (constantBuffer (2, 64, 0.1f, 0.2f)); });
    audio.join();
    EXPECT_EQ (f->getMainFloor().getInputsUsed(), 1);
    f->timerCallback();
    EXPECT_EQ (f->getMainFloor().getInputsUsed(), 2);
    EXPECT_EQ (f->getMainFloor().getModule (0)->getInputsUsed(), 2);
}

TEST (RealtimeSession, HostAutomationOnlyFlagsInsideTheParameterListener)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    auto* module = f->getMainFloor().addModule (0, FloorKinds::drive, nullptr);
    module->setMacroParameterIndex (0, 9);
    module->setParameter (0, 1.0f);

    // JUCE calls the listener inside its lock: the floor is not walked there.
    auto* knob = f->getParameters()[HP::firstMacroParameter];
    knob->setValueNotifyingHost (0.25f);
    EXPECT_FLOAT_EQ (module->getParameter (0), 1.0f);
    EXPECT_FLOAT_EQ (f->getHostParameters().getParameterFromIndex (HP::firstMacroParameter), 32.0f / 127.0f);

    // The next block (or the timer, while none runs) carries it out.
    f.run (constantBuffer (2, 64, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ (module->getParameter (0), 32.0f / 127.0f);

    knob->setValueNotifyingHost (0.5f);
    f->timerCallback();
    EXPECT_FLOAT_EQ (module->getParameter (0), 64.0f / 127.0f);
}

TEST (RealtimeSession, DenormalsAreFlushedForTheWholeBlock)
{
    // A module that records the floating-point control word it runs under.
    struct Probe : BareTestModule
    {
        Probe() : BareTestModule ("Probe") {}
        void process (float*, int) override { csr = _mm_getcsr(); }
        void process (float*, float*, int) override { csr = _mm_getcsr(); }
        unsigned csr = 0;
    };
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    std::unique_ptr<ModuleModel> probe = std::make_unique<Probe>();
    auto* raw = static_cast<Probe*> (probe.get());
    ASSERT_TRUE (f->getMainFloor().insertModule (0, -1, probe));

    const unsigned before = _mm_getcsr();
    f.run (constantBuffer (2, 64, 1.0e-39f, 1.0e-39f));
    constexpr unsigned flushToZero = 0x8000, denormalsAreZero = 0x0040;
    EXPECT_EQ (raw->csr & flushToZero, flushToZero);
    EXPECT_EQ (raw->csr & denormalsAreZero, denormalsAreZero);
    EXPECT_EQ (_mm_getcsr(), before) << "restored after the block";
}

TEST (RealtimeSession, StateCallsWaitForAFloorEditInProgress)
{
    ProcessorFixture f;
    juce::MemoryBlock state;
    f->getStateInformation (state);

    // Another thread is inside an edit: neither state call may read or
    // change the floor until it ends.
    std::atomic<bool> editing { true };
    auto lock = RealtimeModuleList::lockWriters();
    std::atomic<int> finished { 0 };
    std::thread host ([&] {
        juce::MemoryBlock again;
        f->getStateInformation (again);
        EXPECT_FALSE (editing.load());
        f->setStateInformation (state.getData(), (int) state.getSize());
        ++finished;
    });
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    EXPECT_EQ (finished.load(), 0);
    editing = false;
    lock.unlock();
    host.join();
    EXPECT_EQ (finished.load(), 1);
}
