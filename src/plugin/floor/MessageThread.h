#pragma once

// Whether the calling thread is the message thread, without a lock: JUCE's
// own check (MessageManager::existsAndIsCurrentThread) takes a mutex, which
// the audio thread must not.
namespace MessageThread
{
// Off the audio thread only (constructors, timers): records the message
// thread when JUCE says the caller is it.
void recognise();
// Any thread, lock-free: true on the thread last recognised.
bool isCurrent();
} // namespace MessageThread
