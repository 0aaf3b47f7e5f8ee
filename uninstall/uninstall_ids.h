// Resource and command numbers of the uninstaller.
#pragma once

// The status dialog "IDD_UINST": the bar is drawn straight onto a sunken static.
#define IDC_UINST_PROGRESS 104
#define IDC_UINST_STATUS 105

// Commands the program posts to itself.
#define IDM_UINST_WORK 4442     // the status dialog's work
#define IDM_UNINSTALL 4443      // the main window's whole conversation
