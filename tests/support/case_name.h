#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace zo63::testing {

// Names for the cases of a parameterised suite (INSTANTIATE_TEST_SUITE_P's
// name generator), so that a case is called the same in every build and can
// be picked with `ctest -R` or `--gtest_filter`.
//
// case_name(parts...) streams each part (integers as numbers, even 8-bit
// ones), keeps letters and digits, writes a minus before a digit as "minus",
// turns every other run of characters into one '_' and joins the parts with
// '_'. A case with no name left is "Empty".
std::string name_part(std::string_view text);

template <class Part>
std::string name_text(const Part& part) {
    if constexpr (std::is_same_v<Part, bool>) {
        return part ? "true" : "false";
    } else if constexpr (std::is_integral_v<Part>) {
        return std::to_string(static_cast<long long>(part));
    } else {
        std::ostringstream out;
        out << part;
        return out.str();
    }
}

template <class... Parts>
std::string case_name(const Parts&... parts) {
    std::string name;
    const auto add = [&name](const std::string& part) {
        if (part.empty()) return;
        if (!name.empty()) name += '_';
        name += part;
    };
    (add(name_part(name_text(parts))), ...);
    return name.empty() ? "Empty" : name;
}

// "0x5F": a number as the hexadecimal the tables are written in.
std::string hex(uint32_t value);

// Text whose punctuation and spaces matter, with each such character spelled
// out: " /M" becomes "Space_Slash_M", "#" becomes "Hash".
std::string spelled(std::string_view text);

// The generator for case tables with a `name` member.
struct CaseNameField {
    template <class Info>
    std::string operator()(const Info& info) const {
        return case_name(info.param.name);
    }
};

}  // namespace zo63::testing
