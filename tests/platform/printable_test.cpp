/*
 * Checks that printable shows plain text as it is, writes control bytes, DEL and bytes from 80h up
 * as four-character \xHH escapes, and cuts the result at a length limit with three dots added when
 * anything was dropped. A table of parameterized cases covers escaping and cutting, and a separate
 * test checks the default limit.
 */
#include "platform/printable.h"

#include <gtest/gtest.h>

namespace zo63 {
namespace {

struct PrintableCase {
    std::string name;
    std::string bytes;
    size_t limit;
    std::string shown;
};

// gtest calls this overload to describe a failing parameter, so a report shows only the case name
// and never the raw bytes.
void PrintTo(const PrintableCase& c, std::ostream* out) {
    *out << c.name;
}

class Printable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, ShowsBytesSafelyAndCuts) {
    EXPECT_EQ(printable(GetParam().bytes, GetParam().limit), GetParam().shown);
}

// The limit counts output characters. With limit 5, 'abc' plus a four-character escape would be 7,
// so the escape is dropped whole and '...' follows. A limit of npos never cuts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Printable,
    ::testing::Values(
        PrintableCase{"PlainStays", "PICTURE.CEL", 80, "PICTURE.CEL"},
        PrintableCase{"EscapeSequence", "\x1B[2J\x1B]0;owned\x07", 80, "\\x1B[2J\\x1B]0;owned\\x07"},
        PrintableCase{"NulAndHighBytes", std::string("a\0b\xFF\x82", 5), 80, "a\\x00b\\xFF\\x82"},
        PrintableCase{"NewlinesAndDelete", "line\r\nnext\x7F", 80, "line\\x0D\\x0Anext\\x7F"},
        PrintableCase{"CutAtTheLimit", std::string(200, 'N'), 80, std::string(80, 'N') + "..."},
        PrintableCase{"ExactlyAtTheLimit", std::string(80, 'N'), 80, std::string(80, 'N')},
        PrintableCase{"EscapeNeverCutInHalf", "abc\x1B", 5, "abc..."},
        PrintableCase{"WholeMessageUncut", std::string(300, 'm') + "\x1B", std::string::npos,
                      std::string(300, 'm') + "\\x1B"}),
    [](const auto& case_info) { return case_info.param.name; });

// Escaping makes each byte four characters, so 100000 ESC bytes would become 400000; the default
// limit PRINTABLE_NAME_LIMIT caps that, plus the three-character '...'.
TEST(Printable, DefaultLimitKeepsMessagesShort) {
    const std::string shown = printable(std::string(100000, '\x1B'));
    EXPECT_LE(shown.size(), PRINTABLE_NAME_LIMIT + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

}  // namespace
}  // namespace zo63
