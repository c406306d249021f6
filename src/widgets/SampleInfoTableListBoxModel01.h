/*
 * Needs no list beyond the base's sampleInfos, so it copies nothing more, and it turns off the
 * rule between cells.
 */
#pragma once

#include "widgets/SampleInfoTableListBoxModel.h"

/** The list of every sample on the device. */
class SampleInfoTableListBoxModel01 : public SampleInfoTableListBoxModel
{
public:
    SampleInfoTableListBoxModel01();

    int getNumRows() override;

protected:
    void copyLists (const SampleController&) override {}
    void describe (SampleInfoCell& cell, int row) const override;
    bool drawsCellRule() const override { return false; }
};
