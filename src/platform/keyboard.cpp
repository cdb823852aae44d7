/*
 * Keeps typed keys in a fixed ring of CAPACITY slots, where head_ is the oldest key and count_ the
 * number held. Keys are served either whole or as DOS characters; an extended key is split across
 * two character reads through pending_scan_.
 */
#include "platform/keyboard.h"

namespace zo63 {

bool Keyboard::push(Key key) {
    if (count_ == CAPACITY) return false;
    // The next free slot wraps around the ring: with head 14 and 3 keys held, the key goes to slot
    // (14+3)%15 = 2.
    ring_[(head_ + count_) % CAPACITY] = key;
    ++count_;
    return true;
}

bool Keyboard::key_waiting() const {
    return count_ > 0;
}

std::optional<Key> Keyboard::take_key() {
    if (count_ == 0) return std::nullopt;
    Key key = ring_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return key;
}

bool Keyboard::char_ready() const {
    return pending_scan_.has_value() || count_ > 0;
}

std::optional<uint8_t> Keyboard::take_char() {
    if (pending_scan_) {
        uint8_t scan = *pending_scan_;
        pending_scan_.reset();
        return scan;
    }
    auto key = take_key();
    if (!key) return std::nullopt;
    // An extended key arrives as 00h; its scan code follows on the next read.
    if (key->ascii == 0x00) {
        pending_scan_ = key->scan;
        return 0x00;
    }
    return key->ascii;
}

void Keyboard::flush() {
    head_ = 0;
    count_ = 0;
    pending_scan_.reset();
}

size_t Keyboard::size() const {
    return count_;
}

}  // namespace zo63
