/*
 * Settles the opening mode in one pass: each given size is tested against the desktop, the
 * desktop's shape breaks ties, and full screen is the fallback when no given window fits. The
 * functions keep no state, so the result depends on the arguments alone.
 */
#include "engine/core/DisplayMode.h"

bool WindowFits(std::uint16_t w, std::uint16_t h, const KitDesktopMetrics& metrics) {
    std::uint16_t outerWidth = std::uint16_t(w + 2 * metrics.frameBorderX);
    std::uint16_t outerHeight = std::uint16_t(h + 2 * metrics.frameBorderY + metrics.captionHeight);
    return outerWidth <= metrics.desktopWidth && outerHeight <= metrics.desktopHeight;
}

bool IsWideDesktop(const KitDesktopMetrics& metrics) {
    // Answers not wide for a zero height, which also keeps the division below from dividing by
    // zero.
    if (metrics.desktopHeight == 0) return false;
    return float(metrics.desktopWidth) / float(metrics.desktopHeight) > 1.5f;
}

DisplayModeChoice ChooseDisplayMode(std::uint16_t width1, std::uint16_t height1,
                                    std::uint16_t width2, std::uint16_t height2,
                                    bool fullscreenAsked, const KitDesktopMetrics& metrics) {
    const bool given1 = width1 != 0 && height1 != 0;
    const bool given2 = width2 != 0 && height2 != 0;
    const bool fits1 = given1 && WindowFits(width1, height1, metrics);
    const bool fits2 = given2 && WindowFits(width2, height2, metrics);
    const bool wideDesktop = IsWideDesktop(metrics);

    DisplayModeChoice choice;
    auto take = [&](bool wide, bool fullscreen) {
        choice.ok = true;
        choice.wide = wide;
        choice.width = wide ? width2 : width1;
        choice.height = wide ? height2 : height1;
        choice.fullscreen = fullscreen;
    };
    // When a window is asked for, fit outranks shape: on a wide 1920 x 1080 desktop (ratio 1.78),
    // a first mode that fits beats a second that does not.
    if (given1 && given2) {
        if (fullscreenAsked)
            take(wideDesktop, true);
        else if (fits1 && fits2)
            take(wideDesktop, false);
        else if (fits2)
            take(true, false);
        else if (fits1)
            take(false, false);
        else
            take(wideDesktop, true);
    } else if (given1) {
        take(false, fullscreenAsked || !fits1);
    } else if (given2) {
        take(true, fullscreenAsked || !fits2);
    }
    return choice;
}
