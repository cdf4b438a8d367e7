// A phone number pasted in its written form, cleaned before the field's
// eleven-character limit applies, and taken whole or not at all.
#include <gtest/gtest.h>

#include <string>

#include "settings/phone_paste.h"

namespace velmora {
namespace {

TEST(PhonePasteTest, WrittenFormsBecomeDigits)
{
    struct Case {
        const char* pasted;
        const char* kept;
    };
    const Case cases[] = {
        {"+7 (910) 123-45-67", "79101234567"},
        {"8 910 123-45-67", "89101234567"},
        {"  +7\t910\xA0"
         "123\x96"
         "45\x97"
         "67\r\n",
         "79101234567"}, // tab, no-break space, en and em dash
        {"79101234567", "79101234567"},
        {"7+910", "7+910"},        // only a leading "+" goes
        {"+7 910 12a", "791012a"}, // a letter stays for the phone check to name
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        EXPECT_EQ(cleanPastedPhone(c.pasted), c.kept);
    }
}

// The field's length counts what it keeps outside the selection and the
// cleaned paste; one character too many refuses the whole paste.
TEST(PhonePasteTest, APasteFitsOnlyWhole)
{
    struct Case {
        const char* kept;
        const char* pasted;
        const char* cleaned;
        std::size_t length;
        bool onlyDigits;
        bool fits;
    };
    const Case cases[] = {
        {"", "+7 (910) 123-45-67", "79101234567", 11, true, true},
        {"", "+7 (9100) 123-45-67", "791001234567", 12, true, false}, // one digit too many
        {"", "+7 (910) 123-45-6789", "7910123456789", 13, true, false},
        {"7910", "123-45-67", "1234567", 11, true, true},   // at the caret after a typed start
        {"79101", "123-45-67", "1234567", 12, true, false}, // the kept part counts too
        {"", "+7 (910) 12x-45-67", "791012x4567", 11, false, true},
        {"", "+7 (910) 12x-45-678", "791012x45678", 12, false, false},
        {"7910123456x", "", "", 11, false, true}, // a non-digit in the kept part
        {"79101234567", "", "", 11, true, true},  // an empty paste over nothing
        {"", "  -  ", "", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + " | " + c.pasted);
        const PhonePaste paste = pastePhone(c.kept, c.pasted);
        EXPECT_EQ(paste.cleaned, c.cleaned);
        EXPECT_EQ(paste.length, c.length);
        EXPECT_EQ(paste.onlyDigits, c.onlyDigits);
        EXPECT_EQ(paste.fits(), c.fits);
    }
}

TEST(PhonePasteTest, AHundredThousandDigitsAreRefusedWithTheirCount)
{
    const PhonePaste paste = pastePhone("", std::string(100000, '7'));
    EXPECT_EQ(paste.length, 100000u);
    EXPECT_TRUE(paste.onlyDigits);
    EXPECT_FALSE(paste.fits());
}

} // namespace
} // namespace velmora
