/*
 * Simulates the port interface of a sound card and drives the module player through it.
 * UltraSoundPorts keeps 256 16-bit registers and 1 MB of on-board memory, reached by selecting a
 * register and then writing its data bytes; memory reads and writes take effect only while the
 * reset register's run bit is set. SoundCard passes port traffic to the device it holds, and reads
 * FFh where there is none. player_init must find the card by a memory test before player_load
 * reads a module or player_start takes the timer through the hook, and player_stop gives the timer
 * back.
 */
#include "platform/sound_card.h"

#include "platform/dos_files.h"

namespace zo63 {

namespace {

// Offsets from the base port: a card at 220h has its select port at 323h and its memory data port
// at 327h.
constexpr uint16_t SELECT = 0x103, DATA_LOW = 0x104, DATA_HIGH = 0x105, MEMORY_DATA = 0x107;
// What an unclaimed port, or the memory of a card held in reset, reads as.
constexpr uint8_t FLOATING = 0xFF;
// The player's own search: base ports 210h to 260h.
constexpr uint16_t PLAYER_FIRST_PORT = 0x210, PLAYER_LAST_PORT = 0x260;
// Modules bigger than this are not read (the four-channel format stays far below).
constexpr size_t MAX_MODULE_BYTES = 64u << 20;

}  // namespace

// All registers start at zero, so the card starts in reset and its memory does not answer until
// RESET's high byte has bit 0 set.
UltraSoundPorts::UltraSoundPorts(uint16_t base) : base_(base), registers_(256, 0), memory_(MEMORY_SIZE, 0) {}

bool UltraSoundPorts::claims(uint16_t port) const {
    return port == base_ + SELECT || port == base_ + DATA_LOW || port == base_ + DATA_HIGH ||
           port == base_ + MEMORY_DATA;
}

uint32_t UltraSoundPorts::memory_address() const {
    // Bits 16-19 come from the high byte of register 44h, where 8-bit writes land, and bits 0-15
    // from register 43h, so the result is at most FFFFFh and stays inside MEMORY_SIZE.
    return (uint32_t{registers_[ADDRESS_HIGH]} >> 8 & 0x0F) << 16 | registers_[ADDRESS_LOW];
}

uint8_t UltraSoundPorts::in(uint16_t port) {
    const uint16_t offset = static_cast<uint16_t>(port - base_);
    switch (offset) {
        case SELECT:
            return selected_;
        case DATA_LOW:
            return static_cast<uint8_t>(registers_[selected_]);
        case DATA_HIGH:
            return static_cast<uint8_t>(registers_[selected_] >> 8);
        case MEMORY_DATA:
            // While the card is in reset, memory floats; this difference is what the probe
            // detects.
            return running() ? memory_[memory_address()] : FLOATING;
        default:
            return FLOATING;
    }
}

void UltraSoundPorts::out(uint16_t port, uint8_t value) {
    const uint16_t offset = static_cast<uint16_t>(port - base_);
    // The reference is taken before the switch; a SELECT write changes selected_ but never uses
    // it.
    uint16_t& reg = registers_[selected_];
    switch (offset) {
        case SELECT:
            selected_ = value;
            break;
        case DATA_LOW:
            // The two halves are written separately, so port_out16 to DATA_LOW fills the whole
            // selected register.
            reg = static_cast<uint16_t>((reg & 0xFF00) | value);
            break;
        case DATA_HIGH:
            reg = static_cast<uint16_t>((reg & 0x00FF) | value << 8);
            break;
        case MEMORY_DATA:
            if (running()) memory_[memory_address()] = value;
            break;
        default:
            break;
    }
}

SoundCard::SoundCard(bool card_present) {
    // Without a card, device_ stays empty and every port floats.
    if (card_present) device_ = std::make_unique<UltraSoundPorts>(SIMULATED_CARD_BASE);
}

uint8_t SoundCard::port_in(uint16_t port) {
    return device_ && device_->claims(port) ? device_->in(port) : FLOATING;
}

void SoundCard::port_out(uint16_t port, uint8_t value) {
    if (device_ && device_->claims(port)) device_->out(port, value);
}

void SoundCard::port_out16(uint16_t port, uint16_t value) {
    // Low byte first: with DATA_LOW at port and DATA_HIGH at port + 1, the selected register gets
    // the whole word.
    port_out(port, static_cast<uint8_t>(value));
    port_out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace zo63

namespace zo63 {

namespace {

// The player's memory test at one base port, the same as the reader's probe:
// reset, run, write AAh at 0 and 55h at 100h, read 0 back.
void select_register(SoundCard& card, uint16_t base, uint8_t reg) {
    card.port_out(base + SELECT, reg);
}

void memory_address(SoundCard& card, uint16_t base, uint32_t address) {
    select_register(card, base, UltraSoundPorts::ADDRESS_LOW);
    // Register 43h takes address bits 0-15 as a word; register 44h takes bits 16-19 in its high
    // byte.
    card.port_out16(base + DATA_LOW, static_cast<uint16_t>(address));
    select_register(card, base, UltraSoundPorts::ADDRESS_HIGH);
    card.port_out(base + DATA_HIGH, static_cast<uint8_t>(address >> 16 & 0x0F));
}

bool card_answers(SoundCard& card, uint16_t base) {
    // Reset is held (0) and then released (1), so the memory answers the writes that follow.
    select_register(card, base, UltraSoundPorts::RESET);
    card.port_out(base + DATA_HIGH, 0);
    select_register(card, base, UltraSoundPorts::RESET);
    card.port_out(base + DATA_HIGH, 1);
    memory_address(card, base, 0x000000);
    card.port_out(base + MEMORY_DATA, 0xAA);
    // The write at 100h must leave address 0 untouched; reading back AAh shows that separate cells
    // answered, while a missing card reads FFh.
    memory_address(card, base, 0x000100);
    card.port_out(base + MEMORY_DATA, 0x55);
    memory_address(card, base, 0x000000);
    return card.port_in(base + MEMORY_DATA) == 0xAA;
}

}  // namespace

// Tries 210h, 220h and so on up to 260h, stopping at the first base that passes; the simulated
// card at 220h passes on the second try, and without a card all six fail.
void SoundCard::player_init() {
    // Stopping first means a re-init releases the timer if a module was playing.
    player_stop();
    initialised_ = false;
    for (uint16_t base = PLAYER_FIRST_PORT; base <= PLAYER_LAST_PORT && !initialised_; base += 0x10)
        initialised_ = card_answers(*this, base);
}

void SoundCard::player_load(DosFiles& files, std::string_view name) {
    // Any earlier module is dropped even when this load then fails.
    player_.unload();
    if (!initialised_) return;
    auto handle = files.open_read(name);
    if (!handle) return;  // a file that cannot be opened loads nothing
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    // Reads until end of file or until more than MAX_MODULE_BYTES have been gathered; a file of
    // exactly the limit still loads, and a bigger one loads nothing.
    while (bytes.size() <= MAX_MODULE_BYTES) {
        size_t got = files.read(*handle, chunk, sizeof chunk);
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    files.close(*handle);
    if (bytes.size() <= MAX_MODULE_BYTES) player_.load(bytes);
}

void SoundCard::player_start() {
    if (!initialised_ || player_.playing()) return;  // a second start would take the timer twice
    player_.start();
    if (timer_hook_) timer_hook_(true);
}

// Harmless when nothing plays: the timer is given back only when it was taken.
void SoundCard::player_stop() {
    // Read before unload, which ends playing.
    const bool was_playing = player_.playing();
    player_.unload();
    if (was_playing && timer_hook_) timer_hook_(false);
}

}  // namespace zo63
