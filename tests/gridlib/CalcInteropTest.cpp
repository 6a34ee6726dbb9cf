// The clipboard block against a real spreadsheet: LibreOffice Calc, run headless with a profile
// of its own, turns a sheet into the TAB-separated text it copies, and reads back what we copy.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "ScriptedResponder.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

// Lines end with CR LF or LF; cells are TAB-separated and never quoted.
Table ReadTsv(const std::string& text) {
    // "a\tb\r\nc" gives the rows {a, b} and {c}. A final line end adds no row, while an empty line
    // in between gives a row with one empty cell.
    Table table;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a line end runs to the end of the text; at then passes the size and
        // the loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> cells;
        // The cell is stored before the test for a further TAB, so "P\t" gives "P" and an empty
        // cell. Trailing empty cells must survive, or the rows would not compare equal to
        // GridCells().
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        table.push_back(cells);
        at = end + 1;
    }
    return table;
}

// Comma-separated with RFC 4180 quoting, as Calc writes it with every text cell quoted.
Table ReadCsv(const std::string& text) {
    // The table starts with one open row so that back() is valid from the first cell on.
    Table table(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a ""b""" in the file, with its outer
            // quotes, becomes a "b". The test must come before the one for a closing quote, and
            // the second character is skipped so that it does not end the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            table.back().push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            table.back().push_back(cell);
            cell.clear();
            // Each LF outside quotes opens the next row, so a file that ends with LF leaves an
            // empty one, which is removed after the loop.
            table.emplace_back();
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (table.back().empty())
        table.pop_back();
    return table;
}

// Two rows in the grid's column order: a choice, a number and a text. The numbers are a fraction
// and a negative one, and one text is outside ASCII, so the encoding is tested on the way through
// Calc as well.
const char kSheet[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Sheet1">
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>P: Pass</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="12.5"><text:p>12.5</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>first note</text:p></table:table-cell>
</table:table-row>
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>C: Continuation</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="-3"><text:p>-3</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>位置</text:p></table:table-cell>
</table:table-row>
</table:table></office:spreadsheet></office:body></office:document>
)";

class CalcInteropTest : public GridFixture {
protected:
    // The search for soffice comes first, so a machine without it skips the test before the grid
    // is built.
    void SetUp() override {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed; install libreoffice-calc-nogui to run this test";
        ASSERT_TRUE(m_dir.isValid());
        GridFixture::SetUp();
    }

    // Runs Calc headless on input with its own profile; the converted file, or empty.
    QString Convert(const QString& input, const QString& to, const QString& infilter = QString()) {
        // The output has a directory of its own. The input copy.csv converts to a file of the same
        // name, which would otherwise be the input itself.
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // LibreOffice takes the profile directory as a URL, not as a path. A separate profile
        // keeps the run apart from an office that the user has open and from its settings.
        QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_dir.filePath("profile")).toString(),
                         QStringLiteral("--headless"), QStringLiteral("--norestore")};
        if (!infilter.isEmpty())
            args << QStringLiteral("--infilter=") + infilter;
        args << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir") << out << input;
        QProcess calc;
        calc.start(m_soffice, args);
        // The wait is also false when the program could not be started. Either way the caller gets
        // an empty string and fails on its own assertion.
        if (!calc.waitForFinished(90000)) {
            calc.kill();
            return QString();
        }
        // soffice names its output after the input, so sheet.fods becomes out/sheet.csv. The
        // existence of that file is what counts as success.
        const QString result = out + u'/' + QFileInfo(input).completeBaseName() + QStringLiteral(".csv");
        return QFileInfo::exists(result) ? result : QString();
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The file is
    // closed when it goes out of scope, so the bytes are on disk before Calc is started on the
    // returned path.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static std::string Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // Both lines are included. The columns come in the order of a copied block, so the result
    // compares directly with what ReadTsv() and ReadCsv() return.
    Table GridCells(int top, int bottom) const {
        Table t;
        for (int line = top; line <= bottom; ++line)
            t.push_back({Cell(line, kCombo), Cell(line, kNumber), Cell(line, kText)});
        return t;
    }

    QString m_soffice;
    QTemporaryDir m_dir;
};

TEST_F(CalcInteropTest, BlockFromCalcPastesIntoTheGrid) {
    const QString tsv = Convert(Write("sheet.fods", kSheet), "csv:Text - txt - csv (StarCalc):9,34,76,1,,0,false,true,true");
    ASSERT_FALSE(tsv.isEmpty()) << "soffice did not convert the sheet";
    const std::string block = Read(tsv);
    ASSERT_EQ(block.find('\r'), std::string::npos) << "Calc ends its lines with LF alone";
    ScriptedResponder responder;
    ASSERT_TRUE(SetClipboardText(nullptr, QString::fromStdString(block)));
    // The selection is exactly as large as the block, two lines of three cells, so the paste has
    // no reason to ask about the shape.
    view->SetSel(CRect(0, 3, 2, 4), CPoint(0, 3));
    view->OnEditPaste();
    EXPECT_TRUE(responder.messages.empty());
    // The grid shows numbers with three decimals, so 12.5 from Calc is expected as "12.500".
    EXPECT_EQ(GridCells(3, 4), (Table{{"P: Pass", "12.500", "first note"}, {"C: Continuation", "-3.000", "位置"}}));
}

TEST_F(CalcInteropTest, OurCopyReadsBackFromCalcAsTheSameCells) {
    view->SetCellText(0, 8, kNumber, "-2.5");
    // The comma and the quotes force real CSV quoting on the way back; without them ReadCsv()
    // would pass even if it mishandled either.
    view->SetCellText(0, 8, kText, "位置, \"quoted\"");
    view->SetSel(CRect(0, 7, 2, 8), CPoint(0, 7));
    view->OnEditCopy();
    QString copied;
    ASSERT_TRUE(GetClipboardText(nullptr, copied));
    const std::string block = copied.toStdString();
    // Our own block is checked before Calc sees it, so a later mismatch points to the round trip
    // and not to the copy.
    EXPECT_EQ(ReadTsv(block), GridCells(7, 8));

    // Imported as text cells so that Calc keeps the cells exactly, then written as quoted CSV.
    const QString csv = Convert(Write("copy.csv", QByteArray::fromStdString(block)),
                                "csv:Text - txt - csv (StarCalc):44,34,76,1", "CSV:9,34,76,1,1/2/2/2/3/2");
    ASSERT_FALSE(csv.isEmpty()) << "soffice did not read our block";
    // Since the cells were imported as text, "-2.500" comes back with its zeros; as a number it
    // could return in a shorter form.
    EXPECT_EQ(ReadCsv(Read(csv)), GridCells(7, 8));
}

}  // namespace
