#pragma once

#include <QRgb>

// The trading contest's colours: the night stadium, the medals and the board's blues.
namespace tovra::palette::contest {

inline constexpr QRgb kNight = 0xFF050A1E;    // behind the stadium pictures
inline constexpr QRgb kNightSky = 0xFF0B1F4D; // the stadium's sky at its top
inline constexpr QRgb kPitch = 0xFF0E5E3A;    // the pitch at the foot of the stadium
inline constexpr QRgb kFloodlight = 0x66FFF6D5;
inline constexpr QRgb kDarkBlue = 0xFF0A2463;  // app bars, the ribbon, the header row
inline constexpr QRgb kNavy = 0xFF071A45;      // the footers and the header row (dark style)
inline constexpr QRgb kBlue = 0xFF2F6FDB;      // buttons and links
inline constexpr QRgb kLightBlue = 0xFFE6F0FF; // boxes on white
inline constexpr QRgb kPaleRow = 0xFFF0F6FF;   // the light style's other row
inline constexpr QRgb kRowLight = 0x663D7BFF;  // the dark style's lighter row
inline constexpr QRgb kRowDark = 0x33264FA8;   // the dark style's darker row
inline constexpr QRgb kMeStart = 0xFF7B2FF7;   // the own row's gradient
inline constexpr QRgb kMeEnd = 0xFFF0324B;
inline constexpr QRgb kPnlYellow = 0xFFFFD43B;
inline constexpr QRgb kPnlOrange = 0xFFFF7A00;
inline constexpr QRgb kGold = 0xFFF5B92E;
inline constexpr QRgb kGoldLight = 0xFFFFE28A;
inline constexpr QRgb kSilver = 0xFFA9B4C2;
inline constexpr QRgb kSilverLight = 0xFFE4E9F0;
inline constexpr QRgb kBronze = 0xFFC67B3F;
inline constexpr QRgb kBronzeLight = 0xFFF2BE8D;
inline constexpr QRgb kGreen = 0xFF1DB954; // the home button, the cash share
inline constexpr QRgb kGreenDeep = 0xFF0E8A3A;
inline constexpr QRgb kStockShare = 0xFF2F80ED;
inline constexpr QRgb kCashShare = 0xFF27AE60;
inline constexpr QRgb kGreyButton = 0xFFC4CAD4;
inline constexpr QRgb kInputGrey = 0xFFF1F2F4;
inline constexpr QRgb kCardBorder = 0x33FFFFFF;
// How much of the stadium shows on the home, from its top to two thirds down.
inline constexpr QRgb kHomeFadeTop = 0xAA000000;
inline constexpr QRgb kHomeFadeMiddle = 0x6E000000;

} // namespace tovra::palette::contest
