#include <gtest/gtest.h>

#include "packer/inspect.h"
#include "packer/issue_tables.h"
#include "packer/packer.h"

namespace zo63 {
namespace {

// The issue the reader ships: it packs, passes every check, and its extracted
// sources pack to the same archive and tables.
TEST(SampleIssue, PacksSoundAndSurvivesExtraction) {
    const PackedIssue packed = pack_issue(load_issue_sources(ZO63_SOURCE_DIR "/issue-src"));
    const IssueInspector inspector(packed);
    const auto findings = inspector.verify();
    EXPECT_TRUE(findings.empty()) << findings.front();
    std::vector<std::string> problems;
    const PackedIssue again = pack_issue(inspector.extract(problems));
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(again.archive, packed.archive);
    EXPECT_EQ(serialize_issue(again.issue), serialize_issue(packed.issue));
}

}  // namespace
}  // namespace zo63
