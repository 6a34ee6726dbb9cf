#pragma once
// Cell texts laid out once in one font and kept from paint to paint: a screen of cells shows the
// same few hundred texts again and again, and measuring and shaping each one at every paint
// costs more than drawing its glyphs.
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QTransform>

class CellTextCache {
public:
    // Starts over when the font is another one.
    void UseFont(const QFont& font) {
        if (font == m_font && m_filled)
            return;
        m_font = font;
        m_filled = true;
        m_texts.clear();
    }

    const QStaticText& Text(const QString& text) {
        if (const auto it = m_texts.constFind(text); it != m_texts.constEnd())
            return *it;
        // Bounded: a sheet edited for long would otherwise keep every text it ever showed.
        if (m_texts.size() >= kMaxTexts)
            m_texts.clear();
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), m_font);
        return *m_texts.insert(text, laidOut);
    }

private:
    static constexpr qsizetype kMaxTexts = 1 << 14;
    QFont m_font;
    bool m_filled = false;
    QHash<QString, QStaticText> m_texts;
};
