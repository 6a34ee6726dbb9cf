#pragma once
// Start-up's choice of the user-interface language: up to three candidates, starting with the
// stored one, each tried only when it is installed.
#include <functional>

#include "platform/Resources.h"

struct LanguageResolution {
    bool ok = false;
    int language = 0;            // 0 the program's own resources, 1 the Japanese module
    HINSTANCE module = nullptr;  // the loaded module for 1, else null
    bool fallback = false;       // the language used is not the one requested
};

inline constexpr const char* kJapaneseModuleName = "VelResJpn.so";

// requested: the stored index (-1 when none); installed: IsLanguageListRegistry; loadJapanese:
// loads the Japanese module, null when it cannot.
LanguageResolution ResolveLanguage(int requested, const std::function<bool(int)>& installed,
                                   const std::function<HINSTANCE()>& loadJapanese);
