/*
 * Sets up a module whose one parameter is its on switch, and saves and reads that parameter
 * through the base class's standard state element.
 */
#include "StandInModules.h"

#include "plugin/documents/StateXml.h"

StandInModuleModel::StandInModuleModel (const char* displayName, const char* moduleCategory,
                                        const char* moduleVersion, Kind standInKind)
    : kind (standInKind)
{
    name = displayName;
    category = moduleCategory;
    version = moduleVersion;
    format = "Effect";
    availableInputs = 2;
    availableOutputs = 2;
    allocateParameters (1);
    // Parameter 0 starts at 1.0, so the module is on by default.
    applyDefaultParameters();
    allocateMacroParameterIndex();
    reset();
}

void StandInModuleModel::setInputsUsed (int n)
{
    ModuleModel::setInputsUsed (n);
    // With one input, alwaysStereo still has 2 outputs while passThrough has 1.
    setOutputsUsed (kind == Kind::alwaysStereo ? 2 : n);
}

std::unique_ptr<juce::XmlElement> StandInModuleModel::getModuleStateElement()
{
    return makeStandardStateElement ({ 0 });
}

void StandInModuleModel::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc)
{
    readStandardPresetElement (first, calc, { 0 });
}
