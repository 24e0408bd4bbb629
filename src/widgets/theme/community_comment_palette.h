#pragma once

#include <QRgb>

// The community's comment, option, report and share colours.
namespace tovra::palette::community_comment {

inline constexpr QRgb kBubble = 0xFFF1F4F8;      // behind a comment or reply
inline constexpr QRgb kTreeLine = 0xFFD0D5DC;    // the reply tree's connectors
inline constexpr QRgb kFieldBorder = 0xFFDDDDE3; // the comment field while not focused
inline constexpr QRgb kHint = 0xFF96A0B5;
inline constexpr QRgb kInk = 0xFF191D2B;
inline constexpr QRgb kMuted = 0xFF697896;
inline constexpr QRgb kUnselected = 0xFFB6BFCD; // inactive send and report buttons
inline constexpr QRgb kPrimary = 0xFF2F8BCB;
inline constexpr QRgb kWarning = 0xFFFF3B30;   // report entries
inline constexpr QRgb kThanks = 0xFF27AE60;    // the thanks sheet's check
inline constexpr QRgb kPageGrey = 0xFFF3F5F8;  // behind the report list
inline constexpr QRgb kRowBorder = 0xFFE6E9EF; // reason markers, the report bar's line
inline constexpr QRgb kToast = 0xFF2F8BCB;     // the new-comments label
inline constexpr QRgb kShadow = 0x1F000000;    // above the comment bar

} // namespace tovra::palette::community_comment
