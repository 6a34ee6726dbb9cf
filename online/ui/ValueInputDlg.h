#pragma once
// Asks the operation panels' numbers: a prompt, one edit and the range it accepts. OK refuses an
// empty, unreadable or out-of-range text with its message and leaves the text selected for
// retyping; the dialog never ends with a value it refused.
#include <QDialog>
#include <cstdint>

#include "online/ValueInput.h"
#include "resources/ids.h"

class QLabel;
class QLineEdit;

class CValueInputDlg : public QDialog {
public:
    static constexpr int IDD = IDD_VALUE_INPUT;

    explicit CValueInputDlg(QWidget* parent = nullptr);

    // The caller's range and decimals count only for the general type.
    void SetType(int type, std::int64_t minimum = 0, std::int64_t maximum = 0, int decimals = 0);
    void SetValue(std::int64_t value);
    // Shown after the title, for instance the axis the value is for.
    void SetExtraCaption(const QString& caption) { m_strExtra = caption; }
    std::int64_t Value() const { return m_nValue; }
    const ValueInputRule& Rule() const { return m_rule; }
    QLineEdit* Edit() const { return m_edit; }

    int DoModal();
    // OK: the value stored and the dialog ended, or the text refused.
    void accept() override;
    void reject() override { done(IDCANCEL); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void Refuse(UINT messageId);

    ValueInputRule m_rule = ValueInputRuleOf(kInputGeneral);
    std::int64_t m_nValue = 0;
    bool m_bValueSet = false;
    bool m_bInitialised = false;
    QString m_strExtra;
    QLabel* m_prompt;
    QLineEdit* m_edit;
    QLabel* m_range;
};
