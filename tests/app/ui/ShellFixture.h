#pragma once
// A settings folder with the machine's language values, the program's strings and a responder
// for every modal request: what each shell test starts from.
#include <QFile>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "app/ui/SplashWnd.h"
#include "resources/ProgramResources.h"

inline constexpr const char* kTwoLanguages = "[General]\nLanguage=English\nLangMax=2\nLang1=English\nLang2=Japanese\n";

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : m_scope(&responder) {
        InstallProgramResources();
        WriteMachine(kTwoLanguages);
        // No splash bitmap in the test's folder unless a test puts one there.
        CSplashWnd::SetFolder(config.path());
    }
    ~ShellTest() override { CSplashWnd::SetFolder(QString()); }

    void WriteMachine(const char* body) {
        QFile f(config.file(QStringLiteral("machine.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body);
    }

    TempConfig config;
    ScriptedResponder responder;

private:
    ScopedResponder m_scope;
};
