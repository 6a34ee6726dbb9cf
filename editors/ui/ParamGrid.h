#pragma once
// The cell grid of the parameter settings dialog: one row per parameter, one column per used axis
// in the axis set's column order.
#include "editors/ui/CellGrid.h"
#include "model/AxisGroupSet.h"

class CParamSet;

class CParamGrid : public CCellGrid {
    Q_OBJECT
public:
    static constexpr int kDefaultColumnWidth = 135;

    explicit CParamGrid(QWidget* parent = nullptr);

    void SetParamSet(CParamSet* params) { m_pParams = params; update(); }
    void SetAxes(const CAxisGroupSet& axes) { m_axes = axes; update(); }
    const CAxisGroupSet& Axes() const { return m_axes; }

    // The 0-based axis of a column; -1 when the column has none.
    int AxisIndexOfColumn(int column) const;
    // Gives an axis's unit setting to every other axis of its group (A to D).
    void SpreadUnitInGroup(int axis);

    int EndEdit(int key, bool abandon, int mode) override;

protected:
    void GetRowHeaderText(int row, QString& text) const override;
    void GetColumnHeaderText(int column, QString& text) const override;
    unsigned GetGridCellText(int row, int column, QString& text) const override;
    int GetEditType(int column, int row) const override;
    bool PrepareEditor(QWidget* editor, int column, int row) override;

private:
    bool CommitCurrent();
    bool CommitChoice(int param, int axis);
    bool CommitNumber(int param, int axis, int type);
    void RefuseEntry(unsigned messageId);

    CAxisGroupSet m_axes;
    CParamSet* m_pParams = nullptr;
};
