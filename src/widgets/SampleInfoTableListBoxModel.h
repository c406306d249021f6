#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SampleController;
class SampleInfoCell;

/** What the three lists of the slot arrangement share: copies of the sample controller's lists,
    refreshed on each of its change messages, striped rows, and cells of one kind. */
class SampleInfoTableListBoxModel : public juce::TableListBoxModel,
                                    public juce::ChangeListener
{
public:
    /** Listens to the current sample controller, when there is one. */
    explicit SampleInfoTableListBoxModel (int cellKind);
    /** Stops listening to the current sample controller. */
    ~SampleInfoTableListBoxModel() override;

    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int column, bool selected, juce::Component* existing) override;
    /** Takes fresh copies of the controller's lists, then calls onUpdate. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    const int kind;
    juce::Array<juce::var> sampleInfos;
    std::function<void()> onUpdate;

protected:
    virtual void copyLists (const SampleController& controller) = 0;
    /** Sets the cell's texts for a row. */
    virtual void describe (SampleInfoCell& cell, int row) const = 0;
    /** A rule at the right edge of each cell. */
    virtual bool drawsCellRule() const { return true; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleInfoTableListBoxModel)
};
