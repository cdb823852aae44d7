// What vxtool reads back from disk on any input: the tables file, PCX and CEL
// items. Each is read or refused with its error, never a crash.
#include <cstdint>

#include "issue/issue_tables.h"
#include "packer/cel.h"
#include "packer/pack_error.h"
#include "packer/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    const std::span<const uint8_t> bytes(data, size);
    try {
        deserialize_issue(bytes, "fuzz");
    } catch (const IssueFileError&) {
    }
    try {
        decode_pcx(bytes, "fuzz");
    } catch (const PackError&) {
    }
    try {
        decode_cel(bytes, "fuzz");
    } catch (const PackError&) {
    }
    return 0;
}
