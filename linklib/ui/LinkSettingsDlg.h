#pragma once
// The communication settings dialog of our link library: where the link goes (the simulated unit
// in the program, with its model, station and slot, or a unit served over TCP) and the station.
#include <QDialog>

#include "linklib/LinkSettings.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

class CLinkSettingsDlg : public QDialog {
public:
    static constexpr int IDC_TRANSPORT = 25910;
    static constexpr int IDC_MODEL = 25911;
    static constexpr int IDC_UNIT_STATION = 25912;
    static constexpr int IDC_UNIT_SLOT = 25913;
    static constexpr int IDC_ADDRESS = 25914;
    static constexpr int IDC_TIMEOUT = 25915;
    static constexpr int IDC_STATION = 25916;

    CLinkSettingsDlg(QWidget* parent, const QString& settings, std::uint16_t station);

    // After OK: the chosen settings text and station.
    QString SettingsText() const { return m_settingsText; }
    std::uint16_t Station() const { return m_station; }

    void OnOK();

private:
    void UpdateEnabled();

    QComboBox* m_transport;
    QComboBox* m_model;
    QSpinBox* m_unitStation;
    QSpinBox* m_unitSlot;
    QLineEdit* m_address;
    QSpinBox* m_timeout;
    QSpinBox* m_stationBox;
    QString m_settingsText;
    std::uint16_t m_station = 0;
};
