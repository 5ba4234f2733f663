/*
 * Keeps the bar's button, the tuner display and the on state in TunerFeed in step. A request
 * travels from the feed through serveRequest to the button and the display; a press of the button
 * travels through show back to the feed.
 */
#include "editor/TunerSwitch.h"

#include "editor/GlobalComponent.h"
#include "plugin/processor/TunerFeed.h"

TunerSwitch::TunerSwitch (TunerFeed& t, GlobalComponent& b) : tuner (t), bar (b)
{
    auto& engine = ModuleTunerModel::of (tuner.getEngine());
    auto display = std::make_unique<ModuleTunerViewController> (&engine, "tunerView");
    // Taken before the move, which leaves display empty.
    view = display.get();
    bar.setTunerView (std::move (display));
}

void TunerSwitch::serveRequest()
{
    if (! tuner.takeRequest())
        return;
    const bool requested = tuner.isOn();
    if (bar.tunerButton->getToggleState() == requested)
        return;
    // Without a notification, so the button's listeners do not answer a request as if it were a
    // press.
    bar.tunerButton->setToggleState (requested, juce::dontSendNotification);
    if (view != nullptr)
        view->setVisibleAndMuteTuner (requested);
    bar.aboutButton->setVisible (! requested);
    bar.resized();
    bar.repaint();
}

void TunerSwitch::show (bool on)
{
    if (auto* display = bar.getTunerView())
        display->setVisible (on);
    else
        ModuleTunerModel::of (tuner.getEngine()).setParameter (TunerYin::onParameter, on ? 1.0f : 0.0f);
    bar.aboutButton->setVisible (! on);
    bar.resized();
    tuner.setOn (on);
}

void TunerSwitch::turnOff()
{
    if (view != nullptr)
        view->setVisibleAndMuteTuner (false);
    tuner.setOn (false);
    view = nullptr;
}
