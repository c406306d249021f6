/*
 * Encodes and decodes preset files in two formats, a binary .vmpreset layout and a stream of SysEx
 * dump messages. Writing goes from writePresetRecordsToFile through encodePresetRecords to the
 * encoder for the chosen format. Reading goes from parsePresetFiles through parsePresetFileData,
 * which picks a parser by content rather than by file extension. The helpers are paired, so
 * readBlock and SysExScan must change in step with writeBlock and appendSysExDumpFile. The two
 * format parsers report trouble by an error text and false, with the records cleared.
 */
#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"
#include "devices/Utf8Text.h"
#include "update/UpdateController.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using Record = LibrarianController::ExportedPresetRecord;

constexpr int formatVersion = 3;
constexpr int maxRecords = 512;
constexpr int maxBlock = LibrarianController::maxBlockBytes;
// The largest chunk whose count still fits one 7-bit byte, since the count is sent less one: 128
// bytes go out as 127.
constexpr int packetBytes = 128;
const char magic[] = "VMPRESET";

const char* const notPresetText = "This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file.";
const char* const newerText = "This preset file was created by a newer version of Voxmaranth. Please update Voxmaranth to import it.";
const char* const versionText = "This preset file uses an unsupported format version.";
const char* const corruptedText = "This preset file is corrupted or truncated.";
const char* const syxTruncatedText = "This SysEx file is corrupted or truncated.";
const char* const syxChecksumText = "This SysEx file is corrupted (checksum mismatch).";
const char* const syxMixedText = "This SysEx file mixes data from different device models.";
const char* const syxModelText = "This SysEx file is for a different device model.";
const char* const syxNoPresetsText = "No QV-Lo 27 / KEM 27 presets were found in this SysEx file.";

bool withinBounds (int value) { return value >= 1 && value <= maxBlock; }

//==============================================================================
// .vmpreset

void writeInt (juce::MemoryOutputStream& out, int value) { out.writeInt (value); }

// The stored size and the declared length are separate numbers: the first says how many bytes
// follow, the second is carried along and need not equal it.
void writeBlock (juce::MemoryOutputStream& out, const Bytes& block, int declaredLength)
{
    writeInt (out, block.size());
    out.write (block.begin(), (size_t) block.size());
    writeInt (out, declaredLength);
}

// After 17 bytes of magic, version, kind and count come the records. A QV-Lo record with a 5-byte
// name and a 100-byte patch takes 4 + 6 + 4 + 100 + 4 = 118 bytes, the 6 including the name's
// terminating zero. No record offsets are stored, so the reader depends on this exact order.
void encodeVMPreset (const juce::Array<Record>& records, bool kem27, juce::MemoryOutputStream& out)
{
    out.write (magic, 8);
    writeInt (out, formatVersion);
    out.writeByte (kem27 ? 0x00 : 0x01);
    writeInt (out, records.size());
    for (auto& record : records)
    {
        writeInt (out, record.slot);
        const auto utf8 = record.name.toRawUTF8();
        out.write (utf8, std::strlen (utf8) + 1);
        writeBlock (out, record.patchData, record.patchDeclaredLength);
        if (kem27)
            writeBlock (out, record.sequenceData, record.sequenceDeclaredLength);
    }
}

// The size is checked against both the limit and the bytes left before the array grows, so a
// damaged count can't trigger a huge allocation. A stream that ends early yields 0 for the
// declared length, which withinBounds refuses.
bool readBlock (juce::InputStream& in, Bytes& block, int& declaredLength)
{
    const int size = in.readInt();
    if (! withinBounds (size) || in.getNumBytesRemaining() < size)
        return false;
    block.resize (size);
    if (in.read (block.begin(), size) != size)
        return false;
    declaredLength = in.readInt();
    return withinBounds (declaredLength);
}

// Without a terminator this runs to the end of the stream; the next readBlock then reads a size of
// 0 and fails, so the file is reported as corrupted.
juce::String readName (juce::InputStream& in)
{
    juce::MemoryOutputStream bytes;
    while (! in.isExhausted())
    {
        const auto c = in.readByte();
        if (c == 0)
            break;
        bytes.writeByte (c);
    }
    return Utf8Text::decode (bytes.getData(), bytes.getDataSize());
}

//==============================================================================
// .syx

Bytes dumpFileName (const juce::String& prefix, int slot)
{
    // Slot 130 gives the letter B from 130 / 128 and the number 002 from the remainder, so its
    // patch dump is named "PatchX B002", padded with spaces to 16 characters. takeHeader cuts the
    // tag out by these positions.
    const auto text = (prefix + juce::String::charToString ((juce::juce_wchar) ('A' + slot / 128))
                       + juce::String (slot % 128).paddedLeft ('0', 3))
                          .paddedRight (' ', 16);
    Bytes name;
    for (int i = 0; i < 16; ++i)
        name.add ((juce::uint8) (text[i] & 0x7F));
    return name;
}

void appendMessage (juce::MemoryBlock& out, const juce::MidiMessage& message)
{
    out.append (message.getRawData(), (size_t) message.getRawDataSize());
}

// Emits one dump as a header message, numbered data packets and a closing message. The firmware
// suffix comes after the fixed 16-byte name, so its length doesn't move the bytes takeHeader
// reads.
void appendSysExDumpFile (juce::MemoryBlock& out, int m0, int m1, int m2, const Bytes& firmwareSuffix,
                          const Bytes& dumpName, const Bytes& block, int declaredLength)
{
    using Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID;
    Bytes header { 0x7F, 0x74, 0x07, 0x01, 0x7F, 'B', 'I', 'N', ' ' };
    for (int k = 0; k < 4; ++k)
        header.add ((juce::uint8) ((declaredLength >> (8 * k)) & 0x7F));
    header.addArray (dumpName);
    header.addArray (firmwareSuffix);
    appendMessage (out, buildSysexMessage_NoPKTAndDeviceID (m0, m1, m2, header));

    for (int offset = 0, packet = 0; offset < block.size(); offset += packetBytes, ++packet)
    {
        const int n = juce::jmin (packetBytes, block.size() - offset);
        // A block of 300 bytes goes out as packets 0, 1 and 2 with 128, 128 and 44 bytes, their
        // counts sent as 127, 127 and 43. The packet number wraps to 0 after 127, and takeData
        // masks its own counter likewise.
        Bytes data { 0x7F, 0x74, 0x07, 0x02, (juce::uint8) (packet & 0x7F), (juce::uint8) (n - 1) };
        // Seeded with the packet number and the count, so the XOR covers them as well as the data
        // bytes.
        auto check = (juce::uint8) (data[4] ^ data[5]);
        for (int i = 0; i < n; ++i)
        {
            data.add (block[offset + i]);
            check ^= block[offset + i];
        }
        data.add (check);
        appendMessage (out, buildSysexMessage_NoPKTAndDeviceID (m0, m1, m2, data));
    }
    const juce::uint8 end[] = { 0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7 };
    out.append (end, sizeof (end));
}

/** One dump found in a .syx stream. */
struct DumpFileBlob
{
    bool isSequence = false;
    // The four characters after the name prefix, such as B002; a patch and its sequence are
    // matched by it.
    juce::String tag;
    int declaredLength = 0;
    int nextPacket = 0;
    Bytes data;
};

juce::String textAt (const juce::uint8* bytes, int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text += juce::String::charToString ((juce::juce_wchar) bytes[i]);
    return text;
}

/** The scan of a stream into dumps; an empty error means it went through. */
struct SysExScan
{
    std::vector<DumpFileBlob> dumps;
    // An index rather than a pointer, since push_back can move the elements of dumps; -1 means
    // data packets are ignored.
    int current = -1;
    bool haveModel = false;
    juce::uint8 model[3] {};
    juce::String error;

    void takeHeader (const juce::uint8* m, int d)
    {
        // Reset first, so that data following an unrecognised or refused header isn't added to the
        // previous dump.
        current = -1;
        // The name fills bytes 20 to 35, so the closing 0xF7 at index d can come no earlier than
        // 36.
        if (d <= 35)
        {
            error = syxTruncatedText;
            return;
        }
        const auto name = textAt (m + 20, 16);
        DumpFileBlob blob;
        if (name.startsWith ("PatchX "))
            blob.tag = name.substring (7, 11);
        else if (name.startsWith ("SeqX "))
            blob.tag = name.substring (5, 9), blob.isSequence = true;
        else
            return;
        // The first header with a recognised name sets the model, and later ones have to match it.
        if (haveModel && (m[4] != model[0] || m[5] != model[1] || m[6] != model[2]))
        {
            error = syxMixedText;
            return;
        }
        haveModel = true;
        std::copy (m + 4, m + 7, model);
        blob.declaredLength = (int) ((juce::uint32) m[16] | ((juce::uint32) m[17] << 8) | ((juce::uint32) m[18] << 16)
                                     | ((juce::uint32) m[19] << 24));
        dumps.push_back (std::move (blob));
        current = (int) dumps.size() - 1;
    }

    void takeData (const juce::uint8* m, int d)
    {
        if (current < 0)
            return;
        auto& blob = dumps[(size_t) current];
        if (d < 13)
        {
            error = syxTruncatedText;
            return;
        }
        const int n = m[12] + 1;
        // For n = 128 the data sits at 13 to 140, the checksum at 141 and 0xF7 at 142, so d must
        // be n + 14. A single skipped or repeated packet fails the number test.
        if (d != n + 14 || m[11] != (blob.nextPacket & 0x7F))
        {
            error = syxTruncatedText;
            return;
        }
        juce::uint8 check = 0;
        for (int i = 11; i <= 12 + n; ++i)
            check ^= m[i];
        if (check != m[13 + n])
        {
            error = syxChecksumText;
            return;
        }
        // Checked before appending, so a dump never grows past maxBlock.
        if (blob.data.size() + n > maxBlock)
        {
            error = syxTruncatedText;
            return;
        }
        blob.data.addArray (m + 13, n);
        ++blob.nextPacket;
    }

    // d is the index of the closing 0xF7, not the message length, so the bytes read must lie below
    // it. Messages with another prefix are skipped without an error.
    void takeMessage (const juce::uint8* m, int d)
    {
        if (d == 5)
        {
            if (m[1] == 0x7E && m[3] == 0x7B)
                current = -1;
            return;
        }
        if (d < 11 || m[1] != 0x00 || m[2] != 0x3B || m[3] != 0x6E || m[7] != 0x7F || m[8] != 0x74 || m[9] != 0x07)
            return;
        if (m[10] == 0x01)
            takeHeader (m, d);
        else if (m[10] == 0x02)
            takeData (m, d);
    }
};

// Bytes between messages are stepped over, and an 0xF0 without a later 0xF7 counts as truncation.
// The first error ends the loop.
bool scanSysEx (const juce::uint8* bytes, int size, SysExScan& scan)
{
    for (int pos = 0; pos < size && scan.error.isEmpty();)
    {
        const auto* start = std::find (bytes + pos, bytes + size, (juce::uint8) 0xF0);
        if (start == bytes + size)
            break;
        const auto* end = std::find (start + 1, bytes + size, (juce::uint8) 0xF7);
        if (end == bytes + size)
        {
            scan.error = syxTruncatedText;
            break;
        }
        scan.takeMessage (start, (int) (end - start));
        pos = (int) (end - bytes) + 1;
    }
    return scan.error.isEmpty();
}

// Always returns false, so a parser can set the text, drop half-read records and leave in one
// statement.
bool failWith (juce::String& error, const juce::String& text, juce::Array<LibrarianController::ImportPresetRecord>& records)
{
    error = text;
    records.clear();
    return false;
}

//==============================================================================
// Hexadecimal text

int hexDigit (juce::uint8 c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isSeparator (juce::uint8 c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == ',' || c == ';';
}

/** The bytes spelled by hexadecimal text; false when the content is not such text. */
bool decodeHexText (const juce::uint8* bytes, size_t size, juce::MemoryBlock& out)
{
    size_t pos = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (pos < size)
    {
        if (isSeparator (bytes[pos]))
        {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < size && ! isSeparator (bytes[end]))
            ++end;
        size_t first = pos;
        // Three characters are needed for the prefix to leave a digit: 0x7 becomes 7, while a bare
        // 0x stays a pair and fails on the x.
        if (end - pos >= 3 && bytes[pos] == '0' && (bytes[pos + 1] == 'x' || bytes[pos + 1] == 'X'))
            first += 2;
        const size_t length = end - first;
        // F07E yields 0xF0 and 0x7E and a lone 7 yields 0x07, but F07 can't be split into pairs
        // and is refused.
        if (length > 1 && length % 2 != 0)
            return false;
        for (size_t i = first; i < end; i += (length == 1 ? 1 : 2))
        {
            const int high = hexDigit (bytes[i]);
            const int low = length == 1 ? 0 : hexDigit (bytes[i + 1]);
            if (high < 0 || low < 0)
                return false;
            const auto value = (juce::uint8) (length == 1 ? high : high * 16 + low);
            out.append (&value, 1);
        }
        pos = end;
    }
    return true;
}
} // namespace

//==============================================================================
bool LibrarianController::isRecordWithinFileBounds (const ExportedPresetRecord& record, bool kem27)
{
    // The sequence is looked at only for a KEM 27, so a QV-Lo record passes with its sequence
    // fields empty.
    return juce::isPositiveAndBelow (record.slot, slotCount) && withinBounds (record.patchData.size())
        && withinBounds (record.patchDeclaredLength)
        && (! kem27 || (withinBounds (record.sequenceData.size()) && withinBounds (record.sequenceDeclaredLength)));
}

// Nothing is encoded until all records have passed the checks, so a refusal leaves out untouched.
bool LibrarianController::encodePresetRecords (const juce::Array<ExportedPresetRecord>& records, juce::MemoryBlock& out) const
{
    if (records.isEmpty() || records.size() > maxRecords)
        return false;
    for (auto& record : records)
        if (! isRecordWithinFileBounds (record, exportIsKem27))
            return false;

    if (exportFormat == vmpresetFile)
    {
        // The false makes the stream replace what out held, whereas the SysEx branch appends. The
        // block gets its final size when the stream is destroyed on return.
        juce::MemoryOutputStream stream (out, false);
        encodeVMPreset (records, exportIsKem27, stream);
        return true;
    }

    // A SysEx stream carries 7-bit bytes only.
    auto sevenBit = [] (const Bytes& block) { return std::all_of (block.begin(), block.end(), [] (auto b) { return b < 0x80; }); };
    for (auto& record : records)
        if (! sevenBit (record.patchData) || (exportIsKem27 && ! sevenBit (record.sequenceData)))
            return false;

    auto* core = CoreController::getInstance();
    const auto& device = core->currentDevice();
    const int m0 = Zandorvik::Tool::modelByte (device, 0), m1 = Zandorvik::Tool::modelByte (device, 1),
              m2 = Zandorvik::Tool::modelByte (device, 2);
    const auto suffix = exportIsKem27 ? Bytes() : firmwareBytes();
    for (auto& record : records)
    {
        // Patch and sequence of a slot share one tag, which is how parseSysExPresetData pairs them
        // again.
        appendSysExDumpFile (out, m0, m1, m2, suffix, dumpFileName ("PatchX ", record.slot), record.patchData,
                             record.patchDeclaredLength);
        if (exportIsKem27)
            appendSysExDumpFile (out, m0, m1, m2, suffix, dumpFileName ("SeqX ", record.slot), record.sequenceData,
                                 record.sequenceDeclaredLength);
    }
    return true;
}

bool LibrarianController::writePresetRecordsToFile (const juce::File& target, const juce::Array<ExportedPresetRecord>& records) const
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::MemoryBlock bytes;
    if (target == juce::File() || ! encodePresetRecords (records, bytes))
        return false;

    // The target is replaced in one rename once the whole file is on disk; the temporary
    // file goes with this object whatever happens.
    juce::TemporaryFile temporary (target);
    {
        // The inner block closes the stream before the rename, because Windows normally refuses to
        // move a file that is still open for writing.
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getSize()))
            return false;
        // Buffered bytes may fail only when they reach the disk, so the status is asked after the
        // flush.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

bool LibrarianController::parseVMPresetData (juce::InputStream& in, bool& isKem27, juce::Array<ImportPresetRecord>& records,
                                             juce::String& error)
{
    char header[8] {};
    // The buffer starts zeroed, so a file shorter than 8 bytes fails the comparison.
    in.read (header, 8);
    if (std::memcmp (header, magic, 8) != 0)
        return failWith (error, notPresetText, records);
    const int version = in.readInt();
    // Tested before the rest is read, as another version may lay it out differently. Version 4
    // gives the newer-version text, version 2 the unsupported one.
    if (version != formatVersion)
        return failWith (error, version > formatVersion ? newerText : versionText, records);
    isKem27 = in.readByte() == 0x00;
    const int count = in.readInt();
    if (count < 1 || count > maxRecords)
        return failWith (error, corruptedText, records);

    for (int i = 0; i < count; ++i)
    {
        ImportPresetRecord record;
        record.slot = in.readInt();
        record.name = readName (in);
        // The chain reads as it tests: the patch first, then the sequence for a KEM 27, in the
        // order encodeVMPreset writes them.
        if (! juce::isPositiveAndBelow (record.slot, slotCount)
            || ! readBlock (in, record.patchData, record.patchDeclaredLength)
            || (isKem27 && ! readBlock (in, record.sequenceData, record.sequenceDeclaredLength)))
            return failWith (error, corruptedText, records);
        records.add (std::move (record));
    }
    return true;
}

bool LibrarianController::parseSysExPresetData (const juce::MemoryBlock& bytes, bool& isKem27,
                                                juce::Array<ImportPresetRecord>& records, juce::String& error)
{
    SysExScan scan;
    if (! scanSysEx (static_cast<const juce::uint8*> (bytes.getData()), (int) bytes.getSize(), scan))
        return failWith (error, scan.error, records);
    if (scan.dumps.empty())
        return failWith (error, syxNoPresetsText, records);

    const juce::uint8 kem27Model[] = { 0x00, 0x01, 0x3E };
    const bool qvlo = scan.model[0] == 0x00 && scan.model[1] == 0x01 && (scan.model[2] == 0x21 || scan.model[2] == 0x3A);
    isKem27 = std::equal (scan.model, scan.model + 3, kem27Model);
    if (! isKem27 && ! qvlo)
        return failWith (error, syxModelText, records);

    for (auto& dump : scan.dumps)
    {
        // Sequences are fetched through their patch below, so one without a patch is ignored.
        if (dump.isSequence)
            continue;
        ImportPresetRecord record;
        record.slot = slotIndexFromDeviceTag (dump.tag);
        if (record.slot < 0 || dump.data.isEmpty() || ! withinBounds (dump.declaredLength))
            return failWith (error, syxTruncatedText, records);
        record.name = formatSlotTag (record.slot);
        record.patchData = dump.data;
        record.patchDeclaredLength = dump.declaredLength;
        if (isKem27)
        {
            // The search doesn't stop at the first match, so with two sequences of one tag the
            // later one is used.
            const DumpFileBlob* sequence = nullptr;
            for (auto& other : scan.dumps)
                if (other.isSequence && other.tag == dump.tag)
                    sequence = &other;
            if (sequence == nullptr || sequence->data.isEmpty() || ! withinBounds (sequence->declaredLength))
                return failWith (error, "Preset " + record.name + " in this SysEx file is missing its sequence data.", records);
            record.sequenceData = sequence->data;
            record.sequenceDeclaredLength = sequence->declaredLength;
        }
        records.add (std::move (record));
        if (records.size() > maxRecords)
            return failWith (error, syxTruncatedText, records);
    }
    if (records.isEmpty())
        return failWith (error, syxNoPresetsText, records);
    return true;
}

// A leading 0xF0 marks raw SysEx, and text counts as SysEx only if its first decoded byte is 0xF0.
// Everything else goes to the .vmpreset parser, whose magic test supplies the message for unknown
// files.
bool LibrarianController::parsePresetFileData (const juce::MemoryBlock& bytes, bool& isKem27,
                                               juce::Array<ImportPresetRecord>& records, juce::String& error)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    if (bytes.getSize() > 0 && data[0] == 0xF0)
        return parseSysExPresetData (bytes, isKem27, records, error);

    juce::MemoryBlock decoded;
    // decodeHexText also returns true for empty or blank input, hence the size test before the
    // first byte is read.
    if (decodeHexText (data, bytes.getSize(), decoded) && decoded.getSize() > 0
        && static_cast<const juce::uint8*> (decoded.getData())[0] == 0xF0)
        return parseSysExPresetData (decoded, isKem27, records, error);

    juce::MemoryInputStream in (bytes, false);
    return parseVMPresetData (in, isKem27, records, error);
}

// Succeeds only if every file parses and matches the kind isKem27Device reports. Records are
// appended file by file, so after false the array can still hold entries from earlier files; use
// it only on true.
bool LibrarianController::parsePresetFiles (const juce::Array<juce::File>& files, bool& isKem27,
                                            juce::Array<ImportPresetRecord>& records, juce::String& error) const
{
    if (files.isEmpty())
    {
        error = "No preset file was selected.";
        return false;
    }
    const bool deviceIsKem27 = isKem27Device();
    for (auto& file : files)
    {
        auto fail = [&] (const juce::String& text)
        {
            error = files.size() > 1 ? "\"" + file.getFileName() + "\": " + text : text;
            return false;
        };
        juce::FileInputStream in (file);
        // Some systems let a directory be opened for reading, hence the second test.
        if (! in.openedOk() || file.isDirectory())
            return fail ("Could not open \"" + file.getFullPathName() + "\".");
        if (in.getTotalLength() > maxPresetFileBytes)
            return fail ("This file is too large to be a preset file.");

        juce::MemoryBlock bytes;
        // The read is capped by the same limit as the size test, in case the file grows in
        // between.
        in.readIntoMemoryBlock (bytes, maxPresetFileBytes);
        bool fileIsKem27 = false;
        juce::Array<ImportPresetRecord> fileRecords;
        juce::String fileError;
        if (! parsePresetFileData (bytes, fileIsKem27, fileRecords, fileError))
            return fail (fileError);
        if (fileIsKem27 && ! deviceIsKem27)
            return fail ("This preset file was exported from a KEM 27 and can't be imported onto this device.");
        if (! fileIsKem27 && deviceIsKem27)
            return fail ("This preset file was exported from a QV-Lo device and can't be imported onto a KEM 27.");
        isKem27 = fileIsKem27;
        records.addArray (fileRecords);
    }
    return true;
}

LibrarianController::PresetFilePeekResult LibrarianController::peekPresetFiles (const juce::Array<juce::File>& files) const
{
    // The parser writes isKem27 and error straight into the result, while entries are filled only
    // on success.
    PresetFilePeekResult result;
    juce::Array<ImportPresetRecord> records;
    if (parsePresetFiles (files, result.isKem27, records, result.error))
    {
        for (auto& record : records)
            result.entries.add ({ record.slot, record.name });
        result.ok = true;
    }
    return result;
}

// Delegates with a one-element list, so error texts come without the file name prefix used for
// several files.
LibrarianController::PresetFilePeekResult LibrarianController::peekPresetFile (const juce::File& file) const
{
    return peekPresetFiles ({ file });
}
