#pragma once

#include "features/magazine/domain/model/education_section.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::magazine {

class EducationChangeNotifier;

/// One part of the course, expandable into its chapters or showing what it waits for.
class EducationSectionWg final : public QWidget
{
    Q_OBJECT

public:
    EducationSectionWg(EducationSection part, int position, EducationChangeNotifier &model,
                       NavigationServiceType &navigation, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_isExpanded; }
    [[nodiscard]] bool isSectionDone() const { return m_isSectionDone; }
    [[nodiscard]] const QString &lockDes() const { return m_lockDes; }
    void toggle();
    /// Recomputes the part's state from the model and redraws the body.
    void render();

private:
    void buildChapters();
    void buildLocked();
    void showLockedChapterDialog(int chapter);

    EducationSection m_part;
    int m_position;
    EducationChangeNotifier &m_model;
    NavigationServiceType &m_navigation;
    bool m_isSectionDone = false;
    bool m_isPreviousSectionDone = false;
    QString m_lockDes;
    bool m_isExpanded = true;
    QLabel *m_arrow = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
};

} // namespace tovra::magazine
