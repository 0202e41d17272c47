/*
 * These are paths in Qt's resource system; the leading colon makes QPixmap and QIcon load the XPM
 * images built into the program rather than files on disk.
 */
#pragma once

// The application's bitmaps and icons, compiled into the program from resources/ui.
namespace ui_images {
inline constexpr const char* kProgressTrack = ":/ui/progress-track.xpm";
inline constexpr const char* kProgressFill = ":/ui/progress-fill.xpm";
inline constexpr const char* kMainBanner = ":/ui/main-banner.xpm";
inline constexpr const char* kAboutBanner = ":/ui/about-banner.xpm";
inline constexpr const char* kSectionBullet = ":/ui/section-bullet.xpm";
inline constexpr const char* kSectionDivider = ":/ui/section-divider.xpm";
inline constexpr const char* kFinishMark = ":/ui/finish-mark.xpm";
inline constexpr const char* kSettingsIcon = ":/ui/settings-icon.xpm";
inline constexpr const char* kHelpIcon = ":/ui/help-icon.xpm";
inline constexpr const char* kAboutIcon = ":/ui/about-icon.xpm";
inline constexpr const char* kAppIcon = ":/ui/app-icon.xpm";
}  // namespace ui_images
