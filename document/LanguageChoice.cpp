#include "document/LanguageChoice.h"

#include "platform/Setting.h"
#include "velgrid/Utilities.h"

namespace {

const Setting<QString> kUserLanguage{"Settings", "Language"};

QString NameOf(int language) { return language == 1 ? QStringLiteral("Japanese") : QStringLiteral("English"); }

int UserLanguage() {
    const std::optional<QString> name = kUserLanguage.Read();
    if (!name)
        return -1;
    for (int language : {0, 1})
        if (name->compare(NameOf(language), Qt::CaseInsensitive) == 0)
            return language;
    return -1;
}

}  // namespace

int StoredLanguage() {
    const int user = UserLanguage();
    return user >= 0 ? user : GetLanguageRegistry();
}

LanguageStored StoreLanguage(int language) {
    const int chosen = language == 1 ? 1 : 0;
    SetLanguageRegistry(chosen);
    // The store drops a change it could not write, so reading back tells.
    const bool machine = GetLanguageRegistry() == chosen;
    // A value of the user's own would outvote the machine's at the next start: it follows.
    if (machine && !kUserLanguage.Read())
        return LanguageStored::Machine;
    if (!kUserLanguage.Set(NameOf(chosen)))
        return LanguageStored::Nowhere;
    return machine ? LanguageStored::Machine : LanguageStored::User;
}
