// Global memory blocks through the host-facing C interface.
#include <gtest/gtest.h>

#include <cstring>

#include "qvplatform/qvp_globalmem.h"

namespace {

TEST(SystemGlobalMemory, FixedAndMovableBlocks)
{
    QVHGLOBAL fixed = QvpGlobalAlloc(QVP_GPTR, 64);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(QvpGlobalLock(fixed), static_cast<void*>(fixed));  // a fixed block's handle is its address
    EXPECT_EQ(QvpGlobalSize(fixed), 64u);
    const auto* bytes = static_cast<const unsigned char*>(QvpGlobalLock(fixed));
    // Fatal, so a block that is not cleared reports one failure rather than up to 64.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0);  // zero-initialised
    EXPECT_EQ(QvpGlobalUnlock(fixed), 0);
    EXPECT_EQ(QvpGlobalHandle(fixed), fixed);

    QVHGLOBAL movable = QvpGlobalAlloc(QVP_GMEM_MOVEABLE, 10);
    ASSERT_NE(movable, nullptr);
    auto* p = static_cast<char*>(QvpGlobalLock(movable));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), static_cast<void*>(movable));
    // Nine digits and the terminating zero fill the ten bytes exactly.
    std::memcpy(p, "123456789", 10);
    // The second lock returns the same address and raises the count to two, so the unlocks below
    // report 1 and then 0.
    EXPECT_EQ(QvpGlobalLock(movable), p);
    EXPECT_EQ(QvpGlobalHandle(p), movable);
    EXPECT_EQ(QvpGlobalUnlock(movable), 1);  // still locked once
    EXPECT_EQ(QvpGlobalUnlock(movable), 0);
    EXPECT_EQ(QvpGlobalUnlock(movable), 0);  // not below zero

    // Free returns null on success and the handle itself on failure.
    EXPECT_EQ(QvpGlobalFree(fixed), nullptr);
    EXPECT_EQ(QvpGlobalFree(movable), nullptr);
}

TEST(SystemGlobalMemory, BadHandlesAndArgumentsFailQuietly)
{
    QVHGLOBAL block = QvpGlobalAlloc(QVP_GHND, 8);
    // If the allocation had failed, both sides would be null and the test would stop here.
    ASSERT_NE(QvpGlobalFree(block), block);
    int local = 0;
    // For the null handle, the value Free returns on failure is the same null it returns on
    // success.
    for (QVHGLOBAL bad : {block /* freed */, static_cast<QVHGLOBAL>(nullptr), reinterpret_cast<QVHGLOBAL>(&local)}) {
        EXPECT_EQ(QvpGlobalLock(bad), nullptr);
        EXPECT_EQ(QvpGlobalUnlock(bad), 0);
        EXPECT_EQ(QvpGlobalSize(bad), 0u);
        EXPECT_EQ(QvpGlobalFree(bad), bad);  // a double free frees nothing
    }
    EXPECT_EQ(QvpGlobalAlloc(0x8000, 8), nullptr);  // unknown flag
    // A zero-byte block still has a handle of its own, which has to be freed.
    QVHGLOBAL empty = QvpGlobalAlloc(QVP_GMEM_FIXED, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(QvpGlobalSize(empty), 0u);
    EXPECT_EQ(QvpGlobalFree(empty), nullptr);
}

}  // namespace
