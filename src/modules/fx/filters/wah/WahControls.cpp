/*
 * Sets the control chain's rate and clears it, compiled here for the wahs' laws and the Mu
 * filter's.
 */
#include "modules/fx/filters/wah/WahControls.h"

template <class Laws>
void WahControls<Laws>::setSampleRate (float fs)
{
    // At 44100 Hz this is exp (-0.01425), about 0.986.
    const float a = std::exp (-6.2831855f / (fs * 0.01f));
    for (auto& s : smoothers)
        s.coefficient = a;
    follower.setSampleRate (fs);
}

template <class Laws>
void WahControls<Laws>::resetBuffer()
{
    follower.resetBuffer();
    for (auto& s : smoothers)
        s.state = 1e-20f;
}

template class WahControls<WahLaws>;
template class WahControls<MuLaws>;
