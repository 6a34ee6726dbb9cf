#pragma once
// Drives an operation panel as a user would: clicks and keys where they arrive, the value input
// typed into, the console's buttons opening their panels, on a unit set up by the base fixture.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "online/ui/OperationPanelDlg.h"
#include "online/ui/ToolOprConsoleDlg.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

template <class Base>
struct PanelFixture : Base {
    std::unique_ptr<COperationPanelDlg> panel;

    void TearDown() override {
        panel.reset();
        Base::TearDown();
    }
    PanelSetup Options() { return {&this->host, this->link.get(), {200, 50}}; }
    static void Show(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QPoint Cell(int row, int column) const { return panel->Rows().CellRect(row, column).center(); }
    void Click(int row, int column) { QTest::mouseClick(panel.get(), Qt::LeftButton, {}, Cell(row, column)); }
    void Key(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : panel.get();
        QTest::keyClick(target, key);
    }
    bool Cycle() { return this->host.RunCycle(); }
    static void Type(CValueInputDlg& input, const QString& text) {
        input.Edit()->selectAll();
        QTest::keyClicks(input.Edit(), text);
        QTest::keyClick(input.Edit(), Qt::Key_Return);
    }
    bool WaitForWatch() {
        for (int i = 0; i < 10000 && this->unit->Peek(unitwords::kWatch) != 0xAAAA; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return this->unit->Peek(unitwords::kWatch) == 0xAAAA;
    }
    // Shows the console and lets it take the mode, Yes to its question.
    void MakeReady(CToolOprConsoleDlg& console) {
        console.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));
        this->responder.answerMessage(IDYES);
        this->host.Advance(1);
        ASSERT_TRUE(console.IsReady());
        this->responder.messages.clear();
    }
    // Clicks a console button; the script runs while its panel is shown. The panel's result, or
    // -1 when the script left it open.
    int RunFromConsole(CToolOprConsoleDlg& console, int buttonId, int dialogId,
                       const std::function<void(COperationPanelDlg&)>& script) {
        int result = -1;
        this->responder.answerDialog(dialogId, [&](QObject* shown) {
            auto* opened = dynamic_cast<COperationPanelDlg*>(shown);
            EXPECT_TRUE(opened);
            if (!opened)
                return IDCANCEL;
            opened->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
            script(*opened);
            result = opened->isVisible() ? -1 : opened->result();
            return result;
        });
        auto* button = FindControlAs<QPushButton>(&console, buttonId);
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        return result;
    }
};
