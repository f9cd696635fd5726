#pragma once
// Awarding a cup: once per profile, and only while no panel is open, so the announcement
// never covers another panel. The caller tests the cup's own condition first.

// True when the cup was awarded now: CupWon is set, CupToShow names it and the cups panel
// opens. False, with nothing changed, when it was won before, a panel is open or the
// index is outside the cups.
bool AwardCup(int cup);
