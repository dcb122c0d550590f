/*
 * Checks that error codes, message texts and preset keys reach a handler that catches by base
 * class.
 */
#include "TestSupport.h"

#include "Exceptions.h"

using namespace Orvo;

TEST(Exceptions, CodesAndTextsReachTheCatcher)
{
    try {
        throw OrvoNullArgumentException();
    } catch (const OrvoVRException& caught) {
        EXPECT_EQ(caught.GetCode(), 0xA01501F6u);
        EXPECT_STREQ(caught.what(), "NULL Argument error");
    }
    EXPECT_EQ(MaxTargetExceeded(10, u"Audience").GetMessage(), u"You cannot add more than 10 Audience.");
    EXPECT_EQ(AtleastOneTargetNeeded(u"Audience").GetMessage(), u"You must have at least one Audience selected.");
    // The cast gives the null pointer a type and so picks the character pointer constructor; null
    // then becomes an empty text.
    EXPECT_EQ(OrvoMessageException(static_cast<const char16_t*>(nullptr)).GetMessage(), u"");
    EXPECT_STREQ(OrvoMessageException(u"text").what(), "class Orvo::OrvoMessageException");

    try {
        throw InvalidPresetFile();
    } catch (const OrvoMsgIDException& caught) {
        EXPECT_STREQ(caught.GetMessageKey(), kPresetInvalid);
        // The thrown type is InvalidPresetFile, yet what() names the base class.
        EXPECT_STREQ(caught.what(), "class Orvo::OrvoMsgIDException");
    }
}
