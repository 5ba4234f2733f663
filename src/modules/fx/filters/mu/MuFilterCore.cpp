/*
 * Runs one of three engines and fades to another when the type changes. Parameters go to all three
 * engines, audio only to the running one and, during a fade, the target. apply records the chosen
 * type, beginBlock starts the fade, and the process methods step its gains until the target runs
 * alone.
 */
#include "modules/fx/filters/mu/MuFilterCore.h"

#include "dsp/core/FlushToZero.h"

#include <algorithm>

namespace MuFilterParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using namespace WahParameters;
    static const auto entries = table.stateEntries ({ onBypass, filterType, ofWah (pedalPos), ofWah (range), ofWah (q),
                                                      ofWah (level), ofWah (envAmount), ofWah (envAttack),
                                                      ofWah (envRelease), ofWah (sweepDownOn), ofWah (linkOn) });
    return entries;
}

// At 44100 Hz this gives 2048 samples, about 46 ms. Powers of two make 1 / length an exact float,
// so the stepped out-gain lands on exactly 0.
int crossfadeLength (float fs)
{
    if (fs < 34050.0f)
        return 1024;
    if (fs < 68000.0f)
        return 2048;
    if (fs < 136000.0f)
        return 4096;
    return 8192;
}
} // namespace MuFilterParameters

using namespace MuFilterParameters;

void MuFilterCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    visitAll ([fs] (auto& e) { e.setSampleRate (fs); });
}

void MuFilterCore::resetBuffer()
{
    visitAll ([] (auto& e) { e.resetBuffer(); });
}

void MuFilterCore::resetCoeffs()
{
    visitAll ([] (auto& e) { e.resetCoeffs(); });
}

void MuFilterCore::calc()
{
    visitAll ([] (auto& e) { e.calc(); });
}

// Module index 2 is engine index 1. calcParameter must follow setParameter to bring a new attack
// or release time into effect.
void MuFilterCore::handOn (int index)
{
    const int engineIndex = index - 1;
    const float value = getParameter (index);
    visitAll (
        [engineIndex, value] (auto& e)
        {
            e.setParameter (engineIndex, value);
            e.calcParameter (engineIndex);
        });
}

// The type is only recorded here, and the on switch matches no branch. The sweep switch goes to
// turnSweep, not handOn, so a playing sweep turns where it stands.
void MuFilterCore::apply (int index)
{
    if (index == filterType)
        chosen = table.choice (filterType, getParameter (filterType));
    else if (index == ofWah (WahParameters::sweepDownOn))
    {
        const bool down = isOn (index);
        visitAll ([down] (auto& e) { e.turnSweep (down); });
    }
    else if (index > filterType)
        handOn (index);
}

// Drops a fade in progress: with the three engine numbers equal, beginBlock starts none.
// forceCalcParams comes last, since the smoothers can only settle on targets already handed on.
void MuFilterCore::forceCalc()
{
    chosen = running = target = table.choice (filterType, getParameter (filterType));
    for (int index = ofWah (WahParameters::pedalPos); index < count; ++index)
        handOn (index);
    handOn (ofWah (WahParameters::sweepDownOn));
    handOn (ofWah (WahParameters::linkOn));
    crossfading = false;
    outGain = 1.0f;
    inGain = 0.0f;
    visitAll ([] (auto& e) { e.forceCalcParams(); });
}

// With 0 fading to 1, a choice of 2 waits until 1 is running, then fades from 1 to 2.
void MuFilterCore::beginBlock (int)
{
    if (! crossfading && chosen != running)
        startCrossfade();
}

void MuFilterCore::startCrossfade()
{
    target = chosen;
    // Its smoothers on their targets, its follower's times: the engine comes
    // in where the others left the controls; its memories are kept.
    visit (target, [] (auto& e) { e.forceCalcParams(); });
    step = 1.0f / (float) crossfadeLength (getSampleRate());
    outGain = 1.0f;
    inGain = 0.0f;
    crossfading = true;
}

void MuFilterCore::stepGains()
{
    // At a length of 2048 the gains reach 0 and 1 after 2048 steps; the next sample is mixed at
    // those values and then ends the fade.
    if (outGain > 0.0f)
    {
        outGain -= step;
        inGain += step;
        return;
    }
    outGain = 0.0f;
    inGain = 1.0f;
    crossfading = false;
    running = target;
}

void MuFilterCore::sizeScratch (int n)
{
    // The mixing paths copy a block in here with no size check, so no block may be longer than
    // this n.
    copyLeft.assign ((size_t) n, 0.0f);
    copyRight.assign ((size_t) n, 0.0f);
}

void MuFilterCore::processMono (float* block, int n)
{
    if (! crossfading)
    {
        visit (running, [block, n] (auto& e) { e.process (block, n); });
        return;
    }
    float* copy = copyLeft.data();
    std::copy (block, block + n, copy);
    visit (running, [block, n] (auto& e) { e.process (block, n); });
    visit (target, [copy, n] (auto& e) { e.process (copy, n); });
    // A fade ending inside the block leaves the gains at 0 and 1, so the remaining samples come
    // from the copy alone.
    for (int i = 0; i < n; ++i)
    {
        block[i] = dsp::normalOrZero (outGain * block[i] + inGain * copy[i]);
        if (crossfading)
            stepGains();
    }
}

void MuFilterCore::processStereo (float* left, float* right, int n)
{
    if (! crossfading)
    {
        visit (running, [left, right, n] (auto& e) { e.process (left, right, n); });
        return;
    }
    float* cl = copyLeft.data();
    float* cr = copyRight.data();
    // Copied before either engine runs, because the running one overwrites its input in place.
    std::copy (left, left + n, cl);
    std::copy (right, right + n, cr);
    visit (running, [left, right, n] (auto& e) { e.process (left, right, n); });
    visit (target, [cl, cr, n] (auto& e) { e.process (cl, cr, n); });
    for (int i = 0; i < n; ++i)
    {
        left[i] = dsp::normalOrZero (outGain * left[i] + inGain * cl[i]);
        right[i] = dsp::normalOrZero (outGain * right[i] + inGain * cr[i]);
        if (crossfading)
            stepGains();
    }
}

template class FxFrame<MuFilterCore>;
