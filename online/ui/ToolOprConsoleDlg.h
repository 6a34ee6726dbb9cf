#pragma once
// "Tool operation": takes the unit into tool-operation mode once it is on screen, then offers the
// operation dialogs; Exit gives the mode back. Exit, Escape and the close box do nothing until the
// mode is held, so a start under way is never cut off.
#include <QDialog>
#include <memory>

#include "model/AxisGroupSet.h"
#include "online/ToolOprSession.h"

class CUnitLink;
class CVelmoraDoc;
class MonitorHost;
class QLabel;
class QPushButton;

class CToolOprConsoleDlg : public QDialog {
public:
    static constexpr int IDD = 190;

    CToolOprConsoleDlg(CUnitLink& link, const CAxisGroupSet& axes, WORD timeoutSeconds, QWidget* parent = nullptr,
                       MonitorHost* host = nullptr);
    ~CToolOprConsoleDlg() override;

    int DoModal();
    void reject() override;
    bool IsReady() const { return m_bReady; }
    QLabel* Title() const { return m_title; }
    // The project that teaching writes into; without one Teaching stays off.
    void SetDocument(CVelmoraDoc* doc) { m_pDoc = doc; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddButton(UINT textId, int controlId);
    void OnStartTimer();
    void BecomeReady();
    void OpenServo();
    // The panels share the console's host; their intervals are read afresh each time one opens.
    template <class Panel>
    void OpenPanel();
    void OpenTeaching();
    // A dialog that saw the mode released ends the console at once, the mode not ours any more.
    void AfterSubDialog(int result);

    CUnitLink& m_link;
    const CAxisGroupSet m_axes;
    const WORD m_nTimeout;
    CVelmoraDoc* m_pDoc = nullptr;
    CToolOprSession m_session;
    std::unique_ptr<MonitorHost> m_ownHost;
    MonitorHost* m_host;
    QLabel* m_title;
    QString m_strCaption;
    QList<QPushButton*> m_buttons;
    bool m_bStartArmed = false;
    bool m_bReady = false;
};
