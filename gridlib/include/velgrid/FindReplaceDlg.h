#pragma once
// The modal find and replace dialog (resource 102). It searches nothing itself: it asks its view
// with the find notification and follows the position the view reports.
#include <QDialog>
#include <string>
#include <vector>

#include "velgrid/ColumnProp.h"
#include "velgrid/Export.h"
#include "velgrid/FindNotify.h"
#include "velgrid/FindNumCombo.h"

class CTableView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class VELGRID_API CFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindReplaceDlg(CTableView* view);

    // Fills the controls from the state below; called once the state is set.
    void OnInitDialog();

    void OnButtonFindNext();
    void OnButtonReplace();
    void OnButtonReplaceAll();
    void OnSelchangeColumn();

    BOOL m_bMatchCase = 0;
    BOOL m_bWholeCells = 0;
    int m_nColumnEntry = 0;
    std::string m_strFind;
    std::string m_strReplace;
    BOOL m_bFindMode = 1;
    CStringList m_findHistory;
    CStringList m_replaceHistory;
    // Copies of the sheet's columns; m_nIndex is the column, negative for "All columns".
    std::vector<CColumnProp> m_entries;
    CTableView* m_pView = nullptr;
    CRect m_rcArea;
    int m_nCurColumn = 0;
    int m_nCurLine = 0;
    int m_nLineCount = 0;
    int m_nColumnCount = 0;
    std::string m_strLastFind;
    std::string m_strLastReplace;
    CFindNumCombo m_findNum;
    CFindNumCombo m_replaceNum;

private:
    void ReadControls();
    void ShowReplaceControls(bool show);
    void ConfigureBoxes(const CColumnProp& entry);
    void SelectEntryOfColumn(int column);
    void NarrowToColumn(int column);
    void AddHistory(CStringList& history, std::string& last, QComboBox* box, const std::string& text);
    bool SendFind(DWORD action, int& line, int& column);
    bool InArea(int line, int column) const;
    bool ConfirmOneColumn(UINT message);
    void CloseWithNoMore();
    const CColumnProp& Entry() const { return m_entries[std::size_t(m_nColumnEntry)]; }

    QComboBox* m_pFindBox;
    QLabel* m_pReplaceLabel;
    QComboBox* m_pReplaceBox;
    QComboBox* m_pColumnList;
    QCheckBox* m_pMatchCase;
    QCheckBox* m_pWholeCells;
    QPushButton* m_pFindNext;
    QPushButton* m_pReplace;
    QPushButton* m_pReplaceAll;
    int m_nFindLimit = -1;
    int m_nReplaceLimit = -1;
};
