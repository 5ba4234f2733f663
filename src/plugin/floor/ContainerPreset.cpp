/*
 * Recognises, reads, loads and resets container presets. A tree from a file and one handed
 * straight to load pass the same two tests, the document's kind and the module limit, before use.
 * Loading then empties both lines, lets the container rebuild itself from the tree and sets the
 * name last.
 */
#include "plugin/floor/ContainerPreset.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleLimit.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

bool ContainerPreset::isContainerPreset (const juce::XmlElement* root)
{
    // Comes first because root may be null, as after a failed read, and the next step dereferences
    // it.
    if (! SafeXml::hasTag (root, "FILTER"))
        return false;
    const auto* desc = SafeXml::firstChild (*root, "MODULEDESC");
    // The kind is the first attribute's value, whatever that attribute is called, so attribute
    // order in MODULEDESC matters.
    return desc != nullptr && StateXml::attributeAt (*desc, 0) == ModuleContainerModel::kindIdentity.displayName;
}

int ContainerPreset::lineOf (const juce::XmlElement* element)
{
    if (! SafeXml::hasTag (element, "FLOOR") || element->getNumAttributes() == 0
        || element->getAttributeName (0) != "lineId")
        return -1;
    const auto& id = element->getAttributeValue (0);
    // Compared as text, not parsed, so "01" or "2" gives -1 instead of landing in a line.
    return id == "0" ? 0 : (id == "1" ? 1 : -1);
}

std::unique_ptr<juce::XmlElement> ContainerPreset::readFile (const juce::File& file)
{
    SafeXml::Limits limits = SafeXml::documentLimits;
    // Only the byte limit is tightened, from 64 MiB to 16 MiB; depth, node and attribute limits
    // stay those of documents.
    limits.maxBytes = maxFileBytes;
    auto root = SafeXml::readFile (file, limits).root;
    // The order matters: the kind test runs before root is dereferenced, and a refused tree is
    // freed on return.
    return isContainerPreset (root.get()) && ModuleLimit::containerLinesFit (*root) ? std::move (root) : nullptr;
}

bool ContainerPreset::load (ModuleContainerModel& container, const juce::XmlElement* root,
                            juce::ActionListener* listener, const juce::String& name)
{
    // Checked before the lines are cleared: a foreign file changes nothing.
    if (! isContainerPreset (root) || ! ModuleLimit::containerLinesFit (*root))
        return false;
    // One edit: the lines play on as they were while the new ones are built,
    // then each dips into its new chain (FloorModel::processBlock); the
    // container's own settings glide or dip there.
    const auto lock = RealtimeModuleList::lockWriters();
    // The writer lock above is held until return, so clearing and rebuilding count as one edit.
    for (int line = 0; line < 2; ++line)
    {
        auto* floor = container.getFloor (line);
        floor->clearModule (floor->getFloorId());
    }
    container.setFilterState (root, listener);
    container.forceCalcParamsWithoutChildModules();
    // Set after the state, so the caller's name has the last word.
    container.setTextParameter (0, name);
    return true;
}

void ContainerPreset::reset (ModuleContainerModel& container)
{
    for (int i = 0; i < ModuleContainerModel::numParameters; ++i)
        container.setParameter (i, container.getDefaultParameter (i));
    container.setTextParameter (0, ModuleContainerModel::defaultPresetName);
}
