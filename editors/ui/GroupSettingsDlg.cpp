/*
 * Shows the axes as painted tiles in an Independent area and in groups, and moves them by dragging
 * or through CChangeGroupDlg. The assignment lives in m_picture; both ways of moving end in
 * MoveAxis, which changes the picture and then selects the axis. Painting and hit testing use the
 * same rectangles, which ComputeLayout derives from the child widgets, so it has to run before
 * either of them. As tiles are not widgets, the Independent label holds the keyboard focus for
 * them and its events are filtered here. GetEntries delivers the result.
 */
#include "editors/ui/GroupSettingsDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <qdrawutil.h>

#include "editors/ui/AxisArt.h"
#include "editors/ui/AxisLabel.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/ChangeGroupDlg.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

constexpr int kIndependentBand = 140;  // label bottom to separator top
constexpr int kGroupAreaHeight = 64;
constexpr int kIconSide = 24;

// One bit per axis in a 16-bit mask. The index is not checked here, so it has to be tested with
// ValidAxis first unless it comes from a loop up to kMaxAxes.
std::uint16_t Bit(int axisIndex) { return std::uint16_t(1u << axisIndex); }
bool ValidAxis(int axisIndex) { return axisIndex >= 0 && axisIndex < kMaxAxes; }
bool ValidGroup(int group) { return group >= 0 && group < kGroupCount; }

// The n-th (0-based) axis of a mask, counting upwards; -1 when there is none.
int NthAxis(std::uint16_t mask, int n) {
    // n is counted down only at set bits, because && skips the decrement otherwise. For a mask
    // with axes 1, 2 and 4 and n = 1, axis 1 lowers n to 0 and axis 2 is returned.
    for (int k = 0; k < kMaxAxes; ++k)
        if ((mask & Bit(k)) && n-- == 0)
            return k;
    return -1;
}

}  // namespace

CGroupSettingsDlg::CGroupSettingsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_GROUP_SETTINGS_CAPTION));
    setMouseTracking(true);

    m_lblIndependent = new QLabel(Resources::LoadString(IDS_GROUP_INDEPENDENT_LABEL), this);
    // A label takes no focus by default. This one needs it, because the arrow keys for the tiles
    // arrive through its event filter.
    m_lblIndependent->setFocusPolicy(Qt::StrongFocus);
    m_lblIndependent->installEventFilter(this);
    SetControlId(m_lblIndependent, IDC_GROUP_INDEPENDENT);

    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    SetControlId(m_separator, IDC_GROUP_SEPARATOR);

    // Builds two group labels side by side: 0 gives A and B, 2 gives C and D.
    const auto groupRow = [this](int first) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        for (int g = first; g < first + 2; ++g) {
            m_lblGroup[g] = new QLabel(Resources::LoadString(IDS_GROUP_LABEL).replace(QStringLiteral("%s"), QChar(u'A' + g)), this);
            // The area under a label takes the label's width and is split into thirds, so this
            // leaves each tile 12 pixels to spare.
            m_lblGroup[g]->setMinimumWidth(3 * (kTileWidth + 12));
            SetControlId(m_lblGroup[g], IDC_GROUP_LABEL_A + g);
            row->addWidget(m_lblGroup[g], 1);
        }
        return row;
    };

    m_btnChangeGroup = new QPushButton(Resources::LoadString(IDS_GROUP_CHANGE_BUTTON), this);
    // Keeps this button from becoming the dialog's default button, the one Enter presses.
    m_btnChangeGroup->setAutoDefault(false);
    SetControlId(m_btnChangeGroup, IDC_GROUP_CHANGE);
    connect(m_btnChangeGroup, &QPushButton::clicked, this, &CGroupSettingsDlg::OnChangeGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_btnChangeGroup);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);

    // The picture is painted by the dialog into the gaps the layout leaves; the spacings below
    // are those gaps (one pixel under each group label, eight above the next label).
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_lblIndependent);
    layout->addSpacing(kIndependentBand);
    layout->addWidget(m_separator);
    layout->addSpacing(8);
    layout->addLayout(groupRow(0));
    layout->addSpacing(1 + kGroupAreaHeight + 8);
    layout->addLayout(groupRow(2));
    layout->addSpacing(1 + kGroupAreaHeight + 14);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// --- the picture's contents ---------------------------------------------------------------

void CGroupSettingsDlg::SetAxisUsed(int axisIndex, bool used) {
    m_picture.SetAxisUsed(axisIndex, used);
    // An axis that is no longer used cannot stay selected, so another one is looked for at once.
    if (!used && axisIndex == m_nSelectedAxis) {
        m_nSelectedAxis = -1;
        EnsureSelection();
    }
    update();
}

// Returns whether the picture accepted the move, which MoveAxis uses to leave the selection alone
// after a refusal. A number that is no group is turned down before the picture is touched.
bool CGroupSettingsDlg::AddToGroup(int group, int axisIndex) {
    if (!ValidGroup(group))
        return false;
    const bool moved = m_picture.MoveAxis(axisIndex, group);
    update();
    return moved;
}

// Acts only when the axis is in the named group now, so a call with the wrong group cannot pull it
// out of another one.
void CGroupSettingsDlg::RemoveFromGroup(int group, int axisIndex) {
    if (ValidGroup(group) && m_picture.PlaceOf(axisIndex) == group)
        m_picture.MoveAxis(axisIndex, CGroupAssignment::kIndependent);
    update();
}

// With on false the picture stays as it is: leaving the Independent area needs a target group,
// which AddToGroup takes.
void CGroupSettingsDlg::SetIndependent(int axisIndex, bool on) {
    if (on)
        m_picture.MoveAxis(axisIndex, CGroupAssignment::kIndependent);
    update();
}

void CGroupSettingsDlg::Clear() {
    m_picture.Clear();
    // Axis 0 is set without asking whether it is used; EnsureSelection settles that when the
    // dialog is shown or the change button is pressed.
    m_nSelectedAxis = 0;
    update();
}

void CGroupSettingsDlg::SetPicture(const CGroupAssignment& picture) {
    m_picture = picture;
    // The selected axis is kept if the new picture uses it too.
    EnsureSelection();
    update();
}

// Not a plain read: the picture is changed before the entries are taken from it. If group 1 holds
// just axis 4, NthAxis with n = 0 finds 4 and the axis moves to Independent.
int CGroupSettingsDlg::GetEntries(AxisEntry (&entries)[kMaxEntries]) {
    // A lone axis goes back to the Independent area in the picture as well as in the entries.
    for (int g = 0; g < kGroupCount; ++g)
        if (m_picture.CountInGroup(g) == 1)
            m_picture.MoveAxis(NthAxis(m_picture.GroupMask(g), 0), CGroupAssignment::kIndependent);
    update();
    return m_picture.GetEntries(entries);
}

// --- selection ------------------------------------------------------------------------------

std::vector<int> CGroupSettingsDlg::SelectionSequence() const {
    // This is the order the arrow keys follow: Independent axes upwards, then group by group. With
    // 0 and 3 independent and 1 and 2 in the first group it is 0, 3, 1, 2.
    std::vector<int> sequence;
    for (int k = 0; k < kMaxAxes; ++k)
        if (m_picture.IndependentMask() & Bit(k))
            sequence.push_back(k);
    for (int g = 0; g < kGroupCount; ++g)
        for (int k = 0; k < kMaxAxes; ++k)
            if (m_picture.GroupMask(g) & Bit(k))
                sequence.push_back(k);
    return sequence;
}

void CGroupSettingsDlg::EnsureSelection() {
    if (ValidAxis(m_nSelectedAxis) && (m_picture.UsedMask() & Bit(m_nSelectedAxis)))
        return;
    // The first Independent axis, or else the first grouped one.
    const std::vector<int> sequence = SelectionSequence();
    // -1 remains when no axis is used at all.
    m_nSelectedAxis = sequence.empty() ? -1 : sequence.front();
}

void CGroupSettingsDlg::Select(int axisIndex) {
    m_nSelectedAxis = axisIndex;
    // Clicking a tile or closing the change dialog must bring the focus back to the label, or the
    // arrow keys would not reach the tiles.
    m_lblIndependent->setFocus(Qt::OtherFocusReason);
    update();
}

void CGroupSettingsDlg::StepSelection(int step) {
    const std::vector<int> sequence = SelectionSequence();
    if (sequence.empty())
        return;
    const auto at = std::find(sequence.begin(), sequence.end(), m_nSelectedAxis);
    const int n = int(sequence.size());
    // If the selected axis is not in the sequence, the start is chosen so that the step lands on
    // an end: forwards on the first entry, backwards on the last.
    const int i = at == sequence.end() ? (step > 0 ? n - 1 : 0) : int(at - sequence.begin());
    // Wraps at both ends; adding n keeps the remainder from going negative. With n = 4, i = 0 and
    // step -1 this is 3 % 4, the last entry.
    Select(sequence[(i + step + n) % n]);
}

// --- layout ---------------------------------------------------------------------------------

void CGroupSettingsDlg::ComputeLayout() {
    // The label positions read below are current only after pending layout work has been done.
    if (QLayout* l = layout())
        l->activate();
    const QRect independent = m_lblIndependent->geometry();
    const QRect a = m_lblGroup[0]->geometry();
    const QRect b = m_lblGroup[1]->geometry();
    const QRect c = m_lblGroup[2]->geometry();
    const QRect separator = m_separator->geometry();

    // QRect::bottom() is the last row inside the rectangle, hence the + 1 here and below. The band
    // runs from m_nBandTop up to but not including m_nBandBottom.
    m_nBandTop = independent.bottom() + 1;
    m_nBandBottom = separator.top();
    m_rcIndependent = QRect(QPoint(a.left(), independent.bottom() + 1 + 2), QPoint(b.right(), separator.top() - 5 - 1));
    const QRect inner = m_rcIndependent.adjusted(20, 5, -20, -5);
    // Tile centres form a grid of four columns, one fixed place per axis. Axis 5 has col 1 and row
    // 1, so its centre lies at 1/8 + 1/4 = 3/8 of the inner width and 1/4 + 1/2 = 3/4 of its
    // height.
    for (int k = 0; k < kMaxAxes; ++k) {
        const int col = k % 4;
        const int row = k / 4;
        m_ptTile[k] = QPoint(inner.left() + qRound(inner.width() / 8.0 + col * inner.width() / 4.0),
                             inner.top() + qRound(inner.height() / 4.0 + row * inner.height() / 2.0));
    }
    // Undoes the spacing set in the constructor: the gap of 1 + 64 + 8 pixels less the 1 above and
    // the 8 below leaves 64. Changing one of the two places requires changing the other.
    const int height = c.top() - 8 - (a.bottom() + 1 + 1);
    for (int g = 0; g < kGroupCount; ++g) {
        const QRect label = m_lblGroup[g]->geometry();
        m_rcGroup[g] = QRect(label.left(), label.bottom() + 1 + 1, label.width(), height);
    }
}

// An invalid axis gives a null rectangle, which contains no point.
QRect CGroupSettingsDlg::TileRect(int axisIndex) const {
    if (!ValidAxis(axisIndex))
        return {};
    const QPoint c = m_ptTile[axisIndex];
    return QRect(c.x() - kTileWidth / 2, c.y() - kTileHeight / 2, kTileWidth, kTileHeight);
}

// The slot is the position among the group's axes, not the axis number, so tiles move up when a
// lower axis leaves. In an area 300 wide a third is 100, and slot 1 is centred at 100 + 50 = 150
// from the left.
QRect CGroupSettingsDlg::SlotRect(int group, int slot) const {
    if (!ValidGroup(group) || slot < 0 || slot >= kMaxGroupAxes)
        return {};
    const QRect& area = m_rcGroup[group];
    const int third = area.width() / 3;
    const int cx = area.left() + third * slot + third / 2;
    const int cy = area.top() + area.height() / 2;
    return QRect(cx - kTileWidth / 2, cy - kTileHeight / 2, kTileWidth, kTileHeight);
}

void CGroupSettingsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ComputeLayout();
    EnsureSelection();
    // Having the focus from the start, the label lets the arrow keys work at once and the selected
    // tile appears highlighted.
    m_lblIndependent->setFocus(Qt::OtherFocusReason);
}

void CGroupSettingsDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ComputeLayout();
}

// --- painting -------------------------------------------------------------------------------

void CGroupSettingsDlg::PaintTile(QPainter& p, const QRect& rect, int axisIndex, bool used) const {
    const QPalette& pal = palette();
    // An unused axis does not count as selected, even if its number is stored.
    const bool selected = used && axisIndex == m_nSelectedAxis;
    const bool focused = selected && m_lblIndependent->hasFocus();
    QColor background = pal.color(QPalette::Base);
    QColor text = pal.color(QPalette::Text);
    if (focused) {
        background = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    } else if (selected || !used) {
        // Selected without focus and unused share the button background; the text colour tells
        // them apart.
        background = pal.color(QPalette::Button);
        text = used ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::Text);
    }
    qDrawShadePanel(&p, rect, pal, true, 1, nullptr);
    p.fillRect(rect.adjusted(1, 1, -1, -1), background);
    const qreal dpr = devicePixelRatioF();
    const QPixmap icon = AxisIconPixmap(used ? IDI_AXIS_USED : IDI_AXIS_UNUSED, kIconSide, dpr);
    p.drawPixmap(rect.left() + (rect.width() - kIconSide) / 2, rect.top() + 5, icon);
    p.setPen(text);
    const QRect label(rect.left(), rect.top() + 5 + kIconSide, rect.width(), rect.height() - 5 - kIconSide - 2);
    p.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               AxisLabelText(axisIndex));
}

void CGroupSettingsDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont small = font();
    // The lower limit also covers a font set in pixels, whose point size is reported as -1.
    small.setPointSizeF(qMax(6.0, font().pointSizeF() * 0.85));
    p.setFont(small);
    const QPalette& pal = palette();
    for (int g = 0; g < kGroupCount; ++g) {
        p.fillRect(m_rcGroup[g], pal.color(QPalette::Button));
        qDrawShadePanel(&p, m_rcGroup[g], pal, true, 2, nullptr);
        // Slots are filled without gaps from the lowest axis up, and NthAxis ends the loop with -1
        // after the last one.
        for (int slot = 0, k = -1; (k = NthAxis(m_picture.GroupMask(g), slot)) >= 0; ++slot)
            PaintTile(p, SlotRect(g, slot), k, true);
    }
    // A grouped axis is drawn neither as used nor as unused here, so its place in the Independent
    // area stays blank while it is in a group.
    for (int k = 0; k < kMaxAxes; ++k) {
        const bool used = m_picture.UsedMask() & Bit(k);
        if (!used)
            PaintTile(p, TileRect(k), k, false);
        else if (m_picture.IndependentMask() & Bit(k))
            PaintTile(p, TileRect(k), k, true);
    }
}

// --- mouse and keys -------------------------------------------------------------------------

int CGroupSettingsDlg::AxisAt(QPoint point) const {
    // Unused axes are not tested, so a press on such a tile neither selects it nor starts a drag.
    for (int k = 0; k < kMaxAxes; ++k)
        if ((m_picture.IndependentMask() & Bit(k)) && TileRect(k).contains(point))
            return k;
    for (int g = 0; g < kGroupCount; ++g)
        for (int slot = 0, k = -1; (k = NthAxis(m_picture.GroupMask(g), slot)) >= 0; ++slot)
            if (SlotRect(g, slot).contains(point))
                return k;
    return -1;
}

int CGroupSettingsDlg::DropTargetAt(QPoint point, int axisIndex) const {
    const int from = GroupOf(axisIndex);
    if (from == -2)
        return kDropNone;
    // The whole width of the dialog between label and separator counts as the Independent area,
    // not just m_rcIndependent. It is a target only for an axis that comes from a group.
    if (point.x() >= 0 && point.x() < width() && point.y() >= m_nBandTop && point.y() < m_nBandBottom)
        return from >= 0 ? kDropIndependent : kDropNone;
    for (int g = 0; g < kGroupCount; ++g) {
        if (!m_rcGroup[g].contains(point))
            continue;
        // A full group and the group the axis is already in are no targets, so a drop there
        // changes nothing.
        if (m_picture.IsGroupFull(g) || g == from)
            return kDropNone;
        return g;
    }
    return kDropNone;
}

// Takes kDropIndependent or a group number; callers do not pass kDropNone. If the group refuses
// the axis, the selection and focus stay as they were.
void CGroupSettingsDlg::MoveAxis(int axisIndex, int target) {
    if (target == kDropIndependent)
        SetIndependent(axisIndex, true);
    else if (ValidGroup(target) && !AddToGroup(target, axisIndex))
        return;
    Select(axisIndex);
}

void CGroupSettingsDlg::SetDragCursor(int cursorId) {
    // Mouse moves arrive in quick succession, so the cursor is made anew only when its kind
    // changes. 0 stands for the normal cursor.
    if (cursorId == m_nCursorId)
        return;
    m_nCursorId = cursorId;
    if (cursorId)
        setCursor(AxisCursor(cursorId, devicePixelRatioF()));
    else
        unsetCursor();
}

void CGroupSettingsDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    const int axis = AxisAt(event->position().toPoint());
    if (axis < 0)
        return QDialog::mousePressEvent(event);
    Select(axis);
    // The press grabs the mouse for this dialog until the button is released.
    m_nDragSource = axis;
}

void CGroupSettingsDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_nDragSource < 0)
        return QDialog::mouseMoveEvent(event);
    const bool possible = DropTargetAt(event->position().toPoint(), m_nDragSource) != kDropNone;
    SetDragCursor(possible ? IDC_CURSOR_DROP_ALLOWED : IDC_CURSOR_DROP_REFUSED);
}

void CGroupSettingsDlg::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves the drag running.
    if (m_nDragSource < 0 || event->button() != Qt::LeftButton)
        return QDialog::mouseReleaseEvent(event);
    const int axis = m_nDragSource;
    SetDragCursor(0);
    // The target is worked out again from the point of release, not taken from the last move.
    const int target = DropTargetAt(event->position().toPoint(), axis);
    if (target != kDropNone)
        MoveAxis(axis, target);
    m_nDragSource = -1;
}

bool CGroupSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lblIndependent) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The dialog paints the highlight that depends on the label's focus, so it must
            // repaint itself. The event still goes on to the label.
            update();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Up) {
                StepSelection(-1);
                // Returning true ends the key's handling here; other keys go on as usual.
                return true;
            }
            if (key == Qt::Key_Right || key == Qt::Key_Down) {
                StepSelection(1);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CGroupSettingsDlg::OnChangeGroup() {
    EnsureSelection();
    const int axis = m_nSelectedAxis;
    const int current = GroupOf(axis);
    if (current == -2)
        return;
    CChangeGroupDlg dlg(this);
    // The axis's own group may be marked as well; CChangeGroupDlg still accepts it as an unchanged
    // choice.
    for (int g = 0; g < kGroupCount; ++g)
        if (m_picture.IsGroupFull(g))
            dlg.MarkFull(g);
    dlg.SetGroup(current);
    // Cancel and an unchanged choice both leave the picture alone, but Select takes the focus from
    // the button back to the tiles.
    if (ExecModalDialog(&dlg, IDD_CHANGE_GROUP) != IDOK || dlg.GetGroup() == current) {
        Select(axis);
        return;
    }
    // The dialog answers -1 for Independent, which MoveAxis expects as kDropIndependent; group
    // numbers are the same in both.
    MoveAxis(axis, dlg.GetGroup() < 0 ? kDropIndependent : dlg.GetGroup());
}
