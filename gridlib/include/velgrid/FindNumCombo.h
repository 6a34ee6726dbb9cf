#pragma once
// Makes an editable drop-down of the find dialog accept only numbers that a numeric column can
// hold: at most its digits, a decimal point only with decimals, the minus key toggling the sign.
#include <QObject>
#include <QString>

#include "velgrid/Export.h"

class QComboBox;

class VELGRID_API CFindNumCombo : public QObject {
    Q_OBJECT
public:
    explicit CFindNumCombo(QObject* parent = nullptr) : QObject(parent) {}

    void Attach(QComboBox* box, int digits, int decimals);
    void Detach();
    bool IsAttached() const { return m_pBox != nullptr; }

    // Whether typing c over [selStart, selEnd) of text still gives a number the column holds.
    bool Accepts(const QString& text, QChar c, int selStart, int selEnd) const;
    // A history entry entered again key by key: its leading number, or 0 when none is left.
    QString Reentered(const QString& entry) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnActivated(int index);

    QComboBox* m_pBox = nullptr;
    int m_nDigits = 7;
    int m_nDecimals = 0;
    QMetaObject::Connection m_activated;
};
