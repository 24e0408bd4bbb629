#pragma once

#include <QWidget>

namespace tovra {

/// A centred spinner in the primary colour on a transparent background. With the dialog flag it
/// is the content of the loading overlay.
class ActivityIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityIndicator(bool dialog = false, QWidget *parent = nullptr);

    [[nodiscard]] bool isDialog() const { return m_dialog; }

private:
    bool m_dialog;
};

} // namespace tovra
