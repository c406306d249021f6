/*
 * Puts lane names and a step table side by side on one body component that scrolls as a whole, so
 * the two cannot drift apart. build creates and lays out everything at fixed sizes; a later resize
 * changes only the viewport around it.
 */
#include "sequencer/SequencerMainContentSteps.h"

SequencerMainContentSteps::SequencerMainContentSteps (const SequencerStepLayouts::Layout& stepLayout, SequencerController& c)
    : SequencerMainContent (stepLayout.steps, 0), layout (stepLayout), controller (c), body (new juce::Component())
{
    // The viewport owns the body; the roll and the table are this content's.
    viewport->setViewedComponent (body, true);
}

// The table and roll are destroyed as members and leave the body by themselves, before the base
// deletes the viewport and the body with it.
SequencerMainContentSteps::~SequencerMainContentSteps() = default;

void SequencerMainContentSteps::build (int cellSize)
{
    roll.reset();
    table.reset();
    flexBox->items.clear();

    // The table comes first, because its lanes supply the roll's names and so fix the order of the
    // keys.
    table = std::make_unique<SequencerDrumTableSteps> (layout, controller, cellSize);
    juce::StringArray names;
    for (auto& lane : table->lanes)
        names.add (lane.name);
    roll = std::make_unique<SequencerDrumRoll> (rollWidth, cellSize, names, layout.type, -1);
    body->addAndMakeVisible (*roll);
    body->addAndMakeVisible (*table);

    // The keys sit beside their rows, below the table's step-number header.
    flexBox->items.add (juce::FlexItem (*roll)
                            .withWidth ((float) rollWidth)
                            .withHeight ((float) roll->getHeight())
                            .withMargin (juce::FlexItem::Margin ((float) table->getHeaderHeight(), 0, 0, 0)));
    flexBox->items.add (juce::FlexItem (*table).withWidth ((float) table->getWidth()).withHeight ((float) table->getHeight()));
    // Exactly the width of both parts, so the flex layout has no reason to shrink either: a table
    // 640 wide gives 780.
    body->setSize (rollWidth + table->getWidth(), table->getHeight());
    flexBox->alignItems = juce::FlexBox::AlignItems::flexStart;
    flexBox->performLayout (body->getLocalBounds());
}

void SequencerMainContentSteps::scrollToFirstStep()
{
    viewport->setViewPosition (0, viewport->getViewPositionY());
}

void SequencerMainContentSteps::resized()
{
    viewport->setBounds (getLocalBounds());
}
