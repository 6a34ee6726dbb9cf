/*
 * Runs the find and replace dialog of a table view, which does the searching itself. OnInitDialog
 * fills the controls from the members; each button reads them back, settles the area to search and
 * sends a notification through SendFind, in which the view returns the cell it found. m_rcArea,
 * with inclusive bounds, and the current cell carry the search from one press to the next. The
 * list of columns and m_entries share their indexes, so they have to change together.
 */
#include "velgrid/FindReplaceDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ControlId.h"
#include "platform/Utf8Text.h"
#include "velgrid/TableView.h"
#include "velgrid/Utilities.h"
#include "velgrid/ids.h"

namespace {

QString LibraryString(UINT id) {
    QString text;
    GetTAVOExDLLString(id, text);
    return text;
}

QComboBox* EditableBox(QWidget* parent, int id) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Qt would add entered text to the list by itself; here AddHistory decides what goes in.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(220);
    SetControlId(box, id);
    return box;
}

// Keeps a box's text within a limit counted in UTF-8 bytes.
void LimitBytes(QComboBox* box, const int& limit) {
    // The limit is held by reference, so a value changed later by ConfigureBoxes counts at once.
    // The int has to live as long as the connection. A limit of 0 or less turns the check off.
    QObject::connect(box, &QComboBox::editTextChanged, box, [box, &limit](const QString& text) {
        if (limit <= 0)
            return;
        const QByteArray bytes = text.toUtf8();
        if (bytes.size() <= limit)
            return;
        const std::string_view cut = Utf8Prefix(std::string_view(bytes.constData(), bytes.size()), std::size_t(limit));
        // Setting the text raises the signal again; the shortened text then passes the size test
        // and the recursion ends.
        box->setEditText(QString::fromUtf8(cut.data(), qsizetype(cut.size())));
    });
}

void FillBox(QComboBox* box, const CStringList& history, const std::string& text) {
    box->clear();
    for (const std::string& item : history)
        box->addItem(QString::fromStdString(item));
    // Set after the items, because the first item added to an empty box becomes current and
    // replaces the text.
    box->setEditText(QString::fromStdString(text));
}

}  // namespace

CFindReplaceDlg::CFindReplaceDlg(CTableView* view) : QDialog(view), m_pView(view) {
    setModal(true);
    auto* grid = new QGridLayout;
    auto* findLabel = new QLabel(LibraryString(IDS_FIND_WHAT_LABEL), this);
    m_pFindBox = EditableBox(this, int(IDC_FIND_WHAT));
    findLabel->setBuddy(m_pFindBox);
    m_pReplaceLabel = new QLabel(LibraryString(IDS_REPLACE_WITH_LABEL), this);
    SetControlId(m_pReplaceLabel, int(IDC_REPLACE_WITH_LABEL));
    m_pReplaceBox = EditableBox(this, int(IDC_REPLACE_WITH));
    m_pReplaceLabel->setBuddy(m_pReplaceBox);
    auto* columnLabel = new QLabel(LibraryString(IDS_FIND_COLUMN_LABEL), this);
    m_pColumnList = new QComboBox(this);
    SetControlId(m_pColumnList, int(IDC_FIND_COLUMN));
    columnLabel->setBuddy(m_pColumnList);
    m_pMatchCase = new QCheckBox(LibraryString(IDS_MATCH_CASE), this);
    SetControlId(m_pMatchCase, int(IDC_MATCH_CASE));
    m_pWholeCells = new QCheckBox(LibraryString(IDS_WHOLE_CELLS), this);
    SetControlId(m_pWholeCells, int(IDC_WHOLE_CELLS));
    for (QLabel* label : {findLabel, m_pReplaceLabel, columnLabel})
        label->setTextFormat(Qt::PlainText);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_pFindBox, 0, 1);
    grid->addWidget(m_pReplaceLabel, 1, 0);
    grid->addWidget(m_pReplaceBox, 1, 1);
    grid->addWidget(columnLabel, 2, 0);
    grid->addWidget(m_pColumnList, 2, 1);
    grid->addWidget(m_pMatchCase, 3, 0, 1, 2);
    grid->addWidget(m_pWholeCells, 4, 0, 1, 2);

    m_pFindNext = new QPushButton(LibraryString(IDS_FIND_NEXT_BUTTON), this);
    SetControlId(m_pFindNext, int(IDC_FIND_NEXT));
    m_pFindNext->setDefault(true);
    auto* close = new QPushButton(LibraryString(IDS_FIND_CLOSE_BUTTON), this);
    SetControlId(close, IDCANCEL);
    m_pReplace = new QPushButton(LibraryString(IDS_REPLACE_BUTTON), this);
    SetControlId(m_pReplace, int(IDC_REPLACE));
    m_pReplaceAll = new QPushButton(LibraryString(IDS_REPLACE_ALL_BUTTON), this);
    SetControlId(m_pReplaceAll, int(IDC_REPLACE_ALL));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_pFindNext, close, m_pReplace, m_pReplaceAll})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);

    LimitBytes(m_pFindBox, m_nFindLimit);
    LimitBytes(m_pReplaceBox, m_nReplaceLimit);
    connect(m_pFindNext, &QPushButton::clicked, this, &CFindReplaceDlg::OnButtonFindNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pReplace, &QPushButton::clicked, this, &CFindReplaceDlg::OnButtonReplace);
    connect(m_pReplaceAll, &QPushButton::clicked, this, &CFindReplaceDlg::OnButtonReplaceAll);
    // activated comes only from the user's choice. Selecting an entry from code therefore does not
    // overwrite the search text or move the view's cursor.
    connect(m_pColumnList, &QComboBox::activated, this, &CFindReplaceDlg::OnSelchangeColumn);
}

void CFindReplaceDlg::OnInitDialog() {
    setWindowTitle(LibraryString(m_bFindMode ? IDS_FIND_CAPTION : IDS_REPLACE_CAPTION));
    ShowReplaceControls(!m_bFindMode);
    FillBox(m_pFindBox, m_findHistory, m_strFind);
    FillBox(m_pReplaceBox, m_replaceHistory, m_strReplace);
    m_strLastFind = m_findHistory.empty() ? std::string() : m_findHistory.front();
    m_strLastReplace = m_replaceHistory.empty() ? std::string() : m_replaceHistory.front();
    m_pColumnList->clear();
    for (const CColumnProp& entry : m_entries)
        m_pColumnList->addItem(QString::fromStdString(entry.m_strTitle));
    m_pMatchCase->setChecked(m_bMatchCase);
    m_pWholeCells->setChecked(m_bWholeCells);
    SelectEntryOfColumn(m_nCurColumn);
    // An area of a single cell stands for a search from there down the column: with 100 lines, (2,
    // 5, 2, 5) becomes (2, 5, 2, 99).
    if (m_rcArea.left == m_rcArea.right && m_rcArea.top == m_rcArea.bottom)
        m_rcArea.bottom = m_nLineCount - 1;
}

void CFindReplaceDlg::ShowReplaceControls(bool show) {
    m_pReplaceLabel->setVisible(show);
    m_pReplaceBox->setVisible(show);
    m_pReplaceAll->setVisible(show);
}

// Falls back to entry 0 if no entry has this column. With no entries at all the boxes stay as they
// are.
void CFindReplaceDlg::SelectEntryOfColumn(int column) {
    m_nColumnEntry = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].m_nIndex == column) {
            m_nColumnEntry = int(i);
            break;
        }
    if (m_entries.empty())
        return;
    m_pColumnList->setCurrentIndex(m_nColumnEntry);
    ConfigureBoxes(Entry());
}

// A negative index is the entry for all columns and is treated as text. For a numeric column the
// byte limits go off first, since Attach may rewrite the text and so trigger them; the number
// filters then take over.
void CFindReplaceDlg::ConfigureBoxes(const CColumnProp& entry) {
    const bool numeric = entry.m_nIndex >= 0 && entry.IsNumeric();
    m_pMatchCase->setEnabled(!numeric);
    if (numeric) {
        m_nFindLimit = m_nReplaceLimit = -1;
        m_findNum.Attach(m_pFindBox, entry.m_nDigits, entry.m_nDecimals);
        m_replaceNum.Attach(m_pReplaceBox, entry.m_nDigits, entry.m_nDecimals);
    } else {
        m_findNum.Detach();
        m_replaceNum.Detach();
        m_nFindLimit = m_nReplaceLimit = entry.m_nMaxLength;
    }
}

void CFindReplaceDlg::OnSelchangeColumn() {
    // Needs at least one entry: std::clamp requires an upper bound that is not below the lower
    // one.
    m_nColumnEntry = std::clamp(m_pColumnList->currentIndex(), 0, int(m_entries.size()) - 1);
    const CColumnProp& entry = Entry();
    // For all columns the area is widened sideways only; its lines stay.
    if (entry.m_nIndex < 0) {
        m_rcArea.left = 0;
        m_rcArea.right = m_nColumnCount - 1;
        ConfigureBoxes(entry);
        return;
    }
    m_nCurColumn = entry.m_nIndex;
    ConfigureBoxes(entry);
    NarrowToColumn(entry.m_nIndex);
    CRect sel;
    CPoint cursor;
    // Offers the chosen column's text in the top selected line as the new search text.
    m_pView->GetSel(sel, cursor);
    const std::string text = m_pView->GetCellText(m_pView->GetSelSheet(), sel.Normalized().top, entry.m_nIndex);
    m_pFindBox->setEditText(QString::fromStdString(text));
}

void CFindReplaceDlg::NarrowToColumn(int column) {
    // The view puts its cursor into that column; the search goes on from there.
    m_rcArea.left = m_rcArea.right = column;
    m_nCurColumn = column;
    NMHDR nm{this, UINT(column), FRN_COLUMN};
    LRESULT result = 0;
    m_pView->OnNotify(0, &nm, &result);
}

void CFindReplaceDlg::ReadControls() {
    m_bMatchCase = m_pMatchCase->isChecked() ? 1 : 0;
    m_bWholeCells = m_pWholeCells->isChecked() ? 1 : 0;
    m_nColumnEntry = std::clamp(m_pColumnList->currentIndex(), 0, int(m_entries.size()) - 1);
    m_strFind = m_pFindBox->currentText().toStdString();
    m_strReplace = m_pReplaceBox->currentText().toStdString();
}

// A text already in the history stays where it is. A new one goes to the front of both the history
// and the box; the shown text is put back because inserting into an empty box changes it.
void CFindReplaceDlg::AddHistory(CStringList& history, std::string& last, QComboBox* box, const std::string& text) {
    if (std::find(history.begin(), history.end(), text) != history.end())
        return;
    history.push_front(text);
    const QString shown = box->currentText();
    box->insertItem(0, QString::fromStdString(text));
    box->setEditText(shown);
    last = text;
}

bool CFindReplaceDlg::InArea(int line, int column) const {
    // The area may have been given with its corners swapped, so it is put in order before the
    // test.
    const CRect a = m_rcArea.Normalized();
    return line >= a.top && line <= a.bottom && column >= a.left && column <= a.right;
}

// The current cell goes out as the starting point, and the view writes its answer into the same
// two fields. The text pointers refer to members and must not be kept beyond the call. A cell
// outside the area counts as not found, and the caller then closes the dialog.
bool CFindReplaceDlg::SendFind(DWORD action, int& line, int& column) {
    NMFINDREPLACE nm;
    nm.hdr = NMHDR{this, 0, FRN_FIND};
    nm.line = m_nCurLine;
    nm.column = m_nCurColumn;
    nm.replaceText = m_strReplace.c_str();
    nm.findText = m_strFind.c_str();
    const DWORD options = (m_bWholeCells ? FR_WHOLE_CELLS : 0) | (m_bMatchCase ? FR_MATCH_CASE : 0);
    nm.flags = FindFlags(options, action);
    nm.area = &m_rcArea;
    LRESULT result = 0;
    m_pView->OnNotify(0, &nm.hdr, &result);
    line = nm.line;
    column = nm.column;
    return line >= 0 && column >= 0 && InArea(line, column);
}

// A "no" closes the dialog.
bool CFindReplaceDlg::ConfirmOneColumn(UINT message) {
    if (TAVOExMessageBox(message, MB_YESNO | MB_ICONINFORMATION, nullptr) == IDYES)
        return true;
    done(IDCANCEL);
    return false;
}

void CFindReplaceDlg::CloseWithNoMore() {
    // The dialog is closed before the message appears.
    done(IDCANCEL);
    TAVOExMessageBox(IDS_FIND_NO_MORE, MB_OK | MB_ICONINFORMATION, nullptr);
}

void CFindReplaceDlg::OnButtonFindNext() {
    ReadControls();
    AddHistory(m_findHistory, m_strLastFind, m_pFindBox, m_strFind);
    const CColumnProp& entry = Entry();
    // Searching all columns takes in each line from the area's top to the last one, even if the
    // area was narrower before.
    if (entry.m_nIndex < 0) {
        // The entry names one column but the area spans several, so the user is asked before the
        // area is narrowed.
        m_rcArea = CRect(0, m_rcArea.Normalized().top, m_nColumnCount - 1, m_nLineCount - 1);
    } else if (m_rcArea.left != m_rcArea.right) {
        if (!ConfirmOneColumn(IDS_FIND_ONE_COLUMN))
            return;
        NarrowToColumn(entry.m_nIndex);
    }
    int line = -1, column = -1;
    if (SendFind(FR_ACTION_FIND_NEXT, line, column)) {
        m_nCurLine = line;
        m_nCurColumn = column;
        return;
    }
    CloseWithNoMore();
}

void CFindReplaceDlg::OnButtonReplace() {
    if (m_bFindMode) {
        // The first press in Find mode only turns the dialog into the Replace dialog.
        m_bFindMode = 0;
        setWindowTitle(LibraryString(IDS_REPLACE_CAPTION));
        ShowReplaceControls(true);
        // Replacing works on one column at a time, so the entry for all columns is dropped, from
        // m_entries and the list at the same index. The indexes behind it shift, which is why the
        // selection is looked up again.
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].m_nIndex < 0) {
                m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
                m_pColumnList->removeItem(int(i));
                break;
            }
        SelectEntryOfColumn(m_nCurColumn);
        return;
    }
    ReadControls();
    if (m_rcArea.left != m_rcArea.right) {
        if (!ConfirmOneColumn(IDS_REPLACE_ONE_COLUMN))
            return;
        NarrowToColumn(m_nCurColumn);
    }
    AddHistory(m_findHistory, m_strLastFind, m_pFindBox, m_strFind);
    AddHistory(m_replaceHistory, m_strLastReplace, m_pReplaceBox, m_strReplace);
    const CRect a = m_rcArea.Normalized();
    int line = -1, column = -1;
    // If the current line lies outside the area, the view is not asked at all and the dialog
    // closes as after a failed search.
    if (m_nCurLine >= a.top && m_nCurLine <= a.bottom && SendFind(FR_ACTION_REPLACE, line, column)) {
        m_nCurLine = line;
        m_nCurColumn = column;
        return;
    }
    CloseWithNoMore();
}

void CFindReplaceDlg::OnButtonReplaceAll() {
    ReadControls();
    if (m_rcArea.left != m_rcArea.right && !ConfirmOneColumn(IDS_REPLACE_ONE_COLUMN))
        return;
    // Always narrowed to one column: that of the chosen entry, or the current one if the entry
    // stands for all columns.
    NarrowToColumn(Entry().m_nIndex >= 0 ? Entry().m_nIndex : m_nCurColumn);
    AddHistory(m_findHistory, m_strLastFind, m_pFindBox, m_strFind);
    AddHistory(m_replaceHistory, m_strLastReplace, m_pReplaceBox, m_strReplace);
    int line = -1, column = -1;
    // The returned cell is not used; the dialog closes with the same message whatever the outcome.
    SendFind(FR_ACTION_REPLACE_ALL, line, column);
    CloseWithNoMore();
}
