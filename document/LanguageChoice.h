#pragma once
// The user-interface language the user chose. It is kept machine-wide; where the machine's file
// cannot be written it is kept in the user's own settings, and a value there outranks the
// machine's at every start from then on.

enum class LanguageStored {
    Machine,  // machine-wide (and in the user's settings too, when a value is kept there)
    User,     // in the user's settings only: the machine's file could not be written
    Nowhere,  // neither could be written
};

// The language to start in: the user's own value when it names a language, else the machine's
// (GetLanguageRegistry; -1 when none is usable).
int StoredLanguage();

// Stores 1 (Japanese) or any other value (English) for the next start.
LanguageStored StoreLanguage(int language);
