#include "list_view.h"

#include "shell_state.h"

void AddListColumn(HWND list, int index, const char* title, int width) {
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = (char*)title;
    SendMessageA(list, LVM_INSERTCOLUMNA, index, (LPARAM)&column);
}

HIMAGELIST AttachRowIcon(HWND list, const char* iconName) {
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    if (!images) return 0;
    ImageList_AddIcon(images, (HICON)LoadImageA(Shell.instance, iconName, IMAGE_ICON, 16, 16, 0));
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)images);
    return images;
}
