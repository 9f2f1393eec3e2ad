// Cursor shapes and the current cursor. Standard shapes come from LoadCursor(nullptr,
// IDC_*); CreateCursor makes one from monochrome AND/XOR planes with a hot spot (the
// library's 32 × 32 cursor resources). SetCursor(nullptr) hides the pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Standard cursor identifiers, passed as the name of LoadCursor(nullptr, …).
constexpr uintptr_t IDC_ARROW_ID = 32512;
constexpr uintptr_t IDC_IBEAM_ID = 32513;
constexpr uintptr_t IDC_WAIT_ID = 32514;
constexpr uintptr_t IDC_CROSS_ID = 32515;
constexpr uintptr_t IDC_UPARROW_ID = 32516;
constexpr uintptr_t IDC_SIZENWSE_ID = 32642;
constexpr uintptr_t IDC_SIZENESW_ID = 32643;
constexpr uintptr_t IDC_SIZEWE_ID = 32644;
constexpr uintptr_t IDC_SIZENS_ID = 32645;
constexpr uintptr_t IDC_SIZEALL_ID = 32646;
constexpr uintptr_t IDC_NO_ID = 32648;
constexpr uintptr_t IDC_HAND_ID = 32649;
constexpr uintptr_t IDC_APPSTARTING_ID = 32650;
constexpr uintptr_t IDC_HELP_ID = 32651;
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(IDC_ARROW_ID);
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(IDC_IBEAM_ID);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(IDC_WAIT_ID);
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(IDC_CROSS_ID);
inline const char* const IDC_UPARROW = reinterpret_cast<const char*>(IDC_UPARROW_ID);
inline const char* const IDC_SIZENWSE = reinterpret_cast<const char*>(IDC_SIZENWSE_ID);
inline const char* const IDC_SIZENESW = reinterpret_cast<const char*>(IDC_SIZENESW_ID);
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(IDC_SIZEWE_ID);
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(IDC_SIZENS_ID);
inline const char* const IDC_SIZEALL = reinterpret_cast<const char*>(IDC_SIZEALL_ID);
inline const char* const IDC_NO = reinterpret_cast<const char*>(IDC_NO_ID);
inline const char* const IDC_HAND = reinterpret_cast<const char*>(IDC_HAND_ID);
inline const char* const IDC_APPSTARTING = reinterpret_cast<const char*>(IDC_APPSTARTING_ID);
inline const char* const IDC_HELP = reinterpret_cast<const char*>(IDC_HELP_ID);

// A standard cursor for a null instance and an IDC_* name; null otherwise (resource
// cursors of a module are made with CreateCursor by the resource layer). Shared handles:
// DestroyCursor leaves them alone.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// A cursor from two monochrome planes, rows of ((width + 15) / 16) * 2 bytes, most
// significant bit leftmost: AND 1 / XOR 0 transparent, 0/0 black, 0/1 white, 1/1 inverted.
// Null for sizes outside 1 … 64, a hot spot outside the shape or missing planes.
HCURSOR CreateCursor(HINSTANCE instance, int xHotSpot, int yHotSpot, int width, int height,
                     const void* andPlane, const void* xorPlane);
// FALSE for a standard or unknown cursor; destroying the current cursor makes the arrow current.
BOOL DestroyCursor(HCURSOR cursor);
// Makes `cursor` current (null hides the pointer); answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Show counter: the pointer shows while it is >= 0. Answers the new count.
int ShowCursor(BOOL show);

// The shape of a cursor, for backends and tests.
struct CursorShape {
    int width = 0, height = 0;
    POINT hotSpot{0, 0};
    uintptr_t standardId = 0;     // IDC_*_ID for a standard cursor, 0 for a made one
    std::vector<uint8_t> andPlane;
    std::vector<uint8_t> xorPlane;
};
// Null for an unknown handle.
const CursorShape* GetCursorShape(HCURSOR cursor);

}  // namespace qvp
QVP_EXPORT_END
