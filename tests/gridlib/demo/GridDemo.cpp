// Shows a grid with a few sheets of sample positioning lines.
//   grid_demo [--screenshot FILE] [--size WxH]
#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>
#include <QTimer>
#include <string>

#include "velgrid/TableView.h"

namespace {

// Appends a column to the sheet and sets up its editing. Kind 1 turns on the flag given to both
// InsertColumn and SetColumnEditMode, kind 2 passes 100 where the others pass -1, and kind 0
// columns get their choice strings here.
void AddColumn(CTableView& view, int sheet, const char* title, int kind, int digits = 0, int decimals = 0,
               std::initializer_list<const char*> choices = {}) {
    const int c = view.InsertColumn(sheet, view.GetColumnCount(sheet), title, kind == 1);
    for (const char* choice : choices)
        view.AddColumnString(sheet, c, choice);
    // An empty list has no first element to read, so a column without choices gets no default
    // string.
    if (choices.size())
        view.SetColumnDefaultString(sheet, c, *choices.begin());
    view.SetColumnEditMode(sheet, c, kind == 1, kind == 2 ? 100 : -1, BYTE(digits), BYTE(decimals));
}

// Builds axes + 9 columns, then 600 lines of tab-separated text. The fields of each line must come
// in the order the columns are added here: a column added in the middle needs a field at the same
// place below.
void FillSheet(CTableView& view, int sheet, int axes) {
    AddColumn(view, sheet, "Pattern", 0, 0, 0, {"E: End", "C: Continuation", "P: Pass"});
    AddColumn(view, sheet, "Control method", 0, 0, 0, {"I: Increment", "A: Absolute"});
    // Three letters allow for at most three axes, which is the largest count main passes.
    static const char* letters = "XYZ";
    for (int a = 0; a < axes; ++a) {
        const std::string title = std::string(1, letters[a]) + " axis(" + std::to_string(a + 1) + ") movement amount";
        AddColumn(view, sheet, title.c_str(), 1, 10, 1);
    }
    AddColumn(view, sheet, "Accel./decel. pattern", 0, 0, 0, {"L: Linear", "S: S-shaped"});
    AddColumn(view, sheet, "Acceleration time (ms)", 1, 5, 0);
    AddColumn(view, sheet, "Deceleration time (ms)", 1, 5, 0);
    AddColumn(view, sheet, "Axis Speed", 1, 10, 3);
    AddColumn(view, sheet, "Dwell Time(ms)", 1, 5, 0);
    AddColumn(view, sheet, "AUX OUT", 1, 5, 0);
    AddColumn(view, sheet, "Comment", 2);
    for (int line = 0; line < 600; ++line) {
        std::string text = line % 7 == 3 ? "C" : "E";
        text += line % 3 ? "\tI" : "\tA";
        for (int a = 0; a < axes; ++a)
            text += "\t" + std::to_string((line * 37 + a * 1000) % 20000 - 5000) + "." + std::to_string(line % 10);
        text += "\tL\t100\t100\t" + std::to_string(1000 + line * 5) + ".25\t0\t0\t";
        if (line % 5 == 0)
            text += "Approach the work piece slowly, then dwell before the next table";
        view.InsertLine(sheet, line, "");
        view.SetLineText(sheet, line, text.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption shot("screenshot", "Save a picture of the window and quit.", "file");
    QCommandLineOption size("size", "Window size.", "WxH", "1000x600");
    QCommandLineOption edit("edit", "Open the editor on the cursor cell (combo, number or text).", "kind");
    parser.addOption(shot);
    parser.addOption(size);
    parser.addOption(edit);
    parser.process(app);

    QMainWindow window;
    auto* view = new CTableView(&window);
    window.setCentralWidget(view);
    window.setWindowTitle("Grid demo");
    const char* names[] = {"[A] 1,2Axis", "3Axis", "4Axis", "[B] 5,6,7Axis"};
    const int axes[] = {2, 1, 1, 3};
    for (int i = 0; i < 4; ++i) {
        view->InsertSheet(i, names[i]);
        FillSheet(*view, i, axes[i]);
    }
    view->SetWindowText("Table No.");
    // value() yields an empty string for a part that is missing, and toInt() turns that into 0.
    const QStringList wh = parser.value(size).split('x');
    window.resize(wh.value(0).toInt(), wh.value(1).toInt());
    window.show();
    view->OnInitialUpdate();
    view->SetSel(CRect(1, 2, 3, 5), CPoint(2, 3));
    view->setFocus();
    if (parser.isSet(edit)) {
        const QString kind = parser.value(edit);
        // On sheet 0, column 0 has the Pattern choices and column 2 is the X axis amount; another
        // kind falls to the last column, Comment.
        const int column = kind == "combo" ? 0 : kind == "number" ? 2 : view->GetColumnCount(0) - 1;
        view->SetSel(CRect(column, 4, column, 4), CPoint(column, 4));
        view->ShowCellEditCtrl(4, column, 1);
        if (kind == "combo")
            QTimer::singleShot(100, view->m_pComboCell, &QComboBox::showPopup);
    }

    if (parser.isSet(shot)) {
        // 300 ms is later than the 100 ms of the popup above, so the picture is taken after the
        // list was told to open. The lambda may hold references to main's locals because exec()
        // runs before they go away.
        QTimer::singleShot(300, &app, [&] {
            window.grab().save(parser.value(shot));
            app.quit();
        });
    }
    return app.exec();
}
