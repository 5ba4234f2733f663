// Refused: a channel pair's power amp takes Bias and Sag (setBias, setSag)
// A channel pair whose power amp's Sag setter is misspelt.
#include "modules/frame/MultiChannelCore.h"

struct PlantedPreamp
{
};

struct PlantedPowerAmp
{
    void setBias (float) {}
#ifdef PLANT
    void setSg (float) {}
#else
    void setSag (float) {}
#endif
};

struct PlantedKnobs
{
    static constexpr FrameKnobTraits traits {};
    template <class Channel>
    static void push (Channel&, int, int, float)
    {
    }
    template <class Channel>
    static void recompute (Channel&, int, int)
    {
    }
};

class PlantedCore : public MultiChannelCore<PlantedKnobs, NoCurveFiles, ChannelPair<PlantedPreamp, PlantedPowerAmp>>
{
public:
    using MultiChannelCore::MultiChannelCore;
    void playLive() { applyLiveParameters (0); }
};

void playPlanted (PlantedCore& core)
{
    core.playLive();
}
