/*
 * Plays a serial bootloader on a pseudo-terminal, at the pace of a real line. One thread reads the
 * bytes a client writes, cuts them into frames whose length depends on the protocol state, lets
 * the handler for that state act on a sparse memory image, and writes the reply once the line
 * would have carried it. The handlers run with the lock held; the sleeps happen without it, so a
 * test can inject faults or read results meanwhile. Sync comes first, then commands, some of which
 * go on to an address and then a data or length frame.
 */
#include "support/SimulatedBootloader.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace
{
constexpr std::uint8_t ack = 0x79;
constexpr std::uint8_t nack = 0x1F;
constexpr std::uint8_t bootloaderVersion = 0x31;
// Both the codes handleCommand accepts and the list that the reply to 0x00 carries.
const SimulatedBootloader::Bytes supportedCommands { 0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x44 };

// The checksum of address, data and erase frames: the bytes 08 00 40 00 give 48.
std::uint8_t xorOf (const std::uint8_t* bytes, std::size_t count)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum ^= bytes[i];
    return sum;
}

// Each byte is widened before the shift, so a high first byte cannot overflow a signed int.
std::uint32_t bigEndian32 (const std::uint8_t* bytes)
{
    return (std::uint32_t (bytes[0]) << 24) | (std::uint32_t (bytes[1]) << 16) | (std::uint32_t (bytes[2]) << 8) | bytes[3];
}

// Without raw mode the terminal could echo replies, translate line ends or take data bytes for
// control characters. The settings belong to the terminal, so a client that opens the port later
// finds them.
void makeRaw (int fd)
{
    termios settings {};
    if (tcgetattr (fd, &settings) == 0)
    {
        cfmakeraw (&settings);
        tcsetattr (fd, TCSANOW, &settings);
    }
}
} // namespace

// The least time the traffic needs, with both directions counted one after the other: 1152 bytes
// of 10 bits at 115200 baud take 100 ms. Without a baud rate it is 0.
double SimulatedBootloader::WireStats::wireLimitMs() const
{
    return baudRate > 0 ? double (bytesIn + bytesOut) * bitsPerByte * 1000.0 / baudRate : 0.0;
}

// Share of the elapsed time that the line was necessarily busy: a limit of 100 ms over a span of
// 125 ms gives 0.8.
double SimulatedBootloader::WireStats::efficiency() const
{
    const double span = lastMs - firstMs;
    return span > 0.0 ? wireLimitMs() / span : 0.0;
}

// A baud rate of 0 makes the byte time 0, so replies are then held back only by the erase delay.
// Throws when no pseudo-terminal can be set up. The thread starts last, when everything it reads
// is in place.
SimulatedBootloader::SimulatedBootloader (int baudRate, double bits)
    : baud (baudRate), bitsPerByte (bits), byteMs (baudRate > 0 ? bits * 1000.0 / baudRate : 0.0)
{
    master = posix_openpt (O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt (master) != 0 || unlockpt (master) != 0 || ptsname (master) == nullptr)
        throw std::runtime_error ("no pseudo-terminal");
    portPath = ptsname (master);
    // Held open so that the master never sees a hang-up between two clients.
    heldSlave = open (portPath.c_str(), O_RDWR | O_NOCTTY);
    makeRaw (heldSlave);
    stats.baudRate = baud;
    stats.bitsPerByte = bitsPerByte;
    thread = std::thread ([this] { run(); });
}

// The thread still uses the descriptors, so they are closed only after it has ended. A reply being
// paced is waited for.
SimulatedBootloader::~SimulatedBootloader()
{
    stopping = true;
    thread.join();
    closePort();
}

// Resets both descriptors to -1, so the destructor may call it again after the thread has closed
// the port.
void SimulatedBootloader::closePort()
{
    if (master >= 0)
        ::close (master);
    if (heldSlave >= 0)
        ::close (heldSlave);
    master = heldSlave = -1;
}

// Plans are tried in the order they were added, starting with the next complete frame.
void SimulatedBootloader::inject (FaultPlan plan)
{
    const std::lock_guard<std::mutex> guard (lock);
    faults.push_back (plan);
}

// Only marks the state. The thread closes the port on its next round, so no descriptor is closed
// while it is polling or reading.
void SimulatedBootloader::vanish()
{
    const std::lock_guard<std::mutex> guard (lock);
    state = State::gone;
}

// A steady clock, so that a change of the system time cannot disturb the pacing.
double SimulatedBootloader::nowMs() const
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes a time on the scale of nowMs; one that has passed returns at once.
void SimulatedBootloader::sleepUntil (double ms) const
{
    const auto target = std::chrono::steady_clock::time_point (
        std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double, std::milli> (ms)));
    std::this_thread::sleep_until (target);
}

// Runs until the destructor asks it to stop or the port has vanished. The timer slack is set here
// because it applies to the calling thread.
void SimulatedBootloader::run()
{
    // The pacing sleeps are a fraction of a byte time: no slack added to them.
    prctl (PR_SET_TIMERSLACK, 1UL);
    std::uint8_t buffer[4096];
    while (! stopping)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (state == State::gone && master >= 0)
                closePort();
            if (master < 0)
                break;
        }
        pollfd request { master, POLLIN, 0 };
        // The 5 ms limit bounds how long a stop or a vanish goes unnoticed while the line is
        // quiet.
        if (poll (&request, 1, 5) <= 0 || (request.revents & POLLIN) == 0)
            continue;
        const auto count = ::read (master, buffer, sizeof (buffer));
        if (count > 0)
            takeBytes (buffer, (int) count);
    }
}

// Accepts bytes in any grouping: a read may hold part of a frame or several frames, and what is
// incomplete stays in pending for the next call. Replies to several frames are collected and sent
// together.
void SimulatedBootloader::takeBytes (const std::uint8_t* bytes, int count)
{
    const double arrived = nowMs();
    Bytes reply;
    bool erased = false;
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (stats.bytesIn == 0)
            stats.firstMs = arrived;
        stats.bytesIn += count;
        // When the line has finished carrying the input. At 1 ms a byte, 5 bytes arriving at 100
        // keep it busy until 105, and 2 more arriving at 102 until 107.
        inputFreeMs = std::max (inputFreeMs, arrived) + count * byteMs;

        for (int i = 0; i < count && state != State::gone; ++i)
        {
            if (state == State::started)
                continue; // the application runs: the bootloader hears nothing more
            pending.push_back (bytes[i]);
            // Asked again after each byte, since the first bytes of a data or erase frame decide
            // its length.
            if (pending.size() < frameLength())
                continue;
            // Noted before handleFrame, which moves the state on. A refused erase list is delayed
            // as well.
            erased = erased || state == State::eraseList;
            const auto answer = handleFrame();
            reply.insert (reply.end(), answer.begin(), answer.end());
            pending.clear();
        }
    }
    // Outside the lock, because this sleeps.
    if (! reply.empty())
        sendPaced (reply, erased);
}

// Bytes the current frame needs in total, as far as the bytes so far tell.
std::size_t SimulatedBootloader::frameLength() const
{
    switch (state)
    {
        case State::waitingForSync: return 1;
        // A repeated 0x7F stands alone; other commands are a code and its complement.
        case State::command:        return ! pending.empty() && pending[0] == 0x7F ? 1 : 2;
        case State::address:        return 5;
        // The first byte is the data length less one. With the length byte and the checksum, 0xFF
        // makes a frame of 258 bytes.
        case State::data:           return pending.empty() ? 1 : std::size_t (pending[0]) + 3;
        case State::readLength:     return 2;
        case State::eraseList:
        {
            if (pending.size() < 2)
                return 2;
            const auto code = std::size_t (pending[0] << 8 | pending[1]);
            // Codes from 0xFFF0 up carry no page list, just a checksum. Below that, code + 1 page
            // numbers of two bytes follow: code 1 makes 2 + 4 + 1 = 7 bytes.
            return code >= 0xFFF0 ? 3 : 2 + 2 * (code + 1) + 1;
        }
        case State::started:
        case State::gone:           break;
    }
    return 1;
}

// The stage under which a frame is counted and matched with faults. A lone 0x7F in the command
// state counts as sync.
SimulatedBootloader::Stage SimulatedBootloader::stageOf (State s) const
{
    switch (s)
    {
        case State::waitingForSync: return Stage::sync;
        case State::address:        return Stage::address;
        case State::data:           return Stage::data;
        case State::eraseList:      return Stage::eraseList;
        case State::readLength:     return Stage::readLength;
        case State::command:
        case State::started:
        case State::gone:           break;
    }
    return pending.size() == 1 && pending[0] == 0x7F ? Stage::sync : Stage::command;
}

// Returns the first plan due for this frame, or null. The pointer leads into faults, so it holds
// only while the lock is kept.
const SimulatedBootloader::FaultPlan* SimulatedBootloader::takeFault (Stage stage)
{
    // A command frame is matched by its own code, since opcode still holds the previous command;
    // later frames belong to opcode.
    const int frameOpcode = stage == Stage::command ? pending[0] : opcode;
    for (auto& plan : faults)
    {
        if (plan.times <= 0 || plan.stage != stage || (plan.opcode >= 0 && plan.opcode != frameOpcode))
            continue;
        // With after = 2 and times = 1, two matching frames pass and the third is hit. While a
        // plan counts down, later plans may still hit the frame.
        if (plan.after > 0)
        {
            --plan.after;
            continue;
        }
        --plan.times;
        return &plan;
    }
    return nullptr;
}

// Counts the frame, then lets a fault take the place of its normal handling: a frame that is hit
// has no effect on memory and is not recorded as carried out.
SimulatedBootloader::Bytes SimulatedBootloader::handleFrame()
{
    const auto stage = stageOf (state);
    ++frameCounts[stage];
    if (const auto* plan = takeFault (stage))
    {
        if (plan->fault == Fault::vanish)
        {
            state = State::gone;
            return {};
        }
        // A fault abandons the command in progress, so the client has to begin again with the
        // command frame. Before the first sync the state stays as it is.
        if (state != State::waitingForSync)
            state = State::command;
        if (plan->fault == Fault::silence)
            return {};
        ++naks;
        return { nack };
    }

    auto refuse = [this]
    {
        ++naks;
        state = State::command;
        return Bytes { nack };
    };

    switch (state)
    {
        case State::waitingForSync:
            // Any other byte before the sync is dropped without an answer.
            if (pending[0] != 0x7F)
                return {};
            state = State::command;
            return { ack };
        // A single byte here can only be a repeated 0x7F, which is refused.
        case State::command:    return pending.size() == 1 ? refuse() : handleCommand();
        case State::address:    return handleAddress();
        case State::data:       return handleData();
        case State::eraseList:  return handleEraseList();
        case State::readLength: return handleReadLength();
        case State::started:
        case State::gone:       break;
    }
    return {};
}

SimulatedBootloader::Bytes SimulatedBootloader::handleCommand()
{
    const auto code = pending[0];
    // The second byte must be the complement of the first, as in 31 CE. A refusal leaves the state
    // at command.
    if ((code ^ pending[1]) != 0xFF
        || std::find (supportedCommands.begin(), supportedCommands.end(), code) == supportedCommands.end())
    {
        ++naks;
        return { nack };
    }

    // Kept for the frames that follow, whose handlers act on it.
    opcode = code;
    switch (code)
    {
        case 0x00:
        {
            Bytes reply { ack, std::uint8_t (supportedCommands.size()), bootloaderVersion };
            reply.insert (reply.end(), supportedCommands.begin(), supportedCommands.end());
            reply.push_back (ack);
            // Recorded here because one frame completes this command; those with more frames are
            // recorded when their last one is accepted.
            carriedOut.push_back ({ code });
            return reply;
        }
        case 0x01:
            carriedOut.push_back ({ code });
            return { ack, bootloaderVersion, 0x00, 0x00, ack };
        case 0x02:
            carriedOut.push_back ({ code });
            // High byte first: a productId of 0x0450 goes out as 04 50.
            return { ack, 0x01, std::uint8_t (productId >> 8), std::uint8_t (productId & 0xFF), ack };
        case 0x44:
            state = State::eraseList;
            return { ack };
        // 0x11, 0x21 and 0x31 all need an address next.
        default:
            state = State::address;
            return { ack };
    }
}

SimulatedBootloader::Bytes SimulatedBootloader::handleAddress()
{
    address = bigEndian32 (pending.data());
    // Set before the checks, so a refused address ends the command.
    state = State::command;
    // Checks only the first byte of the range, as the length is not known yet; the data and read
    // handlers check the rest.
    if (xorOf (pending.data(), 4) != pending[4] || ! inRegion (address, 1))
    {
        ++naks;
        return { nack };
    }
    if (opcode == 0x21)
    {
        goAddress = address;
        carriedOut.push_back ({ opcode, address });
        // The acknowledgement still goes out; input after it is counted in the statistics but not
        // answered.
        state = State::started;
    }
    else
    {
        state = opcode == 0x11 ? State::readLength : State::data;
    }
    return { ack };
}

SimulatedBootloader::Bytes SimulatedBootloader::handleData()
{
    const std::size_t length = std::size_t (pending[0]) + 1;
    state = State::command;
    // Stored before the checks, so writeFrames also shows refused frames.
    dataFrames.push_back (pending);
    // The checksum covers the length byte and the data. With strictAlignment, 254 bytes are
    // refused and 256 accepted.
    if (xorOf (pending.data(), length + 1) != pending[length + 1] || ! inRegion (address, length)
        || (strictAlignment && length % 4 != 0))
    {
        ++naks;
        return { nack };
    }
    write (address, pending.data() + 1, length);
    carriedOut.push_back ({ opcode, address, int (length) });
    return { ack };
}

SimulatedBootloader::Bytes SimulatedBootloader::handleReadLength()
{
    const std::size_t length = std::size_t (pending[0]) + 1;
    state = State::command;
    // The length less one and its complement: FF 00 asks for 256 bytes.
    if ((pending[0] ^ pending[1]) != 0xFF || ! inRegion (address, length))
    {
        ++naks;
        return { nack };
    }
    carriedOut.push_back ({ opcode, address, int (length) });
    Bytes reply { ack };
    // The lock is already held here, and read would try to take it a second time.
    const auto stored = readLocked (address, length);
    reply.insert (reply.end(), stored.begin(), stored.end());
    return reply;
}

SimulatedBootloader::Bytes SimulatedBootloader::handleEraseList()
{
    state = State::command;
    if (xorOf (pending.data(), pending.size() - 1) != pending.back())
    {
        ++naks;
        return { nack };
    }
    const auto code = std::uint16_t (pending[0] << 8 | pending[1]);
    // The page numbers lie between the code and the checksum; a frame of three bytes leaves none.
    erase (code, Bytes (pending.begin() + 2, pending.end() - 1));
    // Records the number of pages, so code 1 is noted as 2, and the codes without a list as 0.
    carriedOut.push_back ({ 0x44, code, code >= 0xFFF0 ? 0 : code + 1 });
    return { ack };
}

// Erasing removes stored pages, since a page that is absent reads as 0xFF.
void SimulatedBootloader::erase (std::uint16_t code, const Bytes& pages)
{
    if (code >= 0xFFF0)
    {
        memory.clear(); // a global or bank erase: nothing of the last image is kept
        return;
    }
    const auto& flash = regions.front();
    for (std::size_t i = 0; i + 1 < pages.size(); i += 2)
    {
        // Sectors are numbered from the start of the first region, high byte first: 00 03 is the
        // fourth sector.
        const std::uint32_t sector = flash.base + std::uint32_t (pages[i] << 8 | pages[i + 1]) * flashSectorSize;
        // Pages go by their start address and are dropped whole, so sector bounds must fall on
        // page bounds.
        for (auto it = memory.lower_bound (sector); it != memory.end() && it->first < sector + flashSectorSize;)
            it = memory.erase (it);
    }
}

// The range must fit in one region; one that spans two neighbours is refused. The sums use 64
// bits, so a range near the top of the address space cannot wrap around.
bool SimulatedBootloader::inRegion (std::uint32_t start, std::size_t length) const
{
    return std::any_of (regions.begin(), regions.end(), [&] (const Region& r)
    {
        return start >= r.base && std::uint64_t (start) + length <= std::uint64_t (r.base) + r.size;
    });
}

// Replaces bytes whether or not they were erased before. The caller has checked the range and
// holds the lock.
void SimulatedBootloader::write (std::uint32_t start, const std::uint8_t* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        const std::uint32_t at = start + std::uint32_t (i);
        auto& page = memory[at / pageSize * pageSize];
        // A new page starts as erased, so bytes around the written ones read as 0xFF.
        if (page.empty())
            page.assign (pageSize, 0xFF);
        page[at % pageSize] = bytes[i];
    }
}

void SimulatedBootloader::sendPaced (const Bytes& reply, bool afterErase)
{
    // The reply starts once the frame has fully arrived on the wire, and each of its bytes
    // takes a byte time on the way back.
    sleepUntil (inputFreeMs + (afterErase ? eraseMs.load() : 0));
    // The reply is written in one piece when its last byte would have arrived: 5 bytes started at
    // 105, at 1 ms each, appear at 110.
    outputFreeMs = std::max (outputFreeMs, nowMs()) + double (reply.size()) * byteMs;
    sleepUntil (outputFreeMs);
    const std::lock_guard<std::mutex> guard (lock);
    // The state may have changed during the sleeps, and a vanished device must not answer.
    if (master < 0 || state == State::gone)
        return;
    if (::write (master, reply.data(), reply.size()) == (ssize_t) reply.size())
    {
        stats.bytesOut += (std::int64_t) reply.size();
        stats.lastMs = nowMs();
    }
}

SimulatedBootloader::Bytes SimulatedBootloader::read (std::uint32_t start, std::size_t length) const
{
    const std::lock_guard<std::mutex> guard (lock);
    return readLocked (start, length);
}

// Needs the lock held. Addresses never written give 0xFF, also outside the regions.
SimulatedBootloader::Bytes SimulatedBootloader::readLocked (std::uint32_t start, std::size_t length) const
{
    Bytes bytes;
    bytes.reserve (length);
    for (std::size_t i = 0; i < length; ++i)
    {
        const std::uint32_t at = start + std::uint32_t (i);
        const auto page = memory.find (at / pageSize * pageSize);
        bytes.push_back (page != memory.end() ? page->second[at % pageSize] : 0xFF);
    }
    return bytes;
}

// A copy, so the caller can go through it while the thread adds more. A command can appear here
// before its reply has been sent.
std::vector<SimulatedBootloader::Command> SimulatedBootloader::commands() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return carriedOut;
}

std::vector<SimulatedBootloader::Bytes> SimulatedBootloader::writeFrames() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return dataFrames;
}

// Includes frames that were refused or hit by a fault; a stage not seen yet gives 0.
int SimulatedBootloader::framesReceived (Stage stage) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto it = frameCounts.find (stage);
    return it != frameCounts.end() ? it->second : 0;
}

// Counts refusals and injected ones alike, but not frames met with silence.
int SimulatedBootloader::naksSent() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return naks;
}

std::int64_t SimulatedBootloader::startedAt() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return goAddress;
}

// Copied under the lock, so the byte counts and times belong together.
SimulatedBootloader::WireStats SimulatedBootloader::wireStats() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return stats;
}
