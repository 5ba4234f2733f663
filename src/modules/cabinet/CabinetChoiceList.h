#pragma once

#include "plugin/floor/TextParameterModel.h"
#include "ui/widgets/ComboBoxCustom.h"
#include "ui/widgets/KickButtons.h"

// One of the cabinet panel's name lists, the cabinets of the library or the
// recordings of one cabinet, with its two arrows: the names it shows, the
// step through them and the choice it stores in its text parameter. The
// panel places it and hears its box and arrows. Message thread.
class CabinetChoiceList
{
public:
    // How a list steps before it is read: to the item the user picked, the next or the previous.
    enum Step
    {
        picked = 0,
        next = 1,
        previous = 2
    };

    // Natural order of the file names, case ignored (Cab 2 before Cab 10).
    struct FileSorter
    {
        static int compareElements (const juce::File& a, const juce::File& b);
    };

    // name: the box's (its text parameter's); placeholder: shown while nothing is stored.
    CabinetChoiceList (const juce::String& name, int textParameter, juce::String placeholder);

    void placeBox (juce::Component& panel, ComboBoxCustom::Listener& listener, juce::Rectangle<int> bounds);
    void placeArrow (Step step, juce::Component& panel, juce::Button::Listener& listener, const juce::Image& strip,
                     juce::Rectangle<int> bounds);

    // Lists the names and selects the stored one (the whole name: a cabinet
    // named with a dot is not another one's stem), never notifying.
    void show (const juce::StringArray& names, TextParameterModel& model);
    // Steps the list (wrapping, never notifying) and stores its choice in the
    // text parameter; false when the choice is the stored text already
    // (nothing changes then).
    bool take (int how, TextParameterModel& model, juce::String& old, juce::String& chosen);

    ComboBoxCustom& getBox() { return box; }
    Tolvex2StateKickButtonFreeImageSize& getArrow (Step step) { return step == previous ? previousArrow : nextArrow; }
    int getTextParameter() const { return text; }

    // The cabinets of a library folder, in natural order.
    static juce::StringArray cabinetsIn (const juce::File& library);
    // The recordings of a cabinet, in natural order. Only a cabinet the model
    // can read lists any: an empty or crafted name would list files the
    // module never uses.
    static juce::StringArray microphonesIn (const juce::File& library, const juce::String& cabinet);

private:
    ComboBoxCustom box;
    Tolvex2StateKickButtonFreeImageSize previousArrow { "" }, nextArrow { "" };
    int text;
    juce::String placeholder;
};
