/*
 * Shows a piano keyboard that edits the pitch of one step cell. showForCell picks the cell and
 * places the component, a mouse-down is turned into a key by keyAt, and pressKey writes its pitch
 * through SongModeGridCells. No pitch is stored here: paint asks litKey, which reads the step back
 * from the model, and the model watch triggers the repaint. Drawing and hit testing share
 * keysArea, so a change of layout there moves both.
 */
#include "sequencer/Floatingkeyboard.h"

#include "core/CoreController.h"
#include "sequencer/KeyboardPlacement.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SongModeGridCells.h"
#include "sequencer/StepPitchKeys.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int padding = 8, titleHeight = 24, buttonWidth = 60;

SequencerController* sequencerController()
{
    // Looked up anew on each use and null while there is no core, so callers check it before
    // touching the model.
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sequencerController.get() : nullptr;
}
} // namespace

Floatingkeyboard::Floatingkeyboard (int sequencerType) : type (sequencerType)
{
    setSize (defaultWidth, defaultHeight);
    title.setFont (juce::Font (14.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, Zandorvik::greyColour200);
    addAndMakeVisible (title);

    // The button's own toggle state is the pinned flag that isPinned() reads; no second copy is
    // kept.
    pinButton.setClickingTogglesState (true);
    pinButton.setColour (juce::TextButton::buttonColourId, Zandorvik::greyColour700);
    pinButton.setColour (juce::TextButton::buttonOnColourId, Zandorvik::themeColour800);
    addAndMakeVisible (pinButton);

    closeButton.setColour (juce::TextButton::buttonColourId, Zandorvik::greyColour700);
    // Closing just hides the component: the step, the pin and the model watch stay as they are.
    closeButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (closeButton);
    setStep (-1);
    // Repeats the assignment of the type, but is needed to create the model watch.
    setType (sequencerType);
}

Floatingkeyboard::~Floatingkeyboard() = default;

void Floatingkeyboard::setType (int sequencerType)
{
    type = sequencerType;
    // The watch is bound to one type, so a new type needs a new watch; assigning it destroys the
    // old one.
    modelWatch = std::make_unique<SequencerModelWatch> (type, [this] { repaint(); });
    repaint();
}

void Floatingkeyboard::setStep (int cellIndex)
{
    step = cellIndex;
    // Cells are numbered with 64 steps per track, so cell 130 is titled track 3, step 3. A
    // negative index means that no step is chosen.
    if (step < 0)
        title.setText ("Step Pitch", juce::dontSendNotification);
    else
        title.setText ("Step Pitch: track " + juce::String (step / 64 + 1) + ", step " + juce::String (step % 64 + 1),
                       juce::dontSendNotification);
    repaint();
}

bool Floatingkeyboard::isPinned() const
{
    return pinButton.getToggleState();
}

juce::Rectangle<int> Floatingkeyboard::showForCell (int cellIndex, juce::Rectangle<int> cellInParent)
{
    setStep (cellIndex);
    // When pinned, the keyboard still edits the new cell but keeps its place. Without a parent
    // there is no area to place it in.
    if (! isPinned() && getParentComponent() != nullptr)
    {
        const auto parent = getParentComponent()->getLocalBounds();
        const auto placed = KeyboardPlacement::nextToCell (
            { cellInParent.getX(), cellInParent.getY(), cellInParent.getWidth(), cellInParent.getHeight() }, getWidth(),
            getHeight(), { parent.getX(), parent.getY(), parent.getWidth(), parent.getHeight() });
        setBounds (placed.x, placed.y, placed.width, placed.height);
    }
    setVisible (true);
    // Passing false raises the keyboard without making it take the keyboard focus.
    toFront (false);
    return getBounds();
}

bool Floatingkeyboard::pressKey (int key)
{
    auto* controller = sequencerController();
    // This also rejects the -1 that keyAt gives for a point on no key.
    if (controller == nullptr || ! juce::isPositiveAndBelow (key, StepPitchKeys::keyCount))
        return false;
    SongModeGridCells cells (*controller, type);
    return cells.setPitchAt (step, StepPitchKeys::pitchOfKey (key));
}

int Floatingkeyboard::litKey() const
{
    auto* controller = sequencerController();
    // -1 equals no key index, so paint then draws no key lit.
    if (controller == nullptr || step < 0)
        return -1;
    return StepPitchKeys::keyOfPitch (SongModeGridCells (*controller, type).pitchAt (step));
}

juce::Rectangle<float> Floatingkeyboard::keysArea() const
{
    // At the default size of 1162 by 232 this leaves 1146 by 184 pixels, starting at x 8 and y 40.
    return getLocalBounds().reduced (padding).withTrimmedTop (titleHeight + padding).toFloat();
}

void Floatingkeyboard::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour800);
    const auto lit = litKey();
    // White keys are drawn in the first pass and black ones in the second, since the black keys
    // overlap their white neighbours and must end up on top.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int key = 0; key < StepPitchKeys::keyCount; ++key)
        {
            const bool black = StepPitchKeys::isBlack (key);
            if (black != (pass == 1))
                continue;
            const auto keyBounds = keyArea (key);
            g.setColour (key == lit ? (black ? Zandorvik::themeColour800 : Zandorvik::themeColour600)
                                    : (black ? Zandorvik::greyColour1000 : Zandorvik::greyColour100));
            g.fillRect (keyBounds);
            g.setColour (Zandorvik::greyColour700);
            g.drawRect (keyBounds, 1.0f);
            // Keys 0, 12, 24 and so on carry a name, in the bottom 20 pixels of the key.
            if (! black && key % 12 == 0)
            {
                g.setColour (Zandorvik::greyColour800);
                g.setFont (11.0f);
                g.drawText (StepPitchKeys::nameOf (StepPitchKeys::pitchOfKey (key)),
                            keyBounds.withTrimmedTop (keyBounds.getHeight() - 20.0f), juce::Justification::centred);
            }
        }
    }
}

void Floatingkeyboard::resized()
{
    auto top = getLocalBounds().reduced (padding).removeFromTop (titleHeight);
    closeButton.setBounds (top.removeFromRight (buttonWidth));
    // Taken off the right end piece by piece, so the title gets the width that the buttons and
    // this gap leave.
    top.removeFromRight (padding);
    pinButton.setBounds (top.removeFromRight (buttonWidth));
    title.setBounds (top);
}

juce::Rectangle<float> Floatingkeyboard::keyArea (int key) const
{
    const auto area = keysArea();
    const float whiteWidth = area.getWidth() / (float) StepPitchKeys::whiteKeyCount;
    const float left = area.getX() + whiteWidth * StepPitchKeys::leftEdge (key);
    if (! StepPitchKeys::isBlack (key))
        return { left, area.getY(), whiteWidth, area.getHeight() };
    const float width = whiteWidth * StepPitchKeys::blackWidth;
    // For a black key leftEdge is used as its centre line, so half its width goes to either side.
    return { left - width / 2.0f, area.getY(), width, area.getHeight() * StepPitchKeys::blackHeight };
}

int Floatingkeyboard::keyAt (juce::Point<float> point) const
{
    const auto area = keysArea();
    // Scales the point to white-key widths across and to a fraction of the key height down, the
    // units in which keyArea lays the keys out.
    return StepPitchKeys::keyAt ((point.x - area.getX()) / area.getWidth() * (float) StepPitchKeys::whiteKeyCount,
                                 (point.y - area.getY()) / area.getHeight());
}

void Floatingkeyboard::mouseDown (const juce::MouseEvent& e)
{
    pressKey (keyAt (e.position));
}
