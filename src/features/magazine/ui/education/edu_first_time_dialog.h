#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>

namespace tovra::magazine {

/// The first-time invitation to the course. Its main button runs `action` and leaves the
/// dialog open; the cross (or a tap outside) closes it.
class EducationFirstTimeUser final : public DialogCard
{
    Q_OBJECT

public:
    explicit EducationFirstTimeUser(std::function<void()> action, QWidget *parent = nullptr);
};

} // namespace tovra::magazine
