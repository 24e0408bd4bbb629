#pragma once

class QWidget;

namespace tovra::premium {

/// The notes under the comparison table; fixed texts, whatever the plans say.
[[nodiscard]] QWidget *makeCurrentPlanNotes(QWidget *parent);

} // namespace tovra::premium
