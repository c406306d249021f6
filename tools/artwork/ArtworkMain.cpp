// Renders the application's PNG pictures into the source tree.
//   VoxmaranthArtwork [--root <repository>]            writes every picture
//   VoxmaranthArtwork [--root <repository>] --sheet <png>   draws the SVGs and the model pictures onto one preview sheet

#include <juce_gui_basics/juce_gui_basics.h>

#include "ArtworkSupport.h"
#include "ModelPictures.h"
#include "ResourcePictures.h"

namespace
{
    // The loader is chosen by extension alone. Either call hands the caller ownership of the
    // drawable, or null when the file cannot be read as a picture.
    std::unique_ptr<juce::Drawable> loadPicture (const juce::File& file)
    {
        if (file.hasFileExtension ("svg"))
            return juce::Drawable::createFromSVGFile (file);
        return juce::Drawable::createFromImageFile (file);
    }

    // Every picture in a cell of its own on a mid grey, so orange, grey, white and black drawings all show.
    bool writePreviewSheet (const juce::Array<juce::File>& files, const juce::File& sheetFile)
    {
        constexpr int cellWidth = 240, cellHeight = 160, columns = 5;
        // Rounds up so that a part-filled last row still counts: 11 files give (11 + 4) / 5 = 3
        // rows.
        auto rows = (files.size() + columns - 1) / columns;
        // With no files the row count is 0, so the sheet keeps one blank row rather than becoming
        // an image of zero height.
        auto sheet = Artwork::canvas (cellWidth * columns, juce::jmax (1, rows) * cellHeight);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xFF9E9E9Eu));

        for (int i = 0; i < files.size(); ++i)
        {
            // Cells fill left to right, then down: index 7 lands in column 2 of row 1, at x 480, y
            // 160.
            auto area = juce::Rectangle<int> ((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight).toFloat();
            g.setColour (juce::Colours::black);
            g.setFont (Artwork::font (12.0f, false));
            // The parent folder is part of the caption because the model pictures share their file
            // names. Taking the caption off the bottom shrinks the area that the picture is fitted
            // into below.
            g.drawText (files[i].getParentDirectory().getFileName() + "/" + files[i].getFileName(),
                        area.removeFromBottom (18.0f), juce::Justification::centred, false);

            auto picture = loadPicture (files[i]);
            // One unreadable file ends the run before the sheet is written, so an earlier sheet
            // stays as it was.
            if (picture == nullptr)
            {
                std::cerr << "Cannot read " << files[i].getFullPathName() << "\n";
                return false;
            }
            picture->drawWithin (g, area.reduced (6.0f), juce::RectanglePlacement::centred, 1.0f);
        }
        return Artwork::writePng (sheet, sheetFile);
    }
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // The value is the argument right after the option; without the option the source folder
    // compiled into the program is used.
    auto rootIndex = args.indexOf ("--root");
    juce::File root (rootIndex >= 0 ? args[rootIndex + 1] : juce::String (VOXMARANTH_SOURCE_DIR));
    auto binaryFolder = root.getChildFile ("src/resources/binary");
    auto devicesFolder = root.getChildFile ("src/resources/Devices");
    // Checked up front because writePng creates missing folders, so a mistyped root would
    // otherwise gain a new tree of pictures.
    if (! binaryFolder.isDirectory())
    {
        std::cerr << "No resource folder at " << binaryFolder.getFullPathName() << "\n";
        return 1;
    }

    auto fontProblem = Artwork::checkFont();
    if (fontProblem.isNotEmpty())
    {
        std::cerr << fontProblem << "\n";
        return 1;
    }

    auto sheetIndex = args.indexOf ("--sheet");
    if (sheetIndex >= 0)
    {
        // SVGs are taken from the top level only, while the PNGs are searched for through the
        // subfolders, one per model.
        auto files = binaryFolder.findChildFiles (juce::File::findFiles, false, "*.svg");
        files.addArray (devicesFolder.findChildFiles (juce::File::findFiles, true, "*.png"));
        // The order of a folder search is not guaranteed; sorting keeps each picture's place on
        // the sheet steady between runs.
        files.sort();
        return writePreviewSheet (files, juce::File::getCurrentWorkingDirectory().getChildFile (args[sheetIndex + 1])) ? 0 : 1;
    }

    auto ok = ResourcePictures::writeAll (binaryFolder);
    // The call stands before "&& ok" so the model pictures are still written after a failure among
    // the resource pictures.
    ok = ModelPictures::writeAll (devicesFolder) && ok;
    if (! ok)
        std::cerr << "Some pictures could not be written.\n";
    return ok ? 0 : 1;
}
