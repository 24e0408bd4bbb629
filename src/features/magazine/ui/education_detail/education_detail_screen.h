#pragma once

#include "features/magazine/navigation/magazine_route_params.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tovra {
class AudioPlayer;
}

namespace tovra::magazine {

class EducationDetailNavigator;
class MagazineEducationRepository;
struct EducationChapter;

/// The lesson's page: loads the chapter, then shows it as an article or a quiz. Until the
/// chapter is there (also after a failed load) a close control and a loading indicator.
class EducationDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        std::function<std::unique_ptr<MagazineEducationRepository>()> repository;
        EducationDetailNavigator &navigator;
        std::function<QCoro::Task<QString>(QString path)> downloadUrl;
        std::function<std::unique_ptr<AudioPlayer>()> createAudioPlayer;
    };

    EducationDetailScreen(EducationDetailArgs args, Deps deps, QWidget *parent = nullptr);
    ~EducationDetailScreen() override;

    [[nodiscard]] const EducationDetailArgs &args() const { return m_args; }
    /// The article or quiz view once the chapter is there; none before.
    [[nodiscard]] QWidget *content() const { return m_content; }

private:
    [[nodiscard]] QCoro::Task<> load();
    void show(const EducationChapter &chapter);

    EducationDetailArgs m_args;
    Deps m_deps;
    std::unique_ptr<MagazineEducationRepository> m_repository;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_waiting = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace tovra::magazine
