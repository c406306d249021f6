#pragma once

#include "app/PlaceholderPage.h"

/** The librarian page; left from inside through its leave callback. */
class LibrarianPanel : public PlaceholderPage
{
public:
    LibrarianPanel() : PlaceholderPage ("Librarian") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianPanel)
};
