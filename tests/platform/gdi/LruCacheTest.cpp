// The drawing caches' bound: a full cache lets its least recently used
// entries go, one by one, and keeps what was used since.

#include "LruCache.h"

#include <gtest/gtest.h>

#include <string>

TEST(LruCacheTest, AFullCacheLetsTheLeastRecentlyUsedGoAndKeepsTheRest)
{
    gdi::LruCache<std::string, int> cache(10);
    cache.Insert("a", 1, 4);
    cache.Insert("b", 2, 3);
    cache.Insert("c", 3, 3);
    ASSERT_NE(cache.Find("a"), nullptr); // a is now the most recent: b is the oldest
    cache.Insert("d", 4, 2);             // 12 > 10: b goes, nothing else
    EXPECT_EQ(cache.Find("b"), nullptr);
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    EXPECT_EQ(*cache.Find("d"), 4);
    EXPECT_EQ(cache.Cost(), 9u);
    cache.Insert("e", 5, 7); // needs 6 more: the two oldest (a, c) go, d stays
    EXPECT_EQ(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_NE(cache.Find("d"), nullptr);
    EXPECT_NE(cache.Find("e"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Cost(), 9u);
}

TEST(LruCacheTest, AReplacedEntryCountsOnceAndAnEntryOverTheBoundIsNotKept)
{
    gdi::LruCache<std::string, int> cache(10);
    cache.Insert("a", 1, 6);
    int* kept = cache.Insert("a", 2, 5);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, 2);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Cost(), 5u);
    cache.Insert("b", 3, 5); // exactly at the bound: both stay
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.Insert("huge", 4, 11), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("b"), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Cost(), 0u);
    EXPECT_EQ(cache.Find("a"), nullptr);
}
