/*
 * Tries the requested language, then the other one, and reports which could be used together with
 * its module.
 */
#include "document/LanguageResolution.h"

LanguageResolution ResolveLanguage(int requested, const std::function<bool(int)>& installed,
                                   const std::function<HINSTANCE()>& loadJapanese) {
    LanguageResolution result;
    int candidate = requested;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (candidate != 1)
            candidate = 0;
        if (installed(candidate)) {
            HINSTANCE module = candidate == 1 ? loadJapanese() : nullptr;
            if (candidate == 0 || module) {
                result.ok = true;
                result.language = candidate;
                result.module = module;
                // A request of -1 that ends in 0 counts as a fallback too.
                result.fallback = candidate != requested;
                return result;
            }
        }
        // After 1 comes 2, which the next pass turns into 0.
        candidate = candidate + 1 > 2 ? 0 : candidate + 1;
    }
    return result;
}
