#pragma once
// The grid library's exported utilities. ELF binds by name; the ordinals that the original
// interface fixed are kept here as documentation:
//   1 DllMain (library entry)          11 TAVOExMessageBox
//   2 GetDLLModuleHandle               12 GetClipboardText        (libvelgrid.so)
//   3 DivideString                     13 SetClipboardText        (libvelgrid.so)
//   4 GetPartsOfTabSeparatedString     14 GetLanguageRegistry
//   5 SetPartsOfTabSeparatedString     15 SetLanguageRegistry
//   6 InsertNumString                  16 GetLanguageListRegistry
//   7 SearchPartialString              17 IsLanguageListRegistry
//   8 GetSystemLogFont (libvelgrid.so) 18 TAVOExWriteProfileInt
//   9 CanOpenRegistory                 19 TAVOExReadProfileInt
//  10 GetTAVOExDLLString               20 TAVOExSetLanguage
// Everything else lives in libvelgridcore.so (QtCore only).
#include <QString>

#include "platform/Resources.h"
#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class QWidget;

// A logical font, field for field as the grid stores it.
struct LOGFONT {
    int lfHeight = 0;       // negative: character height in pixels
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 400;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// DllMain reasons.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

// The longest text InsertNumString reads or builds, without its NUL: text needs room for 101 bytes.
inline constexpr int kNumTextMax = 100;
// The longest language name the registry functions accept, with its NUL.
inline constexpr int kLanguageNameMax = 128;
// SearchPartialString flag.
inline constexpr int kSearchIgnoreCase = 0x01;

extern "C" {
// Called by the library's own initialisation when it is loaded and unloaded; on attach it chains
// the library's resources and remembers their handle. instance is not used: the handle is the
// library's own embedded module.
VELGRID_API BOOL DllMain(void* instance, DWORD reason, void* reserved);
VELGRID_API HINSTANCE GetDLLModuleHandle();
VELGRID_API int DivideString(char* line);
// dst needs room for strlen(src) + 3 bytes.
VELGRID_API int GetPartsOfTabSeparatedString(const char* src, char* dst, int from, int to);
// line needs room for the rebuilt line and its CR LF.
VELGRID_API int SetPartsOfTabSeparatedString(char* line, const char* parts, int at);
VELGRID_API char* InsertNumString(char* text, const char* insert, int maxDigits, int reserved, int selStart,
                                  int selEnd);
VELGRID_API int SearchPartialString(const char* text, const char* pattern, int flags, int* first, int* last);
VELGRID_API int GetSystemLogFont(LOGFONT* lf);
VELGRID_API int GetLanguageRegistry();
VELGRID_API void SetLanguageRegistry(int language);
VELGRID_API int GetLanguageListRegistry(DWORD* cursor, BOOL countOnly);
VELGRID_API BOOL IsLanguageListRegistry(int language);
VELGRID_API BOOL TAVOExWriteProfileInt(const char* section, const char* entry, int value);
VELGRID_API int TAVOExReadProfileInt(const char* section, const char* entry, int defaultValue);
VELGRID_API int TAVOExSetLanguage(int language);
VELGRID_API int TAVOExMessageBox(UINT id, UINT type, const char* caption);
}

// These take the framework's string type, so they keep C++ linkage.
VELGRID_API BOOL CanOpenRegistory(QString& key);
VELGRID_API void GetTAVOExDLLString(UINT id, QString& text);
// The clipboard's plain text; the owner window is accepted for the interface's sake.
VELGRID_API BOOL GetClipboardText(QWidget* owner, QString& text);
VELGRID_API BOOL SetClipboardText(QWidget* owner, const QString& text);
// The library language (1 = Japanese resource module); starts as 1.
VELGRID_API int GetTAVOExLanguage();
