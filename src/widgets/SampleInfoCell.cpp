/*
 * Shows one or two texts and turns a drag between cells into a change of the sample controller's
 * bank data. The cell where the drag starts packs its row into a description, and the cell it is
 * dropped on checks that description against its own kind before it calls the controller. Both
 * ends depend on row, which whoever fills the cell must keep up to date. The controller is looked
 * up at each use and may be absent, in which case a drop changes nothing.
 */
#include "widgets/SampleInfoCell.h"

#include "core/CoreController.h"
#include "samples/SampleController.h"
#include "samples/SlotArrangementRules.h"
#include "widgets/ThemeColours.h"

namespace
{
SampleController* sampleController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sampleController.get() : nullptr;
}

std::unique_ptr<juce::Label> cellLabel (juce::Justification justification)
{
    auto label = std::make_unique<juce::Label>();
    label->setColour (juce::Label::backgroundColourId, juce::Colours::white.withAlpha (0.0f));
    label->setColour (juce::Label::textColourId, Zandorvik::greyColour200);
    label->setJustificationType (justification);
    // Lets the mouse through to the cell, which would otherwise miss hovers and drags that start
    // over its text.
    label->setInterceptsMouseClicks (false, false);
    return label;
}
} // namespace

SampleInfoCell::SampleInfoCell (int cellKind, juce::String cellText)
    : background (Zandorvik::greyColour900), kind (cellKind), text (std::move (cellText))
{
    label = cellLabel (juce::Justification::centredLeft);
    // Provisional bounds; resized() replaces them.
    label->setBounds (0, 0, 100, 30);
    addAndMakeVisible (*label);
    if (kind == slot)
    {
        secondLabel = cellLabel (juce::Justification::centredRight);
        secondLabel->setBounds (100, 0, 100, 30);
        addAndMakeVisible (*secondLabel);
    }
}

void SampleInfoCell::mouseEnter (const juce::MouseEvent&)
{
    background = Zandorvik::greyColour700;
    repaint();
}

void SampleInfoCell::mouseExit (const juce::MouseEvent&)
{
    background = Zandorvik::greyColour900;
    repaint();
}

juce::var SampleInfoCell::dragDescription() const
{
    const auto* controller = sampleController();
    // A bank entry needs a row inside the current table, while a slot never starts a drag.
    if (kind == sample || (kind == bankEntry && controller != nullptr && row < controller->bankSampleTable.size()))
    {
        auto* description = new juce::DynamicObject();
        // itemDropped compares these type texts and reads the same property names, so both places
        // must change together.
        description->setProperty ("type", kind == sample ? "1" : "2");
        description->setProperty (kind == sample ? "sampaleNumber" : "sampaleIndex", row);
        return juce::var (description);
    }
    return {};
}

void SampleInfoCell::mouseDrag (const juce::MouseEvent&)
{
    // Drag events keep coming while the mouse moves; only the first may start a drag.
    if (isDragAndDropActive())
        return;
    const auto description = dragDescription();
    if (! description.isObject())
        return;
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    image.multiplyAllAlphas (0.6f);
    // The cell is its own drag container, so the final true is what lets the image leave it and
    // reach cells elsewhere.
    startDragging (description, this, juce::ScaledImage (image), true);
}

void SampleInfoCell::paint (juce::Graphics& g)
{
    g.fillAll (background);
    // The texts are public fields without setters, so a change to them shows up here at the next
    // repaint.
    label->setText (text, juce::dontSendNotification);
    if (secondLabel != nullptr)
        secondLabel->setText (secondText, juce::dontSendNotification);
}

void SampleInfoCell::resized()
{
    const int w = getWidth(), h = getHeight();
    if (kind == slot)
    {
        // Two equal halves inside a one-pixel margin: at a width of 200 they are 99 wide and start
        // at 1 and 100.
        label->setBounds (1, 1, (w - 2) / 2, h - 1);
        secondLabel->setBounds (w / 2, 1, (w - 2) / 2, h - 1);
        return;
    }
    label->setBounds (1, 1, w - 2, h - 1);
}

bool SampleInfoCell::isInterestedInDragSource (const SourceDetails&)
{
    // Accepts every source, since itemDropped does the sorting.
    return true;
}

void SampleInfoCell::itemDropped (const SourceDetails& details)
{
    const auto& description = details.description;
    if (! description.isObject())
        return;
    const auto type = description["type"].toString();
    // Any other pairing, such as a sample dropped on a slot, is ignored.
    if (kind == bankEntry && type == "1")
        dropSample ((int) description["sampaleNumber"]);
    else if (kind == slot && type == "2")
        dropBankEntry ((int) description["sampaleIndex"]);
}

void SampleInfoCell::dropSample (int sampleNumber) const
{
    auto* controller = sampleController();
    if (controller == nullptr)
        return;
    // Only a change that is sent waits for the instrument's status.
    if (SlotArrangementRules::assignSampleToBankEntry (controller->bankData, controller->bankSampleTable, row, sampleNumber,
                                                       controller->sampleInfos.size(), controller->functionType,
                                                       controller->slotCount))
    {
        // Set before the store, so the flag already holds while storeBankInfo runs.
        controller->awaitingStatus = true;
        controller->storeBankInfo();
    }
}

void SampleInfoCell::dropBankEntry (int bankIndex) const
{
    auto* core = CoreController::getInstanceIfExists();
    auto* controller = sampleController();
    // A controller is found only through an existing core, so this check covers core as well.
    if (controller == nullptr)
        return;
    // Each slot that the rules name for this device model and row gets the same bank entry.
    for (const int target : SlotArrangementRules::slotsForDrop (core->currentDevice().modelid, row))
        controller->updateBankSampleNumber (target, bankIndex);
}
