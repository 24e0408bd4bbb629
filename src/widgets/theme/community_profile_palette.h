#pragma once

#include <QRgb>

// The community's profile, follow and join colours.
namespace tovra::palette::community_profile {

inline constexpr QRgb kBand = 0xFF224696;       // the profile's top band
inline constexpr QRgb kAvatarRing = 0xFFEAF3FA; // the circle behind the avatar
inline constexpr QRgb kPlaceholder = 0xFFE8EAEE;
inline constexpr QRgb kChipBorder = 0xFFE8EAEE;
inline constexpr QRgb kChipSelectedFill = 0xFFF0F5F9;
inline constexpr QRgb kAction = 0xFF2F8BCB; // join, save and period buttons
inline constexpr QRgb kActionDisabled = 0xFFE8E8E8;
inline constexpr QRgb kCheckBorder = 0xFFB5B5B5;
inline constexpr QRgb kFollow = 0xFF208EDB;
inline constexpr QRgb kUnfollow = 0xFFFF5959;
inline constexpr QRgb kUnfollowBorder = 0xFFFFB3B3;
inline constexpr QRgb kGradientStart = 0xFF224696; // the follow page's app bar
inline constexpr QRgb kGradientEnd = 0xFF2F8BCB;
inline constexpr QRgb kRequired = 0xFFFF3B30;

// Statistics tab.
inline constexpr QRgb kGain = 0xFF26BE35;
inline constexpr QRgb kLoss = 0xFFE1525E;
inline constexpr QRgb kFlat = 0xFFECB533;
inline constexpr QRgb kTilePerWeek = 0xFFEEF9FF;
inline constexpr QRgb kTileRatio = 0xFFFDF6E6;
inline constexpr QRgb kTileGain = 0xFFE9F7EF;
inline constexpr QRgb kTileLoss = 0xFFFFEEEE;

} // namespace tovra::palette::community_profile
