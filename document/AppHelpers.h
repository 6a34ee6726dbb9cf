#pragma once
// Small shared helpers of the program's windows: help and the project-file prompt.
#include <QString>
#include <functional>

#include "platform/WinTypes.h"

// Help: command 15 shows a context, command 1 the contents.
inline constexpr UINT HH_DISPLAY_TOC = 1;
inline constexpr UINT HH_HELP_CONTEXT = 15;
using HelpViewer = std::function<void(const QString& helpPath, UINT command, UINT contextId)>;
// The program installs a loader; the first help request calls it, and a null viewer from it
// makes this and every later request do nothing.
void SetHelpViewerLoader(std::function<HelpViewer()> loader);
void ShowHelp(UINT contextId, bool useContext);
// The help files beside the program, by language.
inline constexpr char kEnglishHelpFileName[] = "VelmoraEnu.chm";
inline constexpr char kJapaneseHelpFileName[] = "VelmoraJpn.chm";
// The help path for a language and a program file path; empty when it would not fit 260 chars.
QString HelpPathFor(const QString& programPath, int language);

// The project file chooser; on OK the chosen full path is stored into path. Returns IDOK or IDCANCEL.
int PromptForFileName(bool openNotSave, QString& path, const QString& defaultFileName, const QString& title);
