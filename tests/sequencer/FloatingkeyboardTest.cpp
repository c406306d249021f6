/*
 * Checks the floating keyboard that sets the pitch of a sequencer step, for three sequencer types
 * that keep their pitches in separate data. A sequencer is connected through the fixture before
 * the keyboard is made; then a step is chosen and a key pressed. The second test follows the panel
 * through showing, pinning and closing.
 */
#include "sequencer/Floatingkeyboard.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/StepPitchKeys.h"

class FloatingkeyboardTest : public SequencerFixture
{
};

TEST_F (FloatingkeyboardTest, KeysWriteTheStepPitchOfTheirType)
{
    for (int type : { 7, 10, 12 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        Floatingkeyboard keyboard (type);
        keyboard.setStep (130);
        EXPECT_EQ (keyboard.litKey(), -1);
        ASSERT_TRUE (keyboard.pressKey (24));
        const auto& pitches = type == 7 ? sequencer.sequencerData07.stepPitch
                              : type == 10 ? sequencer.sequencerData10.stepPitch
                                           : sequencer.sequencerData12.stepPitch;
        EXPECT_EQ (pitches[130], 60);
        EXPECT_EQ (keyboard.litKey(), 24);
        // Valid keys end one below keyCount. Below, a step far out of range makes even key 0 fail.
        EXPECT_FALSE (keyboard.pressKey (StepPitchKeys::keyCount));
        keyboard.setStep (100000);
        EXPECT_FALSE (keyboard.pressKey (0));
    }
}

TEST_F (FloatingkeyboardTest, TitledForItsStepPlacedUnlessPinnedClosedByItsButton)
{
    connectType (10);
    juce::Component panel;
    panel.setSize (1600, 900);
    Floatingkeyboard keyboard (10);
    // Added without being made visible, so that showForCell has to do it.
    panel.addChildComponent (keyboard);
    EXPECT_EQ (keyboard.getBounds().getWidth(), 1162);

    const auto placed = keyboard.showForCell (133, { 300, 500, 60, 60 });
    EXPECT_TRUE (keyboard.isVisible());
    // (1600 - 1162) / 2 = 219 centres the panel, and 500 - 232 - 8 = 260 leaves a gap of 8 above
    // the cell.
    EXPECT_EQ (placed, juce::Rectangle<int> (219, 260, 1162, 232));
    // Cells count 64 steps per track: 133 = 2 * 64 + 5, shown from one as track 3, step 6.
    EXPECT_EQ (keyboard.getTitle(), "Step Pitch: track 3, step 6");

    // Found by child order: the pin button must stay at index 1 and the close button at 2.
    auto* pin = dynamic_cast<juce::Button*> (keyboard.getChildComponent (1));
    ASSERT_NE (pin, nullptr);
    // No notification is sent, so isPinned has to follow the toggle state itself.
    pin->setToggleState (true, juce::dontSendNotification);
    ASSERT_TRUE (keyboard.isPinned());
    keyboard.showForCell (0, { 300, 20, 60, 60 });
    // Pinning fixes the position, while the title still follows the new cell.
    EXPECT_EQ (keyboard.getBounds(), placed);
    EXPECT_EQ (keyboard.getTitle(), "Step Pitch: track 1, step 1");

    auto* close = dynamic_cast<juce::Button*> (keyboard.getChildComponent (2));
    ASSERT_NE (close, nullptr);
    ASSERT_TRUE (close->onClick != nullptr);
    close->onClick();
    EXPECT_FALSE (keyboard.isVisible());
}
