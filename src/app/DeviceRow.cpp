/*
 * Lays out and draws one row of the instrument list, with picture and name on the left and the
 * button on the right. Two inner flex boxes hold the components, and an outer one gives each half
 * of the row. The constructor fills the inner boxes once, while resized rebuilds the outer items
 * for the current width. A button click leaves through onConnect with the row's deviceIndex.
 */
#include "app/DeviceRow.h"

#include "app/WelcomeDrawings.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int nameWidth = 200;
constexpr int buttonWidth = 100, buttonHeight = 30;
constexpr float initialHalfWidth = 380.0f;

juce::FlexItem item (juce::Component& component, float minHeight, juce::FlexItem::Margin margin)
{
    // The component's current width becomes the minimum, so setSize has to be called before this.
    // Margins run top, right, bottom, left: { 0, 0, 0, 20 } is 20 on the left.
    return juce::FlexItem (component).withMinWidth ((float) component.getWidth()).withMinHeight (minHeight).withMargin (margin);
}
} // namespace

DeviceRow::DeviceRow()
{
    rowBox.flexDirection = juce::FlexBox::Direction::row;
    rowBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    rowBox.alignContent = juce::FlexBox::AlignContent::stretch;
    rowBox.alignItems = juce::FlexBox::AlignItems::center;
    rowBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    leftBox.flexDirection = juce::FlexBox::Direction::row;
    leftBox.alignItems = juce::FlexBox::AlignItems::center;
    leftBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    rightBox.flexDirection = juce::FlexBox::Direction::row;
    rightBox.alignItems = juce::FlexBox::AlignItems::center;
    rightBox.justifyContent = juce::FlexBox::JustifyContent::flexEnd;

    picture.setSize (pictureSize, pictureSize);
    picture.setImagePlacement (juce::RectanglePlacement::centred);

    nameLabel.setSize (nameWidth, rowHeight);
    nameLabel.setFont (juce::Font (16.0f, juce::Font::plain));
    nameLabel.setColour (juce::Label::textColourId, Zandorvik::greyColour600);

    connectButton.setSize (buttonWidth, buttonHeight);
    connectButton.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    connectButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    connectButton.setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour900);
    connectButton.addListener (this);

    addAndMakeVisible (picture);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (connectButton);

    leftBox.items.add (item (picture, (float) pictureSize, { 0, 0, 0, 20 }));
    leftBox.items.add (item (nameLabel, (float) buttonHeight, { 0, 0, 0, 40 }));
    rightBox.items.add (item (connectButton, (float) buttonHeight, { 10, 20, 10, 0 }));
    // Provisional halves for a row 760 wide; the first resized replaces them.
    addRowBoxItems (initialHalfWidth);
}

DeviceRow::~DeviceRow()
{
    connectButton.removeListener (this);
}

juce::Image DeviceRow::fitToRow (const juce::Image& image)
{
    if (! image.isValid() || (image.getWidth() <= pictureSize && image.getHeight() <= pictureSize))
        return image;

    // The tighter side decides: 400 x 200 is scaled by 0.4 to 160 x 80. The lower limit of 1 keeps
    // a very flat picture from rounding to nothing.
    const double scale = juce::jmin ((double) pictureSize / image.getWidth(), (double) pictureSize / image.getHeight());
    return image.rescaled (juce::jmax (1, juce::roundToInt (image.getWidth() * scale)),
                           juce::jmax (1, juce::roundToInt (image.getHeight() * scale)),
                           juce::Graphics::highResamplingQuality);
}

juce::Image DeviceRow::loadRowPicture (const juce::String& path)
{
    juce::Image image;
    // The cache hands out shared pixels, and fitToRow returns a small image as it is, so the
    // result must not be drawn into.
    if (path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        image = juce::ImageCache::getFromFile (juce::File (path));
    if (! image.isValid())
        image = WelcomeDrawings::renderGear (pictureSize, pictureSize);
    return fitToRow (image);
}

void DeviceRow::addRowBoxItems (float minimumWidth)
{
    // Without clearing, each resize would add another pair of halves. The items refer to leftBox
    // and rightBox rather than copying them, so the contents added in the constructor stay in use.
    rowBox.items.clear();
    rowBox.items.add (juce::FlexItem (leftBox).withMinWidth (minimumWidth).withMinHeight ((float) pictureSize));
    rowBox.items.add (juce::FlexItem (rightBox).withMinWidth (minimumWidth).withMinHeight ((float) pictureSize));
}

void DeviceRow::resized()
{
    addRowBoxItems ((float) (getWidth() / 2));
    rowBox.performLayout (getLocalBounds());
}

void DeviceRow::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    g.setColour (Zandorvik::greyColour700);
    g.drawRect (getLocalBounds().toFloat(), 0.6f);
}

void DeviceRow::buttonClicked (juce::Button*)
{
    // The button argument can be ignored because the row listens to a single button.
    if (onConnect)
        onConnect (deviceIndex);
}
