/*
 * Checks the record of owned cards and the two static rules beside it, for rarity tags and for
 * blinking, without a world or a server.
 */
#include "generals/listCardBook.h"

#include <gtest/gtest.h>

TEST(CardBookOwned, TheFirstGradeOfACardKeepsAndAbsentCardsAreNotOwned) {
    listCardBook book;
    book.AddCardBook(10, 2);
    book.AddCardBook(10, 3);
    book.AddCardBook(11, -1);
    book.AddCardBook(999, 1); // missing from the card table, still counted
    EXPECT_EQ(book.GradeOf(10), 2);
    EXPECT_TRUE(book.IsOwned(10));
    EXPECT_FALSE(book.IsOwned(11)) << "grade -1 shows grey";
    EXPECT_FALSE(book.IsOwned(12));
    EXPECT_EQ(book.GradeOf(12), -1);
    // The three are 10, 11 and 999: the second entry for 10 is ignored, and 11 counts although its
    // grade of -1 means not owned.
    EXPECT_EQ(book.OwnedCount(), 3);
}

TEST(CardBookOwned, AnEmptyCollectionOwnsNothing) {
    listCardBook book;
    EXPECT_EQ(book.OwnedCount(), 0);
    EXPECT_FALSE(book.IsOwned(1));
}

TEST(CardBookOwned, RarityTags) {
    struct Case {
        int rarity, grade;
        const char* tag;
    };
    const Case cases[] = {{1, 1, "N"},     {2, 1, "HN"},  {3, 2, "R+"}, {4, 3, "HR++"}, {5, 0, "SR"},
                          {6, 3, "SSR++"}, {6, 4, "SSR"}, {0, 1, ""},   {7, 2, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(listCardBook::RarityTag(c.rarity, c.grade), c.tag) << c.rarity << "/" << c.grade;
}

TEST(CardBookOwned, TheTagsBlinkInAFourSecondCycle) {
    struct Case {
        float t;
        int opacity;
    };
    // Opacity rises from 0 to 255 in half a second, holds, falls between 2.5 and 3 and stays dark
    // until 4. Halfway up, 127.5 rounds to 128, and 8.5 is half a second into the third cycle.
    const Case cases[] = {{0, 0},    {0.25f, 128}, {0.5f, 255},  {2.4f, 255}, {2.75f, 128},
                          {3.0f, 0}, {3.9f, 0},    {4.25f, 128}, {8.5f, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(listCardBook::BlinkOpacity(c.t), c.opacity) << c.t;
}
