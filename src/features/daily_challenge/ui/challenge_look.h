#pragma once

#include "widgets/theme/theme_model.h"

#include <QString>

class QLabel;
class QWidget;

namespace tovra::daily_challenge {

// The pieces every page of the challenge draws alike.

/// The challenge's type sizes (the theme's own names carry other sizes).
inline const TextStyle kChallengeCaption{12, 400, 16};
inline const TextStyle kChallengeBody{14, 400, 20};
inline const TextStyle kChallengeStrong{14, 600, 20};
inline const TextStyle kChallengeHeading{16, 700, 24};
inline const TextStyle kChallengeValue{20, 700, 28};
inline const TextStyle kChallengeTitle{20, 700, 28};

/// "assets/daily_challenge/<name>" on disk.
[[nodiscard]] QString challengeAsset(const QString &name);
/// The picture `name` (a PNG or an SVG of the challenge's assets) at `size`, named after its
/// file so that tests can tell which one is shown.
[[nodiscard]] QWidget *challengePicture(const QString &name, QSize size, QWidget *parent = nullptr);
/// A label in `style`; rich text when `rich`.
[[nodiscard]] QLabel *challengeLabel(const QString &text, const TextStyle &style,
                                     Qt::Alignment alignment = Qt::AlignLeft, bool rich = false,
                                     QWidget *parent = nullptr);
/// A white rounded card with a soft shadow and 16 inside.
[[nodiscard]] QWidget *challengeCard(QWidget *parent = nullptr);
/// The text in bold as rich text.
[[nodiscard]] QString boldHtml(const QString &text);
/// The text in `color` (bold when asked) as rich text.
[[nodiscard]] QString coloredHtml(const QString &text, const QColor &color, bool bold = false);

} // namespace tovra::daily_challenge
