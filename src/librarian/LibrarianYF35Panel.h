#pragma once

#include "app/PlaceholderPage.h"

/** The YF-35 librarian page; left from inside through its leave callback. */
class LibrarianYF35Panel : public PlaceholderPage
{
public:
    LibrarianYF35Panel() : PlaceholderPage ("Librarian") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianYF35Panel)
};
