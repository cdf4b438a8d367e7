// The editing rule of the numeric fields, without a widget: what a field
// shows after a change, and where its caret stands.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "settings/numeric_field_rule.h"

namespace velmora {

// Failure messages show the text and the caret.
void PrintTo(const NumericFieldText& shown, std::ostream* out)
{
    *out << '"' << shown.text << "\" caret " << shown.caret << (shown.selected ? " selected" : "");
}

namespace {

constexpr unsigned kByteField = 255; // the delays
constexpr unsigned kCountField = 10; // the recipient counts

TEST(NumericFieldRule, WhatTheFieldShowsAfterAChange)
{
    struct Case {
        const char* name;
        std::string text; // the field's text after the change
        int caret;
        unsigned maximum;
        std::optional<NumericFieldText> shown; // nothing: the change is undone
    };
    const Case cases[] = {
        // Digits are kept as typed, the caret where it was.
        {"one digit", "7", 1, kByteField, NumericFieldText{"7", 1}},
        {"zero", "0", 1, kByteField, NumericFieldText{"0", 1}},
        {"the byte maximum", "255", 3, kByteField, NumericFieldText{"255", 3}},
        {"the count maximum", "10", 2, kCountField, NumericFieldText{"10", 2}},
        {"caret at the start", "123", 0, kByteField, NumericFieldText{"123", 0}},
        {"caret in the middle", "123", 1, kByteField, NumericFieldText{"123", 1}},
        // Leading zeros stay; only the value is held against the maximum.
        {"leading zeros", "007", 3, kByteField, NumericFieldText{"007", 3}},
        {"only zeros", "000", 2, kByteField, NumericFieldText{"000", 2}},
        {"leading zeros up to the count maximum", "0010", 4, kCountField, NumericFieldText{"0010", 4}},
        {"many leading zeros", std::string(30, '0') + "7", 31, kByteField,
         NumericFieldText{std::string(30, '0') + "7", 31}},
        // Anything but a digit undoes the change.
        {"letter", "2a0", 2, kByteField, std::nullopt},
        {"space", "2 0", 2, kByteField, std::nullopt},
        {"minus", "-1", 1, kByteField, std::nullopt},
        {"plus", "+5", 1, kCountField, std::nullopt},
        {"pasted text with a digit", "x520", 2, kByteField, std::nullopt},
        {"letter in a count", "1x", 2, kCountField, std::nullopt},
        {"Windows-1251 letter", "1\xC7", 2, kByteField, std::nullopt},
        {"digit beyond ASCII nine", "1:", 2, kByteField, std::nullopt},
        // An emptied field shows 0, the caret after it and the 0 selected, so
        // that the next digit replaces it; a 0 that was typed is not selected.
        {"emptied byte field", "", 0, kByteField, NumericFieldText{"0", 1, true}},
        {"emptied count field", "", 0, kCountField, NumericFieldText{"0", 1, true}},
        // Above the maximum: the maximum, the caret kept within its digits.
        {"256 in a byte field", "256", 3, kByteField, NumericFieldText{"255", 3}},
        {"300 in a byte field", "300", 3, kByteField, NumericFieldText{"255", 3}},
        {"999 in a byte field", "999", 3, kByteField, NumericFieldText{"255", 3}},
        {"9 typed into 20 after the 2", "290", 2, kByteField, NumericFieldText{"255", 2}},
        {"caret at the start stays", "999", 0, kByteField, NumericFieldText{"255", 0}},
        {"caret past the maximum's digits", "1000", 4, kByteField, NumericFieldText{"255", 3}},
        {"15 in a count field", "15", 2, kCountField, NumericFieldText{"10", 2}},
        {"11 with the caret after the first 1", "11", 1, kCountField, NumericFieldText{"10", 1}},
        {"caret past the count maximum's digits", "100", 3, kCountField, NumericFieldText{"10", 2}},
        {"leading zeros above the maximum", "000256", 6, kByteField, NumericFieldText{"255", 3}},
        // Any number of digits is read without overflow.
        {"twelve nines pasted into a count", "999999999999", 12, kCountField, NumericFieldText{"10", 2}},
        {"forty digits in a byte field", std::string(40, '9'), 40, kByteField, NumericFieldText{"255", 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(applyNumericFieldRule(c.text, c.caret, c.maximum), c.shown);
    }
}

} // namespace
} // namespace velmora
