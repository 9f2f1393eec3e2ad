// The framework's resources as the library module serves them: toolbar 21209 with its six
// entries and a 100 x 20 picture strip, and the hand cursors with their hot spot.
#include <gtest/gtest.h>

#include "platform/gdi/objects.h"
#include "platform/resources/resource_module.h"
#include "platform/system/cursor.h"
#include "qvdlg/resources/framework_resources.h"
#include "qvdlg/resources/library_resources.h"

namespace {

TEST(FrameworkResources, ToolbarAndHandCursorsAreInTheLibraryModule)
{
    const qvp::HINSTANCE module = qvdlg::LibraryResources();
    const qvp::ToolbarTemplate* bar = qvp::FindToolbarTemplate(module, 21209);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->buttonWidth, 20);
    EXPECT_EQ(bar->buttonHeight, 20);
    const std::vector<qvp::UINT> commands(bar->commands.begin(), bar->commands.end());
    EXPECT_EQ(commands, (std::vector<qvp::UINT>{26200, 26201, 0, 26202, 26203, 26212}));
    qvp::HBITMAP strip = qvp::LoadResourceBitmap(module, 21209);
    ASSERT_NE(strip, nullptr);
    qvp::BITMAP info{};
    ASSERT_NE(qvp::GetObject(strip, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 100);  // five pictures of 20 x 20
    EXPECT_EQ(info.bmHeight, 20);
    qvp::DeleteObject(strip);
    for (const qvp::UINT id : {901u, 902u}) {
        const qvp::CursorShape* shape = qvp::GetCursorShape(qvp::LoadResourceCursor(module, id));
        ASSERT_NE(shape, nullptr) << id;
        EXPECT_EQ(shape->width, 32);
        EXPECT_EQ(shape->hotSpot.x, 8);
        EXPECT_EQ(shape->hotSpot.y, 8);
    }
    EXPECT_EQ(qvp::LoadStringText(module, 21211), "<state>");
    EXPECT_EQ(qvp::LoadStringText(module, 21212), "<progress>");
}

}  // namespace
