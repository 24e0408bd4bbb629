/*
 * Colour constants in Qt's 0xAARRGGBB form, grouped by the part of the community that uses them.
 * Several groups repeat the same value under their own names, and since the constants are
 * independent, changing one leaves its twins as they were. The veils, the scrim and a few other
 * entries have an alpha below 0xFF; QColor::fromRgba() keeps it, while the QColor(QRgb)
 * constructor makes the colour opaque.
 */
#pragma once

#include <QRgb>

// The community's own colours: reactions, post cards, AMA cards, trade and alert cards.
namespace tovra::palette::community {

// Reactions.
inline constexpr QRgb kBull = 0xFF27AE60;
// The same red returns as kRoomLeaveText, kFanVipStart, kChangeDown, kTradeDown and kAlertDown.
inline constexpr QRgb kPig = 0xFFFF5959;
inline constexpr QRgb kFox = 0xFFFF6B00;
inline constexpr QRgb kRabbit = 0xFF208EDB;
inline constexpr QRgb kChick = 0xFFD7A52E;
inline constexpr QRgb kBear = 0xFFDD3947;

// Feed and cards.
inline constexpr QRgb kBrandBlue = 0xFF005EB6; // the create-post button
inline constexpr QRgb kLink = 0xFF2F8BCB;
inline constexpr QRgb kInk = 0xFF191D2B;
inline constexpr QRgb kMuted = 0xFF697896;
inline constexpr QRgb kHint = 0xFF96A0B5;
inline constexpr QRgb kDivider = 0xFFF3F7F9;
inline constexpr QRgb kTabLine = 0xFFE8EAEE;
inline constexpr QRgb kSearchFill = 0xFFF3F7F9;
// Alpha 0x40 is 64 of 255, a quarter of full strength.
inline constexpr QRgb kBackToTopShadow = 0x40247CFF;
inline constexpr QRgb kLabelBubble = 0xB3000000;
// Opaque here, whereas the post editor's constant of the same name is translucent, so the two are
// not interchangeable.
inline constexpr QRgb kGifBadge = 0xFF000000;
inline constexpr QRgb kCardBorder = 0xFFE6E9EF;
inline constexpr QRgb kImageError = 0xFFBFD6EA;
inline constexpr QRgb kPreviewBackdrop = 0xFF1F1F1F;
inline constexpr QRgb kRoomFallback = 0xFFD9DDE3;
// Black at 0x42, 66 of 255 or about 26 percent, which darkens what it covers without hiding it.
inline constexpr QRgb kRoomVeil = 0x42000000;
// White at about 65 percent: it lightens what lies beneath.
inline constexpr QRgb kWatermarkVeil = 0xA6FFFFFF;

// Rooms: membership pills, the host card, the drawer and the owner's badges.
inline constexpr QRgb kRoomDark = 0xFF121F3E;
inline constexpr QRgb kRoomOwnerFill = 0xFFFFEDCC;
// Equal to kFox, as kRoomJoin is to kRabbit; each can be changed without touching the reaction.
inline constexpr QRgb kRoomOwnerText = 0xFFFF6B00;
inline constexpr QRgb kRoomJoin = 0xFF208EDB;
inline constexpr QRgb kRoomPale = 0xFFEAF3FA;
inline constexpr QRgb kRoomJoinedFill = 0xFFD3EFFF;
inline constexpr QRgb kRoomLeaveFill = 0xFFFFEEEE;
inline constexpr QRgb kRoomLeaveText = 0xFFFF5959;
inline constexpr QRgb kRoomRedDot = 0xFFDB4F00;
inline constexpr QRgb kRoomLive = 0xFFFF0000;
// Fully opaque, unlike kBackToTopShadow, so any softening has to come from the code that paints
// it.
inline constexpr QRgb kRoomCardShadow = 0xFFB2E0FF;
inline constexpr QRgb kRoomVerified = 0xFF3083FF;
inline constexpr QRgb kRoomDrawerBand = 0xFFF5F5F5;
inline constexpr QRgb kRoomGradientStart = 0xFF2F8BCB;
inline constexpr QRgb kRoomGradientEnd = 0xFF224696;
inline constexpr QRgb kRoomCreateTop = 0xFF8FD0FF;
inline constexpr QRgb kRoomDisabled = 0xFFE8E8E8;
// A faint tint, alpha 26 of 255 or about 10 percent.
inline constexpr QRgb kRoomBannerTint = 0x1A2F6BFF;
inline constexpr QRgb kRoomPlaceholder = 0xFFF0F2F5;
// White at 60 percent, where the two entries after it are black at 38 and 40 percent.
inline constexpr QRgb kRoomBusyVeil = 0x99FFFFFF;
inline constexpr QRgb kRoomButtonVeil = 0x61000000;
inline constexpr QRgb kRoomScrim = 0x66000000;

// Contest badges.
inline constexpr QRgb kRankTop = 0xFFB924FF;
inline constexpr QRgb kRankMiddle = 0xFF25B700;
inline constexpr QRgb kRankRest = 0xFF2F8BCB;
inline constexpr QRgb kFanStart = 0xFF2F8BCB;
// The gradient ends in the same light blue as kAmaPastBottom.
inline constexpr QRgb kFanEnd = 0xFF54BDFF;
inline constexpr QRgb kFanVipStart = 0xFFFF5959;
inline constexpr QRgb kFanVipEnd = 0xFFFF9F43;

// AMA cards by period.
inline constexpr QRgb kAmaFutureTop = 0xFFFA5C96;
// Each period has a top and a bottom colour, which belong together and should be changed as a
// pair.
inline constexpr QRgb kAmaFutureBottom = 0xFFFFA661;
inline constexpr QRgb kAmaOngoingTop = 0xFF7757DD;
inline constexpr QRgb kAmaOngoingBottom = 0xFFFF6BB1;
inline constexpr QRgb kAmaPastTop = 0xFF0096FF;
inline constexpr QRgb kAmaPastBottom = 0xFF54BDFF;
inline constexpr QRgb kAmaLiveDot = 0xFF6BE042;
inline constexpr QRgb kAmaLiveText = 0xFFACFF8F;
inline constexpr QRgb kAmaRed = 0xFFFF3B30;

// Watch-list card.
inline constexpr QRgb kChangeUp = 0xFF27AE60;
inline constexpr QRgb kChangeDown = 0xFFFF5959;
// The same yellow as kTradeFlat, while the alert card's kAlertNone is the darker 0xFFD7A52E.
inline constexpr QRgb kChangeZero = 0xFFECB533;

// Trade card, buy view: border and accent, bar background, button text, chip gradient.
inline constexpr QRgb kTradeNone = 0xFF2F8BCB;
// This state has no chip gradient of its own, unlike the boom, up, flat, down and crash states
// below.
inline constexpr QRgb kTradeNoneBar = 0xFFEAF3FA;
inline constexpr QRgb kTradeDark = 0xFF121F3E;
inline constexpr QRgb kTradeBoom = 0xFFA451FF;
inline constexpr QRgb kTradeBoomBar = 0xFFF8E8FF;
inline constexpr QRgb kTradeBoomChipStart = 0xFFFB6DFF;
inline constexpr QRgb kTradeBoomChipEnd = 0xFF8535FF;
inline constexpr QRgb kTradeUp = 0xFF27AE60;
inline constexpr QRgb kTradeUpBar = 0xFFE9F7EF;
inline constexpr QRgb kTradeUpChipStart = 0xFF5BC659;
inline constexpr QRgb kTradeUpChipEnd = 0xFF0BB092;
inline constexpr QRgb kTradeFlat = 0xFFECB533;
inline constexpr QRgb kTradeFlatBar = 0xFFFDF8EB;
// Flat is the one state with a separate text colour, darker than its accent kTradeFlat.
inline constexpr QRgb kTradeFlatText = 0xFFD7A52E;
inline constexpr QRgb kTradeFlatChipStart = 0xFFFFC37C;
inline constexpr QRgb kTradeFlatChipEnd = 0xFFFB9D11;
inline constexpr QRgb kTradeDown = 0xFFFF5959;
inline constexpr QRgb kTradeDownBar = 0xFFFFEEEE;
inline constexpr QRgb kTradeDownChipStart = 0xFFFF8E8E;
// Equal to the accent kTradeDown, so a new accent for this state needs this stop changed as well
// to keep them matched.
inline constexpr QRgb kTradeDownChipEnd = 0xFFFF5959;
inline constexpr QRgb kTradeCrash = 0xFF67BAE8;
inline constexpr QRgb kTradeCrashBar = 0xFFE1FAFF;
inline constexpr QRgb kTradeCrashChipStart = 0xFF6DDCFF;
inline constexpr QRgb kTradeCrashChipEnd = 0xFF5599FF;
// Trade card, sell view bars.
inline constexpr QRgb kSellNoneBarStart = 0xFFFFF388;
inline constexpr QRgb kSellNoneBarEnd = 0xFFFFCA8C;
// Gain and loss have three numbered stops, while the other sell bars have only a start and an end.
inline constexpr QRgb kSellGainBar1 = 0xFFA8FFCD;
inline constexpr QRgb kSellGainBar2 = 0xFFAEE7FF;
inline constexpr QRgb kSellGainBar3 = 0xFFDDCCFF;
// Both flat stops repeat buy view values: kTradeFlatBar at the start and kTradeFlatChipStart at
// the end.
inline constexpr QRgb kSellFlatBarStart = 0xFFFDF8EB;
inline constexpr QRgb kSellFlatBarEnd = 0xFFFFC37C;
inline constexpr QRgb kSellLossBar1 = 0xFFF2EEB2;
inline constexpr QRgb kSellLossBar2 = 0xFFFFC1A8;
inline constexpr QRgb kSellLossBar3 = 0xFFFF8FB6;

// Alert card by quote state: market price colour and divider.
inline constexpr QRgb kAlertCeil = 0xFFA01BC1;
// Each quote state pairs a strong price colour with a paler divider of its own.
inline constexpr QRgb kAlertCeilDivider = 0xFFDCC1FF;
inline constexpr QRgb kAlertFloor = 0xFF5091B5;
inline constexpr QRgb kAlertFloorDivider = 0xFF8DD6FF;
inline constexpr QRgb kAlertUp = 0xFF27AE60;
inline constexpr QRgb kAlertUpDivider = 0xFF9CDAB6;
inline constexpr QRgb kAlertDown = 0xFFFF5959;
inline constexpr QRgb kAlertDownDivider = 0xFFFFB3B3;
inline constexpr QRgb kAlertNone = 0xFFD7A52E;
inline constexpr QRgb kAlertNoneDivider = 0xFFF6DDA1;

} // namespace tovra::palette::community
