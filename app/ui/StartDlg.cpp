/*
 * Builds the start dialog in its constructor and reports the choice as the dialog's result. Each
 * button's control id is also the code passed to done, so DoModal's caller can compare it with the
 * ids directly.
 */
#include "app/ui/StartDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ui/AppIcon.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

CStartDlg::CStartDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_APP_TITLE));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* prompt = new QLabel(Resources::LoadString(IDS_START_PROMPT), this);
    prompt->setTextFormat(Qt::PlainText);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(prompt);
    buttons->addSpacing(4);
    const struct {
        int id;
        UINT text;
    } table[] = {{IDC_START_NEW, IDS_START_NEW}, {IDC_START_OPEN, IDS_START_OPEN},
                 {IDC_START_UPLOAD, IDS_START_UPLOAD}, {IDCANCEL, IDS_START_EXIT}};
    for (const auto& entry : table) {
        auto* button = new QPushButton(Resources::LoadString(entry.text), this);
        SetControlId(button, entry.id);
        button->setMinimumWidth(180);
        // An auto-default button would become the default when it gets the focus; without this
        // Enter stays with the button chosen below.
        button->setAutoDefault(false);
        // Copied into the lambda, because entry and table are gone when a click arrives.
        const int result = entry.id;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        if (entry.id == IDCANCEL)
            buttons->addSpacing(8);
        buttons->addWidget(button);
    }
    // The lookup goes by control id, so it must follow the loop that sets the ids.
    FindControlAs<QPushButton>(this, IDC_START_NEW)->setDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(icon);
    layout->addLayout(buttons);
    // The size hint is complete only once the layout holds its contents.
    setFixedSize(sizeHint());
}

int CStartDlg::DoModal() { return ExecModalDialog(this, IDD_START); }

// The base class would end with its own Rejected code instead of IDCANCEL.
void CStartDlg::reject() { done(IDCANCEL); }
