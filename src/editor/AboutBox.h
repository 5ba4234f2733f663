#pragma once

#include "ui/widgets/TolvexSplashScreen.h"

#include <memory>

// The about box: the program's version on a splash screen, modal over the
// window at the view scale, closed from its own button. Message thread.
class AboutBox
{
public:
    explicit AboutBox (juce::Component& owner);
    ~AboutBox();

    // A new box, centred over the owner, in place of one still open.
    void open (float scale);
    void close();

    TolvexSplashScreen* getBox() { return box.get(); }
    juce::Component* getHolder() { return holder.get(); }

private:
    juce::Component& owner;
    // The holder goes first: it shows the box.
    std::unique_ptr<TolvexSplashScreen> box;
    std::unique_ptr<TolvexSplashScreenComponentDragger> holder;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AboutBox)
};
