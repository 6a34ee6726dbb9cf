#include "view/ui/VelmoraView.h"

#include <QGuiApplication>
#include <QProgressDialog>

#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ids.h"
#include "model/PositionGuidance.h"
#include "view/ui/GuidanceNotify.h"
#include "model/SheetBuilder.h"

namespace {

// Lines per progress step; a shown dialog gets no events while the rebuild runs and is painted
// at every step.
constexpr int kProgressStep = 50;

}  // namespace

CVelmoraView::CVelmoraView(QWidget* parent) : CTableView(parent) {
    setObjectName(QStringLiteral("VelmoraView"));
    RegisterViewCommands();
}

CVelmoraView::~CVelmoraView() {
    // OnDestroy: the widths of the sheets shown are kept for the next start.
    WriteWidthOfColumns();
}

CVelmoraDoc* CVelmoraView::GetDocument() const { return dynamic_cast<CVelmoraDoc*>(CView::GetDocument()); }

void CVelmoraView::RegisterViewCommands() {
    OnCommand(ID_EDIT_SELECT_ALL, [this] { OnEditSelectAll(); });
    OnUpdateCommandUI(ID_EDIT_SELECT_ALL, [this](CCmdUI* ui) { ui->Enable(GetLineCount(GetSelSheet()) > 0); });
    OnCommand(ID_FONT, [this] { ChangeDrawingElements(); });
}

void CVelmoraView::OnInitialUpdate() {
    CTableView::OnInitialUpdate();
    // Cut and Undo would bypass the line-by-line store into the document.
    SetEditFunctions(GetEditFunctions() & ~(EF_CUT | EF_UNDO));
    if (parentWidget())
        NotifySheetChanged();
    SetWindowText(Resources::LoadString(IDS_TABLE_NO_CORNER).toUtf8().constData());
    if (CVelmoraDoc* doc = GetDocument())
        doc->SetModifiedFlag(false);
    OnCursorMoved(0, 0);
    if (const CVelmoraApp* app = GetVelmoraApp(); app && app->IsCreatingInitialDocument())
        OnUpdate(nullptr, -1, nullptr);
}

void CVelmoraView::OnUpdate(CView* sender, long hint, QObject*) {
    if (sender)
        return;
    if (hint == -1) {
        Rebuild();
        // The frame's parameter-status bar follows the new first sheet.
        NotifySheetChanged();
    } else if (hint >= 0) {
        RefreshLine(int(hint));
    }
}

void CVelmoraView::NotifySheetChanged() {
    NMHDR nm{this, 0, TCN_SELCHANGE};
    SendNotify(this, &nm);
}

std::unique_ptr<QProgressDialog> CVelmoraView::CreateProgressDialog(int total) {
    auto dialog = std::make_unique<QProgressDialog>(this);
    dialog->setObjectName(QStringLiteral("UpdatingDataDisplay"));
    dialog->setWindowTitle(Resources::LoadString(IDS_APP_TITLE));
    dialog->setLabelText(Resources::LoadString(IDS_UPDATING_DATA_DISPLAY));
    dialog->setCancelButton(nullptr);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setMinimumDuration(kProgressShowMs);
    dialog->setRange(0, total);
    return dialog;
}

void CVelmoraView::Rebuild() {
    CVelmoraDoc* doc = GetDocument();
    if (!doc)
        return;
    CWaitCursor wait;
    WriteWidthOfColumns();
    DeleteAllSheets();

    std::unique_ptr<QProgressDialog> progress;
    const auto step = [this, &progress](int done, int total) {
        if (done == 0) {
            progress = CreateProgressDialog(total);
            progress->setValue(0);
            return;
        }
        // The bar moves by less than a pixel per line; every few lines is enough.
        if (done % kProgressStep != 0 && done != total)
            return;
        progress->setValue(done);
        if (progress->isVisible())
            progress->repaint();
    };
    BuildPositionSheets(Model(), doc->m_axisConfig, doc->m_posList, doc->m_params, step);
    progress.reset();
    // The sheets went into the model; the tab strip takes their names.
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet)
        m_wndSheetTab.InsertTab(sheet, GetSheetName(sheet).c_str());

    ReadWidthOfColumns();
    // Shows the first sheet, painted at once; a second redraw would paint the same again.
    OnSheetChanged(0);
    CRect sel;
    CPoint cursor;
    GetSel(sel, cursor);
    OnCursorMoved(sel.top, sel.left);
}

void CVelmoraView::RefreshLine(int line) {
    const CVelmoraDoc* doc = GetDocument();
    if (!doc)
        return;
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet)
        if (GetLineProp(sheet, line))
            SetLineText(sheet, line, doc->FormatRow(GetSheetData(sheet), line).c_str());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVelmoraView::OnCellChanged(int line, int column) {
    CTableView::OnCellChanged(line, column);
    CVelmoraDoc* doc = GetDocument();
    const int sheet = GetSelSheet();
    if (!doc || sheet < 0 || line < 0 || line >= kPosRowCount)
        return;
    doc->SetModifiedFlag(true);
    doc->ParseRow(GetSheetData(sheet), line, GetTabbedString(sheet, line));
}

void CVelmoraView::OnCursorMoved(int line, int column) {
    const int sheet = GetSelSheet();
    if (sheet < 0 || !GetDocument())
        return;
    NMGUIDANCE nm;
    nm.hdr = NMHDR{this, kPaneId, NM_POSITION_GUIDANCE};
    const UINT id = PositionGuidanceId(GetColumnData(sheet, column), GetSheetData(sheet));
    nm.stringId = id != 0 ? id : UINT(column);
    nm.secondValue = id != 0 ? 0 : UINT(column);
    SendNotify(this, &nm.hdr);
}

void CVelmoraView::OnEditSelectAll() {
    const int sheet = GetSelSheet();
    if (sheet < 0)
        return;
    SetSel(CRect(0, 0, GetColumnCount(sheet) - 1, GetLineCount(sheet) - 1), CPoint(0, 0));
}
