// Checking phone fields before a file is written: what is wrong, and the
// sentence that tells the user.
#include <gtest/gtest.h>

#include <string>

#include "settings/phone_check.h"
#include "tool/phone_words.h"

namespace velmora {
namespace {

using Kind = PhoneProblem::Kind;

// The accepted fields go through checkPhone one at a time and then, as default settings, through
// checkPhones. The refused ones come from a table that pairs each input with the whole expected
// problem and the sentence describe makes of it. The last test damages several fields of one
// PhoneSettings and reads the list back. An accepted phone gives an empty optional, and accepted
// settings give an empty list.
TEST(PhoneCheckTest, ElevenDigitsAreAccepted)
{
    // All zeros and all nines pass too: the check asks only for eleven digits, not for a country
    // code.
    for (const char* phone : {"79160000000", "79101234567", "00000000000", "99999999999"}) {
        SCOPED_TRACE(phone);
        EXPECT_FALSE(checkPhone(1, phone).has_value());
    }
    EXPECT_TRUE(checkPhones(PhoneSettings{}).empty());
}

TEST(PhoneCheckTest, EachProblemAndItsDescription)
{
    struct Case {
        const char* phone;
        int field;
        Kind kind;
        std::size_t length;
        std::size_t position;
        char character;
        const char* text;
    };
    const Case cases[] = {
        {"", 3, Kind::Empty, 0, 0, '\0', "phone 3 is empty; it needs exactly 11 digits, e.g. 79101234567"},
        {"7916", 1, Kind::TooShort, 4, 0, '\0',
         "phone 1 has only 4 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {"7916000000", 10, Kind::TooShort, 10, 0, '\0',
         "phone 10 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {"791600000001", 2, Kind::TooLong, 12, 0, '\0',
         "phone 2 has 12 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {"7916a000000", 4, Kind::NonDigit, 11, 5, 'a',
         "phone 4 has a character that is not a digit at position 5 ('a'); it needs exactly 11 "
         "digits, e.g. 79101234567"},
        {"+7916000000", 5, Kind::NonDigit, 11, 1, '+',
         "phone 5 has a character that is not a digit at position 1 ('+'); it needs exactly 11 "
         "digits, e.g. 79101234567"},
        // A wrong character is reported before a wrong length.
        {"7916 0", 6, Kind::NonDigit, 6, 5, ' ',
         "phone 6 has a character that is not a digit at position 5 (byte 20h); it needs exactly 11 "
         "digits, e.g. 79101234567"},
        {"79160000000\xC7", 7, Kind::NonDigit, 12, 12, '\xC7',
         "phone 7 has a character that is not a digit at position 12 (byte C7h); it needs exactly 11 "
         "digits, e.g. 79101234567"},
        {"7/", 8, Kind::NonDigit, 2, 2, '/',
         "phone 8 has a character that is not a digit at position 2 ('/'); it needs exactly 11 "
         "digits, e.g. 79101234567"},
        {"7:", 9, Kind::NonDigit, 2, 2, ':',
         "phone 9 has a character that is not a digit at position 2 (':'); it needs exactly 11 "
         "digits, e.g. 79101234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.phone + "'");
        const auto problem = checkPhone(c.field, c.phone);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->field, c.field);
        EXPECT_EQ(problem->kind, c.kind);
        EXPECT_EQ(problem->length, c.length);
        if (c.kind == Kind::NonDigit) {
            EXPECT_EQ(problem->position, c.position);
            EXPECT_EQ(problem->character, c.character);
        }
        EXPECT_EQ(tool::englishText(*problem), c.text);
    }
}

TEST(PhoneCheckTest, EveryBadFieldIsReportedInFieldOrder)
{
    PhoneSettings phones;
    // The fields are damaged out of order, so the expected order can only come from the field
    // numbers. Index 8 is reported as field 9.
    phones.phones[8] = "7916";
    phones.phones[1] = "";
    phones.phones[4] = "7916000000a";
    phones.phones[9] = "791600000000";
    const auto problems = checkPhones(phones);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].field, 2);
    EXPECT_EQ(problems[0].kind, Kind::Empty);
    EXPECT_EQ(problems[1].field, 5);
    EXPECT_EQ(problems[1].kind, Kind::NonDigit);
    EXPECT_EQ(problems[2].field, 9);
    EXPECT_EQ(problems[2].kind, Kind::TooShort);
    EXPECT_EQ(problems[3].field, 10);
    EXPECT_EQ(problems[3].kind, Kind::TooLong);
}

} // namespace
} // namespace velmora
