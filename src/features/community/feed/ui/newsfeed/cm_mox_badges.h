#pragma once

#include "features/community/domain/cm_enums.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace tovra::community {

/// A contest supporter's pill: a gradient, an icon and a white bold label.
class CmMoxPackagePill : public QWidget
{
public:
    CmMoxPackagePill(QString label, const QString &icon, QColor start, QColor end, QWidget *parent);

    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QColor m_start;
    QColor m_end;
};

class CmBadgeMoxFan final : public CmMoxPackagePill
{
public:
    explicit CmBadgeMoxFan(QWidget *parent = nullptr);
};

class CmBadgeMoxFanVip final : public CmMoxPackagePill
{
public:
    explicit CmBadgeMoxFanVip(QWidget *parent = nullptr);
};

/// The badge of the author's contest package.
[[nodiscard]] CmMoxPackagePill *cmMoxPackageBadge(MoxPackageType package, QWidget *parent);

} // namespace tovra::community
