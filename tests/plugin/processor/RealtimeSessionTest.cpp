// What the audio thread may do, checked over a session as a host and a user
// make it: no allocation, no free, no lock of ours (JUCE's one inside
// setValueNotifyingHost, taken once per notification, is allowed), with MIDI
// controllers, NRPN, program changes and learn on the audio thread while the
// message thread steps presets, edits the floor, switches containers and
// loads states.
#include "support/plugin/ProcessorTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/plugin/FloorTestSupport.h"

#include "NeuralModels.h"
#include "modules/cabinet/ModuleFxNAMLoaderModel.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "support/TemporaryFolder.h"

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

// What the audio thread must not do, summed over the blocks.
struct Forbidden
{
    long allocations = 0, frees = 0, locks = 0, fileCalls = 0;
};

// Block b as a host plays it: a sine in, the callback lock around the block
// (as a host's wrapper takes it), the block alone counted, then a pause.
void playCountedBlock (QuorvelOneV2PluginAudioProcessor& p, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                       int b, Forbidden& seen)
{
    const int block = buffer.getNumSamples();
    for (int i = 0; i < block; ++i)
    {
        buffer.setSample (0, i, 0.3f * std::sin (0.05f * (float) (b * block + i)));
        buffer.setSample (1, i, buffer.getSample (0, i));
    }
    {
        const juce::ScopedLock hostLock (p.getCallbackLock());
        ScopedAllocationCounter counter;
        p.processBlock (buffer, midi);
        seen.allocations += counter.count();
        seen.frees += counter.frees();
        seen.locks += counter.locks();
        seen.fileCalls += counter.fileCalls();
    }
    std::this_thread::sleep_for (std::chrono::microseconds (100));
}

void assign (QuorvelOneV2PluginAudioProcessor& p, int slot, int number, int type, bool nrpn = false)
{
    MidiAssignment a;
    a.useRPNNRPN = nrpn;
    a.midiChannel = 0;
    a.midiNumber = number;
    a.midiType = type;
    p.getMidiMapping().assignments.set (slot, a);
}
} // namespace

TEST (RealtimeSession, TheAudioThreadNeitherAllocatesNorFreesNorLocks)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    ProcessorFixture f;
    auto& p = *f;
    constexpr int block = 64;
    p.prepareToPlay (48000.0, block);

    // A floor with a container in each mode and macros on its modules.
    auto& floor = p.getMainFloor();
    for (int id : { FloorKinds::amp, FloorKinds::container, FloorKinds::drive, FloorKinds::container })
        floor.addModule (0, id, &p.getFloorController());
    for (int line = 1; line < floor.getFloorNum(); ++line)
        floor.addModule (line, FloorKinds::delay, nullptr);
    floor.getModule (0)->setMacroParameterIndex (0, 9);
    floor.getModule (2)->setMacroParameterIndex (0, 10);
    p.getFloorController().arrangeModelInputsOutputs();

    // Presets to step through, and the MIDI that drives the session.
    p.getMainPresetFolder().createDirectory();
    for (int i = 0; i < 3; ++i)
        p.writePreset (true)->writeTo (p.getMainPresetFolder().getChildFile ("Step" + juce::String (i) + ".tqorbp"));
    p.createMenuTree();
    assign (p, 16, 20, MidiAssignment::continuousCC);
    assign (p, 17, 300, MidiAssignment::continuousCC, true);
    assign (p, 0, 21, MidiAssignment::fixedValueCC);
    assign (p, 29, 22, MidiAssignment::fixedValueCC);
    p.setAutoPresetChange (true);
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
    Forbidden seen;
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, block);
        notifications.thread = std::this_thread::get_id();
        for (int b = 0; b < blocks; ++b)
        {
            playCountedBlock (p, buffer, midi[(size_t) b], b, seen);
        }
        done = true;
    });

    // The message thread meanwhile.
    for (int step = 0; ! done.load(); ++step)
    {
        if (step % 40 == 5)
            p.setMidiButtonToLearn (true, 18);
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
            floor.getFloor (id)->timerCallback();
        p.getFloorController().handleAsyncRequests();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    audio.join();
    for (auto* parameter : p.getParameters())
        parameter->removeListener (&notifications);

    EXPECT_EQ (seen.allocations, 0);
    EXPECT_EQ (seen.frees, 0);
    EXPECT_GT (notifications.count.load(), 0);
    EXPECT_LE (seen.locks, notifications.count.load());
}

namespace
{
// A loader on the floor, every parameter of it on a macro that the host
// automates before each block, while the message thread loads its files: at
// the block start the audio thread carries the macros out and takes what
// was loaded, with nothing forbidden.
struct LoaderRow
{
    const char* name;
    int kind;
    // Writes the row's files; returns the message thread's load number `step`.
    std::function<std::function<void (ModuleModel&, int step)> (const TemporaryFolder&)> files;
    // The message thread's chores between loads.
    std::function<void (ModuleModel&)> chores;
};

juce::String writeModel (const TemporaryFolder& folder, const char* name, const neuralgen::Json& model)
{
    auto file = folder.get().getChildFile (name);
    file.replaceWithText (juce::String (model.dump()));
    return file.getFullPathName();
}

std::function<void (ModuleModel&, int)> neuralLoads (const TemporaryFolder& folder)
{
    // Slim picks between the two submodels of the container.
    const auto container = neuralgen::modelObject (
        "SlimmableContainer",
        { { "submodels", { { { "max_value", 0.5 }, { "model", neuralgen::a2WaveNet (3) } },
                           { { "max_value", 1.0 }, { "model", neuralgen::standardWaveNet() } } } } },
        {});
    const juce::StringArray models { writeModel (folder, "container.nam", container),
                                     writeModel (folder, "wavenet.nam", neuralgen::standardWaveNet()),
                                     writeModel (folder, "lstm.nam", neuralgen::standardLstm()),
                                     writeModel (folder, "linear.nam", neuralgen::linearModel (2048)),
                                     folder.get().getChildFile ("missing.nam").getFullPathName(), juce::String() };
    return [models] (ModuleModel& m, int step) {
        auto& loader = dynamic_cast<NAMFx&> (m);
        loader.setTextParameter (0, models[step % models.size()]);
        loader.calcTextParameter (0);
    };
}

const LoaderRow loaderRows[] = {
    { "NeuralLoader", 2107, neuralLoads, [] (ModuleModel& m) { dynamic_cast<NAMFx&> (m).serviceMessageThread(); } },
};

void PrintTo (const LoaderRow& row, std::ostream* out)
{
    *out << row.name;
}

class RealtimeLoader : public ::testing::TestWithParam<LoaderRow>
{
};
} // namespace

TEST_P (RealtimeLoader, AutomationNeitherAllocatesNorFreesNorLocksNorReadsFiles)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    const auto& row = GetParam();
    TemporaryFolder folder;
    const auto load = row.files (folder);
    ProcessorFixture f;
    auto& p = *f;
    constexpr int block = 64;
    p.prepareToPlay (48000.0, block);
    auto& floor = p.getMainFloor();
    auto* module = floor.addModule (0, row.kind, &p.getFloorController());
    ASSERT_NE (module, nullptr) << row.name;
    p.getFloorController().arrangeModelInputsOutputs();
    load (*module, 0);

    // The on switch on the first macro toggle, the others on macro knobs.
    std::vector<juce::AudioProcessorParameter*> automated;
    for (int i = 0; i < module->getParameterNum() && i <= 12; ++i)
    {
        const int hostIndex = i == 0 ? HP::firstMacroToggle : HP::firstMacroParameter + i - 1;
        module->setMacroParameterIndex (i, i == 0 ? 1 : HP::firstMacroToggle + i - 1);
        automated.push_back (p.getParameters()[hostIndex]);
    }

    constexpr int blocks = 2000;
    std::atomic<bool> done { false };
    Forbidden seen;
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            // The host's automation, as its wrapper sets it before the block.
            for (size_t k = 0; k < automated.size(); ++k)
            {
                const float v = k == 0 ? (b % 400 < 390 ? 1.0f : 0.0f)
                                       : 0.5f + 0.5f * std::sin (0.013f * (float) (b * (int) (k + 1)));
                automated[k]->setValueNotifyingHost (v);
            }
            playCountedBlock (p, buffer, midi, b, seen);
        }
        done = true;
    });

    for (int step = 1; ! done.load(); ++step)
    {
        if (step % 10 == 0)
            load (*module, step / 10);
        row.chores (*module);
        p.timerCallback();
        p.getFloorController().handleAsyncRequests();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    audio.join();

    EXPECT_EQ (seen.allocations, 0) << row.name;
    EXPECT_EQ (seen.frees, 0) << row.name;
    EXPECT_EQ (seen.locks, 0) << row.name;
    EXPECT_EQ (seen.fileCalls, 0) << row.name;
}

INSTANTIATE_TEST_SUITE_P (RealtimeSession, RealtimeLoader, ::testing::ValuesIn (loaderRows),
                          [] (const testing::TestParamInfo<LoaderRow>& p) { return std::string (p.param.name); });

TEST (RealtimeSession, TheFloorsChannelCountsAreSetOffTheAudioThread)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    f->getMainFloor().addModule (0, FloorKinds::drive, nullptr);
    EXPECT_EQ (f->getMainFloor().getInputsUsed(), 1);

    // "Stereo" automated by the host on another thread: the block uses it,
    // the arrangement waits for the timer.
    std::thread host ([&f] { f->setParameterFromIndex (HP::inputChannel, 1.0f); });
    host.join();
    EXPECT_EQ (f->getInputMode(), 3);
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
    EXPECT_FLOAT_EQ (f->getParameterFromIndex (HP::firstMacroParameter), 32.0f / 127.0f);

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
