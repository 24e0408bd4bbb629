#pragma once

#include "features/account/data/document_type.h"

#include <QAbstractButton>

class QLabel;

namespace tovra::ekyc {

/// The card-kind row of the capture pages: the card icon, the kind's title and "Thay đổi";
/// a tap anywhere on it is its click.
class EkycKindRow final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit EkycKindRow(QWidget *parent = nullptr);

    void setKind(account::DocumentType kind);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
};

} // namespace tovra::ekyc
