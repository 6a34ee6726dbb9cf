#pragma once
// "Setting used axis": which of the eight axes are used (mode 0), or which of the offered axes
// are to be initialised (mode 1).
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;

class CUsedAxisDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kChooseUsed = 0;
    static constexpr int kChooseToInitialize = 1;

    explicit CUsedAxisDlg(QWidget* parent = nullptr);

    void SetMode(int mode);  // 0 or 1; other values are ignored
    int GetMode() const { return m_nMode; }
    void SetAxis(int axisIndex, bool on);
    bool IsAxisTicked(int axisIndex) const;
    std::uint16_t GetAxisMask() const { return m_wAxisMask; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();
    void LoadBoxes();

    int m_nMode = kChooseUsed;
    std::uint16_t m_wAxisMask = 0;
    std::array<QCheckBox*, 8> m_boxes{};
    QLabel* m_prompt = nullptr;
};
