#pragma once
// The station number dialog of our link library.
#include <QDialog>
#include <cstdint>

class QSpinBox;

class CStationDlg : public QDialog {
public:
    static constexpr int IDC_STATION = 25920;

    CStationDlg(QWidget* parent, std::uint16_t station);
    std::uint16_t Station() const;

private:
    QSpinBox* m_station;
};
