#pragma once

#include "modules/frame/FrameChannel.h"
#include "modules/frame/RebuildHold.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

// The switch between a module's channels: a linear crossfade from the channel
// sounding to the one the service commands. A switch during a crossfade
// retargets it: every channel heard fades out from the gain it reached while
// the new target rises, none faster than a crossfade.
//
// Threads: the audio thread owns the crossfade and the channels it plays;
// the service prepares (warms up) a channel the audio thread does not play
// and offers it. They speak through two words: the service's (the channel to
// play and the channel last warmed up for it, with the number of that offer)
// and the audio thread's (the channels it may process, the one it heads for,
// whether it is held, and the last offer it took). The channels are given as
// `channelAt (index) -> FrameChannel&` by the caller.
class ChannelSwitch
{
public:
    static constexpr int maxChannels = 16;

    // The audio thread's word, as the service reads it.
    struct Mix
    {
        std::uint32_t channels = 0;
        int heading = 0;
        bool held = false;
        std::uint32_t taken = 0;
    };

    // Set-up: longer blocks are processed in pieces of this size.
    void reserve (std::size_t size)
    {
        for (auto* buffer : { &crossLeft, &crossRight, &workLeft, &workRight })
            if (buffer->size() < size)
                buffer->assign (size, 0.0f);
        for (auto* gains : { &oldGains, &newGains })
            if (gains->size() < size)
                gains->assign (size, 0.0);
    }

    // Audio stopped: the channel plays alone, nothing offered.
    void settle (int channel)
    {
        sounding = channel;
        crossfading = false;
        retargeted = false;
        playing = 1u << channel;
        offeredChannel = -1;
        takenOffer = offers;
        followUp = false;
        command (channel);
    }

    // ---- the service's side

    Mix mix() const
    {
        const auto w = mixWord.load (std::memory_order_acquire);
        return { (std::uint32_t) (w & 0xffffu), (int) ((w >> 16) & 0xff), ((w >> 24) & 1u) != 0, (std::uint32_t) (w >> 32) };
    }

    // Tells the audio thread the channel to play (with the offer standing).
    void command (int channel)
    {
        commandWord.store ((std::uint64_t) (channel & 0xff) | ((std::uint64_t) (offeredChannel & 0xff) << 8)
                               | ((std::uint64_t) offers << 32),
                           std::memory_order_release);
    }

    // The channel, warmed up by the service, offered to the audio thread.
    void offer (int channel)
    {
        ++offers;
        offeredChannel = channel;
        command (channel);
    }

    // The channel was warmed up for a switch the audio thread has not taken yet.
    bool isOffered (int channel, const Mix& m) const { return offeredChannel == channel && isLaterNumber (offers, m.taken); }

    // A switch told to a channel still fading out is followed up until it is
    // taken (it may end first; then it is warmed up and offered).
    bool followUp = false;

    // ---- the audio thread's side

    int soundingChannel() const { return sounding; }
    bool isCrossfading() const { return crossfading; }
    // The channels processed, one bit each.
    std::uint32_t playingChannels() const { return playing; }

    void publish (bool held)
    {
        mixWord.store ((std::uint64_t) (playing & 0xffffu) | ((std::uint64_t) ((crossfading ? target : sounding) & 0xff) << 16)
                           | ((std::uint64_t) (held ? 1 : 0) << 24) | ((std::uint64_t) takenOffer << 32),
                       std::memory_order_release);
    }

    // No channel plays from here until release; a crossfade ends at its target.
    void hold()
    {
        if (crossfading)
            sounding = target;
        crossfading = false;
        retargeted = false;
        playing = 0;
        takenOffer = commandOffer (commandWord.load (std::memory_order_acquire));
        publish (true);
    }

    // After a hold: the channel the service prepared; older offers are void.
    void release (int count)
    {
        const auto word = commandWord.load (std::memory_order_acquire);
        sounding = std::clamp (commandTarget (word), 0, count - 1);
        takenOffer = commandOffer (word);
        playing = 1u << sounding;
        publish (false);
    }

    // At a block start: the channel the service commands, if it may be played
    // (it is playing still, or it was warmed up for this switch). A switch
    // begun gives its target its live values (takeLive (target)).
    template <typename TakeLive>
    void takeSwitch (int count, int length, TakeLive&& takeLive)
    {
        const auto word = commandWord.load (std::memory_order_acquire);
        const int next = commandTarget (word);
        const int heading = crossfading ? target : sounding;
        if (next == heading || next >= count)
            return;
        if (((playing >> next) & 1u) == 0)
        {
            if (commandOffered (word) != next || ! isLaterNumber (commandOffer (word), takenOffer))
                return;
            takenOffer = commandOffer (word);
        }
        begin (next, count, length);
        takeLive (next);
    }

    // The channels heard, in place.
    template <typename ChannelAt>
    void process (int count, ChannelAt&& channelAt, float* left, float* right, int n)
    {
        if (retargeted)
        {
            processRetarget (count, channelAt, left, right, n);
            return;
        }
        FrameChannel& from = channelAt (sounding);
        if (! crossfading)
        {
            if (right != nullptr)
                from.process (left, right, n);
            else
                from.process (left, n);
            return;
        }

        std::copy (left, left + n, crossLeft.data());
        if (right != nullptr)
        {
            std::copy (right, right + n, crossRight.data());
            from.process (left, right, n);
            channelAt (target).process (crossLeft.data(), crossRight.data(), n);
        }
        else
        {
            from.process (left, n);
            channelAt (target).process (crossLeft.data(), n);
        }

        for (int i = 0; i < n; ++i)
        {
            left[i] = (float) (oldGain * (double) left[i] + newGain * (double) crossLeft[(size_t) i]);
            if (right != nullptr)
                right[i] = (float) (oldGain * (double) right[i] + newGain * (double) crossRight[(size_t) i]);
            if (crossfading && step())
            {
                crossfading = false;
                sounding = target;
            }
        }
        if (! crossfading)
        {
            playing = 1u << sounding;
            publish (false);
        }
    }

private:
    static int commandTarget (std::uint64_t w) { return (int) (w & 0xff); }
    static int commandOffered (std::uint64_t w) { return (int) ((w >> 8) & 0xff); }
    static std::uint32_t commandOffer (std::uint64_t w) { return (std::uint32_t) (w >> 32); }

    void begin (int next, int count, int length)
    {
        if (! crossfading)
        {
            target = next;
            crossfading = true;
            oldGain = 1.0;
            newGain = 0.0;
            gainStep = 1.0 / (double) length;
        }
        else
        {
            // Retargeted: every channel heard fades out from the gain it has
            // reached while the target rises, none faster than a crossfade.
            std::array<double, maxChannels> weights {};
            for (int c = 0; c < count; ++c)
            {
                if (((playing >> c) & 1u) == 0)
                    continue;
                const double from = retargeted ? fadingWeights[(size_t) c] : c == sounding ? 1.0 : 0.0;
                weights[(size_t) c] = from * oldGain + (c == target ? newGain : 0.0);
            }
            const double rest = 1.0 - weights[(size_t) next];
            playing = 0;
            for (int c = 0; c < count; ++c)
                if (weights[(size_t) c] > 0.0)
                    playing |= 1u << c;
            fadingWeights = weights;
            target = next;
            oldGain = 1.0;
            newGain = 0.0;
            if (rest <= 1e-9)
            {
                crossfading = false;
                retargeted = false;
                sounding = next;
                playing = 0;
            }
            else
            {
                retargeted = true;
                gainStep = 1.0 / std::ceil (rest * (double) length);
            }
        }
        playing |= 1u << next;
        publish (false);
    }

    // After a sample: the crossfade's gains one step on; true at its end (the
    // gains then exact).
    bool step()
    {
        if (oldGain > 1e-9)
        {
            oldGain -= gainStep;
            newGain += gainStep;
            return false;
        }
        oldGain = 0.0;
        newGain = 1.0;
        return true;
    }

    // Every channel heard runs on a copy of the input; each is mixed in with
    // its weight of the fading gain, the target also with the rising one.
    template <typename ChannelAt>
    void processRetarget (int count, ChannelAt& channelAt, float* left, float* right, int n)
    {
        bool ended = false;
        for (int i = 0; i < n; ++i)
        {
            oldGains[(size_t) i] = oldGain;
            newGains[(size_t) i] = newGain;
            ended = ended || step();
        }

        std::copy (left, left + n, crossLeft.data());
        if (right != nullptr)
            std::copy (right, right + n, crossRight.data());
        bool first = true;
        for (int c = 0; c < count; ++c)
        {
            if (((playing >> c) & 1u) == 0)
                continue;
            std::copy (crossLeft.data(), crossLeft.data() + n, workLeft.data());
            if (right != nullptr)
            {
                std::copy (crossRight.data(), crossRight.data() + n, workRight.data());
                channelAt (c).process (workLeft.data(), workRight.data(), n);
            }
            else
            {
                channelAt (c).process (workLeft.data(), n);
            }
            const double weight = fadingWeights[(size_t) c];
            const bool isTarget = c == target;
            for (int i = 0; i < n; ++i)
            {
                const double g = weight * oldGains[(size_t) i] + (isTarget ? newGains[(size_t) i] : 0.0);
                const double l = g * (double) workLeft[(size_t) i];
                left[i] = first ? (float) l : (float) ((double) left[i] + l);
                if (right != nullptr)
                {
                    const double r = g * (double) workRight[(size_t) i];
                    right[i] = first ? (float) r : (float) ((double) right[i] + r);
                }
            }
            first = false;
        }

        if (ended)
        {
            crossfading = false;
            retargeted = false;
            sounding = target;
            playing = 1u << sounding;
            publish (false);
        }
    }

    // Audio thread. The channel played outside a crossfade, and the one faded
    // out during a crossfade from it to target; after a retarget the
    // channels heard fade out together (fadingWeights, scaled by oldGain).
    int sounding = 0;
    bool crossfading = false, retargeted = false;
    int target = 0;
    double oldGain = 1.0, newGain = 0.0, gainStep = 1.0;
    std::array<double, maxChannels> fadingWeights {};
    std::uint32_t playing = 1;
    std::uint32_t takenOffer = 0;
    std::vector<float> crossLeft, crossRight, workLeft, workRight;
    std::vector<double> oldGains, newGains;

    // Service.
    std::uint32_t offers = 0;
    int offeredChannel = -1;

    std::atomic<std::uint64_t> commandWord { 0 };
    std::atomic<std::uint64_t> mixWord { 0 };
};
