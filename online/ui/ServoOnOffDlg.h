#pragma once
// "Servo ON/OFF": a row for each axis in use with its servo state, refreshed every 500 ms on the
// user-interface thread, and a button that changes it.
#include <QDialog>
#include <array>
#include <memory>

#include "model/AxisGroupSet.h"
#include "platform/WinTypes.h"

class CUnitLink;
class MonitorHost;
class QLabel;
class QPushButton;

class CServoOnOffDlg : public QDialog {
public:
    static constexpr int IDD = 187;
    static constexpr int kRows = 8;
    static constexpr int kRefreshMs = 500;

    CServoOnOffDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent = nullptr, MonitorHost* host = nullptr);
    ~CServoOnOffDlg() override;

    // Checks the mode, lays out the rows, arms the refresh; a result ends the dialog before it
    // shows. 0 to go on.
    int Initialise();
    int DoModal();
    void done(int result) override;

    QLabel* StateLabel(int row) const { return m_rows[std::size_t(row)].state; }
    QPushButton* ChangeButton(int row) const { return m_rows[std::size_t(row)].change; }
    WORD ServoStates() const { return m_nCurrent; }

private:
    struct Row {
        QLabel* caption = nullptr;
        QLabel* state = nullptr;
        QPushButton* change = nullptr;
    };
    void BuildRows();
    void ShowRows(int count);
    void OnRefresh();
    void ShowStates();
    void OnChange(int row);

    CUnitLink& m_link;
    const CAxisGroupSet m_axes;
    std::unique_ptr<MonitorHost> m_ownHost;
    MonitorHost* m_host;
    QLabel* m_title;
    std::array<Row, kRows> m_rows{};
    WORD m_nCurrent = 0;
    WORD m_nPrevious = 0;
    bool m_bEnded = false;
};
