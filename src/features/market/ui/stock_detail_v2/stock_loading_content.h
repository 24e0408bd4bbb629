#pragma once

class QWidget;

namespace tovra::market {

/// What the stock and warrant pages show while their stock loads: the loader loop above the
/// waiting line, centred.
[[nodiscard]] QWidget *stockLoadingContent(QWidget *parent = nullptr);

} // namespace tovra::market
