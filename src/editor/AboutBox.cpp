/*
 * Shows the about box as a modal child of the owner and takes it down again. The holder is built
 * on a raw pointer to box, so both open and close drop the holder first.
 */
#include "editor/AboutBox.h"

#include "editor/EditorLayout.h"
#include "plugin/documents/PresetSession.h"

using EditorLayout::roundHalfEven;

AboutBox::AboutBox (juce::Component& o) : owner (o) {}

AboutBox::~AboutBox()
{
    close();
}

void AboutBox::open (float s)
{
    // Opening again replaces the earlier box, so there is at most one.
    holder.reset();
    box = std::make_unique<TolvexSplashScreen> ("Tolvex About Box Window");
    juce::String version (PresetSession::programVersion);
    box->setVersion (version);
    // Closed after the click has been handled: the button belongs to the box.
    juce::WeakReference<AboutBox> self (this);
    // The queued call may run after this object has gone; the weak reference then yields null.
    box->getCloseButton()->onClick = [self] {
        juce::MessageManager::callAsync ([self] {
            if (auto* about = self.get())
                about->close();
        });
    };
    holder = std::make_unique<TolvexSplashScreenComponentDragger> (box.get(), s, "About");
    owner.addAndMakeVisible (*holder);
    holder->centreWithSize (roundHalfEven ((double) ((float) box->getWidth() * s)),
                            roundHalfEven ((double) ((float) box->getHeight() * s)));
    holder->enterModalState (true);
}

void AboutBox::close()
{
    if (holder != nullptr)
    {
        // The modal state is ended while the component still exists.
        if (holder->isCurrentlyModal())
            holder->exitModalState (0);
        holder.reset();
    }
    box.reset();
}
