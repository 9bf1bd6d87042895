#pragma once

class QAction;

// While `leader` is checked, `follower` is checked with it and cannot be
// unchecked; once `leader` is unchecked, `follower` has the state chosen
// before again.  For a choice that a wider one implies (symmetric entry and
// the undirected view by an undirected graph).
void followChecked(QAction &leader, QAction &follower);
