// The seven colour model views, for the dialogs that show them all.
#pragma once

#include "qvdlg/color/cmy_view.h"
#include "qvdlg/color/cmyk_view.h"
#include "qvdlg/color/hsb_brightness_view.h"
#include "qvdlg/color/hsb_hue_view.h"
#include "qvdlg/color/hsb_wheel_view.h"
#include "qvdlg/color/lab_view.h"
#include "qvdlg/color/rgb_view.h"
