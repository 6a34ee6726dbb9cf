#pragma once
// The guidance text: a sunken read-only field in the window colour and the system caption font
// at normal weight, checked against the current system font at every paint. Its range tables
// line up at tab stops; a text taller than the field scrolls.
#include <QPlainTextEdit>
#include <QStringList>

class CGuidanceText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CGuidanceText(QWidget* parent = nullptr);

    // The text as the strings give it; the field shows its CR LF line ends as line breaks.
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    // The field size that shows every one of the texts whole, without wrapping.
    QSize SizeToShow(const QStringList& texts) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followSystemFont();
    void applyFont(const QFont& font);

    QString m_text;
};
