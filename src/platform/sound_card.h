#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/module_player.h"

// The machine's sound: the I/O ports of a sound card and the module player
// that plays through it.

namespace zo63 {

class DosFiles;

// A device on the I/O bus. Ports it does not claim float (read FFh).
class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual bool claims(uint16_t port) const = 0;
    virtual uint8_t in(uint16_t port) = 0;
    virtual void out(uint16_t port, uint8_t value) = 0;
};

// The register interface of a Gravis UltraSound at base B: register select
// at B+103h, data low and high at B+104h/105h, on-board memory data at B+107h
// addressed by registers 43h (bits 0-15) and 44h (bits 16-19). Register 4Ch
// bit 0 releases the sound processor from reset; while it is held in reset
// the memory does not answer. 1 MB of on-board memory.
class UltraSoundPorts : public PortDevice {
public:
    static constexpr uint32_t MEMORY_SIZE = 1u << 20;
    static constexpr uint8_t ADDRESS_LOW = 0x43, ADDRESS_HIGH = 0x44, RESET = 0x4C;

    explicit UltraSoundPorts(uint16_t base);

    bool claims(uint16_t port) const override;
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

    uint16_t base() const { return base_; }
    uint32_t memory_address() const;
    // 8-bit registers (reset, address bits 16-19) live in the high byte.
    bool running() const { return (registers_[RESET] >> 8 & 1) != 0; }
    uint8_t memory_at(uint32_t address) const { return memory_[address % MEMORY_SIZE]; }

private:
    uint16_t base_;
    uint8_t selected_ = 0;
    std::vector<uint16_t> registers_;
    std::vector<uint8_t> memory_;
};

// Where the simulated card sits when a sound output can be had.
inline constexpr uint16_t SIMULATED_CARD_BASE = 0x220;

// The machine's sound member. With a card, its ports answer and the module
// player renders; without one every port floats and the player stays silent.
class SoundCard {
public:
    explicit SoundCard(bool card_present);

    bool card_present() const { return device_ != nullptr; }
    // Puts another device on the bus in the card's place (empty: none).
    void install(std::unique_ptr<PortDevice> device) { device_ = std::move(device); }
    PortDevice* device() { return device_.get(); }

    uint8_t port_in(uint16_t port);
    void port_out(uint16_t port, uint8_t value);
    // A 16-bit write: the low byte to the port, the high byte to port + 1.
    void port_out16(uint16_t port, uint16_t value);

    // The player's four operations. While a module plays the player owns the
    // timer: the hook is told (true at start, false at stop).
    void player_init();
    void player_load(DosFiles& files, std::string_view name);
    void player_start();
    void player_stop();
    void set_timer_hook(std::function<void(bool taken)> hook) { timer_hook_ = std::move(hook); }
    bool playing() const { return player_.playing(); }

    // Thread-safe: the audio callback renders while the main thread runs.
    ModulePlayer& player() { return player_; }

private:
    std::unique_ptr<PortDevice> device_;
    ModulePlayer player_;
    bool initialised_ = false;  // player_init found the card
    std::function<void(bool)> timer_hook_;
};

}  // namespace zo63
