#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/SongModeSettings.h"

/** What the song-mode drum models share: the fields and scoped settings of their Family
    (SongModeSettings::FamilyA or FamilyB) and the reading of the global block through the
    model's globalLayout(). The block accessors stay on each model, whose tests and callers take
    their addresses as members of the model. */
template <class Derived, class Family>
class SongModeModel : public juce::ChangeBroadcaster, public Family::Fields
{
public:
    using Bytes = juce::Array<juce::uint8>;

    /** Store the value in the copy the setting's selector names (none for another selector),
        then post a change message. */
    void setTempo (int value) { storeAndNotify ("tempo", value); }
    void setSwing (int value) { storeAndNotify ("swing", value); }
    void setProbability (int value) { storeAndNotify ("probability", value); }
    void setFlam (int value) { storeAndNotify ("flam", value); }
    void setStepSize (int value) { storeAndNotify ("stepsize", value); }
    void setPolymeterEnable (int value) { storeAndNotify ("polymeterenable", value); }

    /** The byte at step of the filter-step copy the "filterautomation" selector names; 0 outside it. */
    int getFilterValueByStep (int step) const { return SongModeScopes::stepValue (Family::filterSteps (self()), step); }
    /** Stores value's low byte at step of that copy; a step past the end appends; posts nothing. */
    void setFilterValueWithStep (int step, int value)
    {
        SongModeScopes::setStepValue (Family::filterSteps (self()), step, value);
    }

    /** The copy of a scoped setting that its selector puts in force; null when it names none
        or the id is unknown. */
    int* findScopedCopy (const juce::String& settingId)
    {
        return SongModeScopes::copyInForce (self(), Family::template setting<Derived> (settingId));
    }

    /** The selector of a scoped setting; null for an unknown id. */
    int* findScopeSelector (const juce::String& settingId)
    {
        auto* setting = Family::template setting<Derived> (settingId);
        return setting != nullptr ? &(self().*(setting->selector)) : nullptr;
    }

    /** True once a global block was read from the device or a file. */
    bool globalBlockLoaded = false;

protected:
    /** Passes the array sizes on to the family's fields. */
    template <class... Sizes>
    explicit SongModeModel (Sizes... sizes) : Family::Fields (sizes...)
    {
    }

    /** Reads the global block as setGlobalData does, marking it loaded on success. */
    bool readGlobalBlock (const juce::uint8* in, int size)
    {
        if (! SongModeSettings::readBlock (Derived::globalLayout(), self(), in, size))
            return false;
        globalBlockLoaded = true;
        return true;
    }

    /** Stores value in the copy of a setting in force, then posts a change message in every case. */
    void storeAndNotify (const char* settingId, int value)
    {
        SongModeSettings::storeInForce (self(), Family::template setting<Derived> (settingId), value);
        sendChangeMessage();
    }

private:
    Derived& self() { return static_cast<Derived&> (*this); }
    const Derived& self() const { return static_cast<const Derived&> (*this); }
};
