// Refused: apply (index): declared in the core's traits and defined, or neither
// An effect core whose traits declare apply, with the hook misspelt.
#include "modules/fx/frame/FxFrame.h"

#include <array>

namespace
{
constexpr ParameterRow rows[] { { "OnBypass", 1.0f, ParameterRow::Kind::onSwitch } };
constexpr ParameterTable table { rows };

class PlantedCore : public FxCore
{
public:
    static constexpr const char* dspName = "PlantedCore";
    static constexpr const ParameterTable& parameters = table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true };

    void resetBuffer() override {}
    void resetCoeffs() override {}
    void calc() override {}
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

protected:
    void processMono (float*, int) {}
    void processStereo (float*, float*, int) {}
#ifdef PLANT
    void aply (int) {}
#else
    void apply (int) {}
#endif
};
} // namespace

void makePlanted()
{
    FxFrame<PlantedCore> planted;
}
