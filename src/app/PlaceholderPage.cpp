/*
 * Paints a centred title and notice, and offers a way out once the owner has supplied one.
 * setLeaveCallback() stores a pointer to the owner's function and shows the button, whose click
 * runs returnFromPage().
 */
#include "app/PlaceholderPage.h"

#include "widgets/ThemeColours.h"

PlaceholderPage::PlaceholderPage (const juce::String& pageTitle) : title (pageTitle)
{
    setComponentID (pageTitle);
    returnButton.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    returnButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    returnButton.onClick = [this] { returnFromPage(); };
    addChildComponent (returnButton);
}

PlaceholderPage::~PlaceholderPage() = default;

void PlaceholderPage::setLeaveCallback (std::function<void()>* callback)
{
    leaveCallback = callback;
    returnButton.setVisible (callback != nullptr);
}

void PlaceholderPage::returnFromPage()
{
    // The function is read at click time, so the owner may assign it after handing over the
    // pointer; an empty one is skipped.
    if (leaveCallback != nullptr && *leaveCallback)
        (*leaveCallback)();
}

void PlaceholderPage::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    // The title takes 44 of the band's 80 pixels, and the notice gets the remaining 36.
    auto area = getLocalBounds().withSizeKeepingCentre (getWidth(), 80);
    g.setColour (Zandorvik::themeColour800);
    g.setFont (juce::Font (28.0f, juce::Font::bold));
    g.drawText (title, area.removeFromTop (44), juce::Justification::centred, true);
    g.setColour (Zandorvik::greyColour500);
    g.setFont (juce::Font (14.0f));
    g.drawText ("This page is not available in this version yet.", area, juce::Justification::centred, true);
}

void PlaceholderPage::resized()
{
    returnButton.setBounds (getWidth() - 120, 20, 100, 30);
}
