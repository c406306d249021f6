#pragma once

/** A settings page stand-in that counts how often it is laid out, for rows that change their
    height and ask the page they sit in to restack:

        CountingPage<GeneralPanel> page;
        page.addAndMakeVisible (*row);
*/
template <typename Page>
class CountingPage : public Page
{
public:
    int layouts = 0;
    void resized() override { ++layouts; }
};
