#pragma once

#include "widgets/dialogs/dialog_card.h"

class QVBoxLayout;

namespace tovra::saving_product {

class SvProductBloc;

/// The frame the flexible plan's dialogs share: close icon, picture, title, description.
class SvDialogBase : public DialogCard
{
    Q_OBJECT

public:
    struct Content
    {
        QString picture; // a file of assets/sv_product/, empty for the check mark
        QString title;
        QString description;
        QColor descriptionColor;
        std::any closeResult;
    };
    explicit SvDialogBase(const Content &content, QWidget *parent = nullptr);

protected:
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};

/// "Tiếp tục" closes with true (after posting "savingDidChangeProfile"), the rest with false.
class SvActiveSuccessDialog final : public SvDialogBase
{
    Q_OBJECT
public:
    explicit SvActiveSuccessDialog(QWidget *parent = nullptr);
};

class SvCreateFailure final : public SvDialogBase
{
    Q_OBJECT
public:
    explicit SvCreateFailure(QWidget *parent = nullptr);
};

/// "Hủy đăng ký" asks the holder to unsubscribe; the dialog stays until the holder leaves.
class SvUnSubScribeConfirm final : public SvDialogBase
{
    Q_OBJECT
public:
    explicit SvUnSubScribeConfirm(SvProductBloc &bloc, QWidget *parent = nullptr);
};

class SvUnsubscribeFailure final : public SvDialogBase
{
    Q_OBJECT
public:
    explicit SvUnsubscribeFailure(QWidget *parent = nullptr);
};

class SvTutorialDialog final : public SvDialogBase
{
    Q_OBJECT
public:
    explicit SvTutorialDialog(QWidget *parent = nullptr);
};

} // namespace tovra::saving_product
