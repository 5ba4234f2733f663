#include "plugin/floor/ModuleModel.h"

#include "plugin/floor/MessageThread.h"
#include "plugin/floor/ModuleElements.h"

#include <algorithm>

ModuleModel::ModuleModel()
{
    MessageThread::recognise();
    name = "ModuleModel";
}

ModuleModel::~ModuleModel() = default;

void ModuleModel::allocateParameters (int count)
{
    parameters.allocate (count);
    macroParameterIndex = std::make_unique<std::atomic<int>[]> ((size_t) getParameterNum());
    for (int i = 0; i < getParameterNum(); ++i)
        macroParameterIndex[(size_t) i].store (0, std::memory_order_relaxed);
}

std::unique_ptr<juce::XmlElement> ModuleModel::getModuleStateElement()
{
    return std::make_unique<juce::XmlElement> ("MODULESTATE");
}

std::unique_ptr<juce::XmlElement> ModuleModel::getFilterState()
{
    return ModuleElements::filter (*this);
}

void ModuleModel::setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener)
{
    ModuleElements::readFilter (*this, filter, listener);
}

void ModuleModel::setParameterAutomated (int macroIndex, float value)
{
    // The count is read again on each step: a module may change it while applying.
    for (int i = 0; i < getParameterNum(); ++i)
    {
        if (getMacroParameterIndex (i) == macroIndex)
        {
            setParameter (i, value);
            requestCalcParameter (i);
        }
    }
}

void ModuleModel::setMacroParameterIndex (int parameter, int macroIndex)
{
    if (macroParameterIndex != nullptr && parameter >= 0 && parameter < getParameterNum())
        macroParameterIndex[(size_t) parameter].store (macroIndex, std::memory_order_relaxed);
}

int ModuleModel::getMacroParameterIndex (int parameter) const
{
    if (macroParameterIndex == nullptr || parameter < 0 || parameter >= getParameterNum())
        return -1;
    return macroParameterIndex[(size_t) parameter].load (std::memory_order_relaxed);
}

void ModuleModel::processBlock (float* left, float* right, int n)
{
    applyCalcRequests();
    const int inputs = getPlayedInputs();
    if (inputs == 2)
    {
        process (left, right, n);
    }
    else if (inputs == 1)
    {
        process (left, n);
        std::copy (left, left + n, right);
    }
}
