/*
 * Lets the user choose parameters only, or parameters with a range of positioning tables, and
 * keeps the choice for the caller to read. The caller sets kind and range before DoModal; the
 * first show copies them from the members into the controls. Clicks update the kind and the All
 * flag at once so that the range controls can be enabled to match, while the first and last table
 * numbers change only when OK accepts them. After Cancel the kind and the All flag may therefore
 * differ from what was set, so the getters count only after IDOK.
 */
#include "link/ui/DownloadRangeDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "link/DownloadRange.h"
#include "link/Transfer.h"
#include "model/PosData.h"
#include "platform/Messages.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr UINT kStrRangeIncorrect = 40007;  // "Specify the range of table No. correctly."

}  // namespace

CDownloadRangeDlg::CDownloadRangeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_DOWNLOAD_RANGE_CAPTION));
    CreateKindButtons();
    CreateRangeGroup();
    auto* explanation =
        new QLabel(Resources::LoadString(IDS_DOWNLOAD_RANGE_EXPLANATION), this);
    // One line: a wrapped Japanese sentence breaks inside a word.
    explanation->setWordWrap(false);
    SetControlId(explanation, IDC_EXPLANATION);
    QDialogButtonBox* buttons = CreateButtons();
    ConnectChoices();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_kindParams);
    layout->addWidget(m_kindTables);
    layout->addWidget(m_rangeGroup);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
}

void CDownloadRangeDlg::CreateKindButtons() {
    m_kindParams = new QRadioButton(Resources::LoadString(IDS_DOWNLOAD_KIND_PARAMS), this);
    SetControlId(m_kindParams, IDC_KIND_PARAMS);
    m_kindTables =
        new QRadioButton(Resources::LoadString(IDS_DOWNLOAD_KIND_TABLES), this);
    SetControlId(m_kindTables, IDC_KIND_TABLES);
    // Makes the two kinds exclusive between themselves; the All and range buttons exclude each
    // other through their shared parent, the group box.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_kindParams);
    kinds->addButton(m_kindTables);
}

void CDownloadRangeDlg::CreateRangeGroup() {
    m_rangeGroup = new QGroupBox(Resources::LoadString(IDS_DOWNLOAD_RANGE_GROUP), this);
    SetControlId(m_rangeGroup, IDC_RANGE_GROUP);
    m_rangeAll = new QRadioButton(Resources::LoadString(IDS_DOWNLOAD_RANGE_ALL), m_rangeGroup);
    SetControlId(m_rangeAll, IDC_RANGE_ALL);
    m_rangePart = new QRadioButton(Resources::LoadString(IDS_DOWNLOAD_RANGE_PART), m_rangeGroup);
    SetControlId(m_rangePart, IDC_RANGE_PART);
    m_rangeEdit = new QLineEdit(m_rangeGroup);
    SetControlId(m_rangeEdit, IDC_RANGE_EDIT);
    m_hint = new QLabel(Resources::LoadString(IDS_DOWNLOAD_RANGE_EXAMPLE), m_rangeGroup);
    auto* groupLayout = new QGridLayout(m_rangeGroup);
    groupLayout->addWidget(m_rangeAll, 0, 0);
    groupLayout->addWidget(m_rangePart, 1, 0);
    groupLayout->addWidget(m_rangeEdit, 1, 1);
    groupLayout->addWidget(m_hint, 2, 1);
}

QDialogButtonBox* CDownloadRangeDlg::CreateButtons() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    // Goes to OnOK rather than accept(), so that a bad range can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDownloadRangeDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
    return buttons;
}

// The range controls follow the choices as they are made, not only at OK.
void CDownloadRangeDlg::ConnectChoices() {
    // Qt emits clicked for user actions but not for setChecked, so OnInitDialog can tick the
    // buttons without running these handlers.
    connect(m_kindParams, &QRadioButton::clicked, this, [this] {
        m_nKind = DOWNLOAD_PARAMS_ONLY;
        UpdateRangeControls();
    });
    connect(m_kindTables, &QRadioButton::clicked, this, [this] {
        m_nKind = DOWNLOAD_WITH_TABLES;
        UpdateRangeControls();
    });
    connect(m_rangeAll, &QRadioButton::clicked, this, [this] {
        m_bAll = true;
        UpdateRangeControls();
    });
    connect(m_rangePart, &QRadioButton::clicked, this, [this] {
        m_bAll = false;
        UpdateRangeControls();
    });
}

void CDownloadRangeDlg::SetRange(int first, int last) {
    m_nFirst = first;
    m_nLast = last;
    // The numbers are stored without a check; 1 to 599, for example, ticks the range choice and
    // appears in the edit as 1-599.
    m_bAll = first == 1 && last == kPosRowCount;
}

int CDownloadRangeDlg::DoModal() { return ExecModalDialog(this, IDD); }

void CDownloadRangeDlg::showEvent(QShowEvent* event) {
    // A dialog that is hidden and shown again gets another show event; the flag keeps that from
    // overwriting what the user has typed.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDownloadRangeDlg::OnInitDialog() {
    m_bInitialised = true;
    (m_nKind == DOWNLOAD_PARAMS_ONLY ? m_kindParams : m_kindTables)->setChecked(true);
    (m_bAll ? m_rangeAll : m_rangePart)->setChecked(true);
    // Filled even when All is ticked, so switching to the range choice starts from the current
    // numbers.
    m_rangeEdit->setText(QStringLiteral("%1-%2").arg(m_nFirst).arg(m_nLast));
    UpdateRangeControls();
}

// The group and everything in it follow the kind; the edit also needs "Table No. range".
void CDownloadRangeDlg::UpdateRangeControls() {
    const bool tables = m_nKind == DOWNLOAD_WITH_TABLES;
    m_rangeGroup->setEnabled(tables);
    m_rangeEdit->setEnabled(tables && !m_bAll);
}

// Leaves the dialog open with the typed text kept, and returns the focus to the edit for
// correction.
void CDownloadRangeDlg::RefuseRange() {
    ShowMessageId(kStrRangeIncorrect, MB_OK | MB_ICONHAND);
    m_rangeEdit->setFocus();
}

void CDownloadRangeDlg::OnOK() {
    m_nKind = m_kindParams->isChecked() ? DOWNLOAD_PARAMS_ONLY : DOWNLOAD_WITH_TABLES;
    // The range (shown disabled then) means nothing without the tables.
    if (m_nKind == DOWNLOAD_PARAMS_ONLY) {
        // The first and last numbers keep their earlier values here, so a caller must look at
        // GetKind before using the range.
        done(IDOK);
        return;
    }
    if (m_rangeAll->isChecked()) {
        m_bAll = true;
        m_nFirst = 1;
        m_nLast = kPosRowCount;
        done(IDOK);
        return;
    }
    m_bAll = false;
    // Parsed into locals, so a refused text leaves m_nFirst and m_nLast as they were.
    int first = 0, last = 0;
    if (!ParseTableRange(m_rangeEdit->text(), first, last)) {
        RefuseRange();
        return;
    }
    m_nFirst = first;
    m_nLast = last;
    done(IDOK);
}
