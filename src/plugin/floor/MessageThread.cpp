/*
 * Keeps the thread identifier JUCE last confirmed in one atomic and compares callers with it;
 * until recognise() has succeeded once, isCurrent() is false on any thread.
 */
#include "plugin/floor/MessageThread.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace
{
std::atomic<juce::Thread::ThreadID> recognised { nullptr };
} // namespace

void MessageThread::recognise()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        recognised.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
}

bool MessageThread::isCurrent()
{
    const auto id = recognised.load (std::memory_order_relaxed);
    return id != nullptr && id == juce::Thread::getCurrentThreadId();
}
