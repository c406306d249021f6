/*
 * Feeds a table from copies of the controller's lists instead of reading them live. A change
 * message refreshes the copies and then calls onUpdate, where the owner can have its table ask
 * again for rows and cells. Subclasses supply the row count, their further lists and the texts;
 * cell reuse and listening are handled here. Until the first change message the copies are empty.
 */
#include "widgets/SampleInfoTableListBoxModel.h"

#include "core/CoreController.h"
#include "samples/SampleController.h"
#include "widgets/SampleInfoCell.h"
#include "widgets/ThemeColours.h"

namespace
{
SampleController* sampleController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sampleController.get() : nullptr;
}
} // namespace

SampleInfoTableListBoxModel::SampleInfoTableListBoxModel (int cellKind) : kind (cellKind)
{
    if (auto* controller = sampleController())
        controller->addChangeListener (this);
}

SampleInfoTableListBoxModel::~SampleInfoTableListBoxModel()
{
    // Looked up again instead of kept, so a controller that is already gone is not touched.
    if (auto* controller = sampleController())
        controller->removeChangeListener (this);
}

void SampleInfoTableListBoxModel::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    // Selection wins over the stripes, in which odd rows are the darker ones.
    if (selected)
        g.fillAll (Zandorvik::themeColour300);
    else
        g.fillAll (row % 2 == 1 ? Zandorvik::greyColour900 : juce::Colour (0xFF494949));
}

void SampleInfoTableListBoxModel::paintCell (juce::Graphics& g, int, int, int width, int height, bool)
{
    if (! drawsCellRule())
        return;
    g.setColour (Zandorvik::greyColour700);
    g.drawLine ((float) width - 1.0f, 0.0f, (float) width - 1.0f, (float) height, 1.0f);
}

juce::Component* SampleInfoTableListBoxModel::refreshComponentForCell (int row, int, bool, juce::Component* existing)
{
    auto* cell = dynamic_cast<SampleInfoCell*> (existing);
    if (cell == nullptr)
    {
        // The table hands over ownership of the old component, so one of another type must be
        // deleted here; a null one is harmless.
        delete existing;
        cell = new SampleInfoCell (kind, {});
    }
    // A reused cell still has its previous row's texts, and describe may set only one of them.
    cell->text = {};
    cell->secondText = {};
    describe (*cell, row);
    // The cell's drags and drops act on this row.
    cell->row = row;
    cell->label->setText (cell->text, juce::dontSendNotification);
    if (cell->secondLabel != nullptr)
        cell->secondLabel->setText (cell->secondText, juce::dontSendNotification);
    cell->repaint();
    return cell;
}

void SampleInfoTableListBoxModel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (auto* controller = sampleController())
    {
        sampleInfos = controller->sampleInfos;
        // Runs after sampleInfos is fresh and before onUpdate, so listeners see lists of the same
        // moment.
        copyLists (*controller);
    }
    // Called even without a controller, when the old copies stay.
    if (onUpdate)
        onUpdate();
}
