#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tovra::mox {

class MoxFolloweeBloc;
class MoxService;

/// "⭐️ BẠN ĐÃ ĐĂNG KÝ XEM ⭐️": the followees page by page, each a link to its
/// profile. Takes no space while there is none.
class MoxFolloweeBoard final : public QWidget
{
    Q_OBJECT

public:
    MoxFolloweeBoard(std::unique_ptr<MoxService> service, std::function<void(QString id)> onOpen,
                     QWidget *parent = nullptr);
    ~MoxFolloweeBoard() override;

    [[nodiscard]] MoxFolloweeBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] QWidget *footer() const { return m_footer; }

private:
    void render();

    std::unique_ptr<MoxFolloweeBloc> m_bloc;
    std::function<void(QString)> m_onOpen;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_footer = nullptr;
};

} // namespace tovra::mox
