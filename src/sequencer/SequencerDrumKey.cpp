#include "sequencer/SequencerDrumKey.h"

#include <optional>

#include "core/CoreController.h"
#include "sequencer/PatternEdits.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SongModeGridCells.h"
#include "widgets/ThemeColours.h"

namespace
{
/** The grid's view of the model of the type, which holds the per-row lengths; none without a controller. */
std::optional<SongModeGridCells> cellsOf (int type)
{
    auto* controller = CoreController::getInstance()->sequencerController.get();
    if (controller == nullptr)
        return std::nullopt;
    return SongModeGridCells (*controller, type);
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
    const auto cells = cellsOf (sequencerType);
    if (lengthBox == nullptr || ! cells || cells->getFields().lengths == nullptr)
        return;
    // An entry past the list's end counts as 0, shown as the box's minimum.
    lengthBox->setValue (juce::jlimit (minLength, maxLength, (int) (*cells->getFields().lengths)[row - 1]));
}

void SequencerDrumKey::valueBoxValueChanged (ValueBox* box)
{
    const auto cells = cellsOf (sequencerType);
    if (! cells || cells->getFields().lengths == nullptr)
        return;
    const auto& fields = cells->getFields();
    PatternEdits::setOrGrowAt (*fields.model, *fields.lengths, row - 1, juce::jlimit (minLength, maxLength, box->value));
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
