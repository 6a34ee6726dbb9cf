/*
 * Presents the outcome of a verification as one coloured line per stage and an overall line, with
 * the full list of differences behind a button. ShowVerifyResult hands over the target, the mode,
 * the details and a bit mask of the stages that differ, then runs the dialog. The first showEvent
 * calls OnInitDialog, which turns those values into texts, colours and enabled states. Values set
 * after that no longer reach the window.
 */
#include "model/ui/VerifyResultDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "document/AppHelpers.h"
#include "model/Compare.h"
#include "model/ui/ResultLabel.h"
#include "model/ui/TextListDlg.h"
#include "platform/Resources.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

const QColor kAgreeColor(0, 255, 0);
const QColor kDisagreeColor(255, 0, 0);

}  // namespace

CVerifyResultDlg::CVerifyResultDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_VERIFY_RESULT_CAPTION));
    m_target = new QLineEdit(this);
    m_target->setReadOnly(true);
    m_target->setMinimumWidth(320);
    SetControlId(m_target, IDC_TARGET);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_target);
    // The order matters: the stage lines come first, in stage order, and the overall line last,
    // since OnInitDialog finds them by index.
    const int ids[4] = {IDC_AXIS_LINE, IDC_PARAM_LINE, IDC_POS_LINE, IDC_OVERALL_LINE};
    for (int i = 0; i < 4; ++i) {
        m_lines[i] = new CResultLabel(VerifyLineText(i), this);
        m_lines[i]->setMinimumHeight(24);
        SetControlId(m_lines[i], ids[i]);
        layout->addWidget(m_lines[i]);
    }
    m_note = new QLabel(Resources::LoadString(IDS_VERIFY_COMMENT_NOTE), this);
    SetControlId(m_note, IDC_NOTE);
    layout->addWidget(m_note);

    auto* close = new QPushButton(Resources::LoadString(IDS_CLOSE_MNEMONIC), this);
    close->setDefault(true);
    SetControlId(close, IDCANCEL);
    auto* help = new QPushButton(Resources::LoadString(IDS_HELP_BUTTON), this);
    SetControlId(help, IDC_HELP_BUTTON);
    connect(close, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(IDH_VERIFY_RESULT, true); });
    SetHelpContext(this, IDH_VERIFY_RESULT);
    m_detailsButton = new QPushButton(Resources::LoadString(IDS_DIFF_DETAILS), this);
    SetControlId(m_detailsButton, IDC_DETAILS_BUTTON);
    connect(m_detailsButton, &QPushButton::clicked, this, &CVerifyResultDlg::OnDetails);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_detailsButton);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each stage has one bit, so stage 1 adds the value 2 and setting it twice changes nothing. A
// stage out of range is ignored.
void CVerifyResultDlg::SetDiffer(int stage) {
    if (stage >= 0 && stage < kVerifyStageCount)
        m_nDiffer |= 1 << stage;
}

int CVerifyResultDlg::DoModal() { return ExecModalDialog(this, IDD); }

void CVerifyResultDlg::showEvent(QShowEvent* event) {
    // Runs the setup once only. ShowResult builds its text from the text already on the line, so a
    // second pass would start from a finished result.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CVerifyResultDlg::ShowResult(CResultLabel* line, bool agree) {
    line->setText(VerifyResultLine(line->text(), agree));
    line->SetBackgroundColor(agree ? kAgreeColor : kDisagreeColor);
}

// The stages are judged in order up to the first that differs. With m_nDiffer equal to 2, stage 0
// is shown as agreeing and stage 1 as differing, and the stages after it are disabled without a
// verdict.
void CVerifyResultDlg::OnInitDialog() {
    m_bInitialised = true;
    m_target->setText(m_strTarget);
    m_target->setCursorPosition(0);
    bool disagreed = false;
    for (int stage = 0; stage < kVerifyStageCount; ++stage) {
        // A disabled line keeps its plain text and gets no result colour, because CResultLabel
        // then paints as an ordinary label.
        m_lines[stage]->setEnabled(!disagreed);
        if (disagreed)
            continue;
        const bool agree = (m_nDiffer & (1 << stage)) == 0;
        ShowResult(m_lines[stage], agree);
        disagreed = !agree;
    }
    // The overall line has the index after the last stage. It is judged by the whole mask and is
    // enabled even when stages above it are not.
    m_lines[kVerifyStageCount]->setEnabled(true);
    // With no details the button is disabled, so the list does not open empty.
    m_detailsButton->setEnabled(!m_details.isEmpty());
    ShowResult(m_lines[kVerifyStageCount], m_nDiffer == 0);
    // A file's comments are verified: the note does not apply, and the window is shorter by it.
    const bool unit = m_nMode == kModeUnit;
    m_note->setVisible(unit);
    m_note->setEnabled(unit);
    if (!unit && parentWidget()) {
        // The size has to shrink before the move, because rect() must give the new centre. A 400
        // by 200 dialog has its centre at (199, 99), so a parent centred on (500, 400) puts its
        // corner at (301, 301).
        adjustSize();
        move(parentWidget()->geometry().center() - rect().center());
    }
    QApplication::beep();
}

// All the differences, of every stage: the lines above stop at the first stage that differs,
// the list is there to say everything that would have to change.
void CVerifyResultDlg::OnDetails() {
    CTextListDlg list(Resources::LoadString(IDS_DIFF_TITLE), m_strTarget, m_details, this);
    list.DoModal();
}

// Everything is set before DoModal, as the values are read when the dialog is first shown. Only
// bits 0 to 2 of mask are passed on: a mask of 5 marks stages 0 and 2.
void ShowVerifyResult(QWidget* parent, const QString& target, int mode, int mask, const QStringList& details) {
    CVerifyResultDlg dlg(parent);
    dlg.SetTarget(target);
    dlg.SetMode(mode);
    dlg.SetDetails(details);
    for (int stage = 0; stage < 3; ++stage) {
        if (mask & (1 << stage))
            dlg.SetDiffer(stage);
    }
    dlg.DoModal();
}
