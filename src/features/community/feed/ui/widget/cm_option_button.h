#pragma once

#include "widgets/controls/tap_area.h"

#include <QColor>

namespace tovra::community {

/// One entry of the community's sheets: an icon of 24, then the label on one line.
class CmOptionButton final : public TapArea
{
    Q_OBJECT

public:
    CmOptionButton(const QString &iconAsset, const QString &label, std::function<void()> onTap,
                   QColor labelColor, QWidget *parent = nullptr);

    [[nodiscard]] QString label() const { return m_label; }

private:
    QString m_label;
};

/// Makes `sheet` a white panel with rounded top corners holding `entries` one under another.
void cmFillOptionSheet(QWidget *sheet, const QList<QWidget *> &entries, int topSpace,
                       int bottomSpace);

} // namespace tovra::community
