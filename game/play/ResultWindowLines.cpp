/*
 * Refills the result window from a finished level: it clears the old rows, then adds the counted
 * rows, title and result flags in display order, with captions looked up by number in the
 * translations.
 */
#include "game/play/ResultWindowLines.h"

#include "engine/config/CKXMLConfig.h"
#include "game/panels/CSubSceneComplete.h"

namespace {

WString Complete(std::int32_t id) {
    return CKXMLConfig::GetTranslation("LevelComplete", id);
}

}  // namespace

void FillLevelResultWindow(CSubSceneComplete& window, const LevelResult& result) {
    window.ClearLines();
    window.AddLine(Complete(3), u"", 0, result.customers, 0);
    window.AddLine(Complete(4), Complete(14), 0, result.secondsPlayed, result.secondsTotal);
    window.AddLine(Complete(5), u"", 0, result.money, 0);
    const std::int32_t rating = result.rating;
    // The rating doubles as a text id, here for the title and below for the word in "Rating", so
    // renumbering the ratings changes both texts.
    window.SetTitle(Complete(rating));
    window.SetResult(rating != RatingFailed, rating == RatingGold);
    window.AddLine(Complete(6), CKXMLConfig::GetTranslation("Rating", rating), 0, 0, -1);
    window.AddEmptyLine();
    window.AddLine(Complete(7), u"", 0, result.reward, 0);
    window.AddLine(Complete(22), u"", 0, result.best, 0);
    window.AddEmptyLine();
    window.AddLine(Complete(8), u"", result.walletBefore, result.walletAfter, 0);
}
