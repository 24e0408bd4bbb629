#pragma once

#include <QColor>
#include <QString>

#include <array>

// Every colour the screens paint, by name. Values are 0xAARRGGBB; build a QColor with
// QColor::fromRgba where the alpha matters (QColor(QRgb) drops it). Needs nothing but QtGui, so
// libraries without widgets read it too.
namespace tovra::palette {

// Price movement as rows, cards and indices show it.
inline constexpr QRgb kUp = 0xFF27AE60; // a rise; also buy, cash and success: the brand green
inline constexpr QRgb kSuccess = kUp;   // a message that something went through
inline constexpr QRgb kDown = 0xFFFF5959;
inline constexpr QRgb kLoss = 0xFFDD3947;      // a loss, a sell, a failure
inline constexpr QRgb kReference = 0xFFECB533; // unchanged; also waiting
inline constexpr QRgb kCeiling = 0xFF9747FF;
inline constexpr QRgb kFloor = 0xFF67BAE8;
inline constexpr QRgb kNewsUp = 0xFF0B846E;
inline constexpr QRgb kNewsDown = 0xFFE1525E;
inline constexpr QRgb kIndexReference = 0xFFEDA700;
inline constexpr QRgb kUpBand = 0xFFE9F7EF;   // behind a rise; the bid bars
inline constexpr QRgb kDownBand = 0xFFFCEBED; // behind a fall; the offer bars
inline constexpr QRgb kReferenceBand = 0xFFFDF8EB;
// The stock detail's own shades.
inline constexpr QRgb kDetailReference = 0xFFEAA400;
inline constexpr QRgb kDetailCeiling = 0xFFA93EFD;
inline constexpr QRgb kAzure = 0xFF208EDB; // the detail's floor; the contract's links and button
// The order form's ceiling and floor.
inline constexpr QRgb kPurple = 0xFF9B51E0;
inline constexpr QRgb kSky = 0xFF53C1FF;

// Brand blues.
inline constexpr QRgb kPrimary = 0xFF2F8BCB;
inline constexpr QRgb kPrimaryDark = 0xFF2B74BA;
inline constexpr QRgb kBrandDeep = 0xFF224696;
inline constexpr QRgb kNavy = 0xFF0A3D91;
inline constexpr QRgb kStockBlue = 0xFF0F6ECB;
inline constexpr QRgb kWarrantBlue = 0xFF4B99E6;
inline constexpr QRgb kFundBlue = 0xFFA4D3FF;
inline constexpr QRgb kTabSelectedText = 0xFF216390;
inline constexpr QRgb kSelectedRowTint = 0xFF71CCFF;
inline constexpr QRgb kBlueAccent = 0xFF448AFF;
inline constexpr QRgb kHeadlineBlue = 0xFF0A5BD8;
inline constexpr QRgb kFunctionLabel = 0xFF1A4C70;
inline constexpr QRgb kPopupInk = 0xFF0A0044;
inline constexpr QRgb kCandlePage = 0xFF18191D;
// The VIP membership: its column and card, and the basic card's strip.
inline constexpr QRgb kVipBlue = 0xFF4698D1;
inline constexpr QRgb kVipBasicStrip = 0xD996A0B5;

// Warm accents.
inline constexpr QRgb kOrange = 0xFFFF6B00; // savings; a strike; a zero change
inline constexpr QRgb kSoftRed = 0xFFEB5757;
inline constexpr QRgb kNoteRed = 0xFFE53935;
inline constexpr QRgb kCounterRed = 0xFFF44336;
inline constexpr QRgb kPink = 0xFFFF597A;
inline constexpr QRgb kUnreadDot = 0xFFFF5A1F;
inline constexpr QRgb kYellow = 0xFFFFEB3B;
inline constexpr QRgb kWarningOrange = 0xFFF57C00;
inline constexpr QRgb kWarningCream = 0xFFFFF3E0;

// The one-time code's timer.
inline constexpr QRgb kTimeTrack = 0xFFE3F2FD;
inline constexpr QRgb kTimeFillStart = 0xFF42A5F5;
inline constexpr QRgb kTimeFillEnd = 0xFF0D47A1;

// Text and icon tones, darkest first.
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kIcon = 0xFF121212;
inline constexpr QRgb kTextInk = 0xFF1B1D21;
inline constexpr QRgb kSnackBar = 0xFF22313F;
inline constexpr QRgb kTextStrong = 0xFF21273B;
inline constexpr QRgb kStepText = 0xFF1B253A;
inline constexpr QRgb kChipText = 0xFF2B3040;
inline constexpr QRgb kNeedle = 0xFF2D3A4F;
inline constexpr QRgb kGrey33 = 0xFF333333;
inline constexpr QRgb kTooltip = 0xFF4F4F4F;
inline constexpr QRgb kGrey55 = 0xFF555555;
inline constexpr QRgb kTextMuted = 0xFF697896;
inline constexpr QRgb kDialogGrey = 0xFF6B6B6B;
inline constexpr QRgb kSlate = 0xFF6B7280;
inline constexpr QRgb kTextSecondary = 0xFF6D7D93;
inline constexpr QRgb kGrey77 = 0xFF777777;
inline constexpr QRgb kTextFaded = 0xFF7A8194;
inline constexpr QRgb kTextGrey = 0xFF828282;
inline constexpr QRgb kTextDim = 0xFF8A94A6;
inline constexpr QRgb kTitleGrey = 0xFF8C8C8C;
inline constexpr QRgb kTextHint = 0xFF96A0B5;
inline constexpr QRgb kCheckBorder = 0xFF9AA3AF;
inline constexpr QRgb kDisabled = 0xFFB6BEC9;
inline constexpr QRgb kTextGreyLight = 0xFF9E9E9E;
inline constexpr QRgb kTextOnDark = 0xFFD4D4D4;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

// Dividers and borders.
inline constexpr QRgb kBorderGrey = 0xFFBDBDBD;
inline constexpr QRgb kBorderCool = 0xFFD0D5DC;
inline constexpr QRgb kButtonBorder = 0xFFD9DDE3;
inline constexpr QRgb kGreyDD = 0xFFDDDDDD;
inline constexpr QRgb kBorder = 0xFFE0E0E0;
inline constexpr QRgb kDash = 0xFFE0E5EB;
inline constexpr QRgb kTrack = 0xFFE4E9F0;
inline constexpr QRgb kThinLine = 0xFFE6E9EF;
inline constexpr QRgb kDivider = 0xFFE8EAEE;
inline constexpr QRgb kBorderPale = 0xFFEEEEEE;
inline constexpr QRgb kTileBorder = 0xFFEEF1F5;
inline constexpr QRgb kBand = 0xFFF0F2F5;

// Fills.
inline constexpr QRgb kCardEdge = 0xFFA8D4FF;
inline constexpr QRgb kChipBorder = 0xFFBFDBEF;
inline constexpr QRgb kCashPale = 0xFFCDEFE3;
inline constexpr QRgb kRingPlaceholder = 0xFFDCEBFA;
inline constexpr QRgb kSelectedFill = 0xFFE3F0FF;
inline constexpr QRgb kPaleBlue = 0xFFEAF3FA;
inline constexpr QRgb kChipIdle = 0xFFEFF1F5;
inline constexpr QRgb kChipFill = 0xFFF0F5F9;
inline constexpr QRgb kTabTrack = 0xFFF1F3F6;
inline constexpr QRgb kResultFill = 0xFFF1F6FF;
inline constexpr QRgb kCanvas = 0xFFF3F7F9;
inline constexpr QRgb kPageGrey = 0xFFF4F6FA;
inline constexpr QRgb kCheckFill = 0xFFF5F6F8;
inline constexpr QRgb kPageTint = 0xFFF5F7FB;
inline constexpr QRgb kFieldFill = 0xFFF6F8FB;
inline constexpr QRgb kSavingCream = 0xFFFFE9C9;
inline constexpr QRgb kCream = 0xFFFFF8EC;
inline constexpr QRgb kQrInk = 0xFF22498F; // the referral QR code's modules

// Translucent tones.
inline constexpr QRgb kShadow = 0x0A000000;
inline constexpr QRgb kShadowFaint = 0x0C000000;
inline constexpr QRgb kShadowPopup = 0x10000000;
inline constexpr QRgb kShadowCard = 0x14000000;
inline constexpr QRgb kPressed = 0x0F000000;
inline constexpr QRgb kDividerDark = 0x1F000000;
inline constexpr QRgb kShadowSoft = 0x28000000;
inline constexpr QRgb kShadowMenu = 0x3C000000;
inline constexpr QRgb kScrim = 0x8A000000; // black at 54 %
inline constexpr QRgb kBarrier = 0x8A020202;
inline constexpr QRgb kGreyVeil = 0x80808080;
inline constexpr QRgb kTextSlateVeil = 0xB22C3E50;
inline constexpr QRgb kPrimaryPressed = 0x1A2F8BCB;
inline constexpr QRgb kSkyCloud = 0x12FFFFFF;
inline constexpr QRgb kGlassBottom = 0x1AFFFFFF;
inline constexpr QRgb kGlassTop = 0x40FFFFFF;
inline constexpr QRgb kGlassPressed = 0x60FFFFFF;
inline constexpr QRgb kWhiteHalf = 0x80FFFFFF;
inline constexpr QRgb kReadVeil = 0x99FFFFFF;

// Decoration: confetti, the card page's sky and stars, the gauge, the heat map, chart choices.
inline constexpr QRgb kConfettiOrange = 0xFFF2994A;
inline constexpr QRgb kConfettiBlue = 0xFF2F80ED;
inline constexpr QRgb kConfettiYellow = 0xFFF2C94C;
inline constexpr QRgb kSkyTop = 0xFF1B5CF5;
inline constexpr QRgb kSkyMiddle = 0xFF2F7BFF;
inline constexpr QRgb kSkyBottom = 0xFF0B2E9E;
inline constexpr QRgb kStarYellow = 0xFFFFD54F;
inline constexpr QRgb kStarCoral = 0xFFFF8A65;
inline constexpr QRgb kStarGreen = 0xFF81C784;
inline constexpr QRgb kStarBlue = 0xFF4FC3F7;
inline constexpr QRgb kCardFaceLit = 0xFF2F6BFF;
inline constexpr QRgb kCardFaceDeep = 0xFF0A3CC2;
inline constexpr QRgb kGaugeOrange = 0xFFF08A4B;
inline constexpr QRgb kGaugeLime = 0xFF8BC34A;
inline constexpr QRgb kHeatLow = 0xFFD9002E;
inline constexpr QRgb kHeatMiddle = 0xFFFFF387;
inline constexpr QRgb kHeatHigh = 0xFF00D916;
inline constexpr QRgb kChartOrange = 0xFFFF4D00;
inline constexpr QRgb kChartYellow = 0xFFFDB600;
inline constexpr QRgb kChartGreen = 0xFF009E82;
inline constexpr QRgb kChartBlue = kSelectedRowTint;
inline constexpr QRgb kGiftGold = 0xFFF2B73F;
inline constexpr QRgb kGiftSky = 0xFF7FD4FF;
inline constexpr QRgb kVioletLight = 0xFFEFE4FF;
inline constexpr QRgb kVioletDeep = 0xFFD9C6FF;
// The daily challenge: the week line's progress, the borders of weekly and daily winners.
inline constexpr QRgb kChallengeProgress = 0xFF6DDCFF;
inline constexpr QRgb kChallengeWeekly = 0xFFFFBC68;
inline constexpr QRgb kChallengeDaily = 0xFF8FC7ED;

// Savings ("Mavo thần kỳ"): the salmon-to-orange gradient and its tags.
inline constexpr QRgb kSavingSalmon = 0xFFF1B6A9;
inline constexpr QRgb kSavingOrange = 0xFFF0875A;
inline constexpr QRgb kSavingAccent = 0xFFFC7136;
inline constexpr QRgb kSavingBlush = 0xFFFFF1EC;
inline constexpr QRgb kSavingPage = 0xFFFFFAF9; // the fixed-term pages
inline constexpr QRgb kSavingGreenLight = 0xFF5BC659;
inline constexpr QRgb kSavingGreenDeep = 0xFF0BB092;
inline constexpr QRgb kSavingKnobOff = 0xFFB5B5B5;
inline constexpr QRgb kSavingBrown = 0xFF5C3D2E;
inline constexpr QRgb kSavingPendingTag = 0xFFFDF5E7;
inline constexpr QRgb kSavingGreenTag = 0xFFE9F3EB;
inline constexpr QRgb kSavingRedTag = 0xFFFFE4E4;

/// The eight base colours of charts and avatars.
inline constexpr std::array<QRgb, 8> kBaseColors{kSky,    kUp,     kReference, kBrandDeep,
                                                 kPurple, kOrange, kLoss,      kPink};

/// The backgrounds of a lesson's picture, one drawn at random.
inline constexpr std::array<QRgb, 6> kLessonColors{0xFFE2FFEF, 0xFFF9E8C0, 0xFFD3EFFF,
                                                   0xFFFFCCCC, 0xFFBCE6CE, 0xFFBAC6DE};

/// The colour as a style-sheet or rich-text value: "#rrggbb", or "#aarrggbb" when translucent.
[[nodiscard]] inline QString css(QRgb color)
{
    return QColor::fromRgba(color).name(qAlpha(color) == 255 ? QColor::HexRgb : QColor::HexArgb);
}

} // namespace tovra::palette
