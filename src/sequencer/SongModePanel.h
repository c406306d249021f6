#pragma once

#include "core/SchedulerTimer.h"
#include "sequencer/SequencerGridKeys.h"
#include "sequencer/SequencerModels.h"
#include "sequencer/SequnecerPanel.h"
#include "sequencer/SongModePanelTraits.h"

class ColumnDividerContent;
class Dualbutton;
class Floatingkeyboard;
class SequencerController;
class SequencerGroupCard;
class SequencerMainContent;
class SequencerSettingsCard;

/** The sequencer page of a song-mode drum machine (types 4, 5, 7, 8, 10, 12), driven by the
    type's row of SongModePanelTraits: a tool row (Song, Pattern, Pattern Length, Store, Recall,
    Import, Export, Dump, Merge), the settings cards built from the sequencer function's settings,
    the SONG STRUCTURE card, a name and zoom row and the type's step grid.

    Controls are found by component id. The model is edited in place; nothing reaches the
    instrument before Store. A refresh from the model sets every control without notifying, so a
    refresh never writes back into the model. The arrow keys move the grid by cells, whatever
    inside the page holds the focus, a text field aside. */
class SongModePanel : public SequnecerPanel,
                      public juce::ChangeListener,
                      public juce::ComboBox::Listener
{
public:
    /** Builds the page of this song-mode type; the controller must exist. */
    explicit SongModePanel (int sequencerType);
    ~SongModePanel() override;

    void mouseUp (const juce::MouseEvent&) override;
    /** Lays the tool row and the page viewport out, then fits the grid into the part in view. */
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void titleComboboxChanged (TitleCombobox* box, int which) override;
    void valueBoxValueChanged (ValueBox* box) override;
    void onLeftKeyPressed() override;
    void onRightKeyPressed() override;
    void onUpKeyPressed() override;
    void onDownKeyPressed() override;
    /** Recalls the pattern: at once, or after the type's delay counted from the last call. */
    void requestData() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Sets every control from the model without notifying its listeners. */
    virtual void updateUIStatus();
    /** The control with this component id: the panel's children, the page's, the cards', then
        the song structure's; null when none has it. */
    juce::Component* findCompInUI (const juce::String& id) const;

    /** Places the floating keyboard next to this cell (unless it is pinned), retitles and shows it. */
    void placeKeyboard (juce::Component& cell, int cellIndex);

    const SongModePanelTraits& traits;

    /** The 16 section boxes and 16 repeat boxes. */
    static constexpr int numSections = 16;
    static constexpr int patternNameLength = 16;

protected:
    /** Calls f with the type's model; false when there is no controller. */
    template <class F>
    bool withModel (F&& f)
    {
        return controller != nullptr
               && SequencerModels::withModel<SequencerModels::Kind::songMode> (*controller, traits.type, f);
    }
    juce::ChangeBroadcaster* model();

    /** Lays the page out again: after a card toggle, a zoom or a new grid size. */
    virtual void relayout();
    void setSettingsCardsCollapsed (bool collapsed);
    void setSongCardCollapsed (bool collapsed);
    /** Builds the grid again with this cell size (30 to 60). */
    void rebuildGrid (int cellSize);
    /** Stores the name editor's first 16 characters as the pattern name. */
    void commitPatternName();
    /** Store after the demo check, the name committed first; a refused store says why. */
    virtual void storeData();
    /** Fills the section boxes for the model's mode and selects the shown entries. */
    void updateSongStructure();

    SequencerController* controller = nullptr;

    juce::OwnedArray<SequencerSettingsCard> settingsCards;
    bool settingsCardsCollapsed = false;
    int cardsHeights[2] {};
    int cardsRowItemIndex = 0;
    int cardWidth = 0;
    int contentWidth = 0;
    int displayWidth = 0;
    int displayHeight = 0;

    ColumnDividerContent* songContent = nullptr;
    SequencerGroupCard* songCard = nullptr;
    bool songCardCollapsed = false;
    int songCardHeights[2] {};
    int songCardItemIndex = 0;
    int songCardWidth = 0;
    std::unique_ptr<Dualbutton> songSetlistSwitch;
    juce::Array<ValueBox*> repeatBoxes;

    /** Holds cards, song card, name row and grid when the whole page scrolls; null otherwise. */
    juce::Component* pageContent = nullptr;
    juce::TextEditor* nameEditor = nullptr;
    juce::Slider* zoomSlider = nullptr;
    int gridItemIndex = 0;
    std::unique_ptr<SequencerMainContent> mainContent;
    /** The floating pitch keyboard of types 7, 10 and 12; null on the others. */
    std::unique_ptr<Floatingkeyboard> floatingKeyboard;

    juce::FlexBox pageColumn, cardsRow, songContentColumn, songLabelsRow, sectionsRow, repeatsRow;

private:
    void buildToolRow();
    void buildSettingsCards();
    void buildSongCard();
    void buildNameRow();
    void buildGrid();
    void buildKeyboard();
    void layoutSongContent();
    juce::FlexBox& column();
    juce::Component& pageParent();
    void applyCardsState();
    void applySongCardState();
    /** Sizes the scrolling page for its grid and lays it out. */
    void layoutPageContent();
    /** Gives the grid the room the page viewport shows below what comes before it, so that its
        step numbers and its scroll bar are in view together. */
    void fitGridInView();
    /** Moves the grid's view by whole cells. */
    void scrollGrid (int columns, int rows);
    void recallNow();

    SchedulerTimer recallTimer;
    /** Last, so that it lets go of the focused child before the children go. */
    SequencerGridKeys gridKeys { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongModePanel)
};
