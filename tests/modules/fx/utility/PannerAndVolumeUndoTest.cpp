// The Stereo Panner's and the Volume's own reports (a source toggle, a
// maximum button, a taper choice) and a fader drag through the floor
// controller of a processor with its window: each becomes one undo entry
// whose undo and redo restore the parameter and the widgets.
#include "../FxPanelUndoFixture.h"

#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace SP = StereoPannerParameters;
namespace VP = VolumeParameters;

using PannerUndo = FxPanelUndo<ModuleFxStereoPannerViewController, 2101>;
using VolumeUndo = FxPanelUndo<ModuleFxVolumeViewController, 2100>;
} // namespace

TEST_F (PannerUndo, ASourceChoiceAndAFaderDragUndoAndRedo)
{
    using Panel = ModuleFxStereoPannerViewController;
    expectEachUndoesAndRedoes ({
        { "source", SP::source,
          [] (Panel& p) {
              // The right toggle clicked off: the left input.
              auto& right = p.getSourceButton (true);
              right.setToggleState (false, juce::dontSendNotification);
              p.buttonClicked (&right);
          },
          [] (Panel& p) {
              return (float) ((p.getSourceButton (false).getToggleState() ? 1 : 0) + (p.getSourceButton (true).getToggleState() ? 2 : 0))
                     / 3.0f;
          },
          1.0f, 1.0f / 3.0f },
        { "fader", SP::level,
          [] (Panel& p) {
              auto& fader = p.getLevelFader();
              fader.setCurrentHistoryValue();
              fader.setValue (0.5, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexVerticalSlider paramName:Level oldValue:0.80888 curValue:0.50000");
          },
          [] (Panel& p) { return (float) p.getLevelFader().getValue(); }, 0.80888f, 0.5f },
    });
}

TEST_F (VolumeUndo, AMaximumAndATaperChoiceUndoAndRedo)
{
    using Panel = ModuleFxVolumeViewController;
    expectEachUndoesAndRedoes ({
        { "maximum", VP::maxOutputType,
          [] (Panel& p) { p.getMaxOutputButton (2).setToggleState (true, juce::sendNotificationSync); },
          [] (Panel& p) {
              for (int k = 0; k < 3; ++k)
                  if (p.getMaxOutputButton (k).getToggleState())
                      return (float) k / 2.0f;
              return -1.0f;
          },
          0.0f, 1.0f },
        { "taper", VP::potType,
          [] (Panel& p) {
              MenuCapture menus;
              p.buttonClicked (&p.getTaperButton());
              menus.choose (3);
          },
          [] (Panel& p) { return (float) p.getFader().getTaper() / 3.0f; }, 0.0f, 2.0f / 3.0f },
    });
}
