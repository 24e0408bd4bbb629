#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tovra::tools {

/// A round badge in the brand colour with the symbol's letters, shrunk to fit long symbols.
[[nodiscard]] QImage paintCompanyLogo(const QString &symbol, QColor fill);

/// A line pictogram of an ICB industry on a transparent ground; an unknown code gets a plain
/// bar chart.
[[nodiscard]] QImage paintIndustryIcon(const QString &icbCode);

/// A news picture: a price line in the colour of the first stock the article names, over a soft
/// ground, with the symbols written along the bottom. The same id always gives the same picture.
[[nodiscard]] QImage paintNewsPicture(const QString &id, const QStringList &symbols, QColor tone);

} // namespace tovra::tools
