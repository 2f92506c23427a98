// What the "Send Bug Report" window is called and says, the same in every front-end: its title,
// its message for a report that was saved or not, and its two buttons.
#pragma once

namespace morvane::bug_report_window {

inline constexpr const char* kTitle = "Send Bug Report";
inline constexpr const char* kSavedText =
    "The bug report has been saved in the folder below. Please send us the two files it holds.";
inline constexpr const char* kFailedText =
    "The bug report could not be saved: its folder could not be made, or it is read-only or full.";
inline constexpr const char* kOpenFolderText = "Open folder";
inline constexpr const char* kCloseText = "Close";

}  // namespace morvane::bug_report_window
