#pragma once
// Resource modules and the current resource handle.
//
// A module is a string table (and, later, other resources) owned by the program, by a shared
// library or by a resource-only module loaded at run time by file name. Lookups go to the current
// handle first, then along the chain of registered modules, as the desktop framework does.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

#include "platform/WinTypes.h"

class ResourceModule {
public:
    ResourceModule(QString name, QHash<UINT, QString> strings);

    // Parses "ID<TAB>text" lines; \n, \r, \t and \\ are escapes; '#' lines and blanks are skipped.
    static std::unique_ptr<ResourceModule> fromTable(const QString& name, const QByteArray& tsv);

    const QString& name() const { return m_name; }
    bool hasString(UINT id) const { return m_strings.contains(id); }
    QString string(UINT id) const { return m_strings.value(id); }
    int stringCount() const { return int(m_strings.size()); }

private:
    QString m_name;
    QHash<UINT, QString> m_strings;
};

using HINSTANCE = ResourceModule*;

namespace Resources {

// The framework's current resource handle (null until a program sets it).
HINSTANCE CurrentHandle();
void SetCurrentHandle(HINSTANCE handle);

// Modules searched after the current handle, in registration order.
void AddToChain(HINSTANCE module);
void RemoveFromChain(HINSTANCE module);

// Loads a resource-only module "<name>" from the module folder; null when it is absent or not a
// resource module. Every successful load must be matched by FreeModule.
HINSTANCE LoadModule(const QString& fileName);
void FreeModule(HINSTANCE module);

// The folder searched by LoadModule: the program's folder unless set (tests point it elsewhere).
QString ModuleFolder();
void SetModuleFolder(const QString& folder);

// The folder of the program's files (resource modules, help pages, splash, machine settings):
// the running program's own folder in the build tree; installed, the private folder at
// VELMORA_PROGRAM_FILES_DIR from it (bin/../lib/velmora).
QString ProgramFolder();

// String by ID from the current handle, then the chain; empty when no module has it.
QString LoadString(UINT id);
bool TryLoadString(UINT id, QString& text);

// Restores the initial state; for tests.
void ResetForTests();

}  // namespace Resources

// Exported by every run-time resource module: its string table as the bytes of a table file.
using VelResourceTableFn = const char* (*)(unsigned* size);
inline constexpr const char* kResourceTableSymbol = "velmora_resource_table";
