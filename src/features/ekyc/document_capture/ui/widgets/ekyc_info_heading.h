#pragma once

#include <QWidget>

class QLabel;

namespace tovra::ekyc {

/// A section heading of the identity forms: the information icon, then the text in the primary
/// colour, wrapped.
class EkycInfoHeading final : public QWidget
{
    Q_OBJECT

public:
    EkycInfoHeading(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QLabel *title() const { return m_title; }

private:
    QLabel *m_title = nullptr;
};

} // namespace tovra::ekyc
