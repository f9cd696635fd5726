// The key-in-lock frames take over from the key and the lock pictures the moment the board is
// solved, so their first frame must show the key and the lock exactly where those pictures
// stood, and the key must stay in its row while it turns. With FONDAREL_SPELL_PNG set, the
// solved board of each spell and three frames of its key turning are saved there for a look.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include <string>

#include "game/rules/SpellBoardRules.h"
#include "game/rules/SpellPaperRules.h"
#include "support/ListedPictures.h"

namespace {

// Screen places of the wide layout (the narrow one moves all of them by the same amount):
// the board's top-left corner, each spell's lock, and the key-in-lock frames, which stand
// at the lock moved by (-106, -8), or (-106, -9) for spell 1.
constexpr int kBoardX = 558, kBoardY = 208;
constexpr int kLockX[3] = {870, 870, 870};
constexpr int kLockY[3] = {347, 350, 348};

int FrameX(int) {
    return kLockX[0] - 106;
}
int FrameY(int spell) {
    return kLockY[spell] - (spell == 1 ? 9 : 8);
}

bool Opaque(Argb p) {
    return (p >> 24) > 128;
}

// Pixels of `big` in the columns [0, toCol) that differ from `small` laid at (dx, dy), where
// `small` is transparent outside its own size.
int Mismatches(const Canvas& big, const Canvas& small, int dx, int dy, int fromRow, int toCol) {
    int n = 0;
    for (int y = fromRow; y < big.Height(); ++y) {
        for (int x = 0; x < toCol; ++x) {
            const int sx = x - dx, sy = y - dy;
            const bool inside = sx >= 0 && sy >= 0 && sx < small.Width() && sy < small.Height();
            const Argb want = inside ? small.Pixel(sx, sy) : 0;
            const Argb got = big.Pixel(x, y);
            if (Opaque(want) != Opaque(got) || (Opaque(want) && want != got)) ++n;
        }
    }
    return n;
}

int OpaquePixels(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += Opaque(c.Pixel(x, y));
    return n;
}

TEST(SpellPuzzlePictures, KeyLockFramesStartWhereTheKeyAndTheLockStand) {
    for (int spell = 0; spell < SpellBoard::kSpellCount; ++spell) {
        SCOPED_TRACE("spell " + std::to_string(spell));
        const std::string k = "0" + std::to_string(spell);
        SpellBoard board;
        board.Setup(spell);
        const PuzzleBlock& key = board.Key();
        const Canvas keyPicture = ListedFrame("/NewSpell/Keys/" + k, 0);
        const Canvas lock = ListedFrame("/NewSpell/Locks/" + k, 0);
        const Canvas first = ListedFrame("/NewSpell/KLAnim/" + k, 0);
        const Canvas last = ListedFrame("/NewSpell/KLAnim/" + k, 29);
        ASSERT_EQ(keyPicture.Width(), key.w);
        ASSERT_EQ(keyPicture.Height(), key.h);

        // The solved key stands at the right end of its run; where that is in the frame.
        const int keyX = kBoardX + SpellBoard::kKeyMaxX - FrameX(spell);
        const int keyY = kBoardY + key.y - FrameY(spell);
        const int lockX = kLockX[spell] - FrameX(spell), lockY = kLockY[spell] - FrameY(spell);
        ASSERT_GE(keyY, 0);
        ASSERT_LE(lockX + lock.Width(), first.Width());
        ASSERT_LE(lockY + lock.Height(), first.Height());

        // Left of the lock, the first frame is the key picture where the key stands.
        const int keyPixels = OpaquePixels(keyPicture);
        EXPECT_LE(Mismatches(first, keyPicture, keyX, keyY, 0, lockX), keyPixels / 100);
        // Below the key, the frame shows the lock picture where the lock stands.
        int lockMismatches = 0, lockPixels = 0;
        for (int y = keyY + key.h + 2; y < lockY + lock.Height(); ++y) {
            for (int x = 0; x < lock.Width(); ++x) {
                const bool want = Opaque(lock.Pixel(x, y - lockY));
                lockPixels += want;
                lockMismatches += want != Opaque(first.Pixel(lockX + x, y));
            }
        }
        EXPECT_GT(lockPixels, 300);
        EXPECT_LE(lockMismatches, lockPixels / 50);

        // The last frame still holds the key in its row, and something has moved.
        int outsideRow = 0;
        for (int y = 0; y < last.Height(); ++y) {
            if (y >= keyY - 2 && y < keyY + key.h + 2) continue;
            for (int x = 0; x < lockX; ++x)
                outsideRow += Opaque(last.Pixel(x, y));
        }
        EXPECT_EQ(outsideRow, 0);
        EXPECT_GT(ChangedPixels(first, last), 100);
    }
}

TEST(SpellPuzzlePictures, TheFinishedPageCarriesItsRuneWhereItRises) {
    // The rune rises from (15, 70) of the assembled sheet at 0.65 of its picture's size; the
    // page must show it there, in the rune's own inks rather than paper and pencil tones.
    for (int spell = 0; spell < SpellBoard::kSpellCount; ++spell) {
        SCOPED_TRACE("spell " + std::to_string(spell));
        const std::string path = "/NewSpell/Papers/0" + std::to_string(spell);
        const Canvas rune = ListedFrame("/Rune/" + std::to_string(spell), 0);
        const int boxX = 15, boxY = 70;
        const int boxW = static_cast<int>(rune.Width() * 0.65);
        const int boxH = static_cast<int>(rune.Height() * 0.65);
        int inked = 0;
        for (int i = 0; i < PaperGrid(spell).count; ++i) {
            const PaperOffset at = PaperLayout(spell, i);
            const Canvas piece = ListedFrame(path, i);
            for (int y = 0; y < piece.Height(); ++y) {
                for (int x = 0; x < piece.Width(); ++x) {
                    const int sx = static_cast<int>(at.x) + x, sy = static_cast<int>(at.y) + y;
                    if (sx < boxX || sy < boxY || sx >= boxX + boxW || sy >= boxY + boxH) continue;
                    const Argb p = piece.Pixel(x, y);
                    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                    inked += std::max({r, g, b}) - std::min({r, g, b}) > 90;
                }
            }
        }
        EXPECT_GT(inked, boxW * boxH / 16);
    }
}

void Paste(Canvas& target, const Canvas& picture, int x, int y) {
    SDL_Surface* surface = picture.ToSurface(false, 256);
    ASSERT_NE(surface, nullptr);
    target.Blend(surface, x, y);
    SDL_FreeSurface(surface);
}

void Save(const Canvas& c, const std::string& path) {
    SDL_Surface* surface = c.ToSurface(true, 256);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST(SpellPuzzlePictures, SolvedBoardsForALook) {
    const char* out = std::getenv("FONDAREL_SPELL_PNG");
    if (out == nullptr) GTEST_SKIP() << "set FONDAREL_SPELL_PNG to save the picture";
    // Rows: the spells; columns: the solved key and lock, then frames 0, 15 and 29 over the
    // board, each a 240 x 140 cut around the lock.
    const Canvas back = ListedFrame("/NewSpell/BackBook", 0);
    constexpr int kCutX = 730, kCutY = 320, kCutW = 240, kCutH = 140;
    Canvas sheet(4 * kCutW, 3 * kCutH, 0);
    for (int spell = 0; spell < SpellBoard::kSpellCount; ++spell) {
        const std::string k = "0" + std::to_string(spell);
        SpellBoard board;
        board.Setup(spell);
        constexpr int kFrames[4] = {-1, 0, 15, 29};
        for (int col = 0; col < 4; ++col) {
            const int x0 = col * kCutW - kCutX, y0 = spell * kCutH - kCutY;
            Canvas scene(kCutW, kCutH, 0);
            Paste(scene, back, -kCutX, -kCutY);
            if (kFrames[col] < 0) {
                Paste(scene, ListedFrame("/NewSpell/Locks/" + k, 0), kLockX[spell] - kCutX,
                      kLockY[spell] - kCutY);
                Paste(scene, ListedFrame("/NewSpell/Keys/" + k, 0),
                      kBoardX + SpellBoard::kKeyMaxX - kCutX, kBoardY + board.Key().y - kCutY);
            } else {
                Paste(scene, ListedFrame("/NewSpell/KLAnim/" + k, kFrames[col]),
                      FrameX(spell) - kCutX, FrameY(spell) - kCutY);
            }
            Paste(sheet, scene, x0 + kCutX, y0 + kCutY);
        }
    }
    Save(sheet, out);
    // The finished page of each spell, and again with its rune where it rises, at its first
    // size.
    Canvas table(3 * 420, 1200, 0);
    for (int spell = 0; spell < SpellBoard::kSpellCount; ++spell) {
        const std::string path = "/NewSpell/Papers/0" + std::to_string(spell);
        const int x0 = 420 * spell + 10, y0 = 5;
        for (int i = 0; i < PaperGrid(spell).count; ++i) {
            const PaperOffset at = PaperLayout(spell, i);
            for (const int dy : {0, 600})
                Paste(table, ListedFrame(path, i), x0 + static_cast<int>(at.x),
                      y0 + dy + static_cast<int>(at.y));
        }
        const Canvas rune = ListedFrame("/Rune/" + std::to_string(spell), 0);
        SDL_Surface* full = rune.ToSurface(false, 256);
        ASSERT_NE(full, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_ARGB8888, 0);
        const int w = static_cast<int>(rune.Width() * 0.65),
                  h = static_cast<int>(rune.Height() * 0.65);
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(argb, nullptr, small, nullptr);
        table.Blend(small, x0 + 15, y0 + 600 + 70);
        SDL_FreeSurface(small);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(full);
    }
    Save(table, std::string(out) + ".rune.png");
}

}  // namespace
