/*
 * Answers message, file, folder and font requests with Qt's own dialogs. A message request's flags
 * are split into an icon and a list of buttons, and the button pressed is turned back into the ID
 * the caller expects. The choosers read their starting values from the request and write the
 * user's choice into the same object, but only when the user accepts; on IDCANCEL the request is
 * unchanged. Each dialog is parented by ownerWindow.
 */
#include "platform/ui/WidgetResponder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/ModalDialog.h"

namespace {

QMessageBox::Icon iconOf(UINT flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct BoxButton {
    QMessageBox::StandardButton button;
    int id;
};

// Each entry ties a Qt button to its result ID, so one table serves both to build the box and to
// translate the answer. An unlisted type gets a single OK.
std::vector<BoxButton> buttonsOf(UINT flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// Between two windows (a progress dialog just closed, the window manager not yet giving the
// activation back) no window is active: the box then belongs to the main window, not the screen.
QWidget* ownerWindow() {
    // The modal widget comes first so that a box raised from within a dialog is owned by that
    // dialog.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

}  // namespace

int WidgetResponder::message(const MessageRequest& request) {
    QMessageBox box(iconOf(request.flags), request.caption, request.text, QMessageBox::NoButton, ownerWindow());
    // Qt would otherwise guess the format, and a text that looks like markup would be shown as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    const auto buttons = buttonsOf(request.flags);
    const int defaultId = Modal::DefaultButton(request.flags);
    for (const BoxButton& b : buttons) {
        QPushButton* pb = box.addButton(b.button);
        if (b.id == defaultId)
            box.setDefaultButton(pb);
    }
    const auto chosen = QMessageBox::StandardButton(box.exec());
    for (const BoxButton& b : buttons)
        if (b.button == chosen)
            return b.id;
    // Closing the box answers Cancel where there is one, else the only button.
    for (const BoxButton& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    // Reached when exec reports none of the listed buttons and there is no Cancel. A lone OK
    // answers IDOK; several buttons answer IDCANCEL, an ID that the box does not offer.
    return buttons.size() == 1 ? buttons.front().id : IDCANCEL;
}

int WidgetResponder::fileDialog(FileRequest& request) {
    QFileDialog dialog(ownerWindow(), request.title, request.initialFolder, QtFilterFromResource(request.filter));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A name that does not exist yet is accepted when saving, and when opening unless the request
    // asks for an existing file.
    dialog.setFileMode(request.open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    request.fileName = dialog.selectedFiles().front();
    return IDOK;
}

int WidgetResponder::folderDialog(FolderRequest& request) {
    const QString folder = QFileDialog::getExistingDirectory(ownerWindow(), request.title, request.folder);
    if (folder.isEmpty())
        return IDCANCEL;
    request.folder = folder;
    return IDOK;
}

int WidgetResponder::fontDialog(FontRequest& request) {
    QFont initial(request.face);
    // Sizes travel in tenths of a point, so 105 means 10.5. Zero or less keeps Qt's default size.
    if (request.pointSizeTenths > 0)
        initial.setPointSizeF(request.pointSizeTenths / 10.0);
    initial.setItalic(request.italic);
    // Only two weights survive the round trip: 600 opens as normal and comes back as 400.
    initial.setWeight(request.weight >= 700 ? QFont::Bold : QFont::Normal);
    // Without a style name the chooser starts on the family's first style, whatever it is: it
    // gets the style of the face that the font stands for.
    initial.setStyleName(QFontInfo(initial).styleName());
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, ownerWindow());
    if (!ok)
        return IDCANCEL;
    request.face = chosen.family();
    // Adding 0.5 before the cut to int rounds to the nearest tenth: 9.75 points give 98.
    request.pointSizeTenths = int(chosen.pointSizeF() * 10 + 0.5);
    request.weight = chosen.bold() ? 700 : 400;
    request.italic = chosen.italic();
    return IDOK;
}
