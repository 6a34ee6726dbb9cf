#include <optional>

#include "platform/ProfileStore.h"
#include "velgrid/Utilities.h"

namespace {

const QString kLanguage = QStringLiteral("Language");
const QString kLangMax = QStringLiteral("LangMax");

ProfileStore machineKey() { return ProfileStore::ForApp(ProfileStore::Scope::Machine); }

// A language name as the registry holds it: too long a value cannot be read into its buffer.
std::optional<QString> readName(const ProfileStore& key, const QString& entry) {
    std::optional<QString> name = key.readString(QString(), entry);
    if (name && name->toUtf8().size() >= kLanguageNameMax)
        return std::nullopt;
    return name;
}

int indexOf(const std::optional<QString>& name, bool withChinese) {
    if (!name)
        return -1;
    if (name->compare(u"English", Qt::CaseInsensitive) == 0)
        return 0;
    if (name->compare(u"Japanese", Qt::CaseInsensitive) == 0)
        return 1;
    if (withChinese && name->compare(u"Chinese", Qt::CaseInsensitive) == 0)
        return 2;
    return -1;
}

constexpr DWORD kCursorStart = 0xFFFFFFFF;

}  // namespace

int GetLanguageRegistry() {
    const ProfileStore key = machineKey();
    if (!key.keyExists())
        return -1;
    return indexOf(readName(key, kLanguage), true);
}

void SetLanguageRegistry(int language) {
    ProfileStore key = machineKey();
    key.writeString(QString(), kLanguage, language == 1 ? QStringLiteral("Japanese") : QStringLiteral("English"),
                    false);
}

// The cursor packs the count (high 16 bits) and the next index (low 16 bits). An entry that
// cannot be read still moves the cursor on, so that an enumeration always comes to its end.
int GetLanguageListRegistry(DWORD* cursor, BOOL countOnly) {
    const ProfileStore key = machineKey();
    if (!key.keyExists()) {
        if (!countOnly && cursor)
            *cursor = kCursorStart;
        return -1;
    }
    if (countOnly) {
        const std::optional<int> count = key.readInt(QString(), kLangMax);
        return count ? *count : -1;
    }
    if (!cursor)
        return -1;
    DWORD count = *cursor >> 16;
    DWORD index = *cursor & 0xFFFF;
    if (*cursor == kCursorStart) {
        const std::optional<int> max = key.readInt(QString(), kLangMax);
        if (!max || *max < 0 || *max > 0xFFFF)
            return -1;
        count = DWORD(*max);
        index = 0;
    }
    if (index >= count) {
        *cursor = kCursorStart;
        return -1;
    }
    const std::optional<QString> name = readName(key, QStringLiteral("Lang%1").arg(index + 1));
    ++index;
    *cursor = index < count ? (count << 16) | index : kCursorStart;
    return indexOf(name, false);
}

BOOL IsLanguageListRegistry(int language) {
    // Only English and Japanese are listed; a failed read (-1) must not count as a match.
    if (language != 0 && language != 1)
        return 0;
    DWORD cursor = kCursorStart;
    do {
        if (GetLanguageListRegistry(&cursor, 0) == language)
            return 1;
    } while (cursor != kCursorStart);
    return 0;
}
