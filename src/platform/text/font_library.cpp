/*
 * Turns a logical font into a face file and hands out shared FontData objects for that file at a
 * given pixel size. Names found in the built-in table lead to fixed file names, others go through
 * fontconfig, and the dialog face is the last resort. FreeType and fontconfig start on first use
 * and live in one process-wide Library next to the caches. ShutdownText closes both, yet a later
 * call starts them again. Nothing here takes a lock, so callers have to serialise access.
 */
#include "platform/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sys/stat.h>

#include "platform/text/font.h"
#include "platform/text/font_data.h"

namespace qvp::gdi {

namespace {

// Kept on the heap for the whole run: FontData objects owned by the handle table may be
// destroyed after ShutdownText during static destruction and must still find it.
struct Library {
    FT_Library ft = nullptr;
    bool fcInitialised = false;
    bool atexitRegistered = false;
    // Weak references let a FontData die with its last user; the map only makes it findable while
    // somebody holds it.
    std::map<std::pair<std::string, int>, std::weak_ptr<FontData>> instances;
    // Raw pointers that ShutdownText dereferences, so an object has to leave this set through
    // ForgetFontData before its memory goes.
    std::set<FontData*> live;
    std::map<std::string, std::string> fileCache;  // file name -> path
    std::map<std::string, std::pair<int, int>> cells;  // path -> units per em, cell units
};

Library& lib()
{
    static Library* l = new Library;
    return *l;
}

// stat follows symbolic links, so a link to a regular file counts, while a directory of that name
// does not.
bool FileExists(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Can run again after ShutdownText has cleared the flag. The exit hook has its own flag, which
// stays set, so a restart does not register it twice; it is registered even when FcInit fails,
// because FreeType needs the cleanup too.
void EnsureFontconfig()
{
    Library& l = lib();
    if (!l.fcInitialised) {
        l.fcInitialised = FcInit() != 0;
        if (!l.atexitRegistered) {
            std::atexit([] { ShutdownText(); });
            l.atexitRegistered = true;
        }
    }
}

// Where Debian puts the files of our table's families.
constexpr const char* kDebianFontDirs[] = {"/usr/share/fonts/truetype/liberation2/",
                                           "/usr/share/fonts/truetype/dejavu/"};

// Locates a font file by its file name: fontconfig's list first, then the Debian paths.
// Answers "" when it is nowhere; `warn` says so on stderr.
std::string LocateFile(const std::string& fileName, bool warn = true)
{
    Library& l = lib();
    auto cached = l.fileCache.find(fileName);
    if (cached != l.fileCache.end()) return cached->second;
    std::string found;
    EnsureFontconfig();
    if (l.fcInitialised) {
        // An empty pattern matches every installed font, and the object set limits the answer to
        // file paths.
        FcPattern* pat = FcPatternCreate();
        FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fs = FcFontList(nullptr, pat, os);
        if (fs) {
            for (int i = 0; i < fs->nfont && found.empty(); ++i) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(fs->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
                // The string belongs to the font set, so it is copied before FcFontSetDestroy
                // releases it.
                std::string p(reinterpret_cast<const char*>(file));
                size_t slash = p.rfind('/');
                if ((slash == std::string::npos ? p : p.substr(slash + 1)) == fileName) found = p;
            }
            FcFontSetDestroy(fs);
        }
        FcObjectSetDestroy(os);
        FcPatternDestroy(pat);
    }
    for (const char* dir : kDebianFontDirs) {
        if (!found.empty()) break;
        if (FileExists(dir + fileName)) found = dir + fileName;
    }
    // Only hits are cached. A miss is searched again on the next call, so a font installed
    // meanwhile can be found, at the price of a full listing and perhaps a repeated message.
    if (!found.empty())
        l.fileCache[fileName] = found;
    else if (warn)
        std::fprintf(stderr, "qvplatform: font file %s not found; install the fonts-dejavu-core package\n", fileName.c_str());
    return found;
}

std::string Lower(const char* s)
{
    std::string out;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 become where char is signed.
    for (; *s; ++s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*s))));
    return out;
}

// Our own table of conventional face names, so metrics never depend on installed fonts.
// "Sans" is the dialog face: Liberation Sans, whose widths match the classic sans face the
// templates were laid out with (DejaVu Sans is about 15 % wider), else DejaVu Sans.
constexpr const char* kSans = "Sans";

// Expects a lower-case name and compares it whole. Null means the name is not in the table and
// sends ResolveFontFile to fontconfig; kSans is no file stem but a marker that LocateTableFile
// resolves.
const char* TableFamily(const std::string& face)
{
    static const std::map<std::string, const char*> table = {
        {"", kSans}, {"ms sans serif", kSans}, {"ms shell dlg", kSans},
        {"ms shell dlg 2", kSans}, {"arial", kSans}, {"tahoma", kSans},
        {"system", kSans}, {"helv", kSans}, {"microsoft sans serif", kSans},
        {"segoe ui", kSans}, {"verdana", kSans}, {"liberation sans", "LiberationSans"},
        {"dejavu sans", "DejaVuSans"},
        {"courier", "DejaVuSansMono"}, {"courier new", "DejaVuSansMono"}, {"fixedsys", "DejaVuSansMono"},
        {"terminal", "DejaVuSansMono"}, {"lucida console", "DejaVuSansMono"}, {"dejavu sans mono", "DejaVuSansMono"},
        {"times new roman", "DejaVuSerif"}, {"ms serif", "DejaVuSerif"}, {"dejavu serif", "DejaVuSerif"},
    };
    auto it = table.find(face);
    return it == table.end() ? nullptr : it->second;
}

// Liberation always carries a style suffix, DejaVu has none for the regular face, and only its
// serif family says Italic rather than Oblique. So bold italic DejaVuSans gives
// "DejaVuSans-BoldOblique.ttf" and plain gives "DejaVuSans.ttf".
std::string TableFile(const char* family, bool bold, bool italic)
{
    std::string f = family;
    if (f == "LiberationSans")
        return f + (bold && italic ? "-BoldItalic" : bold ? "-Bold" : italic ? "-Italic" : "-Regular") + ".ttf";
    const bool serif = f == "DejaVuSerif";
    if (bold && italic) f += serif ? "-BoldItalic" : "-BoldOblique";
    else if (bold) f += "-Bold";
    else if (italic) f += serif ? "-Italic" : "-Oblique";
    return f + ".ttf";
}

std::string FontconfigMatch(const LOGFONT& lf, bool bold, bool italic)
{
    EnsureFontconfig();
    if (!lib().fcInitialised) return {};
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(lf.lfFaceName));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been applied to the pattern first. It answers
    // the nearest font, which may belong to another family than the one asked for.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    // Only scalable files FreeType opens as one face are useful here.
    if (!path.empty()) {
        auto dot = path.rfind('.');
        std::string ext = dot == std::string::npos ? "" : Lower(path.c_str() + dot);
        // A collection such as ".ttc" is turned down here; the empty path makes ResolveFontFile
        // fall back to the dialog face.
        if (ext != ".ttf" && ext != ".otf") path.clear();
    }
    return path;
}

// The file of a table family; the dialog face is Liberation Sans, or DejaVu Sans without it.
std::string LocateTableFile(const char* family, bool bold, bool italic)
{
    if (std::string(family) != kSans) return LocateFile(TableFile(family, bold, italic));
    // Looked up without a warning because a miss still has the DejaVu fallback; only when that
    // fails too is a message printed.
    std::string liberation = LocateFile(TableFile("LiberationSans", bold, italic), false);
    return liberation.empty() ? LocateFile(TableFile("DejaVuSans", bold, italic)) : liberation;
}

}  // namespace

std::string ResolveFontFile(const LOGFONT& lf)
{
    // The extra zeroed element ends the string even when the name fills all LF_FACESIZE
    // characters.
    char face[LF_FACESIZE + 1] = {};
    std::copy_n(lf.lfFaceName, LF_FACESIZE, face);
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    if (const char* family = TableFamily(Lower(face))) return LocateTableFile(family, bold, italic);
    std::string matched = FontconfigMatch(lf, bold, italic);
    if (!matched.empty()) return matched;
    return LocateTableFile(kSans, bold, italic);
}

// Null when FreeType fails to start, and the next call tries again. EnsureFontconfig is called
// here for its exit hook, so the library gets closed even if no font name was ever looked up.
void* FreeTypeLibrary()
{
    Library& l = lib();
    if (!l.ft) {
        if (FT_Init_FreeType(&l.ft) != 0) l.ft = nullptr;
        EnsureFontconfig();
    }
    return l.ft;
}

// On failure the outputs stay untouched and nothing is cached, so the file is tried again next
// time.
bool FaceCellUnits(const std::string& path, int* upem, int* cell)
{
    Library& l = lib();
    auto it = l.cells.find(path);
    if (it == l.cells.end()) {
        int u, c;
        if (!FontData::CellMetrics(path, &u, &c)) return false;
        it = l.cells.emplace(path, std::make_pair(u, c)).first;
    }
    *upem = it->second.first;
    *cell = it->second.second;
    return true;
}

// Only asks and never starts the library, unlike FreeTypeLibrary; it is therefore also false
// before the first use.
bool FreeTypeLibraryAlive() { return lib().ft != nullptr; }

std::shared_ptr<FontData> AcquireFontData(const std::string& path, int ppem)
{
    Library& l = lib();
    auto key = std::make_pair(path, ppem);
    // operator[] adds an empty entry for a new key, whose lock() gives null just as an expired one
    // does; both cases go on to build the object.
    if (auto existing = l.instances[key].lock()) return existing;
    auto data = std::make_shared<FontData>(path, ppem);
    l.instances[key] = data;
    l.live.insert(data.get());
    return data;
}

// Reads path and ppem to form the key, so the object must still be intact when this is called.
void ForgetFontData(FontData* data)
{
    Library& l = lib();
    l.live.erase(data);
    l.instances.erase(std::make_pair(data->path(), data->ppem()));
}

}  // namespace qvp::gdi

namespace qvp {

void ShutdownText()
{
    gdi::Library& l = gdi::lib();
    // Faces go first, since FT_Done_FreeType destroys those still open and would leave the
    // FontData objects with dangling handles. releaseFace must not change the live set during this
    // loop.
    for (gdi::FontData* d : l.live) d->releaseFace();
    if (l.ft) {
        FT_Done_FreeType(l.ft);
        l.ft = nullptr;
    }
    if (l.fcInitialised) {
        FcFini();
        l.fcInitialised = false;
    }
    l.fileCache.clear();
}

}  // namespace qvp
