/*
 * Turns filter text into FileFilter records and matches file names against their patterns. The bar
 * form and the NUL-separated form are both cut into a flat list of parts that FromParts pairs up,
 * with SplitPatterns dividing each pattern list at its semicolons. MatchesFilter accepts a name as
 * soon as one pattern fits, and Glob does the wildcard work.
 */
#include "platform/commdlg/file_filter.h"

#include <cctype>

namespace qvp {

std::vector<std::string> SplitPatterns(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  // With <= an empty text or a trailing ';' gets one more round, whose empty piece is dropped.
  // "*.txt; *.md" gives two patterns, and a text with none gives "*".
  while (start <= s.size()) {
    size_t end = s.find(';', start);
    if (end == std::string_view::npos) end = s.size();
    std::string_view p = s.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    if (!p.empty()) out.emplace_back(p);
    start = end + 1;
  }
  if (out.empty()) out.emplace_back("*");
  return out;
}

namespace {

std::vector<FileFilter> FromParts(const std::vector<std::string_view>& parts) {
  std::vector<FileFilter> out;
  for (size_t i = 0; i < parts.size(); i += 2) {
    if (parts[i].empty() && (i + 1 >= parts.size() || parts[i + 1].empty())) break;  // the closing "||"
    // A description without a pattern part gets an empty view, which SplitPatterns turns into "*".
    out.push_back({std::string(parts[i]), SplitPatterns(i + 1 < parts.size() ? parts[i + 1] : std::string_view())});
  }
  return out;
}

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte counts as one character, so Glob still advances.
  return 1;
}

bool SameChar(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Iterative glob with backtracking to the last '*': linear in practice, never exponential.
bool Glob(std::string_view name, std::string_view pat) {
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pat.size() && pat[p] == '?') {
      n += Utf8Length(static_cast<unsigned char>(name[n]));
      ++p;
    } else if (p < pat.size() && SameChar(pat[p], name[n])) {
      ++n;
      ++p;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last '*' swallows one more whole character and matching restarts behind
      // it: for "a.tar.gz" and "*.gz" it grows until it covers "a.tar" and ".gz" fits the rest.
      p = starP + 1;
      starN += Utf8Length(static_cast<unsigned char>(name[starN]));
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

}  // namespace

std::vector<FileFilter> ParseBarFilter(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start < text.size()) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return FromParts(parts);
}

std::vector<FileFilter> ParsePairFilter(const char* pairs) {
  std::vector<std::string_view> parts;
  if (pairs == nullptr) return {};
  // An empty string ends the list, so the text must close with two NULs.
  for (const char* p = pairs; *p;) {
    std::string_view s(p);
    parts.push_back(s);
    p += s.size() + 1;
  }
  return FromParts(parts);
}

std::string BarFilterToPairs(std::string_view text) {
  std::string out;
  for (const FileFilter& f : ParseBarFilter(text)) {
    out += f.description;
    out.push_back('\0');
    for (size_t i = 0; i < f.patterns.size(); ++i) {
      if (i) out.push_back(';');
      out += f.patterns[i];
    }
    out.push_back('\0');
  }
  // The extra NUL closes the list: "Text|*.txt||" becomes Text, NUL, *.txt, NUL, NUL.
  out.push_back('\0');
  return out;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // "*.*" also takes names without a dot, such as "Makefile", which Glob would refuse.
  if (pattern == "*" || pattern == "*.*") return true;
  return Glob(name, pattern);
}

bool MatchesFilter(std::string_view name, const FileFilter& filter) {
  for (const std::string& p : filter.patterns) {
    if (MatchesPattern(name, p)) return true;
  }
  return false;
}

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace qvp
