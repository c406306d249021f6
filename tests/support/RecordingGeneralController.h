/*
 * Lets a test check which controller operations were asked for, and in what order. Each override
 * appends one text to a shared list and does not call the base class, so nothing the real
 * operation does takes place. Tests read the list directly or count one entry in it; nothing here
 * empties it, so entries add up until the test clears them.
 */
#pragma once

#include "settings/GeneralController.h"

/** The global-settings controller with its device-facing operations recorded instead of run:
    each call appends its name (and arguments) to calls, in order. The static writes
    (setOneParameter, setKem27Parameter) stay real and reach the wire. */
class RecordingGeneralController : public GeneralController
{
public:
    using GeneralController::GeneralController;

    juce::StringArray calls;

    /* Compares whole entries, arguments included: after requestPresetFromHalden (3), the text
       "requestPresetFromHalden(3)" counts 1 and "requestPresetFromHalden" counts 0. */
    int count (const juce::String& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    void readGlobalParameters() override { calls.add ("readGlobalParameters"); }
    void saveCsvValue() override { calls.add ("saveCsvValue"); }
    void writeCsvValues() override { calls.add ("writeCsvValues"); }
    void sendWaveGlobalParametersBlock() override { calls.add ("sendWaveGlobalParametersBlock"); }
    /* The flag is written as a word, so calls with true and calls with false can be counted apart. */
    void requestMiniPreset (bool clearFirst) override { calls.add ("requestMiniPreset(" + juce::String (clearFirst ? "true" : "false") + ")"); }
    void importMiniPreset() override { calls.add ("importMiniPreset"); }
    void requestPelkMiniPreset (bool clearFirst) override { calls.add ("requestPelkMiniPreset(" + juce::String (clearFirst ? "true" : "false") + ")"); }
    void importPelkMiniPreset() override { calls.add ("importPelkMiniPreset"); }
    /* The name goes in without quotes; an empty one leaves "factoryMiniPreset()". */
    void factoryMiniPreset (juce::String name) override { calls.add ("factoryMiniPreset(" + name + ")"); }
    void restoreFactorySettings() override { calls.add ("restoreFactorySettings"); }
    void receiveActivePreset() override { calls.add ("receiveActivePreset"); }
    void receiveAllPreset() override { calls.add ("receiveAllPreset"); }
    void receiveActivePattern() override { calls.add ("receiveActivePattern"); }
    void receiveAllPattern() override { calls.add ("receiveAllPattern"); }
    void sendActivePreset() override { calls.add ("sendActivePreset"); }
    void sendAllPreset() override { calls.add ("sendAllPreset"); }
    void sendActivePattern() override { calls.add ("sendActivePattern"); }
    void sendAllPattern() override { calls.add ("sendAllPattern"); }
    /* The _1 variants have entries of their own and do not add to the count of the plain names. */
    void receiveActivePreset_1() override { calls.add ("receiveActivePreset_1"); }
    void receiveAllPreset_1() override { calls.add ("receiveAllPreset_1"); }
    void sendActivePreset_1() override { calls.add ("sendActivePreset_1"); }
    void sendAllPreset_1() override { calls.add ("sendAllPreset_1"); }
    void requestPresetFromHalden (int index) override { calls.add ("requestPresetFromHalden(" + juce::String (index) + ")"); }
    void uploadPresetToHalden() override { calls.add ("uploadPresetToHalden"); }
    void uploadPresetToMindlo() override { calls.add ("uploadPresetToMindlo"); }
    void importPreset() override { calls.add ("importPreset"); }
    void exportPreset() override { calls.add ("exportPreset"); }
};
