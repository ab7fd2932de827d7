#pragma once

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

// A list-view control in report view: rows under a header with one column, single
// selection, the selection shown also while the list has no focus. Each row carries an item
// data value. Positions are in the list's client coordinates, header included.
class MOLSTRUCT_UI_API CListCtrl : public CWnd {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    // Inserts the column (only column 0 exists); returns its index or -1.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const { return m_columns; }
    CString GetColumnHeading(int column) const;
    int GetColumnWidth(int column) const;

    // Inserts a row with text at index (clamped to the row count); returns its index or -1.
    int InsertItem(int index, const wchar_t* text);
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    CString GetItemText(int index, int subItem) const;
    int GetItemCount() const;
    BOOL DeleteAllItems();
    // The row under a point, or -1.
    int HitTest(CPoint point) const;
    // The highlighted row, or -1.
    int GetSelectionMark() const;

  protected:
    QWidget* InputWidget() const override;

  private:
    int m_columns = 0;
};

}  // namespace molstruct
