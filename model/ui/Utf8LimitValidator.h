#pragma once
// Refuses input whose UTF-8 form would not fit a byte limit, so a stored field never has to
// cut a character in two.
#include <QValidator>

class CUtf8LimitValidator : public QValidator {
public:
    CUtf8LimitValidator(int maxBytes, QObject* parent) : QValidator(parent), m_nMaxBytes(maxBytes) {}
    State validate(QString& input, int&) const override {
        return input.toUtf8().size() <= m_nMaxBytes ? Acceptable : Invalid;
    }

private:
    int m_nMaxBytes;
};
