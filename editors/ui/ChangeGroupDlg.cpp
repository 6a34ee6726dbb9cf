/*
 * Lets the user pick one of five places for an axis and refuses a place marked as full. The caller
 * uses MarkFull and SetGroup before showing the dialog and reads GetGroup afterwards. The buttons
 * alone do not change m_nGroup; OK does so once the choice is accepted, so Cancel leaves the old
 * value.
 */
#include "editors/ui/ChangeGroupDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "editors/ui/AxisResourceIds.h"
#include "platform/ui/ControlId.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {
// Group 2 gives 4 and -1 gives 0x80; a shift by -1 would be undefined.
unsigned FullBit(int group) { return group < 0 ? 0x80u : 1u << group; }
}  // namespace

CChangeGroupDlg::CChangeGroupDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_CHANGE_GROUP_CAPTION));
    auto* box = new QGroupBox(Resources::LoadString(IDS_CHANGE_GROUP_BOX), this);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < 5; ++i) {
        // The groups are named by their letters in every language.
        const QString text = i == 0 ? Resources::LoadString(IDS_CHANGE_GROUP_INDEPENDENT)
                                    : QStringLiteral("&%1").arg(QChar(u'A' + i - 1));
        m_radios[i] = new QRadioButton(text, box);
        SetControlId(m_radios[i], IDC_CHANGE_GROUP_INDEPENDENT + i);
        row->addWidget(m_radios[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChangeGroupDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetGroup(-1);
}

// Button i stands for group i - 1, hence the + 1 below. Values outside -1 to 3 are ignored, which
// keeps the index within the array.
void CChangeGroupDlg::SetGroup(int group) {
    if (group < -1 || group > 3)
        return;
    m_nGroup = group;
    m_radios[group + 1]->setChecked(true);
}

void CChangeGroupDlg::MarkFull(int group) {
    if (group >= -1 && group <= 3)
        m_nFullMask |= FullBit(group);
}

bool CChangeGroupDlg::IsFull(int group) const { return group >= -1 && group <= 3 && (m_nFullMask & FullBit(group)); }

void CChangeGroupDlg::showEvent(QShowEvent* event) {
    // Puts back the stored group, since a choice abandoned by Cancel leaves its button checked.
    m_radios[m_nGroup + 1]->setChecked(true);
    m_radios[m_nGroup + 1]->setFocus();
    QDialog::showEvent(event);
}

int CChangeGroupDlg::ChosenGroup() const {
    for (int i = 0; i < 5; ++i)
        if (m_radios[i]->isChecked())
            return i - 1;
    return m_nGroup;
}

void CChangeGroupDlg::OnOK() {
    const int chosen = ChosenGroup();
    // Keeping the present group is allowed even when it is full, because no axis is added. A
    // refused choice returns without done, so the dialog stays open.
    if (chosen != m_nGroup && IsFull(chosen)) {
        ShowMessageId(IDS_GROUP_FULL, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_nGroup = chosen;
    done(IDOK);
}
