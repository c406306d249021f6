#pragma once

#include <vector>

#include "sequencer/SequencerModelWatch.h"
#include "sequencer/SequencerStepEditor.h"
#include "sequencer/StepEditorLayout.h"
#include "sequencer/StepLevels.h"

/** The call-out step editor of the song-mode types 4, 7, 8, 10 and 12: one row of buttons per step
    attribute of the type's layout, and "Close". Its buttons write the step of the controller's
    model at once (the model's change message redraws the grid; the next store sends it). It shows
    the step as the model holds it, also after a change made elsewhere (the grid, a recall). */
class SequencerCellPopup : public SequencerStepEditor
{
public:
    SequencerCellPopup (int sequencerType, int row, int cellIndex);
    ~SequencerCellPopup() override;

    void showStep (int row, int cellIndex) override;
    void paint (juce::Graphics& g) override;

    int getStepIndex() const { return stepIndex; }
    int getRow() const { return row; }

    /** The caption and buttons of a layout row (layout order); null past the end. */
    juce::Label* getCaption (int layoutRow) const;
    juce::TextButton* getButton (int layoutRow, int button) const;
    /** The offset list; null for a type without it. */
    juce::ComboBox* getQuanList() { return hasQuan ? &quanCombo : nullptr; }
    juce::TextButton& getCloseButton() { return *closeButton; }

    /** Button colours of a lit and an unlit choice. */
    static juce::Colour litColour();
    static juce::Colour unlitColour();

private:
    struct RowControls
    {
        const StepEditorRow* layout;
        juce::Label* caption;
        std::vector<juce::TextButton*> buttons;
    };

    void buildUI();
    void buildButtons (RowControls& controls, int y);
    void buildQuanList (int y);
    void updateLevelVisibility();
    void refreshState();
    juce::Label* addRowLabel (const juce::String& text, int y);
    juce::TextButton* makeBtn (const juce::String& text, int x, int y, int width);
    void choose (const StepEditorRow& layoutRow, int button);
    void chooseQuan();
    void close();
    /** The arrays of the controller's model; none when there is no controller. */
    StepArrays arrays() const;

    const int sequencerType;
    const StepEditorLayout& layout;
    int stepIndex;
    int row;
    StepLevels levels;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::TextButton> buttons;
    std::vector<RowControls> rows;
    juce::TextButton* closeButton = nullptr;
    bool hasQuan = false;
    juce::ComboBox quanCombo;
    /** Last: it calls back into the controls above. */
    SequencerModelWatch modelWatch { sequencerType, [this] { showStep (row, stepIndex); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerCellPopup)
};
