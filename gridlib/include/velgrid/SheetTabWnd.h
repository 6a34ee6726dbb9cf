/*
 * Declares a widget whose state is a list of tab names, a selected index and a horizontal offset.
 * The number of tabs is the length of the name list, and the width set aside for the four buttons
 * follows from the tab height.
 */
#pragma once
// The strip of sheet tabs along the bottom of the grid view, with four scroll buttons.
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPolygon>
#include <QStringList>
#include <QWidget>

#include "platform/WinTypes.h"
#include "velgrid/Export.h"
#include "velgrid/GridTypes.h"
#include "velgrid/TabScrollButton.h"

class VELGRID_API CSheetTabWnd : public QWidget {
    Q_OBJECT
public:
    explicit CSheetTabWnd(QWidget* parent = nullptr, int tabHeight = 18);
    ~CSheetTabWnd() override;

    BOOL Create(QWidget* parent);
    int InsertTab(int index, const char* name);
    BOOL DeleteTab(int index);
    void DeleteAllTabs();
    int GetTabCount() const { return int(m_tabNames.size()); }
    int GetSelTab() const { return m_nSelTab; }
    QString GetTabName(int index) const;
    int SelectTab(int index);
    CRect GetTabRect(int index) const;
    int GetTabsWidth() const;
    int GetMaxTabOffset(int width = 0) const;
    void SetTabHeight(int height);
    int GetTabOffset() const { return m_nTabOffset; }
    // The index goes straight into the array, so it must be 0 to 3. The button stays the property
    // of the strip.
    CTabScrollButton* Button(int index) { return &m_buttons[index]; }
    // The commands of the four buttons (1017 first, 1018 previous, 1019 next, 1020 last).
    void OnScrollButton(int id);

    QStringList m_tabNames;
    int m_nSelTab = -1;
    int m_nTabOffset = 0;
    // Held by value: as members they are destroyed before the QWidget base, which therefore no
    // longer finds them among its children to delete.
    CTabScrollButton m_buttons[4];
    QList<QPixmap> m_imageList;
    QFont m_font;
    int m_nTabHeight = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // With the default height of 18 this is 4 * 18 + 1 = 73.
    int ButtonsWidth() const { return 4 * m_nTabHeight + 1; }
    int TabWidth(int index) const;
    QPolygon TabOutline(int index) const;
    int TabAtStripEdge() const;
    void EnableButtons(bool first, bool prev, bool next, bool last);
    void Relayout(int oldWidth, int newWidth);
    void PlaceButtons();

    bool m_bCapture = false;
};
