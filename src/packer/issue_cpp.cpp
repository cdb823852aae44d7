#include <cstdio>
#include <string>

#include "issue/issue_file.h"
#include "packer/issue_tables.h"

namespace zo63 {

std::string issue_cpp_source(const Issue& issue, std::span<const uint8_t> archive) {
    const std::vector<uint8_t> blob = make_tables_blob(issue, archive);
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", crc32_of(archive));
    std::string out = "// Made by vxtool pack from issue-src/: do not edit.\n// archive: " +
                      std::to_string(archive.size()) + " bytes, CRC-32 " + sum + "\n";
    out += "#include <cstdint>\n#include <span>\n\nnamespace zo63 {\n\nnamespace {\n\n";
    out += "// The tables blob: it stays in a stripped executable, where the tools find it.\n";
    out += "const uint8_t TABLES_BLOB[] = {";
    for (size_t i = 0; i < blob.size(); ++i) {
        if (i % 40 == 0) out += "\n";
        out += std::to_string(blob[i]);
        out += ',';
    }
    out += "\n};\n\n}  // namespace\n\n";
    out += "std::span<const uint8_t> sample_issue_tables() { return TABLES_BLOB; }\n\n}  // namespace zo63\n";
    return out;
}

}  // namespace zo63
