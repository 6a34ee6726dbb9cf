/*
 * Finds strings by number in tables parsed from tab-separated text. LoadModule gets such a table
 * from a library beside the program and returns a handle, which the caller can make current or add
 * to the chain. TryLoadString asks the current module first, then the chain in the order the
 * modules were added. One mutex guards this shared state; it is not recursive, so code holding it
 * must not call another function that locks it.
 */
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <vector>

ResourceModule::ResourceModule(QString name, QHash<UINT, QString> strings)
    : m_name(std::move(name)), m_strings(std::move(strings)) {}

namespace {

// An unknown escape keeps its backslash, so "a\qb" stays as it is, and so does a single backslash
// at the end of the text.
QString unescape(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const QChar n = raw[++i];
        switch (n.unicode()) {
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case '\\': out += u'\\'; break;
        default: out += c; out += n; break;
        }
    }
    return out;
}

struct State {
    QMutex mutex;
    HINSTANCE current = nullptr;
    std::vector<HINSTANCE> chain;
    QString moduleFolder;
    // Ties a handle to the library it came from, so that FreeModule can release both.
    struct Loaded {
        HINSTANCE module;
        QLibrary* library;
    };
    std::vector<Loaded> loaded;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

// A line is a number, a tab and the text. Blank lines, lines starting with # and lines without a
// valid number are skipped, so one bad line does not lose the table.
std::unique_ptr<ResourceModule> ResourceModule::fromTable(const QString& name, const QByteArray& tsv) {
    QHash<UINT, QString> strings;
    const QString text = QString::fromUtf8(tsv);
    for (const QString& rawLine : text.split(u'\n')) {
        QString line = rawLine;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        // Base 0 lets the prefix choose the base: 16 and 0x10 are the same ID, while 010 is 8.
        const UINT id = line.left(tab).trimmed().toUInt(&ok, 0);
        if (!ok)
            continue;
        // Only the first tab separates, so the text may contain more of them. When an ID is
        // repeated the later line wins.
        strings.insert(id, unescape(line.mid(tab + 1)));
    }
    return std::make_unique<ResourceModule>(name, std::move(strings));
}

namespace Resources {

HINSTANCE CurrentHandle() {
    QMutexLocker lock(&state().mutex);
    return state().current;
}

void SetCurrentHandle(HINSTANCE handle) {
    QMutexLocker lock(&state().mutex);
    state().current = handle;
}

void AddToChain(HINSTANCE module) {
    QMutexLocker lock(&state().mutex);
    auto& chain = state().chain;
    // Null and modules already present are ignored, so a repeated call does not change the search
    // order.
    if (module && std::find(chain.begin(), chain.end(), module) == chain.end())
        chain.push_back(module);
}

void RemoveFromChain(HINSTANCE module) {
    QMutexLocker lock(&state().mutex);
    auto& chain = state().chain;
    chain.erase(std::remove(chain.begin(), chain.end(), module), chain.end());
}

QString ProgramFolder() {
    // applicationDirPath needs an application object. Before there is one, the folder comes from
    // the process's own link, with the last path section cut off: /opt/bin/prog gives /opt/bin.
    const QString own = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    // Installed, the files that sit beside the program in the build tree are in a private folder
    // found from the program's own, so that a moved installation still finds them.
    const QString installed = QDir::cleanPath(own + u'/' + QStringLiteral(VELMORA_PROGRAM_FILES_DIR));
    return QFileInfo(installed).isDir() ? installed : own;
}

QString ModuleFolder() {
    QMutexLocker lock(&state().mutex);
    // ProgramFolder takes no lock, so it can be called while the mutex is held.
    return state().moduleFolder.isEmpty() ? ProgramFolder() : state().moduleFolder;
}

void SetModuleFolder(const QString& folder) {
    QMutexLocker lock(&state().mutex);
    state().moduleFolder = folder;
}

HINSTANCE LoadModule(const QString& fileName) {
    // A module name never names a folder: it is looked up beside the program only.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\'))
        return nullptr;
    // ModuleFolder locks the mutex itself, so it has to be called before this function takes the
    // lock further down.
    const QString path = QDir(ModuleFolder()).filePath(fileName);
    if (!QFileInfo::exists(path))
        return nullptr;
    auto* library = new QLibrary(path);
    // resolve loads the library if needed and gives null both when loading fails and when the
    // symbol is missing.
    auto fn = reinterpret_cast<VelResourceTableFn>(library->resolve(kResourceTableSymbol));
    if (!fn) {
        library->unload();
        delete library;
        return nullptr;
    }
    unsigned size = 0;
    const char* bytes = fn(&size);
    // The table is decoded into strings of the module's own. A null pointer from the library gives
    // a module without strings, not a failure.
    auto module = ResourceModule::fromTable(fileName, QByteArray(bytes, bytes ? int(size) : 0));
    HINSTANCE handle = module.release();
    QMutexLocker lock(&state().mutex);
    // From here the list owns the module and its library, until FreeModule deletes them.
    state().loaded.push_back({handle, library});
    return handle;
}

void FreeModule(HINSTANCE module) {
    // A handle that LoadModule did not return is not in the list and is left alone.
    QMutexLocker lock(&state().mutex);
    auto& loaded = state().loaded;
    for (auto it = loaded.begin(); it != loaded.end(); ++it) {
        if (it->module != module)
            continue;
        // Cleared before the module is deleted, or the next lookup would use a dangling pointer.
        if (state().current == module)
            state().current = nullptr;
        it->library->unload();
        delete it->library;
        delete it->module;
        loaded.erase(it);
        return;
    }
}

bool TryLoadString(UINT id, QString& text) {
    QMutexLocker lock(&state().mutex);
    // A current module that lacks the ID does not end the search; the chain is still asked.
    if (state().current && state().current->hasString(id)) {
        text = state().current->string(id);
        return true;
    }
    for (HINSTANCE module : state().chain) {
        if (module->hasString(id)) {
            text = module->string(id);
            return true;
        }
    }
    // Clears what the caller passed in, so LoadString gives an empty string for an unknown ID.
    text.clear();
    return false;
}

QString LoadString(UINT id) {
    QString text;
    TryLoadString(id, text);
    return text;
}

// Loaded modules stay in their list, so their handles remain valid and can still be passed to
// FreeModule.
void ResetForTests() {
    QMutexLocker lock(&state().mutex);
    state().current = nullptr;
    state().chain.clear();
    state().moduleFolder.clear();
}

}  // namespace Resources
