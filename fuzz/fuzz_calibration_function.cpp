// Feeds arbitrary text as the registry object of a calibration function, builds the controller of
// a Lumo R (byte 0 odd) or of a packet model from it, then chooses every channel and point it
// offers and presses every button of the page, letting the queue drain. The text goes through the
// application's own JSON reader; run with -max_len=300000 -dict=fuzz/dict/json.dict.
#include <cstddef>
#include <cstdint>

#include "FuzzCoreRig.h"
#include "devices/JsonText.h"
#include "settings/CalibrationController.h"

namespace
{
const fuzzing::Model& modelNamed (const char* name)
{
    for (auto& m : fuzzing::models)
        if (juce::String (m.name) == name)
            return m;
    std::abort();
}

const char* const buttons[] = { "start", "save", "exit", "default", "coarse_increment", "coarse_decrement",
                                "fine_increment", "fine_decrement" };
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static fuzzing::Rig rig;
    if (size < 1)
        return 0;
    rig.enter (modelNamed ((data[0] & 1) != 0 ? "Lumo R" : "QV-Lo 27"));

    juce::var parsed;
    JsonText::parse (juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), static_cast<int> (size - 1)), parsed);
    auto* object = parsed.getDynamicObject();
    if (object == nullptr)
        return 0;
    Zandorvik::Function function;
    function.name = "Calibration";
    function.properties = object->getProperties();

    CalibrationController calibration (function);
    for (int channel = -1; channel <= calibration.channelLabels.size() + 1; ++channel)
    {
        calibration.setCVChannel (channel);
        for (int point = -1; point <= calibration.pointNames.size(); ++point)
            calibration.selectPoint (point);
        for (auto* button : buttons)
            calibration.pressButton (button);
    }
    calibration.lumoR_OnCalibrationReport (2, (int) data[0]);
    rig.clock.runDue (256);
    return 0;
}
