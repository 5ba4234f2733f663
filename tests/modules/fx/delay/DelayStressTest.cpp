// The delays under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../FxStressSupport.h"

#include "modules/fx/delay/analog/ModuleFxAnalogDelayModel.h"
#include "modules/fx/delay/digital/ModuleFxDigitalDelayModel.h"
#include "modules/fx/delay/lofi/ModuleFxLoFiDelayModel.h"
#include "modules/fx/delay/reverse/ModuleFxReverseDelayModel.h"
#include "modules/fx/delay/tape/ModuleFxTapeDelayModel.h"
#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayModel.h"

#include <gtest/gtest.h>

using P = DelayParameters::Index;

namespace
{
// Automation switches ping-pong, the module and delay sync and moves the
// delay and the sweep; the panel's timer reads the LED meanwhile.
template <class Model>
void expectCleanUnderPanelAutomationAndAudio()
{
    Model m;
    m.setMacroParameterIndex (P::pingpongOn, 1);
    m.setMacroParameterIndex (P::onBypass, 2);
    m.setMacroParameterIndex (P::delaySyncOn, 2);
    m.setMacroParameterIndex (P::depth, 9);
    m.setMacroParameterIndex (P::delay, 9);
    int lit = 0;
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [&] { lit += m.getLedFlag() ? 1 : 0; }), 0)
        << lit << " readings of the LED lit";
}
} // namespace

TEST (DelayStress, AnalogDelayUnderPanelAutomationAndAudio)
{
    expectCleanUnderPanelAutomationAndAudio<ModuleFxAnalogDelayModel>();
}

TEST (DelayStress, DigitalDelayUnderPanelAutomationAndAudio)
{
    expectCleanUnderPanelAutomationAndAudio<ModuleFxDigitalDelayModel>();
}

TEST (DelayStress, LoFiDelayUnderPanelAutomationAndAudio)
{
    expectCleanUnderPanelAutomationAndAudio<ModuleFxLoFiDelayModel>();
}

TEST (DelayStress, TapeDelayUnderPanelAutomationAndAudio)
{
    expectCleanUnderPanelAutomationAndAudio<ModuleFxTapeDelayModel>();
}

TEST (DelayStress, ReverseDelayUnderPanelAutomationAndAudio)
{
    expectCleanUnderPanelAutomationAndAudio<ModuleFxReverseDelayModel>();
}

// Automation switches the engine, the module and sync and moves the delay
// while the panel edits every parameter: switches meet fades and requests.
TEST (DelayStress, RepetraDelayUnderPanelAutomationAndAudio)
{
    using R = RepetraParameters::Index;
    ModuleFxRepetraAnalogDelayModel m;
    m.setMacroParameterIndex (R::delayType, 1);
    m.setMacroParameterIndex (R::onBypass, 2);
    m.setMacroParameterIndex (R::syncOn, 2);
    m.setMacroParameterIndex (R::delay, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
