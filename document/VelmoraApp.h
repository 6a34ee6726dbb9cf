#pragma once
// The application object's shared state: what many parts of the program read during a run.
#include <QString>

#include "platform/WinApp.h"

class QFont;

class CVelmoraApp : public CWinApp {
public:
    CVelmoraApp();
    ~CVelmoraApp() override;

    // Bits of m_nStartupFlags.
    static constexpr BYTE kStartupComplete = 0x01;
    static constexpr BYTE kCreatingInitialDocument = 0x02;

    int GetToolOprTimes() const { return m_nToolOprTimes; }
    int Language() const override { return m_nLanguage; }
    bool IsStartupComplete() const override { return (m_nStartupFlags & kStartupComplete) != 0; }
    bool IsCreatingInitialDocument() const override { return (m_nStartupFlags & kCreatingInitialDocument) != 0; }
    int ToolOprTimeout() const override { return m_nToolOprTimes; }
    QString CurrentFolder() const override { return m_strCurrentPath; }
    const QFont* DialogFont() const override { return m_pDialogFont; }
    void SetKeepWaiting(int value) { m_bKeepWaiting = value; }
    bool IsWaitingOver() const { return m_bKeepWaiting == 0; }

    BYTE m_bResourcesReady = 0;
    void* m_hInstanceMutex = nullptr;
    BYTE m_nStartupFlags = 0;
    QString m_strCurrentPath;
    volatile int m_bKeepWaiting = 1;
    QFont* m_pDialogFont = nullptr;  // owned; created and deleted by the program's start and end
    int m_nLanguage = 0;
    int m_nToolOprTimes = 1;
};

// The running application object, or null (in the CLI, or before one exists).
CVelmoraApp* GetVelmoraApp();
