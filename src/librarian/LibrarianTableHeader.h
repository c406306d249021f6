#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "librarian/LibrarianController.h"

/** The column header of the librarian grid: a right click on a bank title offers its export
    and import, on "#" the backup and restore of every patch; "Scratch" has no menu. */
class LibrarianTableHeader : public juce::TableHeaderComponent
{
public:
    using PresetFileFormat = LibrarianController::PresetFileFormat;

    LibrarianTableHeader();
    ~LibrarianTableHeader() override;

    void addMenuItems (juce::PopupMenu& menu, int columnIdClicked) override;
    void reactToMenuItem (int menuReturnId, int columnIdClicked) override;

    std::function<void (int column, PresetFileFormat format)> onExportBankSingle;
    std::function<void (int column, PresetFileFormat format)> onExportBankIndividual;
    std::function<void (int column)> onImportIntoBank;
    std::function<void (PresetFileFormat format)> onBackupAllSingle;
    std::function<void (PresetFileFormat format)> onBackupAllIndividual;
    std::function<void()> onRestoreAll;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianTableHeader)
};
