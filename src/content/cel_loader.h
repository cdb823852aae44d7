#pragma once

#include "content/archive.h"

namespace zo63 {

// Unpacks the CEL of a directory record from the CEL sub-archive into the
// drawing sink (draw_cel_chunk), which the caller has started at the pen
// position (begin_cel_stream). The CEL's own palette is not used: it is drawn
// in the colours in force.
UnpackResult load_cel(ContentArchive& archive, const CelDirEntry& record, const UnpackSink& draw_cel_chunk);

}  // namespace zo63
