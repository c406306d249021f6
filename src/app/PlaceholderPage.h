#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A device page that is not built yet: it shows its title and says so. A page that the
    user leaves from inside gets a "Return" button once it has its way back. */
class PlaceholderPage : public juce::Component
{
public:
    explicit PlaceholderPage (const juce::String& pageTitle);
    ~PlaceholderPage() override;

    /** The owner's routine for leaving the page (not owned; it outlives the page). */
    void setLeaveCallback (std::function<void()>* callback);

    const juce::String& getTitle() const noexcept { return title; }
    juce::TextButton& getReturnButton() noexcept { return returnButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    /** Runs the leave callback when it is set. */
    virtual void returnFromPage();

private:
    juce::String title;
    std::function<void()>* leaveCallback = nullptr;
    juce::TextButton returnButton { "Return" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderPage)
};
