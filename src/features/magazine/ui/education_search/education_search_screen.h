/*
 * Declares the search page, which owns its notifier and keeps pointers to the few child widgets it
 * updates after construction.
 */
#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class TapArea;
} // namespace tovra

namespace tovra::magazine {

class EducationSearchNotifier;

/// The course search: a field and the matching chapters, or the empty view.
class EducationSearchScreen final : public QWidget
{
    Q_OBJECT

public:
    EducationSearchScreen(std::unique_ptr<EducationSearchNotifier> model,
                          NavigationServiceType &navigation, QWidget *parent = nullptr);
    // Defined in the .cpp, where the notifier's type is complete, as the unique_ptr needs to
    // delete it.
    ~EducationSearchScreen() override;

    [[nodiscard]] EducationSearchNotifier &model() const { return *m_model; }
    [[nodiscard]] QLineEdit *field() const { return m_textController; }
    [[nodiscard]] bool hasText() const { return m_hasText; }

private:
    void render();
    void showLockedDialog(int row);

    std::unique_ptr<EducationSearchNotifier> m_model;
    // Borrowed, so it must outlive the screen: the back button and the locked dialog use it.
    NavigationServiceType &m_navigation;
    QLineEdit *m_textController = nullptr;
    TapArea *m_clear = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_rows = nullptr;
    // The field's state at its last change, compared with the new text to toggle `m_clear` only
    // when needed.
    bool m_hasText = false;
};

} // namespace tovra::magazine
