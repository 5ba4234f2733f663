/*
 * Sets how many inputs the floor uses and rearranges its models, either at once or when a waiting
 * request is taken.
 */
#include "plugin/processor/FloorChannelArrangement.h"

#include "plugin/floor/FloorModel.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/floor/RealtimeModuleList.h"

#include <algorithm>

void FloorChannelArrangement::arrange (int mode)
{
    const int wanted = mode == 3 ? 2 : 1;
    // Stereo mode with one input and two outputs gives min (1, 2, 2) = 1; the outer max keeps 1
    // even without channels.
    const int inputs = std::max (1, std::min ({ buses.getTotalNumInputChannels(), buses.getTotalNumOutputChannels(), wanted }));
    const auto lock = RealtimeModuleList::lockWriters();
    floor.setInputsUsed (inputs);
    floor.arrangeModelInputsOutputs();
}

void FloorChannelArrangement::prepare (int mode)
{
    arrangedMode = mode;
    requested = false;
    arrange (mode);
}

void FloorChannelArrangement::takeRequest (int mode)
{
    if (requested.exchange (false))
        arrange (mode);
}

void FloorChannelArrangement::takeRequestOnMessageThread (int mode)
{
    // The flag is exchanged last, so a call off the message thread leaves the request waiting.
    if (requested.load (std::memory_order_relaxed) && MessageThread::isCurrent() && requested.exchange (false))
        arrange (mode);
}
