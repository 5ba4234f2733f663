/*
 * Fills the cabinet panel's two drop-down lists from folders on disk and carries the user's choice
 * into a text parameter of the model. The static listing functions turn a library folder, or one
 * cabinet's folder, into naturally sorted names; show() puts such names into the box and selects
 * the stored one. When the box or an arrow fires, take() moves the selection if asked, compares it
 * with the stored text and writes it only when it differs. List changes made here send no
 * notification, so filling or stepping a list does not call the box's listener back.
 */
#include "modules/cabinet/CabinetChoiceList.h"

#include "modules/cabinet/CabinetImpulse.h"
#include "modules/cabinet/CabinetLibrary.h"
#include "modules/cabinet/ResponseFileLists.h"

int CabinetChoiceList::FileSorter::compareElements (const juce::File& a, const juce::File& b)
{
    return ResponseFiles::compareNatural (a, b);
}

namespace
{
// The array is taken by value because sorting reorders it; the caller's list keeps its order.
juce::StringArray sortedNames (juce::Array<juce::File> files, bool withExtension)
{
    CabinetChoiceList::FileSorter sorter;
    files.sort (sorter);
    juce::StringArray names;
    for (const auto& file : files)
        names.add (withExtension ? file.getFileName() : file.getFileNameWithoutExtension());
    return names;
}
} // namespace

CabinetChoiceList::CabinetChoiceList (const juce::String& name, int textParameter, juce::String shownWhenEmpty)
    : box (name), text (textParameter), placeholder (std::move (shownWhenEmpty))
{
}

void CabinetChoiceList::placeBox (juce::Component& panel, ComboBoxCustom::Listener& listener, juce::Rectangle<int> bounds)
{
    juce::Font font ("Arial", 12.0f, juce::Font::plain);
    box.setFont (font);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setBounds (bounds);
    box.addListener (&listener);
    panel.addAndMakeVisible (box);
}

void CabinetChoiceList::placeArrow (Step step, juce::Component& panel, juce::Button::Listener& listener,
                                    const juce::Image& strip, juce::Rectangle<int> bounds)
{
    auto& arrow = getArrow (step);
    arrow.setImage (strip, false);
    arrow.setClickingTogglesState (false);
    arrow.setBounds (bounds);
    arrow.addListener (&listener);
    panel.addAndMakeVisible (arrow);
}

void CabinetChoiceList::show (const juce::StringArray& names, TextParameterModel& model)
{
    const auto stored = model.getTextParameter (text);
    box.clear (juce::dontSendNotification);
    // A stored name that is not among the names stays readable this way, as the box's text with no
    // item selected.
    box.setTextWhenNothingSelected (stored.isEmpty() ? placeholder : stored);
    for (int i = 0; i < names.size(); ++i)
    {
        // Ids start at 1 because JUCE reserves id 0 for "nothing selected".
        box.getItems().addItem (names[i], i + 1);
        if (names[i] == stored)
            box.setSelectedId (i + 1, juce::dontSendNotification);
    }
}

bool CabinetChoiceList::take (int how, TextParameterModel& model, juce::String& old, juce::String& chosen)
{
    const int current = box.getSelectedItemIndex();
    const int count = box.getItems().getNumItems();
    // Both directions wrap. With five items, previous from index 0 gives 5 - 1 = 4 and next from 4
    // gives 0; with nothing selected (index -1) previous goes to 4 and next to 0.
    if (how == previous)
        box.setSelectedItemIndex ((current <= 0 ? count : current) - 1, juce::dontSendNotification);
    else if (how == next)
        box.setSelectedItemIndex (current < count - 1 ? current + 1 : 0, juce::dontSendNotification);

    const int selected = box.getSelectedItemIndex();
    chosen = selected >= 0 ? box.getItems().getItemText (selected) : juce::String();
    // Written before the comparison, so the caller gets the old and the chosen text even when the
    // result is false.
    old = model.getTextParameter (text);
    if (chosen == old)
        return false;
    model.setTextParameter (text, chosen);
    return true;
}

juce::StringArray CabinetChoiceList::cabinetsIn (const juce::File& library)
{
    juce::Array<juce::File> folders;
    if (library.isDirectory())
        folders = library.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::yes);
    return sortedNames (folders, true);
}

juce::StringArray CabinetChoiceList::microphonesIn (const juce::File& library, const juce::String& cabinet)
{
    juce::Array<juce::File> files;
    const auto folder = library.getChildFile (cabinet);
    // The name is tested before the folder is listed, since a cabinet such as ".." would make
    // getChildFile leave the library.
    if (CabinetLibrary::isPlainName (cabinet) && folder.isDirectory())
        files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + CabinetFiles::fileExtension,
                                       juce::File::FollowSymlinks::yes);
    return sortedNames (files, false);
}
