#pragma once
// What the headless layers ask of the running application, instead of reaching for the
// program's own application object. The base answers as a program without a shell does (the
// command-line tool, most tests); the program's application object answers with its state.
#include <QString>

class QFont;

// The interface languages.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageJapanese = 1;

class AppContext {
public:
    virtual ~AppContext() = default;

    virtual int Language() const { return kLanguageEnglish; }
    virtual bool IsStartupComplete() const { return false; }
    virtual bool IsCreatingInitialDocument() const { return false; }
    // The caption of the program's messages.
    virtual QString ProgramName() const = 0;
    // The tool-operation time-out, in the unit's steps.
    virtual int ToolOprTimeout() const { return 1; }
    // The folder the file choosers start in; empty for the process's own.
    virtual QString CurrentFolder() const { return QString(); }
    // The English interface's dialog font, or null for the system's.
    virtual const QFont* DialogFont() const { return nullptr; }
};

// The running application's answers, or null when no application object exists.
const AppContext* GetAppContext();
// The caption of messages: the running application's name, else the program's own.
QString ProgramCaption();
