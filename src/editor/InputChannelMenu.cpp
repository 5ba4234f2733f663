/*
 * Turns the normalised host parameter into one of four channels for the menu's tick, and turns the
 * chosen item back into a parameter value. show captures the channel in use, and itemChosen
 * compares the answer with it and reports it as the old value.
 */
#include "editor/InputChannelMenu.h"

#include "editor/EditorLayout.h"
#include "ui/widgets/PopupMenuPresenter.h"

namespace
{
// Same order as the menu items in show; the shared index also gives the parameter value.
const char* const inputChannelTexts[] = { "INPUT L", "INPUT R", "SUM L+R", "STEREO" };
} // namespace

InputChannelMenu::InputChannelMenu (Tolvex2StateTextButton& b, Parameter p, juce::ActionListener& h)
    : button (b),
      parameter (std::move (p)),
      history (h)
{
}

InputChannelMenu::~InputChannelMenu() = default;

void InputChannelMenu::show()
{
    // The values 0, 1/3, 2/3 and 1 become 0 to 3. Rounding absorbs float error, and the limit
    // guards the index.
    const int current = juce::jlimit (0, 3, EditorLayout::roundHalfEven (3.0 * double (parameter.value())));
    juce::PopupMenu menu;
    const char* items[] = { "Input L", "Input R", "Sum L+R", "Stereo" };
    for (int i = 0; i < 4; ++i)
        menu.addItem (i + 1, items[i], true, i == current);
    juce::WeakReference<InputChannelMenu> self (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (&button),
                              juce::ModalCallbackFunction::create ([self, current] (int result) {
                                  if (auto* channels = self.get())
                                      channels->itemChosen (result, current);
                              }));
}

void InputChannelMenu::itemChosen (int result, int channel)
{
    // Covers a dismissed menu, which answers 0, and the ticked item.
    if (result < 1 || result > 4 || result == channel + 1)
        return;
    button.getLabel()->setText (inputChannelTexts[result - 1], juce::dontSendNotification);
    button.repaint();
    // Result 3 sets 2/3 and is reported as curValue:2.
    parameter.set ((float) (result - 1) / 3.0f);
    history.actionListenerCallback ("PopupMenuNumber paramName:" + button.getName() + " oldValue:" + juce::String (channel)
                                    + " curValue:" + juce::String (result - 1));
}
