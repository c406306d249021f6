/*
 * Exports the current pattern to a file and imports one from a file. Song-mode types store three
 * packed blocks, the other supported types a single block in a coding chosen by table. Export
 * takes the image from the model, codes it and saves it with the device name and firmware version.
 * Import loads the file, checks each block's length and byte range, asks the user if the device
 * name differs, and only then applies the blocks to the model.
 */
#include "sequencer/SequencerController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "sequencer/PatternFile.h"
#include "sequencer/SequencerBlocks.h"
#include "sequencer/SequencerModels.h"

namespace
{
using Block = SequencerBlocks::Block;
using Kind = SequencerModels::Kind;
using SequencerModels::withModel;
// This order is the order of the blocks in the file. Export, check and import all index by it, so
// a change here would make existing files unreadable or misread.
constexpr Block songModeBlocks[] = { Block::global, Block::song, Block::pattern };

/** How a single-block type's image is coded in its file. */
enum class Coding
{
    // Two bytes for each image byte, high nibble first, as oneByteToTwoBytes writes them.
    nibbles,
    // Groups of seven bytes behind a carrier of their top bits, as packHighFirst writes them.
    highFirst,
    none
};

struct SingleBlockFormat
{
    int type;
    Coding coding;
    /** The image's length; 0 for type 0, whose image says its own. */
    int imageLength;
};

// Holds the types stored as one block. A type added here also needs a case in applyPatternBlocks,
// or its import would pass the checks and change nothing.
constexpr SingleBlockFormat singleBlockFormats[] = {
    { 0, Coding::nibbles, 0 },
    { 1, Coding::nibbles, SequencerData01::imageLength },
    { 2, Coding::highFirst, SequencerData02::imageLength },
    { 3, Coding::nibbles, SequencerData03::imageLength },
    { 6, Coding::none, SequencerData06::imageLength },
    { 11, Coding::none, SequencerData11::imageLength },
};

const SingleBlockFormat* singleBlockFormatOf (int type)
{
    for (auto& format : singleBlockFormats)
        if (format.type == type)
            return &format;
    // Null means that the type has no single-block file. Callers that use the result without a
    // test rely on hasPatternFile having been asked first.
    return nullptr;
}

/** The length of the coded block that holds exactly the whole image. */
int codedLengthOf (const SingleBlockFormat& format, int imageLength)
{
    // These lengths must match what the coders produce. An image of 10 bytes takes 20 as nibbles,
    // 12 with carriers (10 plus one for each group of seven begun) and 10 uncoded.
    switch (format.coding)
    {
        case Coding::nibbles: return 2 * imageLength;
        case Coding::highFirst: return imageLength + (imageLength + 6) / 7;
        case Coding::none: break;
    }
    return imageLength;
}

// PatternFile::load is given this count; the three are the entries of songModeBlocks.
int blockCountOf (int type)
{
    return SequencerBlocks::isSongMode (type) ? 3 : 1;
}

// Gate for all exports and imports. Behind it, a type that is not song-mode is sure to have a row
// in singleBlockFormats.
bool hasPatternFile (int type)
{
    return singleBlockFormatOf (type) != nullptr || SequencerBlocks::isSongMode (type);
}

// An empty block passes, so the length has to be tested separately.
bool allBelow (const juce::Array<juce::uint8>& bytes, int limit)
{
    return std::all_of (bytes.begin(), bytes.end(), [limit] (juce::uint8 b) { return b < limit; });
}

/** Writes the model's image into out and returns its length, which some models keep fixed. */
template <class Model>
int imageOf (Model& model, juce::uint8* out)
{
    // The choice is made at compile time from the return type of getData, and the call inside
    // decltype is not executed. The branch not taken is not instantiated, so a model that returns
    // its length needs no imageLength constant.
    if constexpr (std::is_void_v<decltype (model.getData (out))>)
    {
        model.getData (out);
        return Model::imageLength;
    }
    else
    {
        return model.getData (out);
    }
}

/** Message texts of the type-11 model, whose page names the instrument. */
const char* const glimmoImportFailure = "Import failed: the file is not a valid GLIMMO 4 pattern.";
} // namespace

//==============================================================================
void SequencerController::exportSequencerData00() { chooseExportFile (0); }
void SequencerController::exportSequencerData01() { chooseExportFile (1); }
void SequencerController::exportSequencerData02() { chooseExportFile (2); }
void SequencerController::exportSequencerData03() { chooseExportFile (3); }
void SequencerController::exportSequencerData04() { chooseExportFile (4); }
void SequencerController::exportSequencerData05() { chooseExportFile (5); }
void SequencerController::exportSequencerData06() { chooseExportFile (6); }
void SequencerController::exportSequencerData07() { chooseExportFile (7); }
void SequencerController::exportSequencerData08() { chooseExportFile (8); }
void SequencerController::exportSequencerData10() { chooseExportFile (10); }
void SequencerController::exportSequencerData11() { chooseExportFile (11); }
void SequencerController::exportSequencerData12() { chooseExportFile (12); }

void SequencerController::importSequencerData00() { chooseImportFile (0); }
void SequencerController::importSequencerData01() { chooseImportFile (1); }
void SequencerController::importSequencerData02() { chooseImportFile (2); }
void SequencerController::importSequencerData03() { chooseImportFile (3); }
void SequencerController::importSequencerData04() { chooseImportFile (4); }
void SequencerController::importSequencerData05() { chooseImportFile (5); }
void SequencerController::importSequencerData06() { chooseImportFile (6); }
void SequencerController::importSequencerData07() { chooseImportFile (7); }
void SequencerController::importSequencerData08() { chooseImportFile (8); }
void SequencerController::importSequencerData10() { chooseImportFile (10); }
void SequencerController::importSequencerData11() { chooseImportFile (11); }
void SequencerController::importSequencerData12() { chooseImportFile (12); }

//==============================================================================
void SequencerController::chooseExportFile (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! hasPatternFile (type))
        return;
    // A single-block pattern is taken when the user asks; the song-mode blocks when the file is chosen.
    const bool takenNow = ! SequencerBlocks::isSongMode (type);
    // The lambda keeps its own copy, so edits made while the chooser is open do not reach a
    // single-block file. For song-mode types this stays empty and the blocks are built in the
    // lambda.
    const auto early = takenNow ? codedPatternBlocks (type) : juce::Array<Bytes>();
    chooseFile ({ "Choose a file to save...", lastFolder(), "*.seq", true },
                [this, type, takenNow, early] (const juce::File& file)
    {
        if (file != juce::File())
            writePatternFile (file, takenNow ? early : codedPatternBlocks (type));
    });
}

// Exports without a chooser and returns whether the file was saved. The messages still appear,
// since writePatternFile shows them.
bool SequencerController::exportPatternToFile (int type, const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! hasPatternFile (type))
        return false;
    return writePatternFile (file, codedPatternBlocks (type));
}

bool SequencerController::writePatternFile (const juce::File& file, const juce::Array<Bytes>& blocks)
{
    PatternFile patternFile;
    // Import compares this name with the connected device to decide whether to ask the user first.
    patternFile.deviceName = connectedDeviceName();
    patternFile.firmwareVersion = firmwareVersionText();
    patternFile.blocks = blocks;
    if (const auto saved = patternFile.save (file); saved.failed())
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Error", "Export failed: " + saved.getErrorMessage());
        return false;
    }
    DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Information", "Export completed!.");
    return true;
}

// Returns the blocks as they stand in the file: three in the order of songModeBlocks, or one coded
// by the type's row. The result is empty if no single-image model takes the type.
juce::Array<SequencerController::Bytes> SequencerController::codedPatternBlocks (int type)
{
    juce::Array<Bytes> blocks;
    if (SequencerBlocks::isSongMode (type))
    {
        for (auto block : songModeBlocks)
        {
            Bytes image;
            image.resize (SequencerGeometry::imageLength (type, block));
            withModel<Kind::songMode> (*this, type, [&] (auto& model)
            {
                if (block == Block::global)
                    model.getGlobalData (image.getRawDataPointer());
                else if (block == Block::song)
                    model.getSongData (image.getRawDataPointer());
                else
                    model.getPatternData (image.getRawDataPointer());
            });
            // Packing keeps the bytes within seven bits, which checkPatternBlocks demands of
            // song-mode blocks on import.
            blocks.add (packBlock (image.begin(), image.size()));
        }
        return blocks;
    }

    // getData gets a bare pointer and no size, so the buffer must be large enough beforehand. The
    // sum covers the longest type-0 image as well as the type-2 image.
    juce::uint8 image[SequencerData00::maxImageLength + SequencerData02::imageLength] = {};
    int length = 0;
    // The length comes from the model, and only that many bytes are coded below, not the whole
    // buffer.
    if (! withModel<Kind::singleImage> (*this, type, [&] (auto& model) { length = imageOf (model, image); }))
        return blocks;

    Bytes coded;
    switch (singleBlockFormatOf (type)->coding)
    {
        case Coding::nibbles: oneByteToTwoBytes (Bytes (image, length), coded); break;
        case Coding::highFirst: coded = packHighFirst (image, length); break;
        case Coding::none: coded = Bytes (image, length); break;
    }
    blocks.add (coded);
    return blocks;
}

//==============================================================================
void SequencerController::chooseImportFile (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! hasPatternFile (type))
        return;
    // A cancelled choice does nothing here; unlike a bank transfer, no observer is told.
    chooseFile ({ "Choose a file to open...", lastFolder(), "*.seq", false },
                [this, type] (const juce::File& file)
    {
        if (file != juce::File())
            importPatternFromFile (type, file);
    });
}

void SequencerController::importPatternFromFile (int type, const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! hasPatternFile (type))
        return;

    PatternFile patternFile;
    // Loading and checking both come before the question about a foreign device, so the user is
    // not asked about a file that would be refused anyway. Until both have passed, the model is
    // not touched.
    if (const auto loaded = PatternFile::load (file, blockCountOf (type), patternFile); loaded.failed())
    {
        showImportFailure (type, loaded.getErrorMessage());
        return;
    }
    if (const auto problem = checkPatternBlocks (type, patternFile.blocks); problem.isNotEmpty())
    {
        showImportFailure (type, problem);
        return;
    }

    const auto deviceName = connectedDeviceName();
    if (patternFile.deviceName == deviceName)
    {
        applyPatternBlocks (type, patternFile.blocks);
        return;
    }

    // The lambda owns a copy of the blocks, because patternFile is local and may be gone by the
    // time the user answers.
    confirmForeignFile ("The file " + file.getFileName() + " holds a pattern of a " + patternFile.deviceName + ", not of this "
                            + deviceName + ". Import it all the same?",
                        "Import", [type, blocks = patternFile.blocks] (SequencerController& c) { c.applyPatternBlocks (type, blocks); });
}

// Returns an empty string if the blocks can be applied, otherwise the reason for the message.
// applyPatternBlocks relies on these tests and does not repeat them.
juce::String SequencerController::checkPatternBlocks (int type, const juce::Array<Bytes>& blocks) const
{
    const juce::String wrongPattern ("The file does not hold a pattern of this sequencer.");
    if (SequencerBlocks::isSongMode (type))
    {
        for (int i = 0; i < 3; ++i)
            if (blocks[i].size() != SequencerGeometry::recordLength (type, songModeBlocks[i])
                || ! allBelow (blocks[i], 0x80))
                return wrongPattern;
        return {};
    }

    const auto& format = *singleBlockFormatOf (type);
    const auto& block = blocks.getReference (0);
    // The table's length holds for all types but 0. There, coded bytes 0 1 0 7 at indices 2 to 5
    // mean 1 * 8 + 7 + 1 = 16 steps. The count is capped at maxSteps, so a file that claims more
    // is measured against the longest image.
    int imageLength = format.imageLength;
    // The type-0 image says how many steps it holds in its bytes 1 and 2, as nibble pairs.
    if (type == 0 && block.size() >= 6)
        imageLength = SequencerData00::imageLengthFor (juce::jmin (SequencerData00::maxSteps,
                                                                   ((block[2] << 4) | block[3]) * 8 + ((block[4] << 4) | block[5]) + 1));
    // The length must match exactly; both a shorter and a longer block are refused.
    if (block.size() != codedLengthOf (format, imageLength))
        return wrongPattern;
    // Cell bytes of type 6 use all eight bits; every other coding is of 7-bit (or 4-bit) bytes.
    const int limit = format.coding == Coding::nibbles ? 0x10 : 0x80;
    // Type 11 is stored uncoded like type 6 but is still held to seven bits. A byte of 10 hex is
    // therefore refused in a nibble block and accepted for types 2 and 11.
    if (format.coding != Coding::none || type == 11)
        if (! allBelow (block, limit))
            return wrongPattern;
    return {};
}

// Expects blocks that passed checkPatternBlocks for the same type. Song-mode blocks are unpacked
// first; single blocks go on in their coded form, and the method called for the type takes them
// from there.
void SequencerController::applyPatternBlocks (int type, const juce::Array<Bytes>& blocks)
{
    if (SequencerBlocks::isSongMode (type))
    {
        for (int i = 0; i < 3; ++i)
        {
            const auto image = unpackBlock (blocks[i].begin(), blocks[i].size());
            // The block's enum value serves as the block number, and the three are applied in file
            // order: global, song, pattern.
            applyBlock (type, (int) songModeBlocks[i], image.begin(), image.size());
        }
        if (type == 12)
            DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Information", "Import completed!.");
        return;
    }

    const auto& block = blocks.getReference (0);
    switch (type)
    {
        case 0:
        case 1:
        case 3: applyNibbleImage (type, block.begin(), block.size()); break;
        case 2: applyType2Block (block.begin(), block.size()); break;
        // The cells are copied from a fixed offset behind the header with no length test here, so
        // a block that skipped the earlier check could be read past its end.
        case 6: applyType6Image (block.begin(), Bytes (block.begin() + SequencerData06::headerLength, SequencerData06::cellDataLength)); break;
        case 11:
            receivedSequencerData11 (block.begin(), block.size());
            DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Information", "Import completed!.");
            break;
        default: break;
    }
}

// For type 11 the reason is dropped and one fixed text is shown, whatever went wrong.
void SequencerController::showImportFailure (int type, const juce::String& reason)
{
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Error",
                             type == 11 ? juce::String (glimmoImportFailure) : "Import failed: " + reason);
}
