#include "modules/amps/tessary/ModuleAmpTessaryModels.h"

#include "modules/amps/frame/AmpModelState.h"

namespace
{
using Kind = AmpModelState::Entry::Kind;
using namespace TessaryParameters;

// The stored order: Master before Bias and Sag.
const std::vector<AmpModelState::Entry> stateEntries {
    { onBypass, Kind::onSwitch }, { channel, Kind::stepped, 1 }, { gain, Kind::number },
    { low, Kind::number },        { mid, Kind::number },         { high, Kind::number },
    { presence, Kind::number },   { master, Kind::number },      { bias, Kind::number },
    { sag, Kind::number },        { oversampling, Kind::stepped, 3 },
};
} // namespace

template <class Core>
std::unique_ptr<juce::XmlElement> TessaryModel<Core>::getModuleStateElement()
{
    return AmpModelState::write (*this, stateEntries);
}

template <class Core>
void TessaryModel<Core>::readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc)
{
    AmpModelState::read (*this, stateEntries, first, calc);
}

template class TessaryModel<JTM45>;
template class TessaryModel<JCM800>;
template class TessaryModel<JCM900>;
