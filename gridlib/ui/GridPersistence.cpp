// What a grid view keeps per user between runs: column widths per kind of sheet, the grid font
// and the find and replace histories, all under the running application's own key, which the
// grid never creates.
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "platform/Modal.h"
#include "platform/ProfileBatch.h"
#include "platform/ProfileStore.h"
#include "platform/Utf8Text.h"
#include "platform/WinApp.h"
#include "velgrid/TableView.h"

namespace {

const QString kLogFont = QStringLiteral("LogFont");
const QString kFindHistory = QStringLiteral("HistoryFindWhat");
const QString kReplaceHistory = QStringLiteral("HistoryReplace");
// Point sizes are held in tenths, so 90 is 9 points and the limits below are 8 and 14 points.
constexpr int kDefaultPointSize = 90;
constexpr int kFontMinTenths = 80;
constexpr int kFontMaxTenths = 140;

// The application key as a path under the user root, when it exists.
bool AppKey(QString& key) { return CanOpenRegistory(key) && AfxGetApp(); }

ProfileStore userStore() { return ProfileStore::ForApp(ProfileStore::Scope::User); }

// The sheet data is padded to eight hexadecimal digits: 0x1F gives Info_0000001f. Sheets with
// equal data share one section, and so one set of widths.
QString WidthSection(DWORD sheetData) {
    return QStringLiteral("WidthOfColumns\\Info_%1").arg(sheetData, 8, 16, QLatin1Char('0'));
}

// Stored column numbers start at 1, so callers pass column + 1 and the first entry is
// ColumnWidth_00001.
QString WidthEntry(int n) { return QStringLiteral("ColumnWidth_%1").arg(n, 5, 10, QLatin1Char('0')); }

// The stem "FindWhat" with n = 1 gives FindWhat01.
QString HistoryEntry(const char* stem, int n) {
    return QString::fromLatin1(stem) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The face used when none is stored: the desktop's own general font.
QString DefaultFace() { return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family(); }

// The cut is limited to 31 bytes of UTF-8, one less than the array, so the zero fill always leaves
// a terminator after the text.
void CopyFace(const QString& face, char (&out)[32]) {
    const QByteArray bytes = face.toUtf8();
    const std::string_view cut = Utf8Prefix(std::string_view(bytes.constData(), bytes.size()), sizeof out - 1);
    std::memset(out, 0, sizeof out);
    std::memcpy(out, cut.data(), cut.size());
}

// One table row drives both reading and writing of a LOGFONT member. Exactly one of wide and
// narrow is set, by whether the member is an int or a BYTE; the loops test wide and otherwise go
// through narrow, so a row with neither would dereference a null member pointer.
struct FontField {
    const char* name;
    int LOGFONT::*wide;
    BYTE LOGFONT::*narrow;
    int fallback;
};

// In the order they are stored.
const FontField kFontFields[] = {
    {"lfHeight", &LOGFONT::lfHeight, nullptr, -12},
    {"lfWidth", &LOGFONT::lfWidth, nullptr, 0},
    {"lfEscapement", &LOGFONT::lfEscapement, nullptr, 0},
    {"lfOrientation", &LOGFONT::lfOrientation, nullptr, 0},
    {"lfWeight", &LOGFONT::lfWeight, nullptr, 400},
    {"lfItalic", nullptr, &LOGFONT::lfItalic, 0},
    {"lfUnderline", nullptr, &LOGFONT::lfUnderline, 0},
    {"lfStrikeOut", nullptr, &LOGFONT::lfStrikeOut, 0},
    {"lfCharSet", nullptr, &LOGFONT::lfCharSet, 1},
    {"lfOutPrecision", nullptr, &LOGFONT::lfOutPrecision, 0},
    {"lfClipPrecision", nullptr, &LOGFONT::lfClipPrecision, 0},
    {"lfQuality", nullptr, &LOGFONT::lfQuality, 0},
    {"lfPitchAndFamily", nullptr, &LOGFONT::lfPitchAndFamily, 0},
};

// Appends to list in stored order and relies on the caller to have cleared it. A blank entry is
// skipped and does not end the loop, so a gap in the numbering loses nothing behind it.
void ReadHistory(const QString& section, const char* stem, CStringList& list) {
    CWinApp* app = AfxGetApp();
    for (int n = 1; n <= kHistoryMax; ++n) {
        const std::string text = app->GetProfileString(section, HistoryEntry(stem, n)).toStdString();
        if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }
}

// Uses up the list it is given: as many as kHistoryMax entries are moved out of it and are not put
// back. Of equal texts the last one is kept, so a, b, a is stored as b, a.
void WriteHistory(const QString& section, const char* stem, CStringList& list) {
    // Only the entries that are kept count as repeats: a text whose repeat lies beyond them
    // would otherwise be lost altogether.
    CStringList kept;
    for (int taken = 0; taken < kHistoryMax && !list.empty(); ++taken) {
        kept.push_back(std::move(list.front()));
        list.pop_front();
    }
    QList<std::pair<QString, QVariant>> values;
    while (!kept.empty()) {
        const std::string text = std::move(kept.front());
        kept.pop_front();
        // Numbering follows the values already collected, not the position in the list, so skipped
        // blanks and repeats leave no gaps.
        if (!text.empty() && std::find(kept.begin(), kept.end(), text) == kept.end())
            values.append({HistoryEntry(stem, int(values.size()) + 1), QString::fromStdString(text)});
    }
    userStore().replaceValues(section, values);
}

}  // namespace

// Returns 0 when the key was deleted, 1 when the deletion failed and -1 when it was refused: no
// application key, a path outside that key, or a section that does not exist.
long CTableView::DeleteRegKey(const QString& path) {
    QString key;
    if (!AppKey(key))
        return -1;
    ProfileStore store = ProfileStore::ForApp(ProfileStore::Scope::User);
    QString section;
    if (path.compare(key, Qt::CaseInsensitive) != 0) {
        // The backslash belongs to the comparison. Without it a sibling key whose name merely
        // begins with the application key's name would pass as lying beneath it.
        const QString prefix = key + u'\\';
        if (!path.startsWith(prefix, Qt::CaseInsensitive))
            return -1;
        section = path.mid(prefix.size());
        if (section.isEmpty() || !store.keyExists(section))
            return -1;
    }
    // A section is removed with everything beneath it at once.
    return store.deleteKey(section) ? 0 : 1;
}

// Lays the headers of each sheet end to end from x = 0 while reading: widths 50 and 70 give
// rectangles from 0 to 50 and from 50 to 120. A column with no stored entry gets width 0. The
// rectangles take their height from m_nLineHeight, so that has to be set before the call.
int CTableView::ReadWidthOfColumns() {
    QString key;
    if (!AppKey(key))
        return 0;
    CWinApp* app = AfxGetApp();
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet) {
        const QString section = WidthSection(GetSheetData(sheet));
        int x = 0;
        for (int column = 0; column < GetColumnCount(sheet); ++column) {
            CColumnProp* prop = GetColumnProp(sheet, column);
            const int w = int(app->GetProfileInt(section, WidthEntry(column + 1), 0));
            prop->m_nWidth = w;
            prop->m_rcHeader = CRect(x, 0, x + w, m_nLineHeight);
            x += w;
        }
    }
    return 0;
}

// Saves the widths of the header rectangles, not m_nWidth, so a change of width must have reached
// m_rcHeader to be kept. Where sheets share a section, the later sheet is written last.
BOOL CTableView::WriteWidthOfColumns() {
    QString key;
    if (!AppKey(key))
        return 0;
    ProfileStore store = userStore();
    // Declared outside the loop so that it spans the writes of all sheets.
    ProfileBatch batch;
    for (int sheet = 0; sheet < GetSheetCount(); ++sheet) {
        // A sheet without columns has nothing to keep and must not wipe its kind's widths.
        if (GetColumnCount(sheet) == 0)
            continue;
        QList<std::pair<QString, QVariant>> widths;
        for (int column = 0; column < GetColumnCount(sheet); ++column)
            widths.append({WidthEntry(column + 1), GetColumnProp(sheet, column)->m_rcHeader.Width()});
        store.replaceValues(WidthSection(GetSheetData(sheet)), widths);
    }
    return 1;
}

// Fills lf, which may be null when only the size is wanted. Without an application key the result
// is 0, lf is zeroed and the size is the default, so the caller still has to supply a usable font.
// With the key, each missing value takes its own fallback and the result is 1.
BOOL CTableView::ReadLogFont(LOGFONT* lf, int& pointSize) {
    QString key;
    if (!AppKey(key)) {
        if (lf)
            std::memset(static_cast<void*>(lf), 0, sizeof *lf);
        pointSize = kDefaultPointSize;
        return 0;
    }
    CWinApp* app = AfxGetApp();
    LOGFONT read;
    for (const FontField& f : kFontFields) {
        const int v = int(app->GetProfileInt(kLogFont, QString::fromLatin1(f.name), f.fallback));
        if (f.wide)
            read.*f.wide = v;
        else
            read.*f.narrow = BYTE(v);
    }
    CopyFace(app->GetProfileString(kLogFont, QStringLiteral("lfFaceName"), DefaultFace()), read.lfFaceName);
    if (lf)
        *lf = read;
    pointSize = int(app->GetProfileInt(kLogFont, QStringLiteral("iPointSize"), kDefaultPointSize));
    // A stored size of zero or less cannot be used and counts as missing.
    if (pointSize < 1)
        pointSize = kDefaultPointSize;
    return 1;
}

BOOL CTableView::WriteLogFont(const LOGFONT* lf, int pointSize) {
    QString key;
    if (!lf || !AppKey(key))
        return 0;
    QList<std::pair<QString, QVariant>> values;
    for (const FontField& f : kFontFields)
        values.append({QString::fromLatin1(f.name), f.wide ? lf->*f.wide : int(lf->*f.narrow)});
    // The face name may fill all 32 bytes without a terminator, so its length is bounded by the
    // array.
    const QByteArray face(lf->lfFaceName, qsizetype(strnlen(lf->lfFaceName, sizeof lf->lfFaceName)));
    values.append({QStringLiteral("lfFaceName"), QString::fromUtf8(face)});
    values.append({QStringLiteral("iPointSize"), pointSize});
    userStore().replaceValues(kLogFont, values);
    return 1;
}

BOOL CTableView::ReadFindReplaceHistory(CStringList& find, CStringList& replace) {
    // Cleared before the key is checked, so a failed read leaves both lists empty rather than
    // holding earlier entries.
    find.clear();
    replace.clear();
    QString key;
    if (!AppKey(key))
        return 0;
    ReadHistory(kFindHistory, "FindWhat", find);
    ReadHistory(kReplaceHistory, "ReplaceWith", replace);
    return 1;
}

// Both lists are used up by WriteHistory; a caller that still needs them must pass copies. When
// there is no application key they are left untouched.
BOOL CTableView::WriteFindReplaceHistory(CStringList& find, CStringList& replace) {
    QString key;
    if (!AppKey(key))
        return 0;
    ProfileBatch batch;
    WriteHistory(kFindHistory, "FindWhat", find);
    WriteHistory(kReplaceHistory, "ReplaceWith", replace);
    return 1;
}

// Offers the current font in the font dialog and applies the answer: the new LOGFONT starts as a
// copy of the current one, so members the dialog does not cover keep their values. Cancelling
// returns before anything has changed.
void CTableView::ChangeDrawingElements() {
    LOGFONT current;
    int size = 0;
    GetLogFont(&current, size);
    FontRequest request;
    request.face = QString::fromUtf8(current.lfFaceName);
    request.pointSizeTenths = m_nPointSize;
    request.weight = current.lfWeight;
    request.italic = current.lfItalic != 0;
    request.charset = current.lfCharSet;
    if (Modal::FontDialog(request) != IDOK)
        return;

    const int chosen = std::clamp(request.pointSizeTenths, kFontMinTenths, kFontMaxTenths);
    LOGFONT lf = current;
    CopyFace(request.face, lf.lfFaceName);
    lf.lfWeight = request.weight;
    lf.lfItalic = request.italic ? 1 : 0;
    lf.lfCharSet = BYTE(request.charset);
    const QScreen* screen = this->screen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // A negative lfHeight asks for a character height rather than a cell height. Size 90 at 96 dpi
    // gives 9 * 96 / 72 = 12, so -12, which is also the fallback in kFontFields. The division by
    // 10 is in integers, so 95 counts as 9 points as well.
    lf.lfHeight = -int(std::lround((chosen / 10) * dpi / 72.0));

    HideEditors();
    m_nPointSize = chosen;
    m_wndSheetTab.SetTabHeight(18);
    // The line height follows the font: 90 gives 18 pixels, and the limits 80 and 140 give 16 and
    // 28.
    m_nLineHeight = chosen / 5;
    WriteLogFont(&lf, chosen);
    MakeFonts(lf);
    // The cell editors have a font member of their own, which must be assigned again after
    // MakeFonts.
    m_pCellEdit->m_font = m_font;
    m_pComboCell->m_font = m_font;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_wndColumnHeader.update();
    m_wndLineHeader.update();
}
