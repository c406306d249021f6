#pragma once

#include "settings/PatchSettingsController.h"
#include "support/SettingRowFixture.h"
#include "widgets/WidgetTestSupport.h"

/** Definition rows of a model connected to a simulated instrument: the core's controllers are
    the recording global-settings controller and a real patch-settings controller, so value
    writes are recorded and KEM 27 parameter writes reach the instrument.

        connectModel ("Kem 27", "3E");
        general->values = { 0, 0, object ({ { "parameterId", 300 }, { "value", 5 } }) };
        auto row = definitionRow (R"({"type":"csvspinbox","title":"Depth","index":2,"min":0,"max":127})");
*/
class CsvRowTestFixture : public SettingRowFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    /** A registry of one model with a General and a PatchSettings function. */
    static juce::String twoFunctionModel (const juce::String& deviceName, const juce::String& m2,
                                          const juce::String& cloudModel = "test")
    {
        return R"({"devices":[{"devicename":")" + deviceName + R"(","protocol":3,"modelid":["00","01",")" + m2
               + R"("],"cloudmodel":")" + cloudModel
               + R"("}],"functions":[{"name":"General","type":0},{"name":"PatchSettings","type":0}]})";
    }

    /** Connects an instrument of this model and installs the recording global-settings controller. */
    SimulatedInstrument& connectModel (const juce::String& deviceName, const juce::String& m2)
    {
        writeModel ("test", twoFunctionModel (deviceName, m2));
        load();
        instrument.reset();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (deviceName));
        EXPECT_TRUE (connect());
        auto recording = std::make_unique<RecordingGeneralController> (*core->findFunction (deviceName, "General"));
        general = recording.get();
        core->generalController = std::move (recording);
        EXPECT_NE (core->patchSettingsController, nullptr);
        instrument->received.clear();
        return *instrument;
    }

    juce::Array<juce::var>& patchTable() { return core->patchSettingsController->parameters; }

    std::unique_ptr<SettingRow> definitionRow (const juce::String& json, ROW_PAGE_TYPE page = ROW_PAGE_GLOBAL)
    {
        return std::make_unique<SettingRow> (parse (json), 800, 400, sent.callback(), page);
    }

    static juce::var object (std::initializer_list<std::pair<const char*, juce::var>> properties)
    {
        auto* o = new juce::DynamicObject();
        for (const auto& [name, value] : properties)
            o->setProperty (name, value);
        return o;
    }

    /** The KEM 27 parameter write as the instrument sees it. */
    static Bytes kem27Write (int parameterId, int value)
    {
        return { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50, 0x0A, 0x00,
                 (juce::uint8) (parameterId & 0x7F), (juce::uint8) (parameterId >> 7),
                 (juce::uint8) (value & 0x7F), (juce::uint8) ((value >> 7) & 0x7F), (juce::uint8) ((value >> 14) & 0x7F),
                 0x00, 0xF7 };
    }

    /** The messages of this packet the instrument received, in order. */
    std::vector<Bytes> receivedWithPacket (int packetNumber) const
    {
        std::vector<Bytes> messages;
        for (const auto& m : instrument->received)
            if (instrument->packetOf (m) == packetNumber)
                messages.push_back (Bytes (m.getRawData(), m.getRawDataSize()));
        return messages;
    }

    /** The pointer pressed on a slider at a value's position, dragged to another's and released. */
    void dragSlider (juce::Slider& slider, double from, double to, const std::function<void()>& whileHeld = {})
    {
        const float y = (float) slider.getHeight() / 2.0f;
        auto at = [&] (double v) { return WidgetTestSupport::mouseAt (slider, { (float) slider.getPositionOfValue (v), y }); };
        slider.mouseDown (at (from));
        slider.mouseDrag (at (to));
        if (whileHeld)
            whileHeld();
        slider.mouseUp (at (to));
        pump();
    }

    /** The first direct child of a slider that is a button with this text ("+" or "-"). */
    static juce::Button* sliderButton (juce::Slider& slider, const juce::String& text)
    {
        for (auto* child : slider.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    }

    std::unique_ptr<SimulatedInstrument> instrument;
};
