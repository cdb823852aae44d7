/*
 * Passes a CEL directory record and the caller's drawing sink straight to the archive's CEL
 * unpack.
 */
#include "content/cel_loader.h"

namespace zo63 {

UnpackResult load_cel(ContentArchive& archive, const CelDirEntry& record, const UnpackSink& draw_cel_chunk) {
    return archive.unpack_cel(record, draw_cel_chunk);
}

}  // namespace zo63
