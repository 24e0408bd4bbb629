#pragma once

#include <QWidget>

namespace tovra::market {

/// A scrolling explanation sheet about covered warrants: a title over an HTML text whose
/// tables have thin borders.
class CWIndicatorMeaning final : public QWidget
{
    Q_OBJECT

public:
    CWIndicatorMeaning(const QString &html, const QString &title, QWidget *parent = nullptr);
};

/// The glossary of the warrant's figures ("Chú thích").
[[nodiscard]] QString cwIndicatorsHtml();
/// What covered warrants are ("Chứng quyền có đảm bảo").
[[nodiscard]] QString cwDescriptionHtml();

} // namespace tovra::market
