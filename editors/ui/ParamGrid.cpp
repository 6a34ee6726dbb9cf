/*
 * Shows a parameter set as an editable table and writes accepted edits straight into it. A cell is
 * found by two lookups, column to axis through the axis set and row to parameter through the
 * parameter set; a negative result from either means there is nothing to show or edit. The
 * parameter's kind for that axis then picks the look and the editor. EndEdit stores the editor's
 * content before it hands over to the base class, and a refused value stops it there.
 */
#include "editors/ui/ParamGrid.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/Numbers.h"
#include "platform/Messages.h"
#include "model/ParamSet.h"
#include "resources/ids.h"

namespace {

// Kinds without a case, such as ChoiceReadOnly and NotApplicable, get EditNone, so their cells are
// shown without an editor.
int editTypeOf(ParamKind kind) {
    switch (kind) {
    case ParamKind::Choice: return CCellGrid::EditList;
    case ParamKind::SignedInteger: return CCellGrid::EditSigned;
    case ParamKind::SignedDecimal: return CCellGrid::EditSignedDecimal;
    case ParamKind::UnsignedInteger: return CCellGrid::EditDigits;
    case ParamKind::UnsignedDecimal: return CCellGrid::EditUnsignedDecimal;
    case ParamKind::Hexadecimal: return CCellGrid::EditHex;
    case ParamKind::Text: return CCellGrid::EditText;
    default: return CCellGrid::EditNone;
    }
}

}  // namespace

CParamGrid::CParamGrid(QWidget* parent) : CCellGrid(parent) { SetDefaultColumnWidth(kDefaultColumnWidth); }

// AxisOfColumn counts axes from 1 and gives 0 for a column without one, so subtracting 1 yields
// the 0-based index and turns "none" into -1.
int CParamGrid::AxisIndexOfColumn(int column) const {
    int group = 0;
    return m_axes.AxisOfColumn(column, group) - 1;
}

// Walks the members of the axis's group and skips the axis itself, whose value is the source. A
// group number outside 1 to 4 has no members to share with, so nothing is written.
void CParamGrid::SpreadUnitInGroup(int axis) {
    const int group = m_axes.GroupOf(axis);
    if (!m_pParams || group < 1 || group > 4)
        return;
    const std::int32_t unit = m_pParams->GetParamValue(ParamUnitSetting, axis);
    for (int n = 0; n < m_axes.CountInGroup(group); ++n) {
        const int other = m_axes.NthAxisOfGroup(group, n);
        if (other != axis)
            m_pParams->SetParamValue(ParamUnitSetting, other, unit);
    }
    update();
}

void CParamGrid::GetRowHeaderText(int row, QString& text) const {
    text = m_pParams ? m_pParams->GetParamName(m_pParams->RowToParam(row)) : QString();
}

void CParamGrid::GetColumnHeaderText(int column, QString& text) const { text = m_axes.AxisCaption(column); }

unsigned CParamGrid::GetGridCellText(int row, int column, QString& text) const {
    text.clear();
    const int axis = AxisIndexOfColumn(column);
    const int param = m_pParams ? m_pParams->RowToParam(row) : -1;
    if (axis < 0 || param < 0)
        return kAlignLeft | kAlignVCenter;
    const ParamKind kind = m_pParams->GetParamKind(param, axis);
    if (kind == ParamKind::Choice || kind == ParamKind::ChoiceReadOnly) {
        text = m_pParams->GetChoiceText(param, m_pParams->GetParamValue(param, axis));
        return kAlignLeft | kAlignVCenter | (kind == ParamKind::ChoiceReadOnly ? kReadOnlyLook : 0);
    }
    text = m_pParams->FormatParamValue(param, axis);
    const unsigned flags = kAlignRight | kAlignVCenter;
    if (kind == ParamKind::NotApplicable)
        return flags | kReadOnlyLook;
    // The range starts empty (0 to -1), so a value is marked unless GetParamRange supplies limits
    // that contain it.
    std::int64_t min = 0, max = -1;
    m_pParams->GetParamRange(param, axis, min, max);
    const std::int64_t value = m_pParams->GetParamValue64(param, axis);
    return value < min || value > max ? flags | kWarningLook : flags;
}

int CParamGrid::GetEditType(int column, int row) const {
    const int axis = AxisIndexOfColumn(column);
    const int param = m_pParams ? m_pParams->RowToParam(row) : -1;
    if (axis < 0 || param < 0)
        return EditNone;
    return editTypeOf(m_pParams->GetParamKind(param, axis));
}

bool CParamGrid::PrepareEditor(QWidget* editor, int column, int row) {
    const int axis = AxisIndexOfColumn(column);
    const int param = m_pParams ? m_pParams->RowToParam(row) : -1;
    if (axis < 0 || param < 0)
        return false;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        for (int i = 0; i < m_pParams->GetChoiceCount(param); ++i)
            list->addItem(m_pParams->GetChoiceText(param, i));
        // Items are added in value order from 0, so the list index is the stored value itself;
        // CommitChoice relies on this when it saves the index.
        list->setCurrentIndex(m_pParams->GetParamValue(param, axis));
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const int limit = m_pParams->GetParamTextLimit(param, axis);
    if (!edit || limit < 1)
        return false;
    edit->setMaxLength(limit);
    edit->setText(m_pParams->FormatParamValue(param, axis));
    edit->selectAll();
    return true;
}

// Returning -1 without calling the base class leaves the edit running after a refused value.
// Escape or abandon skips the commit, so the parameter keeps its old value.
int CParamGrid::EndEdit(int key, bool abandon, int mode) {
    if (IsEditing() && !abandon && key != kKeyEscape && !CommitCurrent())
        return -1;
    return CCellGrid::EndEdit(key, abandon, mode);
}

bool CParamGrid::CommitCurrent() {
    const int axis = AxisIndexOfColumn(CurrentColumn());
    const int param = m_pParams ? m_pParams->RowToParam(CurrentRow()) : -1;
    if (axis < 0 || param < 0)
        return true;
    const int type = GetCurrentEditType();
    switch (type) {
    case EditList: return CommitChoice(param, axis);
    case EditSigned:
    case EditSignedDecimal:
    case EditDigits:
    case EditUnsignedDecimal: return CommitNumber(param, axis, type);
    default: return true;
    }
}

bool CParamGrid::CommitChoice(int param, int axis) {
    auto* list = qobject_cast<QComboBox*>(Editor());
    if (!list || list->currentIndex() < 0)
        return true;
    m_pParams->SetParamValue(param, axis, list->currentIndex());
    if (param == ParamUnitSetting)
        SpreadUnitInGroup(axis);
    update();
    return true;
}

bool CParamGrid::CommitNumber(int param, int axis, int type) {
    auto* edit = qobject_cast<QLineEdit*>(Editor());
    if (!edit)
        return true;
    std::int64_t value = 0;
    const bool decimal = type == EditSignedDecimal || type == EditUnsignedDecimal;
    const bool parsed = decimal ? ParseScaledDecimal(edit->text(), m_pParams->GetParamDecimals(param, axis), value)
                                : ParseInt64(edit->text(), value, type != EditSigned);
    if (!parsed) {
        RefuseEntry(IDS_ENTER_VALUE_CORRECTLY);
        return false;
    }
    // The check sees the full 64-bit value before it is narrowed. The cast keeps the low 32 bits,
    // so an allowed 4294967295 is stored as -1. A value that SetParamValue turns down gets the
    // same message.
    if (!m_pParams->IsParamValueAllowed(param, axis, value) ||
        !m_pParams->SetParamValue(param, axis, std::int32_t(std::uint32_t(value)))) {
        RefuseEntry(IDS_VALUE_OUT_OF_RANGE);
        return false;
    }
    update();
    return true;
}

// The message comes first because its box takes the focus; afterwards the focus returns to the
// editor with all text selected, so the next keystroke replaces the refused entry.
void CParamGrid::RefuseEntry(unsigned messageId) {
    ShowMessageId(messageId, MB_OK | MB_ICONEXCLAMATION);
    if (auto* edit = qobject_cast<QLineEdit*>(Editor())) {
        edit->selectAll();
        edit->setFocus();
    }
}
