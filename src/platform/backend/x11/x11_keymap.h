// Key symbols to the layer's virtual keys.
#pragma once

#include "platform/backend/x11/x11_xlib.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::x11 {

// A virtual key that carries no character of its own: keys whose text comes from the X
// keyboard map (another layout, dead keys, symbols without a VK) arrive as this key
// followed by their characters.
constexpr int kVkPacket = 0xE7;

// The virtual key of an unshifted key symbol (XLookupKeysym(event, 0)); 0 when none.
int VirtualKeyFromKeysym(KeySym sym);

}  // namespace qvp::x11
QVP_EXPORT_END
