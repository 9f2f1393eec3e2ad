// Initialisation, the preview callback and the dialog font through the C interface.
#include <gtest/gtest.h>

#include "qvdlgkernel/qvdlgkernel.h"

namespace {

// Exercises the state the kernel keeps between calls: readiness, the preview callback with its
// user data, and the dialog font. Each test drives qvdk_init and qvdk_shutdown itself, because
// several checks need the kernel before init or after shutdown. This callback is only stored and
// compared by address.
int32_t Preview(QvdkPreviewRecord*, void*) { return 1; }

class DlgKernelInit : public ::testing::Test {
protected:
    // Runs even when a test fails, so a callback or font set in one test does not reach the next.
    void TearDown() override { qvdk_shutdown(); }
};

TEST_F(DlgKernelInit, ReadyOnlyBetweenInitAndShutdown) {
    qvdk_shutdown();  // harmless without init
    EXPECT_EQ(qvdk_is_ready(), 0);
    EXPECT_EQ(qvdk_init(), QV_SUCCESS);
    EXPECT_EQ(qvdk_is_ready(), 1);
    EXPECT_EQ(qvdk_init(), QV_SUCCESS);  // twice is harmless
    EXPECT_EQ(qvdk_is_ready(), 1);
    qvdk_shutdown();
    EXPECT_EQ(qvdk_is_ready(), 0);
    qvdk_shutdown();
    EXPECT_EQ(qvdk_is_ready(), 0);
}

TEST_F(DlgKernelInit, PreviewCallbackWithUserData) {
    qvdk_init();
    // A non-null start value shows that the getter really writes null when no callback is set. The
    // pointer is never dereferenced.
    void* data = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(qvdk_get_preview_callback(&data), nullptr);
    EXPECT_EQ(data, nullptr);

    int marker = 0;
    EXPECT_EQ(qvdk_set_preview_callback(Preview, &marker), QV_SUCCESS);
    EXPECT_EQ(qvdk_get_preview_callback(&data), &Preview);
    EXPECT_EQ(data, &marker);
    EXPECT_EQ(qvdk_get_preview_callback(nullptr), &Preview);  // user data not wanted

    qvdk_clear_preview_callback();
    EXPECT_EQ(qvdk_get_preview_callback(&data), nullptr);
    EXPECT_EQ(data, nullptr);

    qvdk_set_preview_callback(Preview, &marker);
    qvdk_shutdown();  // forgets the callback
    qvdk_init();
    EXPECT_EQ(qvdk_get_preview_callback(&data), nullptr);
}

TEST_F(DlgKernelInit, DialogFontDefaultsAndChoices) {
    EXPECT_EQ(qvdk_get_dialog_font(), nullptr);  // not initialised
    qvdk_init();
    QVHFONT standard = qvdk_get_dialog_font();
    EXPECT_NE(standard, nullptr);
    EXPECT_EQ(qvdk_get_dialog_font(), standard);  // made once, kept

    EXPECT_EQ(qvdk_set_dialog_font(nullptr, 0), QV_SUCCESS);  // none: templates keep theirs
    EXPECT_EQ(qvdk_get_dialog_font(), nullptr);
    // A face name alone is not enough: with size 0 there is still no kernel font.
    EXPECT_EQ(qvdk_set_dialog_font(L"Arial", 0), QV_SUCCESS);
    EXPECT_EQ(qvdk_get_dialog_font(), nullptr);

    EXPECT_EQ(qvdk_set_dialog_font(L"Arial", 10), QV_SUCCESS);
    EXPECT_NE(qvdk_get_dialog_font(), nullptr);

    // 0xDFFF is a lone low surrogate, which is not a character in UTF-16 or UTF-32, so the name
    // must be refused.
    const wchar_t bad_face[] = {static_cast<wchar_t>(0xDFFF), 0};
    EXPECT_EQ(qvdk_set_dialog_font(bad_face, 8), QV_ERR_INV_PARAMETER);
}

}  // namespace
