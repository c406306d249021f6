#pragma once

#include "widgets/SampleInfoTableListBoxModel.h"

/** The model's slots, each with the bank entry it plays. */
class SampleInfoTableListBoxModel03 : public SampleInfoTableListBoxModel
{
public:
    SampleInfoTableListBoxModel03();

    int getNumRows() override;

    juce::Array<int> slotEntries;
    juce::Array<int> bankEntries;

protected:
    void copyLists (const SampleController& controller) override;
    void describe (SampleInfoCell& cell, int row) const override;
};
