/*
 * Turns the program's arguments into one CommandLine value, or into an error text and no value. A
 * first pass over argv handles options and collects the remaining words; the checks after it
 * decide what those words mean, since that depends on the mode and on how many there are. Nothing
 * is opened or created here, so a wrong file name is not noticed at this stage.
 */
#include "command_line.h"

#include <cstdlib>
#include <cstring>

#include "dialog_table.h"

namespace qvdemo {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be local to this file. The option names and sample kinds repeat those tested in
// the parser and have to change together with them.
const char kHelpText[] =
    "usage: qvdemo [IMAGE] [-o OUT]            the launcher window (needs a display)\n"
    "       qvdemo DIALOG [IMAGE] -o OUT        run one dialog on IMAGE, save the result to OUT\n"
    "       qvdemo --gallery DIR [--only DIALOG]...   headless gallery of every dialog\n"
    "       qvdemo --list                       the dialogs and whether they are available\n"
    "\n"
    "IMAGE is a PNG or JPEG file; without one the built-in sample is used (--sample 8bit,\n"
    "16bit-grey or 24bit). DIALOG is a name from --list (e.g. brightness, hue, posterize).\n"
    "The launcher is a small editor: Open... and Save As... choose files, Run applies the\n"
    "chosen dialog to the image as it stands (dialogs chain), Undo takes the last one back,\n"
    "Save writes to OUT (default: qvdemo-result.png in the current folder; after Open or\n"
    "Save As, that file), asking before it replaces the opened file. A PNG's alpha channel\n"
    "is kept through the dialogs and written back to PNG files.\n"
    "\n"
    "Without a display (QV_BACKEND=headless, or no DISPLAY) the direct mode plays a user who\n"
    "sets --value N (or a typical setting) and presses OK. The gallery writes, per dialog and\n"
    "sample image, the dialog's screenshot, the Before and After images, the record before\n"
    "and after, and DIR/index.html showing them side by side.\n"
    "\n"
    "options:\n"
    "  -o, --output OUT   where the result goes; never the input unless --overwrite is given\n"
    "  --value N          the dialog's setting to start with (headless: the one typed in)\n"
    "  --sample KIND      8bit | 16bit-grey | 24bit (runs without IMAGE)\n"
    "  --overwrite        allow OUT to be the input file\n"
    "  -h, --help         this text\n"
    "\n"
    "exit codes: 0 done; 1 cancelled or the dialog failed; 2 bad command line; 3 the image is\n"
    "missing, unreadable or corrupt; 4 the image is too large; 5 an output cannot be written;\n"
    "6 no display for an interactive run; 7 the dialog is not available yet.\n";

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error)
{
    CommandLine cl;
    std::vector<std::string> positional;
    // Advances the caller's index, so the loop does not look at the value again as an argument.
    // The value is taken whatever it looks like, which is what lets "--value -5" work. At the end
    // of argv it sets the error and returns null, and each caller then gives up.
    auto next = [&](int& i, const char* option) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        if (a == "-h" || a == "--help") {
            cl.mode = CommandLine::Mode::Help;
            // Returns at once, so whatever follows is not checked; an error in an earlier argument
            // has already ended the parse.
            return cl;
        } else if (a == "--list") {
            cl.mode = CommandLine::Mode::List;
        } else if (a == "--gallery") {
            if (!(v = next(i, "--gallery")))
                return std::nullopt;
            cl.mode = CommandLine::Mode::Gallery;
            cl.gallery_dir = v;
        } else if (a == "--only") {
            if (!(v = next(i, "--only")))
                return std::nullopt;
            cl.only.push_back(v);
        } else if (a == "-o" || a == "--output") {
            if (!(v = next(i, "-o")))
                return std::nullopt;
            cl.output = v;
        } else if (a == "--value") {
            if (!(v = next(i, "--value")))
                return std::nullopt;
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            // Refuses an empty value, trailing characters as in "12x", and numbers out of range.
            // On overflow strtol returns the largest or smallest long, which the range test
            // catches too, so the cast to int below cannot lose digits.
            if (!*v || *end || n < -100000 || n > 100000) {
                error = "--value needs a whole number";
                return std::nullopt;
            }
            cl.value = static_cast<int>(n);
        } else if (a == "--sample") {
            if (!(v = next(i, "--sample")))
                return std::nullopt;
            cl.sample = v;
            if (cl.sample != "8bit" && cl.sample != "16bit-grey" && cl.sample != "24bit") {
                error = "--sample takes 8bit, 16bit-grey or 24bit";
                return std::nullopt;
            }
        } else if (a == "--overwrite") {
            // A lone "-" is too short for the next test and counts as an ordinary word.
            cl.overwrite = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            positional.push_back(a);
        }
    }
    // These modes take no image or dialog, so a stray word is an error. If both were given, the
    // later option has set the mode.
    if (cl.mode == CommandLine::Mode::Gallery || cl.mode == CommandLine::Mode::List) {
        if (!positional.empty()) {
            error = "unexpected " + positional.front();
            return std::nullopt;
        }
        return cl;
    }
    if (!cl.only.empty()) {
        error = "--only goes with --gallery";
        return std::nullopt;
    }
    // A first word that names a dialog chooses the direct mode (the image is then optional).
    if (positional.size() > 2) {
        error = "too many arguments";
        return std::nullopt;
    }
    // Two words are taken as dialog and image without looking the name up here. A single word is
    // looked up: "hue" selects the direct mode, while "photo.png" goes on to the launcher. A file
    // that shares a dialog's name is therefore taken as the dialog when given alone.
    if (positional.size() == 2 || (positional.size() == 1 && FindDialog(positional[0]))) {
        cl.mode = CommandLine::Mode::Direct;
        cl.dialog = positional[0];
        if (positional.size() == 2)
            cl.input = positional[1];
        // An empty string after -o counts as no output as well. The launcher has no such demand.
        if (cl.output.empty()) {
            error = "the direct mode needs -o OUT";
            return std::nullopt;
        }
    } else if (positional.size() == 1) {
        cl.input = positional[0];
    }
    return cl;
}

}  // namespace qvdemo
