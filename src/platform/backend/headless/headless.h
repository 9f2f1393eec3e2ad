// Test and automation hooks of the headless backend: screen configuration, the virtual
// clock, input injection and snapshots. On another backend they do nothing and fail.
//
// Injected input is queued like real input and routed when the program fetches it, so a
// test injects and then runs the loop (RunUntilIdle, AdvanceClock, or a modal loop).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/gdi/surface.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::headless {

// Screen size and bits per pixel (default 1024 × 768, 24; 8 gives the palette paths).
// Also sets gdi's screen depth. FALSE for sizes outside 1 … 16384 or depths other than
// 8, 16, 24, 32.
BOOL ConfigureScreen(int width, int height, int bitsPerPixel);

// Dispatches every queued message, due timer and pending paint until nothing is left
// (without moving the clock). Answers the number of messages dispatched.
int RunUntilIdle();
// Moves the virtual clock forward by `ms`: every timer due on the way fires in time
// order, each at its own time, with the queue run until idle after each.
void AdvanceClock(uint32_t ms);
// Moves the virtual clock without running anything: timers fall due and the loop that is
// waiting fetches them. This is what a starvation handler (SetStarvationHandler) uses,
// since it runs inside that loop's wait.
void MoveClock(uint32_t ms);
uint64_t Now();

// Input at screen points; each moves the pointer first when the point differs.
void MouseMove(POINT screen);
void MouseDown(MouseButton button, POINT screen);
void MouseUp(MouseButton button, POINT screen);
void Click(MouseButton button, POINT screen);  // down and up
void Wheel(int delta, POINT screen);           // WHEEL_DELTA (120) per notch, positive away from the user
void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
void Key(int virtualKey);                      // down and up
void Char(uint32_t codePoint);                 // a WM_CHAR without a key
// Types UTF-8 text as key presses of letters and digits (with Shift for capitals) and as
// plain characters for the rest.
void Type(const char* utf8);

// Snapshots: the composed screen (desktop colour, then the visible top-level windows
// bottom to top) or one top-level window's surface. Saved as PNG (FALSE on failure).
std::optional<Surface> ScreenImage();
std::optional<Surface> WindowImage(HWND topLevel);
BOOL SaveScreenPng(const char* path);
BOOL SaveWindowPng(HWND topLevel, const char* path);

}  // namespace qvp::headless
QVP_EXPORT_END
