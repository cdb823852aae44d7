/*
 * Compresses every piece of an issue's content with implode and joins the results into one
 * archive, recording where each stream starts. lay_out_archive gathers the inputs into one flat
 * list in archive order. implode_all compresses them in parallel into slots with the same indices.
 * The append lambda then walks that list with a running stream counter, so the gathering loops and
 * the append calls must keep the same order. Offsets are 32-bit and checked as the archive grows.
 */
#include "packer/layout.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <span>
#include <thread>

#include "content/dcl.h"
#include "packer/pack_error.h"

namespace zo63 {

namespace {

// Implodes every input on up to `threads` threads; the result does not depend
// on the number of threads.
std::vector<std::vector<uint8_t>> implode_all(const std::vector<std::span<const uint8_t>>& inputs,
                                              unsigned threads) {
    // One slot per input, sized up front, lets workers write separate elements without locking and
    // keeps the output order equal to the input order, whichever thread finishes first.
    std::vector<std::vector<uint8_t>> packed(inputs.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    const auto work = [&] {
        try {
            // next++ hands each index out once across all threads; a worker stops on drawing an
            // index at or past the end.
            for (size_t i = next++; i < inputs.size(); i = next++) packed[i] = implode(inputs[i]);
        } catch (...) {
            std::lock_guard lock(failure_lock);
            failure = std::current_exception();
            // Pushing next to the end makes the other workers stop after their current implode; if
            // several fail, the last one stored is rethrown.
            next = inputs.size();
        }
    };
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than inputs; with no inputs this gives 0, so no thread starts and the
    // caller's own work finds nothing.
    threads = static_cast<unsigned>(std::min<size_t>(threads, inputs.size()));
    {
        // The calling thread works too; the jthreads join as the pool leaves this block, so every
        // slot is filled or a failure is recorded before the check below.
        std::vector<std::jthread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
    return packed;
}

uint32_t position(const std::vector<uint8_t>& bytes) {
    // The current size is the next stream's offset; this check keeps the cast from wrapping.
    if (bytes.size() > UINT32_MAX) throw PackError("archive grows past 4 GB");
    return static_cast<uint32_t>(bytes.size());
}

}  // namespace

ArchiveLayout lay_out_archive(const ArchiveContents& contents, unsigned threads) {
    std::vector<std::span<const uint8_t>> inputs;
    for (const auto& item : contents.items) inputs.emplace_back(item);
    inputs.emplace_back(contents.menu_background);
    for (const auto& cel : contents.cels) inputs.emplace_back(cel);
    for (const auto* block :
         {&contents.intro_1, &contents.intro_2, &contents.module_1, &contents.module_2, &contents.title})
        inputs.emplace_back(*block);
    const auto packed = implode_all(inputs, threads);

    ArchiveLayout layout;
    auto& out = layout.bytes;
    out.assign(std::begin(ARCHIVE_MAGIC), std::end(ARCHIVE_MAGIC));
    size_t stream = 0;
    const auto append = [&] {
        const uint32_t at = position(out);
        out.insert(out.end(), packed[stream].begin(), packed[stream].end());
        ++stream;
        return at;
    };
    for (size_t i = 0; i < contents.items.size(); ++i) layout.item_offsets.push_back(append());
    layout.block_offsets[BLOCK_MENU_BACKGROUND] = append();
    // The CelArchive starts at its own copy of the magic, and CEL offsets count from there, so the
    // first CEL gets offset 2.
    layout.block_offsets[BLOCK_CEL_ARCHIVE] = position(out);
    out.insert(out.end(), std::begin(ARCHIVE_MAGIC), std::end(ARCHIVE_MAGIC));
    for (size_t i = 0; i < contents.cels.size(); ++i)
        layout.cel_offsets.push_back(append() - layout.block_offsets[BLOCK_CEL_ARCHIVE]);
    for (BlockSlot slot : {BLOCK_INTRO_1, BLOCK_INTRO_2, BLOCK_MODULE_1, BLOCK_MODULE_2, BLOCK_TITLE})
        layout.block_offsets[slot] = append();
    // A final check that the whole archive fits, since the packer takes the 32-bit archive size
    // from these bytes.
    position(out);
    return layout;
}

}  // namespace zo63
