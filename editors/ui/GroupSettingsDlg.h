#pragma once
// "interpolation group settings": a picture of the used axes, dragged (or moved with the
// keyboard and "Change group") between the Independent area and interpolation groups A to D.
#include <QDialog>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "model/GroupAssignment.h"

class QLabel;
class QFrame;
class QPushButton;

class CGroupSettingsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 40;
    static constexpr int kTileHeight = 52;
    // Drop targets: a group 0..3 (A to D), the Independent area, or nothing.
    static constexpr int kDropIndependent = -1;
    static constexpr int kDropNone = -2;

    explicit CGroupSettingsDlg(QWidget* parent = nullptr);

    // Groups are numbered 0..3 for A to D throughout.
    void SetAxisUsed(int axisIndex, bool used);
    // Moves a used axis into a group; false when the group already holds three axes.
    bool AddToGroup(int group, int axisIndex);
    // Takes the axis out of the group and back into the Independent area.
    void RemoveFromGroup(int group, int axisIndex);
    // A used axis leaves the Independent area only by moving into a group, so "off" does nothing.
    void SetIndependent(int axisIndex, bool on);
    // Empties the picture: no axis used, no group.
    void Clear();
    // Dissolves one-axis groups, then returns the entries in canonical order and their number.
    int GetEntries(AxisEntry (&entries)[kMaxEntries]);

    void SetPicture(const CGroupAssignment& picture);
    const CGroupAssignment& Picture() const { return m_picture; }
    std::uint16_t UsedMask() const { return m_picture.UsedMask(); }
    std::uint16_t IndependentMask() const { return m_picture.IndependentMask(); }
    std::uint16_t GroupMask(int group) const { return m_picture.GroupMask(group); }
    int GroupOf(int axisIndex) const { return m_picture.PlaceOf(axisIndex); }  // 0..3, -1 Independent, -2 not used
    int SelectedAxis() const { return m_nSelectedAxis; }
    bool IsDragging() const { return m_nDragSource >= 0; }
    int DragCursorId() const { return m_nCursorId; }  // 0 when no drag cursor is shown

    // The computed picture, in dialog coordinates.
    void ComputeLayout();
    QRect IndependentRect() const { return m_rcIndependent; }
    QRect TileRect(int axisIndex) const;
    QRect GroupRect(int group) const { return m_rcGroup[group]; }
    QRect SlotRect(int group, int slot) const;
    // What the mouse handlers ask: the axis under a point (-1 none) and where a drop would go.
    int AxisAt(QPoint point) const;
    int DropTargetAt(QPoint point, int axisIndex) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<int> SelectionSequence() const;
    void Select(int axisIndex);
    void StepSelection(int step);
    void EnsureSelection();
    void MoveAxis(int axisIndex, int target);
    void OnChangeGroup();
    void SetDragCursor(int cursorId);
    void PaintTile(class QPainter& painter, const QRect& rect, int axisIndex, bool used) const;

    CGroupAssignment m_picture;
    int m_nSelectedAxis = 0;
    int m_nDragSource = -1;
    int m_nCursorId = 0;

    QRect m_rcIndependent;
    int m_nBandTop = 0;
    int m_nBandBottom = 0;
    std::array<QPoint, 8> m_ptTile{};
    std::array<QRect, 4> m_rcGroup{};

    QLabel* m_lblIndependent = nullptr;
    QFrame* m_separator = nullptr;
    std::array<QLabel*, 4> m_lblGroup{};
    QPushButton* m_btnChangeGroup = nullptr;
};
