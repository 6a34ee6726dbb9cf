#pragma once
// The "Configuration" dialog: the current folder, the tool operation time-out and the language
// of the next start.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;

class CConfigurationDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFolderMax = 256;
    static constexpr int kTimeoutMax = 30;

    explicit CConfigurationDlg(QWidget* parent = nullptr);

    // Set before running it; read after OK.
    QString m_strFolder;
    int m_nToolOprTimes = 1;
    int m_nLanguage = 0;

    int DoModal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initDialog();
    void onBrowse();
    void onOk();

    QLineEdit* m_pFolder = nullptr;
    QComboBox* m_pTimeout = nullptr;
    QGroupBox* m_pLanguageGroup = nullptr;
    QComboBox* m_pLanguage = nullptr;
    QString m_strBrowseStart;
    bool m_bInitialised = false;
};
