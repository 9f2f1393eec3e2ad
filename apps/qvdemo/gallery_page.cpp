/*
 * Builds the gallery's web page as one string and leaves writing it to the caller. GalleryPage
 * lays down the head and styles, an optional launcher table, then one table row per entry in the
 * order given. Text taken from the entries passes through Escape, and image cells come from
 * Picture, so a picture without a file name still fills its cell.
 */
#include "gallery_page.h"

namespace qvdemo {

namespace {

// Reads s and appends to a separate string, so an ampersand it writes is not escaped a second
// time. Double quotes are replaced too because Picture puts the result inside quoted attributes.
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// alt goes in unescaped, so it must stay a plain literal, as in the calls below.
std::string Picture(const std::string& file, const char* alt)
{
    if (file.empty())
        return "<td class=missing>(not written)</td>";
    return "<td><a href=\"" + Escape(file) + "\"><img src=\"" + Escape(file) + "\" alt=\"" + alt + "\"></a></td>";
}

}  // namespace

std::string GalleryPage(const std::vector<GalleryEntry>& entries, const std::vector<std::string>& launcher)
{
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>libqvdlg gallery</title>\n"
        "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
        "td,th{border:1px solid #bbb;padding:4px;vertical-align:top}img{image-rendering:pixelated}"
        "pre{margin:0;font-size:11px}.missing{color:#a00}.bad{background:#fdd}</style></head><body>\n"
        "<h1>libqvdlg gallery</h1>\n<p>Each dialog ran on each sample image under a script: change the "
        "setting, wait for the preview, press OK. Before is the host's image as handed in, After the "
        "same image once the dialog applied its operation.</p>\n"
        "";
    // The heading for the dialogs is written here too, so without launcher pictures the page goes
    // straight to the main table.
    if (!launcher.empty()) {
        html += "<h2>The launcher</h2>\n<p>The list of dialogs; then the first one run from it with OK, "
                "the result shown and saved.</p>\n<table><tr>";
        for (const std::string& file : launcher)
            html += Picture(file, "launcher");
        html += "</tr></table>\n<h2>The dialogs</h2>\n";
    }
    html +=
        "<table>\n<tr><th>dialog / image</th><th>dialog</th><th>Before</th><th>After</th>"
        "<th>record before</th><th>record after</th></tr>\n";
    for (const GalleryEntry& e : entries) {
        // One problem is enough to tint the whole row; the texts follow in its first cell.
        html += e.problems.empty() ? "<tr>" : "<tr class=bad>";
        html += "<td><b>" + Escape(e.dialog) + "</b><br>" + Escape(e.sample) + "<br>result " + Escape(e.result) +
                "<br>previews sent: " + std::to_string(e.preview_calls);
        for (const std::string& p : e.problems)
            html += "<br><span class=missing>" + Escape(p) + "</span>";
        html += "</td>";
        html += Picture(e.dialog_png, "dialog") + Picture(e.before_png, "Before") + Picture(e.after_png, "After");
        // The record texts carry line breaks, which the pre element keeps; escaping is still
        // needed inside it.
        html += "<td><pre>" + Escape(e.record_before) + "</pre></td><td><pre>" + Escape(e.record_after) +
                "</pre></td></tr>\n";
    }
    html += "</table>\n</body></html>\n";
    return html;
}

}  // namespace qvdemo
