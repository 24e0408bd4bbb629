/*
 * Colour constants for the post editor in Qt's 0xAARRGGBB form. Three of them are translucent, so
 * build them with QColor::fromRgba(), since the QColor(QRgb) constructor drops the alpha.
 */
#pragma once

#include <QRgb>

// The post editor's colours.
namespace tovra::palette::community_create_post {

inline constexpr QRgb kTitle = 0xFF22313F;
inline constexpr QRgb kText = 0xFF121F3E;
inline constexpr QRgb kName = 0xFF191D2B;
inline constexpr QRgb kMuted = 0xFF697896;
inline constexpr QRgb kCounter = 0xFF96A0B5;
inline constexpr QRgb kCounterOver = 0xFFE53935;
inline constexpr QRgb kActive = 0xFF2F8BCB;
inline constexpr QRgb kPostDisabled = 0xFFE8E8E8;
inline constexpr QRgb kTargetBorder = 0xFFD0D5DC;
// Alpha 0xAA is 170 of 255, about 67 percent.
inline constexpr QRgb kToolbarShadow = 0xAA697896;
inline constexpr QRgb kSubToolbar = 0xFFF8F8F8;
inline constexpr QRgb kSubButtonBorder = 0xFFE8EAEE;
// Alpha 0x33 is 20 percent.
inline constexpr QRgb kSubButtonShadow = 0x336B7585;
inline constexpr QRgb kPage = 0xFFF3F7F9;
inline constexpr QRgb kCardBorder = 0xFFE6E9EF;
inline constexpr QRgb kPlaceholder = 0xFFEEF1F5;
// Black at about 70 percent, so what lies beneath shows through.
inline constexpr QRgb kGifBadge = 0xB3000000;

} // namespace tovra::palette::community_create_post
