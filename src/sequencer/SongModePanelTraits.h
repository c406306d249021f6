#pragma once

#include <juce_core/juce_core.h>

class SequencerController;

/** What the song-mode panels (types 4, 5, 7, 8, 10, 12) do differently, one row per type. The
    shared panel SongModePanel reads its row; the thin panels of each type add what is unique. */
struct SongModePanelTraits
{
    using Operation = void (SequencerController::*)();

    /** A setting key and the card (index into cardTitles) it goes to. */
    struct CardKey
    {
        const char* key;
        int card;
    };

    int type = 0;

    /** Preference keys of the two collapse states. */
    const char* settingsCardsCollapsedKey = "";
    const char* songCardCollapsedKey = "";

    /** The settings cards, left to right, and the keys they hold; other keys go to card 0. */
    const char* const* cardTitles = nullptr;
    int numCards = 0;
    const CardKey* cardKeys = nullptr;
    int numCardKeys = 0;

    /** Song structure: pattern items before "None" in Song mode; the songs before "None" in
        Setlist mode (0: no Song/Setlist switch). */
    int songSectionItems = 16;
    int setlistSectionItems = 0;
    /** Largest repeat count of a section. */
    int repeatMaximum = 100;
    const char* sectionsLabel = "Sections";
    const char* repeatsLabel = "Repeats";
    /** Height of the three song-structure rows, and their vertical margin. */
    int songRowHeight = 30;
    int songRowMargin = 4;

    /** Recall on show: at once (0) or this many ms after the last show. */
    int recallDelayMs = 0;
    /** A new pattern length scrolls the grid to its last step. */
    bool scrollsToEndOnLengthChange = false;

    /** The values of tempo, swing, probability, flam and step size go through the model's
        setters, which post a change message; otherwise they are written into the copy in force. */
    bool valuesThroughSetters = true;

    /** The page viewport scrolls cards, song card and grid together (else the grid alone). */
    bool scrollsWholePage = false;
    /** The name row holds the pattern name editor. */
    bool hasPatternName = true;
    /** The grid edits step pitches through the floating keyboard. */
    bool hasFloatingKeyboard = false;
    /** Up and down arrows scroll the grid (left and right always do). */
    bool verticalArrowKeys = true;

    /** Tool row: left margin of "song", minimum width and left margin of the six buttons. */
    int songItemLeft = 0;
    int buttonMinWidth = 100;
    int buttonLeft = 10;

    /** The controller's zoom cell size of this type. */
    int SequencerController::* zoomCellSize = nullptr;

    /** The controller's operations of this type. */
    Operation recall = nullptr;
    Operation dump = nullptr;
    Operation merge = nullptr;
    Operation exportFile = nullptr;
    Operation importFile = nullptr;

    /** The card a setting key goes to: its entry in the key table, else 0. */
    int cardFor (const juce::String& key) const;
    /** Items of a section box, "None" included. */
    int sectionItemCount (bool songMode) const;
    bool hasSetlist() const noexcept { return setlistSectionItems > 0; }

    /** The row of a song-mode type; null for any other type. */
    static const SongModePanelTraits* forType (int type);
};
