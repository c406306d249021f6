#include "sequencer/SequencerDrumKey.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "widgets/ThemeColours.h"

namespace
{
/** The family-A model's per-row lengths of the type; null for a type without them. */
juce::Array<juce::uint8>* rowLengthsOf (int type)
{
    auto* controller = CoreController::getInstance()->sequencerController.get();
    if (controller == nullptr)
        return nullptr;
    switch (type)
    {
        case 4: return &controller->sequencerData04.polymeterLengths;
        case 5: return &controller->sequencerData05.polymeterLengths;
        case 8: return &controller->sequencerData08.polymeterLengths;
        default: return nullptr;
    }
}
} // namespace

SequencerDrumKey::SequencerDrumKey (const juce::String& keyName, int type, int keyRow)
    : backgroundColour (Zandorvik::greyColour900), name (keyName), sequencerType (type), row (keyRow)
{
    setComponentID (keyName);
    if (hasLengthBox (type, keyRow))
    {
        lengthBox = std::make_unique<ValueBox> ("", minLength, maxLength);
        lengthBox->setComponentID ("length" + juce::String (keyRow));
        lengthBox->addListener (this);
        addAndMakeVisible (*lengthBox);
        refreshLength();
    }
}

SequencerDrumKey::~SequencerDrumKey() = default;

bool SequencerDrumKey::hasLengthBox (int type, int keyRow)
{
    return (type == 4 || type == 5 || type == 8) && keyRow >= 1;
}

void SequencerDrumKey::refreshLength()
{
    auto* lengths = rowLengthsOf (sequencerType);
    if (lengthBox == nullptr || lengths == nullptr)
        return;
    // An entry past the list's end counts as 0, shown as the box's minimum.
    lengthBox->setValue (juce::jlimit (minLength, maxLength, (int) (*lengths)[row - 1]));
}

void SequencerDrumKey::valueBoxValueChanged (ValueBox* box)
{
    auto* lengths = rowLengthsOf (sequencerType);
    if (lengths == nullptr)
        return;
    const int entry = row - 1;
    while (lengths->size() <= entry)
        lengths->add (0);
    lengths->set (entry, (juce::uint8) juce::jlimit (minLength, maxLength, box->value));
    if (onLengthChanged)
        onLengthChanged (row);
}

void SequencerDrumKey::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (Zandorvik::greyColour200);
    g.setFont (juce::Font (13.0f));
    auto area = getLocalBounds().reduced (8, 0);
    if (lengthBox != nullptr)
        area.removeFromRight (lengthBox->getWidth() + 4);
    g.drawText (name, area, juce::Justification::centredLeft, true);
    g.setColour (Zandorvik::greyColour800);
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
}

void SequencerDrumKey::resized()
{
    // The box's number field wants 30 pixels; small zooms give it what the key has.
    if (lengthBox != nullptr)
    {
        const int height = juce::jmin (30, getHeight());
        lengthBox->setBounds (getWidth() - 84, (getHeight() - height) / 2, 80, height);
    }
}

void SequencerDrumKey::mouseEnter (const juce::MouseEvent&)
{
    backgroundColour = Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x80);
    repaint();
}

void SequencerDrumKey::mouseExit (const juce::MouseEvent&)
{
    backgroundColour = Zandorvik::greyColour900;
    repaint();
}
