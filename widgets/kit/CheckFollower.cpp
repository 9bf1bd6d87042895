/*
 * Drives one action from another's toggled signal, remembering the follower's own choice
 * meanwhile.
 */
#include "CheckFollower.h"

#include <QAction>

#include <memory>

void followChecked(QAction &leader, QAction &follower)
{
    auto chosen = std::make_shared<bool>(follower.isChecked());
    const auto follow = [&follower, chosen](bool led) {
        // A disabled follower shows the forced state, which must not overwrite the choice.
        if (led && follower.isEnabled())
            *chosen = follower.isChecked();
        follower.setChecked(led || *chosen);
        follower.setEnabled(!led);
    };
    QObject::connect(&leader, &QAction::toggled, &follower, follow);
    if (leader.isChecked())
        follow(true);
}
