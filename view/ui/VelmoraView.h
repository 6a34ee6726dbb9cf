#pragma once
// The positioning table view: one sheet per table of the document's axis configuration, 600
// lines each, edited with the grid's own functions and stored back into the document line by
// line. It tells its frame which guidance text belongs to the cell under the cursor.
#include <memory>

#include "velgrid/TableView.h"

class CVelmoraDoc;
class QProgressDialog;

class CVelmoraView : public CTableView {
    Q_OBJECT
public:
    // The child-window ID the view reports as the sender of its guidance.
    static constexpr UINT kPaneId = 0xE900;
    // A rebuild shows its progress only when it would take at least this long.
    static constexpr int kProgressShowMs = 400;

    explicit CVelmoraView(QWidget* parent = nullptr);
    ~CVelmoraView() override;

    CVelmoraDoc* GetDocument() const;

    void OnInitialUpdate() override;
    // Only without a sender: -1 rebuilds every sheet, a line index refreshes that line on every
    // sheet from the document.
    void OnUpdate(CView* sender, long hint, QObject* object) override;
    void OnCellChanged(int line, int column) override;
    void OnCursorMoved(int line, int column) override;

    void OnEditSelectAll();

protected:
    // The "Updating data display..." dialog for a rebuild of total lines; it shows itself once
    // the rebuild turns out slow.
    virtual std::unique_ptr<QProgressDialog> CreateProgressDialog(int total);

private:
    void Rebuild();
    void RefreshLine(int line);
    void RegisterViewCommands();
    void NotifySheetChanged();
};
