#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// The GoogleTest name of a row of a parameterised table, made of the words that describe it, so
// that each row runs, and fails, under a name of its own: "answers in 0.05 s" is
// "AnswersIn0_05S", "-3 points" "Minus3Points", "Double-Click" "DoubleClick".
inline std::string rowName(std::string_view words) {
    std::string name;
    bool wordStarts = true;
    for (size_t i = 0; i < words.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(words[i]);
        if (c == '\'') continue;  // "program's" is one word
        if (std::isalnum(c)) {
            name += wordStarts ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStarts = false;
            continue;
        }
        const unsigned char next = i + 1 < words.size() ? static_cast<unsigned char>(words[i + 1]) : 0;
        if (std::isdigit(next) && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name += '_';
        else if (c == '-' && std::isalnum(next) && wordStarts) name += "Minus";
        wordStarts = true;
    }
    return name.empty() ? "Row" : name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for rows that describe themselves in `field`.
template <class Row, class Text>
auto rowsNamedBy(Text Row::*field) {
    return [field](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param.*field); };
}
