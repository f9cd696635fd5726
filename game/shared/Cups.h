#pragma once
// Awarding a cup: every scene that tests a cup goes through here, so a cup is won once and
// its popup never opens over another panel.

// When the cup (0..11) is not won yet and no panel is open: marks it won in the profile
// (saved with the profile's next save), names it for the cups panel and opens that panel.
// True when it was awarded; a build without the cups panel awards nothing.
bool AwardCup(int cup);
