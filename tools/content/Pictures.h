#pragma once
// The generated pictures. A look without a drawing of its own is a plain shape in a colour
// of its folder (its short name written on only when labels are asked for, to debug); frames
// of one animation differ by a marker that travels round the picture and a bar that fills.
// Looks (the list's last column):
//   box                       a rounded panel in a colour of its folder (button states
//                             lighter, darker or grey); full-screen pictures fill the screen
//   fill:black, fill:white    a plain colour
//   plain                     an even piece with side edges and no name, for stretching
//   level                     a level of the map: a medal in the colour of its result
//                             (Undone, Silver, Gold), starred on spell levels
//   mask, clock               a mask (white shape on black, its blue channel the alpha) and
//                             the clock face whose hand turns with the run
//   ring|star|wave:GLAZE      a cake form (GLAZE dough, choco, jam, milk or burnt); a run
//                             of frames pours the glaze from the top
//   machine:GLAZE             a glazing machine, glass:LIQUID, bottle:LIQUID (LIQUID empty,
//                             water, cola or champ); a run of glass frames fills the glass
//   cherry, cherry:dark, lemon, sesame, strawberry, nut, parasol
//   lighting, trembling, sparkling   the three spells; coin; digit (the path's last letter)
//   paper:S                   the pieces of the torn page of spell S (0, 1, 2), each cut
//                             from one drawing of the whole page, so the assembled sheet
//                             reads as one; each piece has its own size

#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"
#include "tools/pack/PackWriter.h"

class PictureMaker {
  public:
    // `labels` writes each plain shape's resource name on it, for debugging.
    explicit PictureMaker(const std::filesystem::path& fontFile, bool labels = false);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // False with a message when the font could not be opened.
    bool IsReady(std::string& error) const;

    // Picture `frame` (0-based) of `frameCount` for the entry, drawn.
    Canvas Draw(const ResourceSpec& spec, int frame, int frameCount) const;
    // The same, encoded as PNG (RGB for opaque entries, RGBA otherwise).
    bool MakePng(const ResourceSpec& spec, int frame, int frameCount, PackBytes& png,
                 std::string& error) const;

    // Writes `text` centred in the box, in the largest size up to `largest` points that
    // fits; nothing when no size fits.
    void DrawLabel(Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                   int largest = 32) const;

  private:
    Canvas DrawPaper(const ResourceSpec& spec, int piece) const;

    static constexpr std::array<int, 6> kSizes = {8, 11, 14, 18, 24, 32};
    static constexpr int kFrameLabelSize = 14;
    std::array<TTF_Font*, kSizes.size()> fonts_{};
    std::array<TTF_Font*, kSizes.size()> outlines_{};
    std::string error_;
    bool labels_ = false;
    mutable std::string cachedPath_;
    mutable Canvas cachedBase_{0, 0};
    mutable int paperSpell_ = -1;
    mutable Canvas paperPage_{0, 0};
};

// The size of picture `frame` of the entry: the entry's own, except for the pieces of a
// torn page, each of its own size (pictures past the page's pieces repeat its last one,
// which the puzzle leaves hidden).
void PictureSize(const ResourceSpec& spec, int frame, int& width, int& height);

// PNG bytes of a surface, through SDL2_image.
bool EncodePng(SDL_Surface* surface, PackBytes& png, std::string& error);
// A stable hash of a text (FNV-1a), the seed of every colour and tone choice.
std::uint32_t StableHash(const std::string& text);
