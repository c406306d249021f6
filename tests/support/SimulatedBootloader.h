#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** An STM32 system bootloader speaking the USART protocol (AN3155) on a pseudo-terminal.

    A client opens getPortPath() as it would the instrument's USB serial port. The bootloader
    answers the sync byte 7F, Get (00), Get Version (01), Get ID (02), Read Memory (11), Go (21),
    Write Memory (31) and Extended Erase (44) with its global, bank and page forms. It keeps what
    is written, and NACKs (1F) a bad complement or checksum, an unknown command and an address
    outside its memory regions; a NACK ends the command, as on the device. Once synchronised it
    answers a further 7F with a NACK.

    With a baud rate the link is paced as the wire would carry it: every byte takes its bit time
    at that rate, in each direction, so a client's speed can be measured against the wire limit.
    Without one (0) every reply goes out at once.

        SimulatedBootloader bootloader;
        bootloader.inject ({ SimulatedBootloader::Stage::data, SimulatedBootloader::Fault::nak });
        ... a client writes to bootloader.getPortPath() ...
        auto image = bootloader.read (0x24000000, 300);

    The bootloader runs on a thread of its own; every accessor may be called from any thread.
*/
class SimulatedBootloader
{
public:
    using Bytes = std::vector<std::uint8_t>;

    /** The frames a client sends: the sync byte, a command code with its complement, an address,
        the data of a write, the list of an erase, the length of a read. */
    enum class Stage { sync, command, address, data, eraseList, readLength };

    enum class Fault
    {
        nak,     ///< the frame is refused with 1F, which ends the command
        silence, ///< no reply at all; the bootloader drops the command and waits for the next one
        vanish   ///< the port disappears instead of the reply, as when the cable is pulled
    };

    /** A fault for some of the coming frames of one stage: it lets `after` of them pass, then hits `times`. */
    struct FaultPlan
    {
        Stage stage;
        Fault fault = Fault::nak;
        int times = 1;
        int after = 0;
        /** Only frames of this command (the opcode of the command they belong to); any when -1. */
        int opcode = -1;
    };

    /** One command the bootloader carried out: its opcode, its address (or the erase code) and length. */
    struct Command
    {
        int opcode = 0;
        std::uint32_t address = 0;
        int length = 0;
    };

    /** What crossed the link: bytes each way, and the span from the first byte in to the last one out. */
    struct WireStats
    {
        std::int64_t bytesIn = 0, bytesOut = 0;
        double firstMs = 0.0, lastMs = 0.0;
        double bitsPerByte = 10.0;
        int baudRate = 0;

        /** The time the bytes alone need on the wire at the baud rate. */
        double wireLimitMs() const;
        /** The wire limit divided by the span: 1 for a client that never keeps the link idle. */
        double efficiency() const;
    };

    struct Region
    {
        std::uint32_t base;
        std::uint32_t size;
    };

    /** @param baudRate  0 for an unpaced link
        @param bitsPerByte  start, data, parity and stop bits of one byte on the wire (8N1: 10) */
    explicit SimulatedBootloader (int baudRate = 0, double bitsPerByte = 10.0);
    ~SimulatedBootloader();

    /** The terminal a client opens. */
    const std::string& getPortPath() const noexcept { return portPath; }

    /** The product identifier that Get ID reports (STM32H74x/H75x by default). */
    std::atomic<int> productId { 0x0450 };
    /** Refuse a Write Memory whose byte count is not a multiple of 4, as strict bootloaders do. */
    std::atomic<bool> strictAlignment { false };
    /** How long an erase takes before it is acknowledged. */
    std::atomic<int> eraseMs { 0 };
    /** The writable and readable memory; the first one is the flash that page erases count in.
        Changed only before a client connects. */
    std::vector<Region> regions { { 0x08000000u, 2u << 20 }, { 0x24000000u, 512u << 10 }, { 0x90000000u, 64u << 20 } };
    static constexpr std::uint32_t flashSectorSize = 128u << 10;

    void inject (FaultPlan plan);
    /** Pulls the port away now: the client's reads and writes fail from here on. */
    void vanish();

    /** Memory as written; erased and never-written bytes read FF. */
    Bytes read (std::uint32_t address, std::size_t length) const;
    /** The commands carried out so far, in order. */
    std::vector<Command> commands() const;
    /** The data frames of the writes carried out, as they came (N-1, data, checksum). */
    std::vector<Bytes> writeFrames() const;
    /** Frames of each stage received so far, refused ones included. */
    int framesReceived (Stage stage) const;
    int naksSent() const;
    /** The address of the Go command once one was carried out; -1 before. */
    std::int64_t startedAt() const;
    WireStats wireStats() const;

private:
    enum class State { waitingForSync, command, address, data, eraseList, readLength, started, gone };

    void run();
    void takeBytes (const std::uint8_t* bytes, int count);
    std::size_t frameLength() const;
    Bytes handleFrame();
    Bytes handleCommand();
    Bytes handleAddress();
    Bytes handleData();
    Bytes handleEraseList();
    Bytes handleReadLength();
    const FaultPlan* takeFault (Stage stage);
    Stage stageOf (State state) const;
    bool inRegion (std::uint32_t address, std::size_t length) const;
    void write (std::uint32_t address, const std::uint8_t* bytes, std::size_t length);
    Bytes readLocked (std::uint32_t address, std::size_t length) const;
    void erase (std::uint16_t code, const Bytes& pages);
    void sendPaced (const Bytes& reply, bool afterErase);
    void closePort();
    double nowMs() const;
    void sleepUntil (double ms) const;

    const int baud;
    const double bitsPerByte;
    const double byteMs;
    int master = -1, heldSlave = -1;
    std::string portPath;

    mutable std::mutex lock;
    State state = State::waitingForSync;
    Bytes pending;
    int opcode = 0;
    std::uint32_t address = 0;
    std::map<std::uint32_t, Bytes> memory; // pages of pageSize bytes
    static constexpr std::uint32_t pageSize = 4096;
    std::vector<FaultPlan> faults;
    std::vector<Command> carriedOut;
    std::vector<Bytes> dataFrames;
    std::map<Stage, int> frameCounts;
    int naks = 0;
    std::int64_t goAddress = -1;
    WireStats stats;
    double inputFreeMs = 0.0, outputFreeMs = 0.0;

    std::atomic<bool> stopping { false };
    std::thread thread;
};
