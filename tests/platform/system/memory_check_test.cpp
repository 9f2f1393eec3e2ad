// The memory-access check against pages whose protection the test sets itself.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/memory_check.h"

namespace {

using qvp::IsMemoryAccessible;

class SystemMemoryCheck : public ::testing::Test {
protected:
    // Three adjacent pages: read-write, read-only, no access.
    void SetUp() override
    {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* p = mmap(nullptr, 4 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(p, MAP_FAILED);
        base_ = static_cast<char*>(p);
        ASSERT_EQ(mprotect(base_ + page_, page_, PROT_READ), 0);
        ASSERT_EQ(mprotect(base_ + 2 * page_, page_, PROT_NONE), 0);
        ASSERT_EQ(munmap(base_ + 3 * page_, page_), 0);  // the fourth is not mapped at all
    }
    void TearDown() override { munmap(base_, 3 * page_); }
    char* base_ = nullptr;
    size_t page_ = 0;
};

TEST_F(SystemMemoryCheck, AnswersFromTheMappingsAndTheirProtection)
{
    struct Case {
        size_t offset, size;
        bool write, expected;
    };
    const size_t p = page_;
    const Case cases[] = {
        {0, p, true, true},             // read-write page
        {p, p, false, true},            // read-only page, read
        {p, p, true, false},            // ... written
        {p / 2, p, false, true},        // across the two readable pages
        {p / 2, p, true, false},        // ... but the second is not writable
        {2 * p, 1, false, false},       // PROT_NONE
        {p, p + 1, false, false},       // runs one byte into the PROT_NONE page
        {3 * p, 16, false, false},      // unmapped
        {0, 0, true, true},             // nothing asked about
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsMemoryAccessible(base_ + c.offset, c.size, c.write), c.expected)
            << "offset " << c.offset << " size " << c.size << " write " << c.write;
    }
    EXPECT_FALSE(IsMemoryAccessible(nullptr, 1, false));
    EXPECT_FALSE(IsMemoryAccessible(base_, SIZE_MAX, false));  // wraps around
    int onStack = 0;
    EXPECT_TRUE(IsMemoryAccessible(&onStack, sizeof onStack, true));
    EXPECT_TRUE(qvp::IsBadWritePtr(base_ + p, 4));
    EXPECT_FALSE(qvp::IsBadReadPtr(base_ + p, 4));
}

// Addresses no mapping can have, and the answers after a fork: the child's own mappings,
// not those of the process that asked first.
TEST_F(SystemMemoryCheck, KernelAddressesAndAForkedChild)
{
    EXPECT_TRUE(IsMemoryAccessible(base_, 8, true));  // the parent asks first
    for (const uintptr_t a : {uintptr_t{0xFFFF800000000000u}, UINTPTR_MAX - 8, uintptr_t{16}})
        EXPECT_FALSE(IsMemoryAccessible(reinterpret_cast<const void*>(a), 8, false)) << a;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        munmap(base_, page_);  // only in the child
        const bool gone = !IsMemoryAccessible(base_, 8, false);
        const bool kept = IsMemoryAccessible(base_ + page_, 8, false);
        _exit(gone && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(IsMemoryAccessible(base_, 8, true));
}

}  // namespace
