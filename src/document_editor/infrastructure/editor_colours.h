#pragma once

#include <QRgb>

// The editor's own default colours. It sits below the application's theme, so a screen that
// places the editor passes theme colours where it wants others.
namespace tovra::document_editor::colours {

/// The user's selection: an opaque light blue.
inline constexpr QRgb kSelection = 0xFFACCEF7;
/// The box standing in for a block no builder draws.
inline constexpr QRgb kUnknownBlock = 0xFF455A64;
inline constexpr QRgb kHorizontalRule = 0xFF9E9E9E;
inline constexpr QRgb kToolbarShadow = 0x3C000000;
inline constexpr QRgb kIosToolbar = 0xFF222222;

} // namespace tovra::document_editor::colours
