/*
 * Builds a headless picture of the curve editor: a table of cells says how each editor is set up,
 * a constexpr dialog template lays the cells out in a grid, and a page class binds an editor to
 * each placeholder and gives it its curve. The writer runs that page modally under an automation
 * script, which clicks one point, takes the picture and closes the page. It then writes the HTML
 * page around the picture. Problems from the run go both onto the page and into the answer, so an
 * empty answer means that picture and page were made.
 */
#include "curve_editor_gallery.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "qvdlg/curves/curve_editor.h"
#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {

namespace qa = qvp::automation;
using namespace qvp;
using qvdlg::CQVCurveEditor;
using qvdlg::CurvePointList;
using qvdlg::RemapCurve;

// One editor of the grid. `factor` is read only for function modes, and `fresh` only for the
// others. The position in kCells decides the place in the grid and the control IDs.
struct Cell {
    const char* caption;
    int32_t mode, factor;
    COLORREF colour;  // as the dialogs give it: master white, red, green, blue
    bool select, mirror, fresh;
};
// COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr Cell kCells[] = {
    {"Curve Points", 1, 1, 0xFFFFFF, false, false, false},
    {"Line Points, red", 4, 1, 0x0000FF, false, false, false},
    {"Exponential 60, green", 2, 60, 0x00FF00, false, false, false},
    {"Logarithm 40, blue", 3, 40, 0xFF0000, false, false, false},
    {"New curve", 1, 1, 0xFFFFFF, false, false, true},
    {"Selected point", 1, 1, 0xFFFFFF, true, false, false},
    {"Mirrored (both)", 1, 1, 0xFFFFFF, false, true, false},
    {"Exponential -60", 2, -60, 0xFFFFFF, false, false, false},
};
constexpr int kCellCount = static_cast<int>(std::size(kCells));
constexpr int kFirstEditorId = 1000, kFirstLabelId = 1100;
constexpr short kCellW = 100, kCellH = 108, kEditorSide = 92;  // dialog units; the editors' placeholders are square

// Places two items per cell, the label at index 2i and the editor's placeholder at 2i + 1, with
// the Close button last. The array is sized from kCells, but the grid is four columns wide and the
// page two rows high, so more than eight cells need a taller page.
constexpr std::array<DialogItemTemplate, 2 * kCellCount + 1> MakeItems()
{
    std::array<DialogItemTemplate, 2 * kCellCount + 1> items{};
    items[2 * kCellCount] = {"Button", "Close", IDCANCEL, 4 * kCellW - 46, 2 * kCellH + 4, 46, 14,
                             BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE};
    for (int i = 0; i < kCellCount; ++i) {
        // Cell 5 is column 1, row 1: x = 4 + 100 = 104 and y = 4 + 108 = 112. Its editor starts
        // ten units lower, at 122, which leaves room for the label of height 8.
        const short x = static_cast<short>(4 + (i % 4) * kCellW), y = static_cast<short>(4 + (i / 4) * kCellH);
        items[static_cast<size_t>(2 * i)] = {"Static", kCells[i].caption, kFirstLabelId + i, x, y, kCellW - 4, 8,
                                             SS_LEFT | WS_VISIBLE};
        items[static_cast<size_t>(2 * i + 1)] = {"Static", "", kFirstEditorId + i, x, static_cast<short>(y + 10),
                                                 kEditorSide, kEditorSide, SS_LEFT | WS_BORDER | WS_VISIBLE};
    }
    return items;
}
constexpr auto kItems = MakeItems();
constexpr DialogTemplate kPage{1, "Curve editor", DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0,
                               4 * kCellW + 4, 2 * kCellH + 22, "MS Sans Serif", 8, kItems};

class CurvePage : public fw::Dialog {
public:
    CurvePage() { SetTemplate(&kPage); }
    // Indexed like kCells. The script reads these while the dialog is up, so the page has to
    // outlive the run.
    std::array<CQVCurveEditor, kCellCount> editors;

protected:
    void DoDataExchange(fw::DataExchange& dx) override
    {
        // Ties editor i to the placeholder with ID kFirstEditorId + i, the same sum that MakeItems
        // uses.
        for (int i = 0; i < kCellCount; ++i)
            fw::ExchangeControl(dx, kFirstEditorId + i, editors[static_cast<size_t>(i)]);
    }
    bool OnInitDialog() override
    {
        fw::Dialog::OnInitDialog();
        for (int i = 0; i < kCellCount; ++i) {
            const Cell& c = kCells[i];
            CQVCurveEditor& e = editors[static_cast<size_t>(i)];
            std::vector<QvCurvePoint> points = {{0, 20}, {60, 140}, {120, 90}, {190, 230}, {255, 200}};
            // With three points, index 1 is the only inner one, which is the point the script
            // clicks.
            if (c.select)
                points = {{0, 0}, {70, 180}, {255, 255}};
            // The list only points into `points`, which lives until the end of this pass of the
            // loop.
            CurvePointList list{points.data(), static_cast<int32_t>(points.size())};
            // The mode decides what the second argument points to: a single factor for function
            // modes, a point list for the others. A fresh cell gets no SetCurve call and so shows
            // the curve the editor starts with.
            if (RemapCurve::IsFunctionMode(c.mode))
                e.SetCurve(c.mode, &c.factor);
            else if (!c.fresh)
                e.SetCurve(c.mode, &list);
            // Mirroring comes after SetCurve because it is the curve just set that is to be
            // mirrored.
            if (c.mirror)
                e.Mirror(RemapCurve::kMirrorBoth);
            e.SetCurveColor(c.colour);
        }
        return true;
    }
};

}  // namespace

std::vector<std::string> WriteCurveEditorGallery(const std::string& dir)
{
    std::vector<std::string> problems;
    CurvePage page;
    qa::Script script;
    // The "Selected point" editor's inner point is clicked, which selects it (drawn blue).
    script.inspect([&page](qa::Script& s) {
        // Index of "Selected point" in kCells; it has to follow when the table is reordered.
        const int cell = 5;
        const CQVCurveEditor& e = page.editors[cell];
        // Geometry and plot points are read here, while the script runs, and not when it is put
        // together: at that time the dialog has not been opened yet.
        const qvdlg::CurveEditorGeometry& g = e.geometry();
        // A plot point's y counts upwards from the bottom of the plot, while the click position
        // counts downwards, hence the subtraction from g.plot.bottom.
        s.click(qa::Target(kFirstEditorId + cell)
                    .at(g.plot.left + e.plot_points()[1].x, g.plot.bottom - e.plot_points()[1].y));
    });
    // The short wait lets the click take effect before the picture; the Cancel click then ends
    // DoModal and with it the run.
    script.wait(50).snapshot(qa::Target::ActiveDialog(), dir + "/curve-editor.png").click(IDCANCEL);
    const qa::RunResult run = qa::Run(script, [&] { page.DoModal(); });
    if (!run.ok)
        problems.push_back("curve editor: " + run.message());
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>libqvdlg curve editor</title>\n"
        "<style>body{font-family:sans-serif;margin:1em}img{image-rendering:pixelated;zoom:2}</style></head><body>\n"
        "<h1>Curve editor</h1>\n<p>The remap dialogs' curve editor in each mode: a five-point curve through "
        "Curve Points and Line Points, Exponential and Logarithm (no markers, one-pixel plot edges), a new "
        "curve, a selected inner point (blue), the five-point curve mirrored both ways, and the channel "
        "colours white, red, green and blue.</p>\n<img src=\"curve-editor.png\" alt=\"curve editors\">\n";
    for (const std::string& p : problems)
        html += "<p style=\"color:#a00\">" + p + "</p>\n";
    html += "</body></html>\n";
    if (FILE* f = std::fopen((dir + "/curves.html").c_str(), "w")) {
        // The stream is closed whether or not the write succeeded, and the close is checked too,
        // since buffered text may reach the disk only then.
        const bool ok = std::fwrite(html.data(), 1, html.size(), f) == html.size();
        if (std::fclose(f) != 0 || !ok)
            problems.push_back("cannot write curves.html");
    } else {
        // This problem can only be returned, as the page that would have shown it was not written.
        problems.push_back("cannot write curves.html");
    }
    return problems;
}

}  // namespace qvdemo
