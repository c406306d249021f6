#pragma once

#include "widgets/SampleInfoTableListBoxModel.h"

/** The entries of the current bank, each naming a sample of the device. */
class SampleInfoTableListBoxModel02 : public SampleInfoTableListBoxModel
{
public:
    SampleInfoTableListBoxModel02();

    int getNumRows() override;

    juce::Array<int> bankEntries;

protected:
    void copyLists (const SampleController& controller) override;
    void describe (SampleInfoCell& cell, int row) const override;
};
