// qvdemo's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvdemo {

struct CommandLine {
    enum class Mode { Launcher, Direct, Gallery, List, Help } mode = Mode::Launcher;
    std::string dialog;   // Direct
    std::string input;    // Launcher (optional) and Direct; empty: the built-in sample
    std::string output;   // -o
    std::string gallery_dir;
    std::vector<std::string> only;
    std::optional<int> value;
    std::string sample = "24bit";  // --sample for runs without an input file
    bool overwrite = false;
};

// Parses argv; on a bad command line answers nothing and writes the reason to `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);

extern const char kHelpText[];

}  // namespace qvdemo
