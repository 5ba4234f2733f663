#include "plugin/floor/ModuleMaker.h"

#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

bool ModuleMaker::accepts (const ModuleModel& module) const
{
    return containers == Containers::accepted || ! module.isContainer();
}

std::unique_ptr<ModuleModel> ModuleMaker::create (int moduleId) const
{
    auto module = createNewModuleModel (moduleId);
    return accepts (*module) ? std::move (module) : nullptr;
}

std::unique_ptr<ModuleModel> ModuleMaker::create (const juce::XmlElement* filter) const
{
    juce::String moduleName;
    if (SafeXml::hasTag (filter, "FILTER"))
        if (auto* desc = SafeXml::lastChild (*filter, "MODULEDESC"))
            moduleName = StateXml::attributeAt (*desc, 0);

    auto module = createNewModuleModel (moduleName);
    // A file that nests a container in a line keeps its element in a
    // placeholder: nothing is lost, and it is written back unchanged.
    if (! accepts (*module))
        module = std::make_unique<ModuleFxNotAvailableModel> (moduleName);
    return module;
}

void ModuleMaker::setUp (ModuleModel& module, const FloorSettings& floor, const juce::XmlElement* filter,
                         juce::ActionListener* listener) const
{
    module.addActionListener (listener);
    module.reset();
    module.setSampleRate (floor.sampleRate);
    module.setExpectedSampleFrame (floor.expectedSampleFrame, true);
    module.setBpm (floor.bpm);
    // A container's lines are built with the container, once: until then
    // their modules only take their state.
    for (int line = 0; module.isContainer() && line < 2; ++line)
        if (auto* lineFloor = module.getFloor (line))
            lineFloor->deferBuildsUntilPrepared();
    if (filter != nullptr)
        module.setFilterState (filter, listener);
    if (! areBuildsDeferred())
        module.forceCalcParams();
}
