#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace tovra::ekyc {

// The referral pages' colours and texts, all from the theme.

[[nodiscard]] QColor referralPrimary();
[[nodiscard]] QColor referralSuccess();
[[nodiscard]] QColor referralOrange();
[[nodiscard]] QColor referralText();
[[nodiscard]] QColor referralMuted();
/// The grey boxes holding the code and the link.
[[nodiscard]] QColor referralBoxFill();
[[nodiscard]] QColor referralPaleBlue();
[[nodiscard]] QColor referralOwnRow();
/// An asset of the referral pages, e.g. "invitation/email.svg".
[[nodiscard]] QString referralAsset(const QString &relativePath);
/// A word-wrapped label; `html` keeps rich text (bold runs, lists, links).
[[nodiscard]] QLabel *referralLabel(const QString &text, int pixelSize, int weight,
                                    const QColor &color, QWidget *parent, bool html = false);
/// An SVG icon of the referral pages at a square size.
[[nodiscard]] QWidget *referralIcon(const QString &relativePath, int size, QWidget *parent);

} // namespace tovra::ekyc
