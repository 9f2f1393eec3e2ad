// The text engine's one place of global state: the FreeType library, fontconfig, the map from
// face names to files and the shared FontData instances.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::gdi {

class FontData;

// The face file for a logical font: our table for the conventional names, fontconfig for the
// rest. Empty (and a message on stderr) when no file is found.
std::string ResolveFontFile(const LOGFONT& lf);
// The shared instance for (file, pixels per em).
std::shared_ptr<FontData> AcquireFontData(const std::string& path, int ppem);
// Units per em and cell units (ascent + descent) of a face file, cached per file.
bool FaceCellUnits(const std::string& path, int* units_per_em, int* cell_units);
// The FreeType library handle (FT_Library), initialised on first use.
void* FreeTypeLibrary();
void ForgetFontData(FontData* data);
bool FreeTypeLibraryAlive();  // false after ShutdownText

}  // namespace qvp::gdi
QVP_EXPORT_END
