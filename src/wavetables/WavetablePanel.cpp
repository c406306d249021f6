#include "wavetables/WavetablePanel.h"

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "widgets/ThemeColours.h"
#include "wavetables/WavetableController.h"

namespace
{
constexpr int margin = 20;
constexpr int nameLength = WavetableController::nameSize;
const int samplesPerWaveChoices[] = { 128, 256, 512, 1024, 2048, 4096 };

bool isWaveFile (const juce::String& path)
{
    return path.endsWith (".wav") || path.endsWith (".WAV");
}

void colourButton (juce::TextButton& button, juce::Colour off, juce::Colour on, juce::Colour text)
{
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::textColourOffId, text);
}
} // namespace

WavetablePanel::WavetablePanel()
{
    using namespace Zandorvik;
    title.setText ("WAVETABLE", juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, greyColour0);
    title.setFont (juce::Font (16.0f, juce::Font::bold));
    colourButton (uploadButton, greyColour800, greyColour700, greyColour300);
    colourButton (sendButton, themeColour600, themeColour500, greyColour1000);
    colourButton (restoreButton, greyColour700, greyColour600, greyColour200);

    juce::WeakReference<WavetableController> builtWith (controller());
    uploadButton.onClick = [builtWith]
    {
        if (auto* c = builtWith.get())
            c->openWavFile();
    };
    // In demo mode nothing reaches a device: say so instead of running the send or restore.
    sendButton.onClick = [this]
    {
        auto* c = controller();
        if (c != nullptr && ! CoreController::getInstance()->rejectInDemo ("Sending wavetables"))
            c->startSending();
    };
    restoreButton.onClick = [this]
    {
        auto* c = controller();
        if (c != nullptr && ! CoreController::getInstance()->rejectInDemo ("Restoring the factory wavetables"))
            c->showAlertWindow ("Attention", "This will restore the factory wavetables and transients. Existing data will be overwritten. Continue?",
                                WavetableController::restoreQuestionId);
    };

    for (int i = 0; i < 6; ++i)
        samplesBox.comboBox.addItem (juce::String (samplesPerWaveChoices[i]), i + 1);
    samplesBox.comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
    resolutionBox.comboBox.addItemList ({ "8 bit", "16 bit" }, 1);
    resolutionBox.comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
    fillDestinations();
    destinationBox.comboBox.setSelectedItemIndex (0, juce::dontSendNotification);

    for (auto* box : { &samplesBox, &destinationBox, &resolutionBox })
        box->comboBox.addListener (this);
    nameField.editor.addListener (this);

    for (juce::Component* child : std::initializer_list<juce::Component*> { &viewer, &title, &uploadButton, &sendButton, &samplesBox, &destinationBox,
                                                                           &resolutionBox, &nameField, &restoreButton, &lines[0], &lines[1], &lines[2] })
        addAndMakeVisible (child);

    if (auto* c = controller())
    {
        listened = c;
        c->addChangeListener (this);
    }
}

WavetablePanel::~WavetablePanel()
{
    if (auto* c = listened.get())
        c->removeChangeListener (this);
}

WavetableController* WavetablePanel::controller() const
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->wavetableController.get() : nullptr;
}

void WavetablePanel::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void WavetablePanel::resized()
{
    const int width = getWidth() - 2 * margin;
    int y = 10;
    auto place = [&y] (juce::Component& c, int x, int above, int w, int h)
    {
        y += above;
        c.setBounds (x, y, w, h);
        y += h;
    };
    place (title, margin, 0, 300, 30);
    place (uploadButton, margin, 8, width, 60);
    place (lines[0], margin, 5, width, 1);
    place (viewer, margin, 5, width, 280);
    place (lines[1], margin, 5, width, 1);

    const int fieldWidth = width / 4 - 10;
    const int gap = (width - 4 * fieldWidth) / 3;
    int x = margin;
    for (auto* field : std::initializer_list<juce::Component*> { &samplesBox, &destinationBox, &resolutionBox, &nameField })
    {
        field->setBounds (x, y, fieldWidth, 60);
        x += fieldWidth + gap;
    }
    y += 60;
    place (sendButton, getWidth() - margin - 100, 5, 100, 30);
    place (lines[2], margin, 5, width, 1);
    place (restoreButton, margin, 5, 200, 30);
}

void WavetablePanel::visibilityChanged()
{
    if (! isVisible())
        return;
    auto* core = CoreController::getInstanceIfExists();
    if (core == nullptr)
        return;
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_SPKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                      modelByte (device, 2), {}, 0x74, 0x5F));
}

bool WavetablePanel::isInterestedInFileDrag (const juce::StringArray& files)
{
    return files.size() == 1 && isWaveFile (files[0]);
}

void WavetablePanel::filesDropped (const juce::StringArray& files, int, int)
{
    if (auto* c = controller(); c != nullptr && ! files.isEmpty())
        c->setCurrtntFile (files[0]);
}

void WavetablePanel::comboBoxChanged (juce::ComboBox* box)
{
    auto* c = controller();
    if (c == nullptr)
        return;
    const int index = box->getSelectedItemIndex();
    if (box == &samplesBox.comboBox)
    {
        c->sampleCountIndex = index;
        c->samplesPerWave = juce::isPositiveAndBelow (index, 6) ? samplesPerWaveChoices[index] : 128;
    }
    else if (box == &destinationBox.comboBox)
    {
        // The list holds only its non-empty entries: the chosen item's id names the entry.
        const int entry = juce::jmax (0, box->getSelectedId() - 1);
        c->destination = entry <= 1 ? entry : entry + 30;
        c->wavetableMode = c->destination == 0 || c->destination >= 64;
        if (! c->wavetableMode)
            c->samplesPerWave = 128;
        c->destinationIndex = entry;
    }
    else if (box == &resolutionBox.comboBox)
    {
        c->resolutionIndex = index;
        c->resolution = index == 0 ? 8 : 16;
    }
    c->convertToSysExData();
    c->sendChangeMessage();
}

void WavetablePanel::textEditorTextChanged (juce::TextEditor& editor)
{
    if (editor.getText().length() > nameLength)
        editor.setText (editor.getText().substring (0, nameLength), false);
}

void WavetablePanel::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    editor.giveAwayKeyboardFocus();
    if (auto* c = controller())
        c->setSlotName (editor.getText());
}

void WavetablePanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateUI();
}

void WavetablePanel::fillDestinations()
{
    destinationBox.comboBox.clear (juce::dontSendNotification);
    if (auto* c = controller())
        for (int e = 0; e < c->destinationNames.size(); ++e)
            if (c->destinationNames[e].isNotEmpty())
                destinationBox.comboBox.addItem (c->destinationNames[e], e + 1);
}

void WavetablePanel::updateUI()
{
    const int selected = destinationBox.comboBox.getSelectedItemIndex();
    fillDestinations();
    destinationBox.comboBox.setSelectedItemIndex (juce::jmax (0, selected), juce::dontSendNotification);
    if (auto* c = controller())
        nameField.editor.setText (c->slotName, true);
    repaint();
}
