/*
 * Builds the wrapped alert, places it over the editor and supplies the function through which the
 * floor controller creates such windows knowing only their interface.
 */
#include "ui/floor/AlertWindowAdapter.h"

AlertWindowAdapter::AlertWindowAdapter (const juce::String& windowName, int iconType, int a, int b, bool hasCheckBox,
                                        bool checkBoxState, const juce::String& checkBoxText)
    : alert (windowName, iconType, a, b, hasCheckBox, checkBoxState, checkBoxText)
{
}

void AlertWindowAdapter::centreOver (juce::Component& editor, int width, int height)
{
    DialogSupport::placeOver (alert, &editor, width, height);
}

FloorController::AlertFactory AlertWindowAdapter::factory()
{
    // Captures nothing, so the function can be stored and called at any later time; the caller
    // owns the window it gets.
    return [] (const juce::String& title, int iconType, int a, int b, bool withCheckBox, bool checked,
               const juce::String& checkBoxText) -> std::unique_ptr<AlertWindowInterface>
    {
        return std::make_unique<AlertWindowAdapter> (title, iconType, a, b, withCheckBox, checked, checkBoxText);
    };
}
