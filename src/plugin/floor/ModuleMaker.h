#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

class ModuleModel;

// How a floor makes the modules it takes in: which kinds it accepts (a
// container's line accepts no container), the module for a kind identifier
// or for a stored "FILTER" element, and the set-up every new module gets
// from its floor.
//
// Until the floor's first preparation, builds may be deferred: a module set
// up meanwhile only takes its state, and a container's lines defer theirs
// too, so that the preparation builds each module once, at the host's rate.
// A writer's object (under RealtimeModuleList::lockWriters()); the deferral
// is an atomic.
class ModuleMaker
{
public:
    enum class Containers
    {
        accepted,
        refused
    };

    // What a floor hands every new module.
    struct FloorSettings
    {
        float sampleRate;
        int expectedSampleFrame;
        float bpm;
    };

    explicit ModuleMaker (Containers accepting) : containers (accepting) {}

    bool accepts (const ModuleModel& module) const;

    // Null for a kind the floor does not accept.
    std::unique_ptr<ModuleModel> create (int moduleId) const;
    // A kind the floor does not accept keeps its element in a placeholder.
    std::unique_ptr<ModuleModel> create (const juce::XmlElement* filter) const;

    // Gives the module the floor's listener and settings, then the element's
    // state (when there is one), then builds it unless builds are deferred.
    void setUp (ModuleModel& module, const FloorSettings& floor, const juce::XmlElement* filter,
                juce::ActionListener* listener) const;

    void deferBuilds() { buildsDeferred.store (true, std::memory_order_relaxed); }
    void stopDeferring() { buildsDeferred.store (false, std::memory_order_relaxed); }
    bool areBuildsDeferred() const { return buildsDeferred.load (std::memory_order_relaxed); }

private:
    Containers containers;
    std::atomic<bool> buildsDeferred { false };
};
