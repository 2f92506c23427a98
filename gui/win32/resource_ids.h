/* Resource and control ids of Morvane.exe, shared by the resource script (resources/morvane.rc)
   and the Win32 front-end. The resource compiler reads this file too, so it holds only plain
   #define lines. The main dialog's command ids live in app/command_ids.h; the resource script
   repeats their numbers. */
#pragma once

/* Templates, menus, icons. */
#define IDD_ABOUT_BOX 100
#define IDD_MAIN_DIALOG 102
#define IDD_PROGRAM_OPTIONS 130
#define IDR_MAIN_MENU 129
#define IDR_TRAY_MENU 137
#define IDI_MAIN_ICON 128
#define IDI_PLAY_SOUND 133
#define IDI_BROWSE_SOUND 134

/* Main dialog controls. */
#define IDC_AUTO_PLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_BOARD_DISPLAY 1009

/* About box. */
#define IDC_ABOUT_LEGAL 1000
#define IDC_ABOUT_TRADEMARK 999
#define IDC_ABOUT_WEBSITE_LINK 1062
#define IDC_ABOUT_CONTACT_LINK 1063

/* Program options. */
#define IDC_OPT_PLAY_SOUND 1036
#define IDC_OPT_BROWSE_SOUND 1037
#define IDC_OPT_SOUND_FILE 1040
#define IDC_OPT_PLAY_TIME 1041
#define IDC_OPT_ALWAYS_PLAY_AGAIN 1042
#define IDC_OPT_ALWAYS_ON_TOP 1043
#define IDC_OPT_ALWAYS_HINT 1044
#define IDC_OPT_SPEED 1045
#define IDC_OPT_SOUND_ON_START 1047
#define IDC_OPT_SPEED_GROUP 1001
#define IDC_OPT_DEFAULT 1161
#define IDC_OPT_MINIMIZE_TO_TRAY 1263
#define IDC_OPT_RESUME_AUTO_PLAY 1264
#define IDC_OPT_KEEP_AWAKE 1265
#define IDC_OPT_STRONG_PLAY 1270
