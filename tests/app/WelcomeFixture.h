#pragma once

#include "app/WelcomePage.h"
#include "support/SimulatedCoreFixture.h"

/** The singleton core on virtual ports and the manual clock, with a registry of models whose
    pictures the test writes, for the welcome page and its widgets. */
class WelcomeFixture : public SimulatedCoreFixture
{
protected:
    /** A picture file of this size below the test's folder; its absolute path. */
    juce::String writePicture (const juce::String& relativePath, int width, int height, juce::Colour colour = juce::Colours::orange)
    {
        juce::Image image (juce::Image::RGB, width, height, false);
        image.clear (image.getBounds(), colour);
        auto file = temp.file (relativePath);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return file.getFullPathName();
    }

    /** A model folder with a config.json: its functions, optional cloud names, and a 480 x 270 picture. */
    void writeWelcomeModel (const juce::String& folder, const juce::String& name, const juce::StringArray& functions,
                            const juce::String& cloudFamily = {}, const juce::String& cloudModel = {}, bool withPicture = true)
    {
        juce::String functionList;
        for (auto& function : functions)
            functionList << (functionList.isEmpty() ? "" : ",") << R"({"name":")" << function << R"(","type":0})";

        juce::String json;
        json << R"({"devices":[{"devicename":")" << name << R"(","protocol":3,"modelid":["00","01","3E"])";
        if (withPicture)
            json << R"(,"introimg":"intro.png")";
        if (cloudFamily.isNotEmpty())
            json << R"(,"cloudfamily":")" << cloudFamily << R"(","cloudmodel":")" << cloudModel << '"';
        json << R"(,"type":0}],"functions":[)" << functionList << "]}";

        writeModel (folder, json);
        if (withPicture)
            writePicture ("Devices/" + folder + "/intro.png", 480, 270);
    }

    /** Plugs in a port under a registry port name. */
    void plugPort (const juce::String& portName, const juce::String& identifier)
    {
        rig.ports.addPort (juce::MidiDeviceInfo (portName, identifier));
    }

    /** What the core's port polling does when the ports change. */
    void announceCoreChange()
    {
        core->sendSynchronousChangeMessage();
    }
};
