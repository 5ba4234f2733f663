#include "modules/fx/delay/repetra/RepetraAnalogDelay.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

template <class F>
void RepetraCore::eachEngine (F&& f)
{
    f (engine0);
    f (engine1);
    f (engine2);
}

template <class F>
void RepetraCore::onEngine (int k, F&& f)
{
    if (k == 0)
        f (engine0);
    else if (k == 1)
        f (engine1);
    else
        f (engine2);
}

void RepetraCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    length = dsp::bandLength ((double) fs);
    eachEngine ([fs] (auto& e) { e.setSampleRate (fs); });
}

void RepetraCore::resetBuffer()
{
    eachEngine ([] (auto& e) { e.resetBuffer(); });
}

void RepetraCore::resetCoeffs()
{
    eachEngine ([] (auto& e) { e.resetCoeffs(); });
}

int RepetraCore::requestedEngine() const
{
    return parameters.choice (Parameter::delayType, getParameter (Parameter::delayType));
}

float RepetraCore::delayMs() const
{
    if (isOn (Parameter::syncOn))
        return RepetraParameters::syncedDelayMs (getParameter (Parameter::delaySync), tempo.bpm());
    return RepetraParameters::freeDelayMs (getParameter (Parameter::delay));
}

void RepetraCore::updateDelay()
{
    if (isOn (Parameter::syncOn))
        tempo.follow (getBpm());
    const float ms = delayMs();
    eachEngine ([ms] (auto& e) { e.setDelay (ms); });
}

void RepetraCore::calc()
{
    updateDelay();
    const float v = getParameter (Parameter::level);
    eachEngine ([v] (auto& e) {
        e.calc();
        e.setLevel (v);
    });
}

void RepetraCore::apply (int index)
{
    switch (index)
    {
        case Parameter::delayType:
            requested = requestedEngine();
            break;
        case Parameter::syncOn:
        case Parameter::delay:
        case Parameter::delaySync:
            updateDelay();
            break;
        case Parameter::level:
        {
            const float v = getParameter (Parameter::level);
            eachEngine ([v] (auto& e) { e.setLevel (v); });
            break;
        }
        default:
            // The on switch is the frame's; the feedback is read at each block start.
            break;
    }
}

void RepetraCore::forceCalc()
{
    requested = inUse = incoming = requestedEngine();
    switching = false;
    position = 0;
    updateDelay();
    const float v = getParameter (Parameter::level);
    eachEngine ([v] (auto& e) {
        e.setLevel (v);
        e.prepare();
    });
}

void RepetraCore::sizeScratch (int n)
{
    incomingLeft.assign ((size_t) std::max (n, 1), 0.0f);
    incomingRight.assign ((size_t) std::max (n, 1), 0.0f);
}

void RepetraCore::followRequest()
{
    if (! switching)
    {
        if (requested == inUse)
            return;
        incoming = requested;
        onEngine (incoming, [] (auto& e) { e.restart(); });
        position = 0;
        switching = true;
        return;
    }
    // The engine fading out is wanted back: the fade turns round from the
    // gains reached. A third engine waits for the end of the fade.
    if (requested == inUse)
    {
        std::swap (inUse, incoming);
        position = length - position;
    }
}

void RepetraCore::beginBlock (int)
{
    if (isOn (Parameter::syncOn) && tempo.follow (getBpm()))
        updateDelay();
    const auto fb = (double) getParameter (Parameter::feedback);
    eachEngine ([fb] (auto& e) { e.setFeedback (fb); });
    followRequest();
}

template <class... Blocks>
void RepetraCore::crossfade (int n, Blocks... pairs)
{
    const float step = 1.0f / (float) length;
    for (int i = 0; i < n; ++i)
    {
        const float in = (float) position * step;
        const float out = 1.0f - in;
        ((pairs.first[i] = out * pairs.first[i] + in * pairs.second[i]), ...);
        if (position < length)
            ++position;
    }
    if (position >= length)
    {
        switching = false;
        inUse = incoming;
    }
}

namespace
{
struct Pair
{
    float* first;
    const float* second;
};
} // namespace

void RepetraCore::processMono (float* block, int n)
{
    if (! switching)
    {
        onEngine (inUse, [block, n] (auto& e) { e.process (block, n); });
        return;
    }
    std::copy (block, block + n, incomingLeft.begin());
    float* copy = incomingLeft.data();
    onEngine (inUse, [block, n] (auto& e) { e.process (block, n); });
    onEngine (incoming, [copy, n] (auto& e) { e.process (copy, n); });
    crossfade (n, Pair { block, copy });
}

void RepetraCore::processStereo (float* left, float* right, int n)
{
    if (! switching)
    {
        onEngine (inUse, [left, right, n] (auto& e) { e.process (left, right, n); });
        return;
    }
    std::copy (left, left + n, incomingLeft.begin());
    std::copy (right, right + n, incomingRight.begin());
    float* copyLeft = incomingLeft.data();
    float* copyRight = incomingRight.data();
    onEngine (inUse, [left, right, n] (auto& e) { e.process (left, right, n); });
    onEngine (incoming, [copyLeft, copyRight, n] (auto& e) { e.process (copyLeft, copyRight, n); });
    crossfade (n, Pair { left, copyLeft }, Pair { right, copyRight });
}

template class FxFrame<RepetraCore>;
